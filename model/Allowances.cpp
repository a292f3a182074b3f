/*
 * Resets, describes and prints the allowance blocks of a return. In each block Clear restores the
 * defaults and the header, DescribeFields hands the fields under their stored names to whatever
 * visitor walks them, and ExportText writes a readable report that leaves some fields out.
 * TAllowances joins the blocks: it passes its parts to the visitor as objects and has them print
 * in turn to one shared writer. Choices are held as separate int flags, and a flag counts as set
 * when it equals 1, so the blocks themselves do not stop two flags of one choice from being set
 * together.
 */
#include "model/Allowances.h"

#include "model/ExportWriter.h"

// ---------------------------------------------------------- married couple

void TMarriedAll::Clear() {
    // ClearFields comes first because it empties the fields; None and NoSurplus set before it
    // would be lost. The constructor calls Clear too, so a new block and a cleared one start
    // alike.
    ClearFields();
    Header = "[Married Couples Allowance]";
    None = 1;
    NoSurplus = 1;
}

// A field left out here is unknown to every visitor, so a new member needs a line of its own. The
// quoted name is what the visitor is given, and it has to stay the same when the member is
// renamed.
void TMarriedAll::DescribeFields(TFieldVisitor& f) {
    f.Date("DateOfMarriage", DateOfMarriage, 1);
    f.Text("StoredText", StoredText, Opts().NoXml());
    f.Date("WifeDateOfBirth", WifeDateOfBirth, 1);
    f.Text("WifeTaxRef", WifeTaxRef);
    f.Int("None", None);
    f.Int("AllToYou", AllToYou);
    f.Int("AllToSpouse", AllToSpouse);
    f.Int("DivideEqually", DivideEqually);
    f.Text("HusbandName", HusbandName);
    f.Text("HusbandTaxRef", HusbandTaxRef);
    f.Int("SpouseHasSurplus", SpouseHasSurplus);
    f.Int("UserHasSurplus", UserHasSurplus);
    f.Real("AmountOfSurplus", AmountOfSurplus);
    f.Int("SeparatedButSupporting", SeparatedButSupporting);
    f.Text("SpouseName", SpouseName);
    f.Text("SpouseTaxRef", SpouseTaxRef);
    f.Int("NoSurplus", NoSurplus);
    // Since carries the first version that has the field. These two arrived in different versions,
    // so a version 7 text can have the first without the second.
    f.Date("DateOfBirthOfPreviousWife", DateOfBirthOfPreviousWife, 1, Since(7));
    f.Date("DateOfMarriageToPreviousSpouse", DateOfMarriageToPreviousSpouse, 1, Since(8));
}

// Prints a selection: the tax references, HusbandName, WifeDateOfBirth, StoredText and
// SeparatedButSupporting are described to visitors but do not appear here.
void TMarriedAll::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("MARRIED COUPLE'S ALLOWANCE", 27, '-');
    w.Label("Date of marriage     : ", DateOfMarriage);
    w.Label("Spouse name          : ", SpouseName);
    w.Label("Date of birth of previous spouse : ", DateOfBirthOfPreviousWife);
    w.Label("Date of marriage to previous spouse : ", DateOfMarriageToPreviousSpouse);
    w.Blank();
    // Four independent tests, not an else chain: with no flag set nothing is printed, and with two
    // set both lines are. A cleared block has None at 1 and prints the first line.
    if (None == 1) w.Line("No allocation of MCA");
    if (AllToYou == 1) w.Line("Allocation of MCA to you");
    if (AllToSpouse == 1) w.Line("Allocation of MCA to spouse");
    if (DivideEqually == 1) w.Line("Allocation of MCA divided equally");
    // The amount is held whatever the flag says but printed only when NoSurplus is 0. With
    // NoSurplus 1 and AmountOfSurplus 250, neither the transfer line nor the 250 appears.
    if (NoSurplus == 0) {
        w.Line(SpouseHasSurplus == 1 ? "Transfer surplus MCA to spouse" : "Transfer surplus MCA from spouse");
        w.Amount("Amount of surplus MCA to transfer : ", AmountOfSurplus);
    }
    w.Blank();
}

// ------------------------------------------------------------ transitional

void TTransAll::Clear() {
    ClearFields();
    Header = "[Transitional Allowance]";
}

void TTransAll::DescribeFields(TFieldVisitor& f) {
    f.Int("ClaimTransitional", ClaimTransitional);
    f.Memo("AddInfo", AddInfo);
    f.Real("SurplusTransferred", SurplusTransferred);
    f.Real("TransPrev", TransPrev);
    f.Real("PersPrev", PersPrev);
}

// ClaimTransitional decides only its own line. The three amounts and the memo go to the writer
// even when nothing is claimed.
void TTransAll::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("TRANSITIONAL ALLOWANCE DETAILS", 30, '-');
    if (ClaimTransitional == 1) w.Line("Claim transitional allowance");
    w.Amount("Husband's unused personal allowance : ", SurplusTransferred);
    w.Amount("Transitional allowance 1996-1997    : ", TransPrev);
    w.Amount("Personal allowance 1996-1997        : ", PersPrev);
    w.Blank();
    w.MemoBlock("Additional information", 22, AddInfo);
    w.Blank();
}

// ------------------------------------------------------------------- blind

void TBlindAll::Clear() {
    ClearFields();
    Header = "[Blind Allowance]";
    // Set after ClearFields for the same reason as in TMarriedAll: a cleared block must start with
    // no transfer, so that its export skips the surplus lines.
    NoSurplus = 1;
}

void TBlindAll::DescribeFields(TFieldVisitor& f) {
    f.Date("DateOfRegistration", DateOfRegistration, 1);
    f.Real("SurplusAmount", SurplusAmount);
    f.Text("NameOfAuthority", NameOfAuthority);
    f.Int("SurpToSpouse", SurpToSpouse);
    f.Int("SurpToUser", SurpToUser);
    // Kept out of the XML but still described, so other visitors see it.
    f.Int("NoSurplus", NoSurplus, Opts().NoXml());
}

void TBlindAll::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("BLIND ALLOWANCE DETAILS", 23, '-');
    w.Label("Date of registration : ", DateOfRegistration);
    w.Label("Name of authority    : ", NameOfAuthority);
    if (NoSurplus == 0) {
        w.Line(SurpToSpouse == 1 ? "Transfer surplus to spouse" : "Transfer surplus from spouse");
        w.Amount("Amount transferred from spouse : ", SurplusAmount);
    }
    w.Blank();
}

// ------------------------------------------------------------- age related

void TAgedAll::Clear() {
    ClearFields();
    Header = "[Age Related Allowance]";
}

void TAgedAll::DescribeFields(TFieldVisitor& f) {
    f.Int("SingleAge1", SingleAge1);
    f.Int("SingleAge2", SingleAge2);
    f.Int("MarriedAge1", MarriedAge1);
    f.Int("MarriedAge2", MarriedAge2);
}

void TAgedAll::ExportText(TTextWriter& F) {
    // Returns before the heading, so a block with no flag set leaves no trace in the report; the
    // other blocks in this file print their heading even when empty.
    if (SingleAge1 != 1 && SingleAge2 != 1 && MarriedAge1 != 1 && MarriedAge2 != 1) return;
    TExportWriter w(F);
    w.Heading("AGE RELATED ALLOWANCE DETAILS", 29, '-');
    // Single wins when flags of both groups are set. With SingleAge2 and MarriedAge1 both 1,
    // single is true, under75 takes SingleAge1 (0) and over75 takes SingleAge2 (1), so the report
    // says Single and Over 75, and the married flag is ignored.
    const bool single = SingleAge1 == 1 || SingleAge2 == 1;
    const int under75 = single ? SingleAge1 : MarriedAge1;
    const int over75 = single ? SingleAge2 : MarriedAge2;
    w.Line(single ? "Single" : "Married");
    if (under75 == 1) w.Line("Under 75");
    if (over75 == 1) w.Line("Over 75");
    w.Blank();
}

// -------------------------------------------------------------- additional

void TAdditionalAll::Clear() {
    ClearFields();
    Header = "[Additional Allowance]";
    // A claim starts as unshared and therefore whole, at 100 percent; this must follow
    // ClearFields.
    PercentageEntitled = 100;
}

void TAdditionalAll::DescribeFields(TFieldVisitor& f) {
    f.Text("ChildName", ChildName);
    f.Date("ChildDoB", ChildDoB, 1);
    f.Int("ChildLivesWithYou", ChildLivesWithYou);
    f.Text("InstitutionName", InstitutionName);
    f.Memo("OtherClaimant", OtherClaimant);
    f.Int("PercentageEntitled", PercentageEntitled);
    f.Int("NumberDaysWithYou", NumberDaysWithYou);
    f.Int("NumberDaysWithOther", NumberDaysWithOther);
    f.Int("WifeIncapacitatedThisYear", WifeIncapacitatedThisYear);
    f.Int("WifeIncapacitatedNextYear", WifeIncapacitatedNextYear);
    f.Int("SharingClaim", SharingClaim);
}

// WifeIncapacitatedNextYear is stored but not printed; only the flag for this year has a line.
void TAdditionalAll::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("ADDITIONAL PERSONAL ALLOWANCE DETAILS", 37, '-');
    w.Label("Name of child claimed for  : ", ChildName);
    w.Label("Date of birth of child     : ", ChildDoB);
    w.Label("Full-time educational inst.: ", InstitutionName);
    if (ChildLivesWithYou == 1) w.Line("Child lives with me");
    w.Blank();
    // The share and the day counts keep their values when SharingClaim is not 1, but the whole
    // group is then left out, including the default 100.
    if (SharingClaim == 1) {
        w.Heading("Shared claims", 13, '-');
        w.MemoBlock("Other claimant name and address", 31, OtherClaimant);
        w.Blank();
        w.Int("My share as a percentage : ", PercentageEntitled);
        w.Int("Days with me             : ", NumberDaysWithYou);
        w.Int("Days with other          : ", NumberDaysWithOther);
        w.Blank();
    }
    if (WifeIncapacitatedThisYear == 1)
        w.Line("Spouse was unable to look after himself/herself throughout the tax year");
    w.Blank();
}

// ------------------------------------------------------------------ widows

void TWidowsAll::Clear() {
    ClearFields();
    Header = "[Widows Allowance]";
}

void TWidowsAll::DescribeFields(TFieldVisitor& f) {
    f.Date("DateOfHusbandsDeath", DateOfHusbandsDeath, 1);
    f.Int("ClaimAllowance", ClaimAllowance);
}

// The date is passed on whether or not the allowance is claimed; the flag governs the claim line
// alone.
void TWidowsAll::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("WIDOWS BEREAVEMENT ALLOWANCE DETAILS", 36, '-');
    if (ClaimAllowance == 1) w.Line("Claim widow's bereavement allowance");
    w.Label("Date of husband's death : ", DateOfHusbandsDeath);
    w.Blank();
}

// ----------------------------------------------------------------- section

void TAllowances::Clear() {
    // To empty the whole section, call Clear on each part as well.
    ClearFields();
    Header = "[Allowances]";
}

void TAllowances::DescribeFields(TFieldVisitor& f) {
    f.Object(MarriedCouplesAllowance);
    f.Object(TransitionalAllowance);
    f.Object(BlindAllowance);
    f.Object(AgeRelatedAllowance);
    f.Object(AdditionalAllowance);
    f.Object(WidowsAllowance);
    // One Since on the object covers the whole tax credits part, so the version test need not be
    // repeated for its fields at this level.
    f.Object(AllowancesTaxCredits, Since(7));
    f.Int("EligibleForWFTC", EligibleForWFTC, Since(7));
    f.Int("EligibleForDPTC", EligibleForDPTC, Since(7));
    f.Int("EligibleForCTC", EligibleForCTC, Since(7));
}

// Each part makes its own TExportWriter over the same F, so the order of these calls is the order
// of the report, and the section heading has to be written before the first of them. The three
// eligibility flags are not printed.
void TAllowances::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("ALLOWANCES DETAILS", 18, '=');
    w.Blank();
    MarriedCouplesAllowance.ExportText(F);
    TransitionalAllowance.ExportText(F);
    BlindAllowance.ExportText(F);
    AgeRelatedAllowance.ExportText(F);
    AdditionalAllowance.ExportText(F);
    WidowsAllowance.ExportText(F);
    AllowancesTaxCredits.ExportText(F);
}
