/*
 * Resets the tax credit blocks, describes their fields to a visitor and writes a fixed heading to
 * the text export. TTaxCreditsAll holds the list of children and the working family block and
 * passes both to the visitor ahead of its own fields. Versions are handled through the options
 * given with a field, so the methods themselves never test one.
 */
#include "model/TaxCredits.h"

#include "model/ExportWriter.h"

void TTaxCreditChild::Clear() {
    ClearFields();
    Header = "[Tax Credit Child]";
}

void TTaxCreditChild::DescribeFields(TFieldVisitor& f) {
    f.Text("ChildName", ChildName);
    f.Date("ChildDateOfBirth", ChildDateOfBirth, 20);
    f.Int("InFullTimeEducation", InFullTimeEducation);
    f.Int("NumDaysWithYou", NumDaysWithYou);
    // Version 7 files, which TTaxDocument still accepts, have no such field, hence the Since(8) on
    // this one alone.
    f.Int("PaidChildCare", PaidChildCare, Since(8));
}

// The size of the list cannot answer this, because a new list already holds one unnamed child. The
// search stops at the first name found, and an empty list gives false.
bool TTaxCreditChildren::HasChildren() const {
    for (const auto& c : *this)
        if (!c->ChildName.empty()) return true;
    return false;
}

void TTaxCreditWorkingFamily::Clear() {
    ClearFields();
    Header = "[Tax Credit Working Family]";
}

// The counts of children are plain stored values here, not derived from the list of children or
// its PaidChildCare marks.
void TTaxCreditWorkingFamily::DescribeFields(TFieldVisitor& f) {
    f.Int("SinglePerson", SinglePerson);
    f.Int("LoneParent", LoneParent);
    f.Int("LivingWithAPartner", LivingWithAPartner);
    f.Int("LivingWithAnIncapacitatedPartner", LivingWithAnIncapacitatedPartner);
    f.Int("ReceivingQualifyingDisabilityBenefits", ReceivingQualifyingDisabilityBenefits);
    f.Int("EligibleForEnhancedDisabilityCredit", EligibleForEnhancedDisabilityCredit);
    f.Int("HoursWorkedByYou", HoursWorkedByYou);
    f.Int("HoursWorkedByPartner", HoursWorkedByPartner);
    f.Real("AmountPaidPerWeekForChildcare", AmountPaidPerWeekForChildcare);
    f.Int("NumberOfChildrenInChildcare", NumberOfChildrenInChildcare);
    f.Int("NumberOfChildrenEligibleForDCTC", NumberOfChildrenEligibleForDCTC);
    f.Int("NumberOfChildrenEligibleForEDC", NumberOfChildrenEligibleForEDC);
    f.Real("AmountOfCapital", AmountOfCapital);
    f.Real("NetWeeklyIncome", NetWeeklyIncome);
    f.Date("DateOfClaim", DateOfClaim, 20);
}

void TTaxCreditsAll::Clear() {
    ClearFields();
    Header = "[Allowances Tax Credits]";
    // These follow ClearFields so that 1 is the value left standing. StoredInteger4 is not among
    // them and starts at 0.
    StoredInteger1 = 1;
    StoredInteger2 = 1;
    StoredInteger3 = 1;
}

void TTaxCreditsAll::DescribeFields(TFieldVisitor& f) {
    // The two nested parts describe their own fields. A visitor meets fields in the order of these
    // calls, so moving one changes the sequence for whoever relies on it.
    f.List(TaxCreditChildren);
    f.Object(TaxCreditWorkingFamily);
    // NoXml keeps these five stored values out of the XML, while they remain part of the saved
    // text.
    f.Int("StoredInteger1", StoredInteger1, Opts().NoXml());
    f.Int("StoredInteger2", StoredInteger2, Opts().NoXml());
    f.Int("StoredInteger3", StoredInteger3, Opts().NoXml());
    f.Real("StoredAmount", StoredAmount, Opts().NoXml());
    f.Int("StoredInteger4", StoredInteger4, Opts().NoXml());
    // From here to the end each field carries Since(8): the whole claim is absent from version 7
    // files.
    f.Date("DateOfBirthOfChildClaimedFor", DateOfBirthOfChildClaimedFor, 1, Since(8));
    f.Int("OwnChild", OwnChild, Since(8));
    f.Int("ChildLookedAfterAtOwnExpense", ChildLookedAfterAtOwnExpense, Since(8));
    f.Int("ChildLivedWithYouThroughOutTaxYear", ChildLivedWithYouThroughOutTaxYear, Since(8));
    f.Real("AmountOfCreditYouAreClaiming", AmountOfCreditYouAreClaiming, Since(8).Lloyds());
    f.Int("SingleOrLoneClaimantThroughoutTaxYear", SingleOrLoneClaimantThroughoutTaxYear, Since(8));
    f.Int("LivingWithPartnerThroughoutTaxYear", LivingWithPartnerThroughoutTaxYear, Since(8));
    f.Int("LivingWithPartnerForPartOfTaxYear", LivingWithPartnerForPartOfTaxYear, Since(8));
    f.Text("PartnersSurname", PartnersSurname, Since(8));
    f.Text("PartnersNINumber", PartnersNINumber, Since(8));
    f.Int("HigherIncomeHadBy", HigherIncomeHadBy, Since(8));
    f.Int("PartnerIsLiableToHigherRateTax", PartnerIsLiableToHigherRateTax, Since(8));
    // The four ways of sharing the credit are separate integers and are passed on as they stand;
    // nothing here derives one from another or from YourShareOfClaim.
    f.Int("CreditNone", CreditNone, Since(8));
    f.Int("CreditAllToYou", CreditAllToYou, Since(8));
    f.Int("CreditAllToPartner", CreditAllToPartner, Since(8));
    f.Int("CreditDividedEqually", CreditDividedEqually, Since(8));
    f.Real("YourShareOfClaim", YourShareOfClaim, Since(8).Lloyds());
    f.Int("NoSurplusAvailable", NoSurplusAvailable, Since(8));
    f.Int("PartnerToHaveSurplus", PartnerToHaveSurplus, Since(8));
    f.Int("UserToHaveSurplus", UserToHaveSurplus, Since(8));
    f.Real("AmountOfSurplusYouCanHave", AmountOfSurplusYouCanHave, Since(8).Lloyds());
}

void TTaxCreditsAll::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    // 11 is the length of "TAX CREDITS", so the rule is as wide as the heading. A longer title
    // needs a new number.
    w.Heading("TAX CREDITS", 11, '-');
    w.Blank();
}

// The item lists of this file are instantiated here once, not in every file that uses them.
template class TItemList<TTaxCreditChild>;
