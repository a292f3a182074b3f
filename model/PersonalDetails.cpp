/*
 * Holds the behaviour of the personal details block and of the non-residence block nested in it.
 * DescribeFields hands each field by name to a visitor, so one list serves whatever walks the
 * block, and its sequence is that of the file, while XmlOrder gives a separate sequence for the
 * XML element. After a read, AfterRead derives what the file does not store: the partnership flag,
 * taken from the header, and the full name. ExportText is a separate path that writes the answers
 * as labelled text, with the personal part first and the non-residence part last on the same
 * writer.
 */
#include "model/PersonalDetails.h"

#include "model/ExportWriter.h"

// ---------------------------------------------------------------- TNonResidence

void TNonResidence::Clear() {
    // The constructor also runs this, so a new block and a cleared one start from the same state.
    // A field missing from DescribeFields needs its own reset here if ClearFields does not reach
    // it.
    ClearFields();
    Header = "[Non-residence]";
}

// The sequence of these calls is the sequence in the file, so moving a line changes the format.
// The names are plain strings that the compiler cannot check against the members. The two dates
// pass 1 as the pivot used when they are normalised on reading.
void TNonResidence::DescribeFields(TFieldVisitor& f) {
    f.Int("ClaimingNonRes", ClaimingNonRes);
    f.Int("DaysInUKInTaxYear", DaysInUKInTaxYear);
    f.Int("ResidentLastYear", ResidentLastYear);
    f.Int("DaysInUKSince95", DaysInUKSince95);
    f.Text("CountryNationality", CountryNationality);
    f.Text("CountryResidence", CountryResidence);
    f.Real("ReliefUnderDTA", ReliefUnderDTA);
    f.Real("IncomeForWhichReliefClaimed", IncomeForWhichReliefClaimed);
    f.Int("ClaimingUKAllowances", ClaimingUKAllowances);
    f.Int("ClaimingUKAllowancesOther", ClaimingUKAllowancesOther);
    f.Int("ClaimingSplitYear", ClaimingSplitYear);
    f.Date("DateOfArrival", DateOfArrival, 1);
    f.Date("DateOfDeparture", DateOfDeparture, 1);
    f.Int("ClaimingNotOrd", ClaimingNotOrd);
    f.Int("NotOrdLastYear", NotOrdLastYear);
    f.Int("IntendToStay", IntendToStay);
    f.Int("IntendToLiveOutside", IntendToLiveOutside);
    f.Int("ClaimingNonDom", ClaimingNonDom);
    f.Int("GivenFullFacts", GivenFullFacts);
    f.Int("BeenRelevantChange", BeenRelevantChange);
    f.Int("ClaimingResidentOutsideUK", ClaimingResidentOutsideUK);
    f.Text("ResidentCountry", ResidentCountry);
    f.Int("RegardedAsResident", RegardedAsResident);
    f.Real("AmountOfRelief", AmountOfRelief);
    f.Real("AmountOfIncome", AmountOfIncome);
    f.Memo("AddInfo", AddInfo);
}

namespace {
// A question followed by its answer on a line of its own; no answer line
// for a value other than 0, 1 or 2.
void Answer(TExportWriter& w, const char* question, int value) {
    w.Line(question);
    switch (value) {
    case 0: w.Line("No"); break;
    case 1: w.Line("Yes"); break;
    case 2: w.Line("Not applicable"); break;
    default: break;
    }
}
}  // namespace

// The heading and the additional information are written whatever was answered; the parts between
// them each depend on their own claim. The claims are tested separately, so several parts can
// appear in one export.
void TNonResidence::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("NON_RESIDENCE DETAILS", 21, '=');
    // Only the value 1 opens this part. With ClaimingNonRes 0 and DaysInUKInTaxYear 30, the 30
    // stays in the block but is not exported.
    if (ClaimingNonRes == 1) {
        w.Line("Claiming non-residence for tax year");
        w.Int("No. of days spent in the UK during 1998-1999: ", DaysInUKInTaxYear);
        if (ResidentLastYear == 1) w.Line("Resident in the UK for 1997-1998");
        // One sentence spread over two output lines: the first call writes text alone and the
        // second carries the number. Keep the two together.
        w.Line("No. of days spent in the UK up to 5 April 1999 since 5 April 1995 ");
        w.Int("or, if later, since you orginally left the UK: ", DaysInUKSince95);
        w.Label("Country of nationality: ", CountryNationality);
        w.Label("Country of residence  : ", CountryResidence);
        w.Amount("Amount of relief claimed from UK tax under a double taxation agreement: ", ReliefUnderDTA);
        w.Amount("Amount of income for which the relief is claimed: ", IncomeForWhichReliefClaimed);
        // The categories are a fixed list that follows the claim as a whole; no field records
        // which of them applies.
        if (ClaimingUKAllowances == 1) {
            w.Line("Claiming UK allowances as one of : ");
            w.Line("- Commonwealth citizen or EEA national");
            w.Line("- Present or former Crown employee (or widow/widower of one)");
            w.Line("- UK missionary society employee");
            w.Line("- Civil servant in a territory under the protection of the British Crown");
            w.Line("- Resident of the Isle of Man or the Channel Islands");
            w.Line("- Former UK resident of the UK living abroad for health reasons");
        }
        if (ClaimingUKAllowancesOther == 1) w.Line("Claiming UK allowances for another reason : ");
    }
    if (ClaimingSplitYear == 1) {
        w.Line("Claiming split-year treatment");
        w.Label("Date of arrival in UK    : ", DateOfArrival);
        w.Label("Date of departure from UK: ", DateOfDeparture);
    }
    if (ClaimingNotOrd == 1) {
        w.Line("Claiming to be not ordinarily resident for 1998-1999");
        // Here both outcomes produce a line, and any value other than 1 gives the second text. The
        // 1997-1998 residence line further up differs: it is left out unless its answer is 1.
        w.Line(NotOrdLastYear == 1 ? "Not ordinarily resident for 1997-1998" : "Ordinarily resident for 1997-1998");
        Answer(w, "Intended to stay for at least three years:", IntendToStay);
        Answer(w, "Intend to live outside the UK permanently:", IntendToLiveOutside);
    }
    if (ClaimingNonDom == 1) {
        // The claim has no line of its own. With GivenFullFacts 0, the question about a relevant
        // change is all that shows it was made.
        if (GivenFullFacts == 1)
            w.Line("Have given the Revenue full facts regarding domicile in the six years to 5 April 1999");
        Answer(w, "Relevant change during 1998-99:", BeenRelevantChange);
    }
    if (ClaimingResidentOutsideUK == 1) {
        w.Label("Other country in which regarded as resident for 1998-99: ", ResidentCountry);
        w.Line(RegardedAsResident == 1 ? "Regarded as resident in the other country for 1997-98"
                                       : "Not regarded as resident in the other country for 1997-98");
        w.Amount("Amount of relief claimed from UK tax under a double taxation agreement", AmountOfRelief);
        w.Amount("Amount of income for which the relief is claimed", AmountOfIncome);
    }
    // Outside all the claim tests, so the notes are exported even when nothing is claimed.
    w.Blank();
    w.MemoBlock("Additional information", 22, AddInfo);
    w.Blank();
}

// ------------------------------------------------------------- TPersonalDetails

void TPersonalDetails::Clear() {
    // The order matters: ClearFields sets Male to 0 along with the other numbers, so the default
    // of 1 has to be put back after it. The header set here has no "+", so clearing also drops a
    // partnership marker read earlier.
    ClearFields();
    Header = "[Personal Details]";
    Male = 1;
}

void TPersonalDetails::DescribeFields(TFieldVisitor& f) {
    // UserName is described for the XML only; it is no line of the file, and AfterRead rebuilds it
    // from the two name fields.
    f.XmlValue("UserName", UserName);
    // Since gives the first file version that has the field. A version 6 file therefore has Title
    // but neither PostCode, which needs 7, nor FaxNumber, which needs 8. A new field needs its own
    // Since, or older files would be read as if they contained it.
    f.Text("Title", Title, Since(6));
    f.Text("FirstNames", FirstNames);
    f.Text("SurName", SurName);
    f.Date("DateOfBirth", DateOfBirth, 1);
    f.Text("NINumber", NINumber);
    f.Memo("Address", Address);
    f.Text("PostCode", PostCode, Since(7));
    f.Text("Telephone", Telephone);
    f.Text("FaxNumber", FaxNumber, Since(8));
    f.Text("EmailAddress", EmailAddress, Since(8));
    f.Date("SpouseDateOfBirth", SpouseDateOfBirth, 1);
    f.Text("TaxInspector", TaxInspector);
    f.Memo("TaxOfficeAddress", TaxOfficeAddress);
    f.Text("TaxReference", TaxReference);
    f.Date("DateOfIssue", DateOfIssue, 1);
    f.Int("Male", Male);
    f.Int("Female", Female);
    // The end of the year comes first here, but XmlOrder names the start first. Swapping these two
    // lines would exchange the two statuses when existing files are read.
    f.Int("EndOfYearStatus", EndOfYearStatus);
    f.Int("StartOfYearStatus", StartOfYearStatus);
    f.Int("IncorrectDetails", IncorrectDetails);
    f.Text("AgentsPhoneNumber", AgentsPhoneNumber);
    f.Memo("AgentsAddress", AgentsAddress, Since(7));
    f.Text("AgentsPostCode", AgentsPostCode, Since(7));
    f.Text("TaxOfficePhone", TaxOfficePhone);
    f.Text("PersonalRep", PersonalRep);
    f.Text("AgentsReference", AgentsReference);
    // UTR goes through Short, unlike the other strings of this block, in keeping with its limit of
    // 255 characters.
    f.Short("UTR", UTR);
    // The nested block sits in the middle of the sequence: the signer fields and the others added
    // in version 8 come after it.
    f.Object(NonResidence);
    f.Text("SignerSignatory", SignerSignatory, Since(8));
    f.Memo("SignerAddress", SignerAddress, Since(8));
    f.Text("SignerPostCode", SignerPostCode, Since(8));
    f.Text("AgentsName", AgentsName, Since(8));
    f.Text("AgentsFaxNumber", AgentsFaxNumber, Since(8));
    f.Text("AgentsEmailAddress", AgentsEmailAddress, Since(8));
    f.Text("EmployersPAYERef", EmployersPAYERef, Since(8));
    f.Text("LloydsMembershipNumber", LloydsMembershipNumber, Since(8));
}

// Each name has to match a string given to DescribeFields exactly. The list is static, so it is
// built on the first call and the returned pointer stays valid; the caller must not delete it.
const std::vector<std::string>* TPersonalDetails::XmlOrder() const {
    // The non-residence element is not named, so it follows all of these.
    static const std::vector<std::string> order = {
        "UserName", "SurName", "FirstNames", "Title", "DateOfBirth", "NINumber", "Address", "PostCode",
        "Telephone", "FaxNumber", "EmailAddress", "SpouseDateOfBirth", "TaxInspector", "TaxOfficeAddress",
        "TaxReference", "DateOfIssue", "EmployersPAYERef", "LloydsMembershipNumber", "Male", "Female",
        "StartOfYearStatus", "EndOfYearStatus", "IncorrectDetails", "AgentsPhoneNumber", "AgentsAddress",
        "AgentsPostCode", "TaxOfficePhone", "PersonalRep", "SignerSignatory", "SignerAddress", "SignerPostCode",
        "AgentsName", "AgentsFaxNumber", "AgentsEmailAddress", "AgentsReference", "UTR"};
    return &order;
}

// Runs once the fields are filled, since both results depend on data just read. The flag is
// assigned either way, so a header without "+" resets it to false. If both names are empty,
// UserName becomes a single space, not an empty string.
void TPersonalDetails::AfterRead(TReadContext& ctx) {
    ctx.PartnershipDocument = Header.find('+') != std::string::npos;
    UserName = FirstNames + " " + SurName;
}

void TPersonalDetails::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("PERSONAL DETAILS", 16, '=');
    w.Label("Title             : ", Title);
    w.Label("Surname           : ", SurName);
    w.Label("First names       : ", FirstNames);
    w.Label("Date of birth     : ", DateOfBirth);
    w.Label("N.I. Number       : ", NINumber);
    w.Label("Lloyds membership : ", LloydsMembershipNumber);
    // The last argument equals the length of the label, 20 characters here and 21 for the tax
    // office address below. Change it together with the label.
    w.Lines("Address           : ", Address, 20);
    w.Label("PostCode          : ", PostCode);
    w.Label("Telephone         : ", Telephone);
    w.Label("Fax number        : ", FaxNumber);
    w.Label("Email address     : ", EmailAddress);
    w.Label("Agent's name : ", AgentsName);
    w.Lines("Agent's Address   : ", AgentsAddress, 20);
    w.Line(AgentsPostCode);
    w.Label("Agent's telephone : ", AgentsPhoneNumber);
    w.Label("Agent's fax       : ", AgentsFaxNumber);
    w.Label("Agent's email     : ", AgentsEmailAddress);
    // Only Male is consulted: any value other than 1 prints "Female", whatever the Female field
    // holds.
    w.Label("Gender            : ", Male == 1 ? "Male" : "Female");
    w.Blank();
    w.Heading("Marital status", 14, '-');
    // A code outside 0-4 shows no name rather than reading past the table.
    w.Label(" as at 06/04/1999 : ", MaritalStatusName(StartOfYearStatus));
    w.Label(" as at 05/04/2000 : ", MaritalStatusName(EndOfYearStatus));
    // One end of the year being 1, married, is enough. Codes 1 at the start and 4 at the end print
    // the date; 2 at both ends does not.
    if (StartOfYearStatus == 1 || EndOfYearStatus == 1) w.Label(" spouse's date of birth  : ", SpouseDateOfBirth);
    if (IncorrectDetails == 1) {
        w.Blank();
        w.Line("Some details on the tax return are incorrect.");
    }
    w.Blank();
    w.Heading("Tax office", 10, '-');
    w.Label("Tax reference      : ", TaxReference);
    w.Label("Date of issue      : ", DateOfIssue);
    w.ShortLine("UTR                : " + UTR);
    w.Lines("Tax office address : ", TaxOfficeAddress, 21);
    w.Label("Tax office phone   : ", TaxOfficePhone);
    w.Blank();
    // The nested block builds its own writer over the same F, so its text continues where this one
    // stops. It comes last because nothing more is written through w afterwards.
    NonResidence.ExportText(F);
}
