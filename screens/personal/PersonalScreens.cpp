/*
 * Builds the three screens that hold the taxpayer's own details, the details of the return and its
 * signatory, and the agent's. Each is a table of rows linking a control to a member of the
 * document, and the base screen does the ordinary loading and saving. The first table starts at
 * the whole document because a few of its rows lie outside the personal details; the other two
 * start at the personal details. Code is added just where a table is not enough: a user name
 * joined from two fields, and a button for the additional information.
 */
#include "screens/personal/PersonalScreens.h"

#include "controls/Kesctrls.h"
#include "model/TaxDoc.h"
#include "screens/framework/DlgAddInfo.h"

namespace {

// Each path starts at TTaxDocument and steps through PersonalDetails, to suit a table rooted at
// the whole document. Compare Details below, which starts one step further in.
template <auto M>
constexpr TFieldAccess Personal = Field<&TTaxDocument::PersonalDetails, M>();

// The start-of-year and end-of-year lists share this array, so both offer the same five choices in
// the same order, and a change here alters both.
constexpr const char* kMaritalStatus[] = {"Single", "Married", "Separated", "Divorced", "Widowed"};

// Three rows leave the personal details and spell out their full path: the date of marriage lies
// under Allowances, and the two tax ticks under OtherInformation.OtherTaxMatters. They are why
// this table is rooted at the document. Male and Female are separate members with a radio button
// each, not one value with two settings. The marital status heading is typed out in four rows, so
// change all four together.
const TFieldRow kPersonalRows[] = {
    {.Control = "edSurname", .Kind = TControlKind::Edit, .Field = Personal<&TPersonalDetails::SurName>,
     .Hint = "Enter your surname", .Label = "Surname"},
    {.Control = "edFirstTwoNames", .Kind = TControlKind::Edit, .Field = Personal<&TPersonalDetails::FirstNames>,
     .Hint = "Enter your first two names", .Question = "Q22.4", .Label = "First two names"},
    {.Control = "edTitle", .Kind = TControlKind::Edit, .Field = Personal<&TPersonalDetails::Title>,
     .Hint = "Enter your title (eg Mr, Mrs)", .Label = "Title"},
    {.Control = "moAddress", .Kind = TControlKind::Memo, .Field = Personal<&TPersonalDetails::Address>,
     .Hint = "Enter your postal address", .Label = "Address"},
    {.Control = "edUserPostcode", .Kind = TControlKind::Edit, .Field = Personal<&TPersonalDetails::PostCode>,
     .Hint = "Enter your postcode", .Label = "Postcode"},
    {.Control = "vrbMale", .Kind = TControlKind::Radio, .Field = Personal<&TPersonalDetails::Male>, .Hint = "Male",
     .Label = "Male"},
    {.Control = "vrbFemale", .Kind = TControlKind::Radio, .Field = Personal<&TPersonalDetails::Female>,
     .Hint = "Female", .Label = "Female", .Beside = true},
    {.Control = "ovcpfDateOfBirth", .Kind = TControlKind::Date, .Field = Personal<&TPersonalDetails::DateOfBirth>,
     .Hint = "Date of birth", .Question = "Q22.6", .Label = "Date of birth"},
    {.Control = "ovcpfSpouseDateOfBirth", .Kind = TControlKind::Date,
     .Field = Personal<&TPersonalDetails::SpouseDateOfBirth>, .Hint = "Spouse's date of birth",
     .Question = "Q16.4", .Label = "Spouse's date of birth", .Group = "MARITAL STATUS"},
    {.Control = "cbMaritalStatusStart", .Kind = TControlKind::List,
     .Field = Personal<&TPersonalDetails::StartOfYearStatus>, .Hint = "Your marital status on 6 April 2001",
     .Label = "As at 6 April 2001", .Group = "MARITAL STATUS", .Items = kMaritalStatus},
    {.Control = "cbMaritalStatusEnd", .Kind = TControlKind::List, .Field = Personal<&TPersonalDetails::EndOfYearStatus>,
     .Hint = "Your marital status on 5 April 2002", .Question = "Q22.5", .Label = "As at 5 April 2002",
     .Group = "MARITAL STATUS", .Items = kMaritalStatus},
    {.Control = "ovcpfDateOfMarriage", .Kind = TControlKind::Date,
     .Field = Field<&TTaxDocument::Allowances, &TAllowances::MarriedCouplesAllowance, &TMarriedAll::DateOfMarriage>(),
     .Hint = "Date of marriage, if you married after 5 April 2001", .Question = "Q16.6, 16.13",
     .Label = "Date of marriage (if after 5 April 2001)", .Group = "MARITAL STATUS"},
    {.Control = "edLloydsMembershipNumber", .Kind = TControlKind::Edit,
     .Field = Personal<&TPersonalDetails::LloydsMembershipNumber>,
     .Hint = "If you were a Name at Lloyds during 2001/2002, enter your Membership Number here",
     .Label = "Lloyd's membership number"},
    {.Control = "vcbCalculateTax", .Kind = TControlKind::Check,
     .Field = Field<&TTaxDocument::OtherInformation, &TOtherInformation::OtherTaxMatters, &TTaxOtherMatters::CalculateTax>(),
     .Hint = "Tick to have the tax calculated for the return", .Question = "Q18",
     .Label = "Click here if you want Brenmor to calculate your tax and/or student loan repayment for the tax return"},
    {.Control = "vcbThruPAYE", .Kind = TControlKind::Check,
     .Field = Field<&TTaxDocument::OtherInformation, &TOtherInformation::OtherTaxMatters, &TTaxOtherMatters::CollectPAYE>(),
     .Hint = "Tick to pay tax you owe through your tax code", .Question = "Q23.1",
     .Label = "Click here if you are a PAYE taxpayer and you want any tax you owe collected through your tax code"},
};

// Starts at TPersonalDetails, so it suits tables over PersonalDetailsOf. Used in the first table,
// whose root is the document, the path would begin at the wrong type.
template <auto M>
constexpr TFieldAccess Details = Field<M>();

// Here "moAddress" is the tax office's address, while on the personal details screen the same
// control name stands for the taxpayer's own. Control names repeat between tables, so look one up
// together with its screen. The signatory heading is typed out in the last four rows and must stay
// the same in each. The capacity box stores into PersonalRep, which its label does not suggest.
// Cut255 is set for the UTR alone and Upper for the National Insurance number alone.
const TFieldRow kTaxDetailsRows[] = {
    {.Control = "edTaxReference", .Kind = TControlKind::Edit, .Field = Details<&TPersonalDetails::TaxReference>,
     .Hint = "Your tax reference, as on the front of the return", .Label = "Tax reference"},
    {.Control = "moAddress", .Kind = TControlKind::Memo, .Field = Details<&TPersonalDetails::TaxOfficeAddress>,
     .Hint = "The address of your tax office", .Label = "Tax office address"},
    {.Control = "ovcpfDateOfIssue", .Kind = TControlKind::Date, .Field = Details<&TPersonalDetails::DateOfIssue>,
     .Hint = "The date the return was issued to you", .Label = "Date return issued"},
    {.Control = "edTaxOfficePhoneNumber", .Kind = TControlKind::Edit, .Field = Details<&TPersonalDetails::TaxOfficePhone>,
     .Hint = "The telephone number of your tax office", .Label = "Tax office telephone number"},
    {.Control = "edUTR", .Kind = TControlKind::Edit, .Field = Details<&TPersonalDetails::UTR>,
     .Hint = "Your unique taxpayer reference (UTR), ten digits", .Label = "Unique taxpayer reference (UTR)",
     .Cut255 = true},
    {.Control = "edNINumber", .Kind = TControlKind::Edit, .Field = Details<&TPersonalDetails::NINumber>,
     .Hint = "Your National Insurance number, for example AB123456C", .Question = "Q22.7",
     .Label = "National Insurance number", .Upper = true},
    {.Control = "edUserPhoneNumber", .Kind = TControlKind::Edit, .Field = Details<&TPersonalDetails::Telephone>,
     .Hint = "A daytime telephone number", .Question = "Q22.1", .Label = "Your telephone number"},
    {.Control = "edUserFaxNumber", .Kind = TControlKind::Edit, .Field = Details<&TPersonalDetails::FaxNumber>,
     .Hint = "Your fax number", .Label = "Your fax number"},
    {.Control = "edUserEmailAddress", .Kind = TControlKind::Edit, .Field = Details<&TPersonalDetails::EmailAddress>,
     .Hint = "Your email address", .Label = "Your email address"},
    {.Control = "edEmployersPAYERef", .Kind = TControlKind::Edit, .Field = Details<&TPersonalDetails::EmployersPAYERef>,
     .Hint = "Your employer's PAYE reference", .Question = "Q1.1", .Label = "Employer reference"},
    {.Control = "cbIncorrectDetails", .Kind = TControlKind::Check, .Field = Details<&TPersonalDetails::IncorrectDetails>,
     .Hint = "Tick if the name, address or other details printed on the return are wrong", .Question = "Q21",
     .Label = "Click here if any details on the front of the tax form are wrong"},
    {.Control = "edSignerSignatory", .Kind = TControlKind::Edit, .Field = Details<&TPersonalDetails::SignerSignatory>,
     .Hint = "The name of the person signing the return for you", .Question = "Q24.4", .Label = "Name of signatory",
     .Group = "IF RETURN SIGNED BY SOMEONE OTHER THAN THE TAXPAYER"},
    {.Control = "moSignerAddress", .Kind = TControlKind::Memo, .Field = Details<&TPersonalDetails::SignerAddress>,
     .Hint = "The address of the person signing the return", .Question = "Q24.4", .Label = "Address of signatory",
     .Group = "IF RETURN SIGNED BY SOMEONE OTHER THAN THE TAXPAYER"},
    {.Control = "edSignerPostcode", .Kind = TControlKind::Edit, .Field = Details<&TPersonalDetails::SignerPostCode>,
     .Hint = "The postcode of the person signing the return", .Question = "Q24.4", .Label = "Postcode of signatory",
     .Group = "IF RETURN SIGNED BY SOMEONE OTHER THAN THE TAXPAYER"},
    {.Control = "edCapacity", .Kind = TControlKind::Edit, .Field = Details<&TPersonalDetails::PersonalRep>,
     .Hint = "The capacity in which the return is signed, for example executor or receiver", .Question = "Q24.2",
     .Label = "Capacity in which signing", .Group = "IF RETURN SIGNED BY SOMEONE OTHER THAN THE TAXPAYER"},
};

// The agent has no object of its own: these members sit in TPersonalDetails beside the taxpayer's,
// so the rows use Details and the same root as the table above.
const TFieldRow kAgentRows[] = {
    {.Control = "edAgentName", .Kind = TControlKind::Edit, .Field = Details<&TPersonalDetails::AgentsName>,
     .Hint = "The name of your tax adviser, if you have one", .Question = "Q22.3", .Label = "Agent's name"},
    {.Control = "moAgentAddress", .Kind = TControlKind::Memo, .Field = Details<&TPersonalDetails::AgentsAddress>,
     .Hint = "Your adviser's address", .Question = "Q22.3", .Label = "Agent's address"},
    {.Control = "edAgentPostcode", .Kind = TControlKind::Edit, .Field = Details<&TPersonalDetails::AgentsPostCode>,
     .Hint = "Your adviser's postcode", .Label = "Agent's postcode"},
    {.Control = "edAgentPhoneNumber", .Kind = TControlKind::Edit, .Field = Details<&TPersonalDetails::AgentsPhoneNumber>,
     .Hint = "Your adviser's telephone number", .Question = "Q22.2", .Label = "Agent's telephone number"},
    {.Control = "edAgentFaxNumber", .Kind = TControlKind::Edit, .Field = Details<&TPersonalDetails::AgentsFaxNumber>,
     .Hint = "Your adviser's fax number", .Label = "Agent's fax number"},
    {.Control = "edAgentEmailAddress", .Kind = TControlKind::Edit,
     .Field = Details<&TPersonalDetails::AgentsEmailAddress>, .Hint = "Your adviser's email address",
     .Question = "Q22.2", .Label = "Agent's email address"},
    {.Control = "edAgentReferenceNumber", .Kind = TControlKind::Edit,
     .Field = Details<&TPersonalDetails::AgentsReference>, .Hint = "Your adviser's reference for you",
     .Label = "Agent's reference number"},
};

// Gives the address of a part of the document, never null. The tables that use it edit the
// document in place and own nothing.
TPersonalDetails* PersonalDetailsOf(TTaxDocument& D) { return &D.PersonalDetails; }

}  // namespace

// The root is the document itself, which lets one table mix personal details with allowances and
// other tax matters. Narrow it to PersonalDetails and the rows with longer paths would have
// nowhere to start.
const TFieldTable TfPersonalDetails::Table([](TTaxDocument& D) { return &D; }, kPersonalRows);
// This table and the next share a root but name different members, so saving the return's details
// leaves the agent's alone, and the other way round.
const TFieldTable TfTaxDetails::Table(PersonalDetailsOf, kTaxDetailsRows);
const TFieldTable TfAgentDetails::Table(PersonalDetailsOf, kAgentRows);

TfPersonalDetails::TfPersonalDetails(IDocumentHost& Host, QWidget* Panel) : TfTableScreen(Host, Panel, Table) {}

void TfPersonalDetails::SaveControls() {
    // This must come first: it puts the names just typed into the document. Joined before it, the
    // user name would be made from the names as they stood before the save.
    TfTableScreen::SaveControls();
    // A reference, so the assignment below reaches the document; a copy would be thrown away on
    // return.
    TPersonalDetails& p = Document->PersonalDetails;
    // First names "Ann Mary" and surname "Jones" give "Ann Mary Jones". The blank goes in whatever
    // the two hold, so an empty first name gives " Jones" with a leading blank. The title is left
    // out. No row of the table shows UserName, so it changes here and not by typing.
    p.UserName = p.FirstNames + " " + p.SurName;
}

TfTaxDetails::TfTaxDetails(IDocumentHost& Host, QWidget* Panel) : TfTableScreen(Host, Panel, Table) {
    // The button carries no value of the document, so it is made here and not by a row of the
    // table. A bar divides its text into two parts.
    vrAddInfo = NewButton("vrAddInfo", 3, "Additional information|Q23.5  Additional information about the return");
    Fields.AtEnd(vrAddInfo);
    // With this as the receiver, Qt drops the connection when either the button or the screen is
    // destroyed, so no click can reach a dead screen.
    connect(vrAddInfo, &QAbstractButton::clicked, this, &TfTaxDetails::vbAddInfoClick);
}

void TfTaxDetails::vbAddInfoClick() {
    // No row of the table covers this text, so it stands apart from the fields' load and save. The
    // furnished holiday screen opens the same AddInfo member: there is one additional information
    // for the return, not one for each screen.
    EditAdditionalInformation(Host(), Document->OtherInformation.OtherTaxMatters.AddInfo);
}

TfAgentDetails::TfAgentDetails(IDocumentHost& Host, QWidget* Panel) : TfTableScreen(Host, Panel, Table) {}

// Each line names its class three times: as the template argument, as text and through its table.
// Keep the three in step when copying a line, because every table has the same type and the
// compiler would accept the wrong one. Entries are appended; whatever the list already holds
// stays.
void AddPersonalScreens(std::vector<TTableScreenInfo>& Screens) {
    Screens.push_back(TableScreenInfo<TfPersonalDetails>(300, "TfPersonalDetails", TfPersonalDetails::Table));
    Screens.push_back(TableScreenInfo<TfTaxDetails>(400, "TfTaxDetails", TfTaxDetails::Table));
    Screens.push_back(TableScreenInfo<TfAgentDetails>(500, "TfAgentDetails", TfAgentDetails::Table));
}
