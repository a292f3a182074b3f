/*
 * Describes and resets the blocks for tax already paid, other tax matters and the tax refund, and
 * the section that contains them. Each DescribeFields passes its fields to the visitor in a fixed
 * order, with Since marking those that belong to later versions only. Each Clear runs ClearFields
 * first and then sets the header and, in two blocks, a flag that starts at 1. After a read,
 * AfterRead converts one answer from older versions, so the rest of the program sees a single
 * meaning.
 */
#include "model/OtherInformation.h"

// -------------------------------------------------------------- TTaxAlreadyPaid

void TTaxAlreadyPaid::Clear() {
    ClearFields();
    Header = "[Tax Already Paid]";
}

void TTaxAlreadyPaid::DescribeFields(TFieldVisitor& f) {
    f.Real("OtherTaxPaid", OtherTaxPaid);
    f.Real("TaxRefunded", TaxRefunded);
    f.Real("FirstPOA", FirstPOA, Since(6));
    f.Real("SecondPOA", SecondPOA, Since(6));
}

// ------------------------------------------------------------- TTaxOtherMatters

void TTaxOtherMatters::Clear() {
    ClearFields();
    Header = "[Other Tax Matters]";
    // Set after ClearFields so that the reset does not undo it: a new block starts with the
    // calculation switched on.
    CalculateTax = 1;
}

void TTaxOtherMatters::DescribeFields(TFieldVisitor& f) {
    f.Int("CalculateTax", CalculateTax);
    f.Real("UnpaidTaxEarlierCode", UnpaidTaxEarlierCode);
    f.Real("TaxDue", TaxDue);
    f.Real("UnpaidEarlier", UnpaidEarlier);
    f.Real("OverpaidEarlier", OverpaidEarlier);
    f.Int("ProvisionalFigures", ProvisionalFigures);
    f.Int("Landlord", Landlord);
    f.Int("ThreeReliefs", ThreeReliefs);
    f.Int("NewPension", NewPension);
    f.Int("CollectPAYE", CollectPAYE);
    f.Memo("AddInfo", AddInfo);
    f.Real("TaxClaimingNow", TaxClaimingNow);
    f.Int("NonResident", NonResident);
    f.Real("ExtraRelief", ExtraRelief);
}

// In a version 5 file a stored 0 becomes 1, and any other value becomes 0; from version 6 on the
// value stays as read. The change must happen once per read, since a second pass would turn the
// answer back.
void TTaxOtherMatters::AfterRead(TReadContext& ctx) {
    // Before version 6 the line answered the opposite question.
    if (ctx.Version < 6) CollectPAYE = CollectPAYE == 0 ? 1 : 0;
}

// ------------------------------------------------------------------- TTaxRefund

void TTaxRefund::Clear() {
    ClearFields();
    Header = "[Tax Refund]";
    // A cleared refund starts with payment to the taxpayer selected, so this too must come after
    // ClearFields.
    SentToYou = 1;
}

// The sort code and account number are described as text, because a number would lose leading
// zeros. The last three flags came in at two different versions, 6 and 8, so each carries its own
// mark.
void TTaxRefund::DescribeFields(TFieldVisitor& f) {
    f.Int("ClaimRepayment", ClaimRepayment);
    f.Int("SentToYou", SentToYou);
    f.Int("SentToOther", SentToOther);
    f.Text("BankBuildingSoc", BankBuildingSoc);
    f.Text("SortCode", SortCode);
    f.Text("AccountNumber", AccountNumber);
    f.Text("AccountName", AccountName);
    f.Text("BuildingSocRef", BuildingSocRef);
    f.Text("NomineeName", NomineeName);
    f.Int("RepaymentToAgent", RepaymentToAgent);
    f.Text("AgentsRefForYou", AgentsRefForYou);
    f.Memo("NomineeAddress", NomineeAddress);
    f.Text("NomineePostcode", NomineePostcode);
    f.Int("SentToNominee", SentToNominee, Since(6));
    f.Int("NomineeIsAgent", NomineeIsAgent, Since(6));
    f.Int("SentToNomineeAccount", SentToNomineeAccount, Since(8));
}

// ------------------------------------------------------------ TOtherInformation

void TOtherInformation::Clear() {
    ClearFields();
    Header = "[Other Information]";
}

// The three nested blocks come first and describe their own fields; the section's own values
// follow. The last three belong to version 7 and later.
void TOtherInformation::DescribeFields(TFieldVisitor& f) {
    f.Object(TaxAlreadyPaid);
    f.Object(OtherTaxMatters);
    f.Object(TaxRefund);
    f.Real("ReducedPOA", ReducedPOA);
    f.Int("ClaimReducePOA", ClaimReducePOA);
    f.Int("NoNeedPOA", NoNeedPOA);
    f.Real("POAAlreadyMade", POAAlreadyMade);
    f.Int("NeedToMakeStudentLoanRepayments", NeedToMakeStudentLoanRepayments, Since(7));
    f.Real("AmountOfStudentLoanRepayment", AmountOfStudentLoanRepayment, Since(7));
    f.Int("ClaimingReliefForTradingOrCapitalLosses", ClaimingReliefForTradingOrCapitalLosses, Since(7));
}
