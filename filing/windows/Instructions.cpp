/*
 * Supplies the main window's instruction page as one fixed HTML string. TMainForm loads it into
 * htmlvInstructions, and a click on a link arrives at htmlvInstructionsHotSpotClick, which looks
 * up the link's address in its keyword table.
 */
#include "filing/windows/Instructions.h"

namespace fbi {

// An href changed here needs the same change in that table, since an address without a known
// keyword runs nothing. For example, "submitreturn" runs Submittaxdocument1Click.
QString InstructionPageHtml() {
    // The raw string lets quotes stand unescaped, but ends at the first closing parenthesis
    // followed directly by a quote.
    return R"(<html><body>
<p>This program files your individual Self Assessment return for the 2001-2002 tax year, with its
supplementary pages, through the Government Gateway. Agents should read the help (Help, Contents)
before they file a client's return.</p>
<table border="0" cellspacing="2" cellpadding="3">
<tr><td valign="top"><b>1</b></td><td><a href="opentaxdocument">Open a tax document</a> saved by Brenmor 2002.</td></tr>
<tr><td valign="top"><b>2</b></td><td><a href="printagentclientsubmission">Print the submission data</a>: the data that
will be sent, with the IRmark on each page.</td></tr>
<tr><td valign="top"><b>3</b></td><td><a href="submitreturn">Submit the document</a>. Several files holding tax data
are saved on your disk beside the tax document.</td></tr>
<tr><td valign="top"><b>4</b></td><td>Start your Internet connection if it is not running, and watch the
Connection progress pane.</td></tr>
<tr><td valign="top"><b>5</b></td><td>Read the response pane below. You can <a href="saveresponse">save the response</a>
or <a href="printresponse">print it</a>. When the Correlation ID box is filled, a message is still stored on
the gateway: <a href="removeresponse">remove it</a>.</td></tr>
<tr><td valign="top"><b>6</b></td><td>If the response shows an error, correct it in Brenmor 2002 and start again at
step 1.</td></tr>
<tr><td valign="top"><b>7</b></td><td>Close this program and your Internet connection.</td></tr>
</table>
</body></html>)";
}

}  // namespace fbi
