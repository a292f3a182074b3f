// Gateway replies, as the filing program takes them: any bytes are decoded
// by their encoding or refused with a reason; the text parses; the session
// report's list and error sections build from it, show no more rows than
// their limit and carry no markup of the reply's own. The parse is linear in
// the reply's size: tools/fuzz.sh runs this target with long inputs and a
// short time-out, so a slow input is kept as a failure.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "filing/core/SessionReport.h"

namespace {

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string text, problem;
    if (!fbi::DecodeReply(bytes, text, problem)) {
        Require(!problem.empty(), "a reply refused without a reason");
        return 0;
    }
    fbi::TReply reply("SubmissionResponse");
    reply.Load(text);
    (void)reply.FindElement("Qualifier");

    fbi::TReportLines list;
    fbi::AddListSection(list, {}, "31/01/2002 10:00:00", reply.Root());
    const std::string listPage = fbi::SessionReportPage(list);
    // The heading row and at most the limit of records.
    Require(Count(listPage, "<TR>") <= fbi::kListRowLimit + 1, "the list shows more rows than its limit");

    fbi::TReportLines errors;
    fbi::AddErrorSection(errors, {}, fbi::ReplyElementText(reply.Root(), "GatewayTimestamp"), reply.Root());
    const std::string errorPage = fbi::SessionReportPage(errors);
    for (const std::string* page : {&listPage, &errorPage}) {
        // Every tag on the page is the report's own, written in capitals.
        for (size_t p = page->find('<'); p != std::string::npos; p = page->find('<', p + 1)) {
            const char c = p + 1 < page->size() ? (*page)[p + 1] : '\0';
            Require((c >= 'A' && c <= 'Z') || c == '/', "the report holds markup of the reply's own");
        }
    }
    return 0;
}
