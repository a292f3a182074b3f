/*
 * Turns the tax document and the engine's figures into the box texts of a twelve-page return.
 * FillPage empties the boxes, then calls the fill for that page, which writes texts, amounts,
 * ticks and Yes/No pairs by box number, counting from 0 on each page. Typed details are read from
 * Document, while totals and the answers to questions come mostly from Engine. Pages 9 to 12 share
 * AdditionalInformation, and each rebuilds it before printing its own range of items. Declared
 * pensions are split between page 4, which takes the first three, and the last item of that list.
 */
#include "pages/SA100.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DeclaredRecords.h"
#include "model/TaxDoc.h"
#include "model/Utils.h"
#include "rtl/SysUtils.h"

using namespace pagefmt;

namespace {

// A question pair: the No box ticked when the answer is false, the Yes box
// when it is true.
void Pair(TPageValues& V, int No, int Yes, bool Answer) {
    // One box of the pair is written and the other is not touched, so the unticked box is empty
    // because FillPage cleared the page first.
    V.SetBoxText(Answer ? Yes : No, Tick(true));
}

const char* const kCRLF = "\r\n";

// A date text as the model holds it, but the blank date mask as an empty box.
std::string DateText(const std::string& S) {
    // A valid date passes unchanged, and a text of nothing but spaces and slashes, or an empty
    // one, gives an empty box. A half-typed date such as "12/  /1950" still has digits in it, so
    // it prints as typed rather than being dropped.
    if (IsValidDate(S)) return S;
    return S.find_first_not_of(" /") == std::string::npos ? std::string() : S;
}

// A pension's line: its net, tax and gross as declared, and its deduction.
std::string PensionLine(engine::TBrenmor& E, const TCurrentPension& P) {
    const engine::TNetTaxGross d = E.TPENSIONS.Declared(P);
    // The four widths of 10 match those in PensionColumns, which keeps the figures under their
    // headings. Change both formats together.
    return rtl::Format("%10m %10m %10m %10m", d.Net, d.Tax, d.Gross, P.ExemptAmount);
}

std::string PensionColumns() { return rtl::Format("%10s %10s %10s %10s", "Net", "Tax", "Gross", "Deduction"); }

}  // namespace

TSA100Pages::TSA100Pages(TTaxDocument& Document, engine::TBrenmor& Engine) : TReturnPages(Document, Engine) {
    FormName = "SA100";
    PageCount = 12;
}

// The clear has to come first because many fills write a box only when some condition holds;
// without it, a text from an earlier fill would stay in the boxes they skip. A number outside 1 to
// 12 gives an empty page. PageCount and these cases must stay in step.
void TSA100Pages::FillPage(int Number, TPageValues& V) {
    V.Clear();
    switch (Number) {
    case 1: FillPage1(V); break;
    case 2: FillPage2(V); break;
    case 3: FillPage3(V); break;
    case 4: FillPage4(V); break;
    case 5: FillPage5(V); break;
    case 6: FillPage6(V); break;
    case 7: FillPage7(V); break;
    case 8: FillPage8(V); break;
    case 9: FillPage9(V); break;
    case 10: FillPage10(V); break;
    case 11: FillPage11(V); break;
    case 12: FillPage12(V); break;
    default: break;
    }
}

void TSA100Pages::FillPage1(TPageValues& V) {
    const TPersonalDetails& p = Document.PersonalDetails;
    V.SetBoxText(0, p.UTR);
    V.SetBoxText(1, p.TaxReference);
    V.SetBoxText(2, p.EmployersPAYERef);
    // One box holds the whole address block: the name on the first line, then the address lines,
    // then the postcode on a line of its own.
    V.SetBoxText(3, p.Title + " " + p.FirstNames + " " + p.SurName + kCRLF + Lines(p.Address) + kCRLF + p.PostCode);
    V.SetBoxText(4, DateText(p.DateOfIssue));
    V.SetBoxText(5, Lines(p.TaxOfficeAddress));
    V.SetBoxText(7, p.TaxOfficePhone);
    V.SetBoxText(8, p.AgentsReference);
}

void TSA100Pages::FillPage2(TPageValues& V) {
    engine::TBrenmor& E = Engine;
    // The engine's answer is kept in a local because it serves twice, once for the Yes/No pair and
    // once for the separate tick that follows. The share scheme, partnership, property, trusts and
    // non-residence questions below work the same way.
    const bool employment = E.NeedEmploymentPages();
    Pair(V, 0, 1, employment);
    V.SetBoxText(2, Tick(employment));
    const bool shares = E.NeedShareSchemePages();
    Pair(V, 3, 4, shares);
    V.SetBoxText(5, Tick(shares));
    // Self-employment and Lloyd's share one question, so either of them gives Yes in box 7 and the
    // tick in box 8, and box 6 is No for neither. Page 10 joins the same two tests for its own
    // tick.
    if (E.NeedSelfEmploymentPages() || E.NeedLloydsPages()) {
        V.SetBoxText(7, Tick(true));
        V.SetBoxText(8, Tick(true));
    } else {
        V.SetBoxText(6, Tick(true));
    }
    const bool partnership = E.NeedPartnershipPages();
    Pair(V, 9, 10, partnership);
    V.SetBoxText(11, Tick(partnership));
    const bool property = E.NeedLandPropertyPages();
    Pair(V, 12, 13, property);
    V.SetBoxText(14, Tick(property));
    Pair(V, 15, 16, E.HasTaxableIncomeFromOverseas());
    Pair(V, 17, 18, E.HasTransferOfAssets());
    Pair(V, 19, 20, E.ClaimsTaxCreditRelief());
    // The tick after the three overseas questions comes from its own engine test and is not worked
    // out from the three answers above it.
    V.SetBoxText(21, Tick(E.NeedForeignPages()));
    const bool trusts = E.NeedTrustsPages();
    Pair(V, 22, 23, trusts);
    V.SetBoxText(24, Tick(trusts));
    Pair(V, 25, 26, E.DisposedOfOnlyMainResidence());
    Pair(V, 27, 28, E.DisposalsOverLimit());
    Pair(V, 29, 30, E.GainsOverExemption());
    // Losses alone are enough for this tick, even when NeedCapitalGainsPages is false. Page 10
    // repeats the same condition for its box 9, so a change here must be made there too or the two
    // pages will disagree.
    V.SetBoxText(31, Tick(E.TCGT.TotalLosses() > 0 || E.NeedCapitalGainsPages()));
    const bool nonResidence = E.NeedNonResidencePages();
    Pair(V, 32, 33, nonResidence);
    V.SetBoxText(34, Tick(nonResidence));
    V.SetBoxText(35, Tick(E.NeedSupplementaryPages()));
}

void TSA100Pages::FillPage3(TPageValues& V) {
    engine::TBrenmor& E = Engine;
    Pair(V, 0, 1, E.HasUKSavingsIncome());
    // The order of this list is the box order: the 26 amounts fill boxes 2 to 27. TaxableAmount of
    // TNATSAV, for example, is the eighth entry and lands in box 9. Inserting or removing an entry
    // moves all that follow it. The amounts are written whatever the answer in boxes 0 and 1.
    const double amounts[] = {
        E.TINTEREST.BanksEtcReceivedGross(),     E.TINTEREST.InterestNetTotal(),
        E.TINTEREST.NetInterestTax(),            E.TINTEREST.BanksEtcReceivedNetGross(),
        E.TINTEREST.UnitTrustInterestNet(),      E.TINTEREST.UnitTrustInterestTax(),
        E.TINTEREST.UnitTrustsEtcGross(),        E.TNATSAV.TaxableAmount(),
        E.TNATSAV.FirstOptionNet(),              E.TNATSAV.FirstOptionTax(),
        E.TNATSAV.FirstOptionGross(),            E.TINTEREST.OtherSavingsNet(),
        E.TINTEREST.OtherSavingsTax(),           E.TINTEREST.OtherIncomeGross(),
        E.TDIVIDENDS.CompanyDividends(),         E.TDIVIDENDS.CompanyDividendsTaxCredit(),
        E.TDIVIDENDS.CompanyDividendsGross(),    E.TDIVIDENDS.UnitTrustDividends(),
        E.TDIVIDENDS.UnitTrustDividendsTaxCredit(), E.TDIVIDENDS.UnitTrustDividendsGross(),
        E.TDIVIDENDS.ScripDividends(),           E.TDIVIDENDS.ScripDividendsNotionalTax(),
        E.TDIVIDENDS.ScripDividendsGross(),      E.TDIVIDENDS.LoansWrittenOff(),
        E.TDIVIDENDS.NonQualifyingAndWrittenOffTax(), E.TDIVIDENDS.NonQualifyingAndWrittenOffGross(),
    };
    int box = 2;
    for (double a : amounts) V.SetBoxText(box++, MB(a));
}

void TSA100Pages::FillPage4(TPageValues& V) {
    engine::TBrenmor& E = Engine;
    Pair(V, 0, 1, E.HasPensionsOrBenefits());
    V.SetBoxText(2, MB(E.TPENSIONS.StatePension()));
    V.SetBoxText(3, MB(E.TPENSIONS.WidowsPension()));
    V.SetBoxText(4, MB(E.TBENEFITS.WidowedMother()));
    V.SetBoxText(5, MB(E.TBENEFITS.IndustrialDeath()));
    V.SetBoxText(6, MB(E.TBENEFITS.Jobseekers()));
    V.SetBoxText(7, MB(E.TBENEFITS.InvalidCare()));
    V.SetBoxText(8, MB(E.TBENEFITS.StatutorySickAndMaternityPay()));
    V.SetBoxText(9, MB(E.TBENEFITS.IncapacityTax()));
    V.SetBoxText(10, MB(E.TBENEFITS.TaxableIncapacity()));
    V.SetBoxText(11, MB(E.TPENSIONS.OtherPensionsNet()));
    V.SetBoxText(12, MB(E.TPENSIONS.OtherPensionsTax()));
    V.SetBoxText(13, MB(E.TPENSIONS.OtherPensionsGross()));
    V.SetBoxText(14, MB(E.TPENSIONS.AmountOfDeduction()));
    const std::vector<const TCurrentPension*> pensions = engine::DeclaredPensions(Document);
    // A single pension needs no breakdown, since boxes 11 to 14 already carry its figures. From
    // two upwards, box 37 lists them under column headings, up to three. With five pensions,
    // indexes 0 to 2 print here and OtherPensionsOverflow takes 3 and 4, so this limit and the
    // start of that loop must stay equal.
    if (pensions.size() > 1) {
        std::string s = PensionColumns();
        for (size_t i = 0; i < pensions.size() && i < 3; ++i) s += kCRLF + PensionLine(E, *pensions[i]);
        V.SetBoxText(37, s);
    }

    const bool gains = E.HasGainsOrRefunds();
    Pair(V, 15, 16, gains);
    if (gains) {
        const TLifeInsurance& life = Document.Income.Savings.LifeInsurance;
        // A number of years is printed only when there is exactly one policy, as several policies
        // have no single duration to show. Count is tested first, so element 0 is read only when
        // it exists. Boxes 19 and 22 follow the same rule for their own lists, while the amounts
        // beside them are written however many policies there are.
        if (life.LifeInsuranceGainsNoTax.Count() == 1 && life.LifeInsuranceGainsNoTax[0]->Duration > 0)
            V.SetBoxText(17, rtl::IntToStr(life.LifeInsuranceGainsNoTax[0]->Duration));
        V.SetBoxText(18, MB(E.TLifeIns.GainsNoTaxTreatedAsPaid()));
        if (life.LifeInsuranceGains.Count() == 1 && life.LifeInsuranceGains[0]->Duration > 0)
            V.SetBoxText(19, rtl::IntToStr(life.LifeInsuranceGains[0]->Duration));
        V.SetBoxText(20, MB(E.TLifeIns.NotionalTaxOnGains()));
        V.SetBoxText(21, MB(E.TLifeIns.GainsTaxTreatedAsPaid()));
        if (life.LifeInsuranceISAs.Count() == 1 && life.LifeInsuranceISAs[0]->ISAGainNumYears > 0)
            V.SetBoxText(22, rtl::IntToStr(life.LifeInsuranceISAs[0]->ISAGainNumYears));
        V.SetBoxText(23, MB(E.TLifeIns.VoidISATaxDeducted()));
        V.SetBoxText(24, MB(E.TLifeIns.VoidISAGains()));
        V.SetBoxText(25, MB(life.DeficiencyRelief));
        V.SetBoxText(26, MB(E.TLifeIns.SurplusAVCRefundNet()));
        V.SetBoxText(27, MB(E.TLifeIns.SurplusAVCRefundTax()));
        V.SetBoxText(28, MB(E.TLifeIns.SurplusAVCRefundGross()));
    }

    const bool other = E.HasOtherIncome();
    Pair(V, 29, 30, other);
    // With the answer No, boxes 31 to 36 stay empty. The net, tax and gross figures are worked out
    // by the engine, but the three losses are the document's own entries.
    if (other) {
        const TOtherIncome& oi = Document.Income.OtherIncome;
        V.SetBoxText(31, MB(E.TAllOthInc.OtherIncomeNet()));
        V.SetBoxText(32, MB(E.TAllOthInc.OtherIncomeTax()));
        V.SetBoxText(33, MB(E.TAllOthInc.OtherIncomeGross()));
        V.SetBoxText(34, MB(oi.LossBroughtForward));
        V.SetBoxText(35, MB(oi.LossUsedInTaxYear));
        V.SetBoxText(36, MB(oi.LossSustainedInTaxYear));
    }
}

void TSA100Pages::FillPage5(TPageValues& V) {
    engine::TBrenmor& E = Engine;
    const bool pension = E.ClaimsPensionRelief();
    Pair(V, 0, 1, pension);
    if (pension) {
        // The eleven amounts fill boxes 2 to 12 in list order and end just before the next
        // question's pair at 13 and 14. One more entry would run into box 13.
        const double amounts[] = {
            E.TPenCont.RetirementAnnuityPaymentsMade(),        E.TPenCont.RetirementAnnuityPaymentsUsed(),
            E.TPenCont.RetirementAnnuityPaymentsCarriedBack(), E.TPenCont.RetirementAnnuityPaymentsBroughtBack(),
            E.TPenCont.RetirementAnnuityReliefClaimed(),       E.TPenCont.PersonalPensionPaymentsMade(),
            E.TPenCont.PersonalPensionPaymentsCarriedBack(),   E.TPenCont.PersonalPensionPaymentsBroughtBack(),
            E.TPenCont.PersonalPensionReliefClaimed(),         E.TPenCont.ContributionsNotDeducted(),
            E.TPenCont.GrossPaymentsMade(),
        };
        int box = 2;
        for (double a : amounts) V.SetBoxText(box++, MB(a));
    }
    const bool other = E.ClaimsOtherReliefs();
    Pair(V, 13, 14, other);
    if (other) {
        const TOutOther& oo = Document.Outgoings.OtherOutgoings;
        // Twelve amounts go to boxes 15 to 26 in this order. Entries from the engine and entries
        // straight from the document are mixed, because the order follows the boxes and not the
        // source.
        const double amounts[] = {
            E.TTOTINC.QualifyingLoanInterest(),   E.TRRALLOWS.MaintenanceRelief(),
            oo.TotalVentureCapitalTrust,          oo.EnterpriseAmount,
            E.TOthouts.GiftAidPayments(),         oo.OneOffCharitablePaymentsIncluded,
            E.TTOTINC.GiftsOfInvestments(),       E.TOthouts.PostCessationExpenses(),
            E.TTOTINC.QualifyingAnnuityPayments(), E.TTOTINC.DeathBenefitRelief(),
            E.TOthouts.WidowsAndOrphansRelief(),  E.TOthouts.DistributionsOnRedemption(),
        };
        int box = 15;
        for (double a : amounts) V.SetBoxText(box++, MB(a));
    }
}

void TSA100Pages::FillPage6(TPageValues& V) {
    engine::TBrenmor& E = Engine;
    const bool claims = E.ClaimsAllowances();
    Pair(V, 0, 1, claims);
    // Nothing below is written when no allowance is claimed, so the rest of the page stays as
    // FillPage cleared it.
    if (!claims) return;
    const TAllowances& a = Document.Allowances;
    const TPersonalDetails& p = Document.PersonalDetails;
    const TMarriedAll& m = a.MarriedCouplesAllowance;
    const double C3 = E.TVaria.C3;
    const double C21 = E.TVaria.C21;

    // The registration date prints only if it is valid and later than C3; a date equal to C3 is
    // left out. The authority's name in box 3 does not depend on the date.
    if (IsValidDate(a.BlindAllowance.DateOfRegistration) && engine::DateOf(a.BlindAllowance.DateOfRegistration) > C3)
        V.SetBoxText(2, a.BlindAllowance.DateOfRegistration);
    V.SetBoxText(3, a.BlindAllowance.NameOfAuthority);

    const TTaxCreditsAll& tc = a.AllowancesTaxCredits;
    // A valid date of birth for the child selects the child claim: boxes 15 to 18 are filled and
    // the method returns. Boxes 4 to 14, which concern the married couple's allowance, therefore
    // stay empty on this path even if the couple qualifies.
    if (IsValidDate(tc.DateOfBirthOfChildClaimedFor)) {
        V.SetBoxText(15, tc.DateOfBirthOfChildClaimedFor);
        V.SetBoxText(16, Tick(tc.OwnChild == 1 || tc.ChildLookedAfterAtOwnExpense == 1));
        V.SetBoxText(17, Tick(tc.ChildLivedWithYouThroughOutTaxYear == 1));
        V.SetBoxText(18, MB(tc.AmountOfCreditYouAreClaiming));
        return;
    }
    const bool qualifies = E.TRRALLOWS.QualifiesForMCA();
    const double mca = E.TRRALLOWS.MarriedCouplesAllowance();
    const bool male = p.Male == 1;
    const bool female = p.Female == 1;
    const double birth = engine::DateOf(p.DateOfBirth);
    const double spouseBirth = engine::DateOf(p.SpouseDateOfBirth);
    const bool marriedInYear = engine::DateOf(m.DateOfMarriage) > C3;
    // A man who qualifies has his date of birth shown whatever the amount, while anyone else also
    // needs an allowance above zero. In both cases the birth must fall on or before C21.
    if (qualifies && birth <= C21 && (male || mca > 0)) V.SetBoxText(4, DateText(p.DateOfBirth));
    // The spouse's date is added only when the spouse is the older of the two. With births in 1930
    // and, for the spouse, 1928, both dates print if C21 is not earlier than either; with equal
    // dates only box 4 is filled.
    if (qualifies && spouseBirth <= C21 && spouseBirth < birth && (male || mca > 0))
        V.SetBoxText(5, DateText(p.SpouseDateOfBirth));
    if (qualifies && male) {
        V.SetBoxText(6, m.SpouseName);
        if (marriedInYear) V.SetBoxText(7, m.DateOfMarriage);
        V.SetBoxText(8, Tick(m.DivideEqually == 1));
        V.SetBoxText(9, Tick(m.AllToSpouse == 1));
        V.SetBoxText(10, DateText(m.DateOfBirthOfPreviousWife));
    }
    if (qualifies && female) {
        V.SetBoxText(11, Tick(m.DivideEqually == 1));
        V.SetBoxText(12, Tick(m.AllToYou == 1));
    }
    // This block depends on the amount and not on qualifies, unlike the two above. A woman can
    // therefore have boxes 11 and 12 filled, boxes 13 and 14, or both sets.
    if (mca > 0 && female) {
        V.SetBoxText(13, m.SpouseName);
        if (marriedInYear) V.SetBoxText(14, m.DateOfMarriage);
    }
}

void TSA100Pages::FillPage7(TPageValues& V) {
    engine::TBrenmor& E = Engine;
    const TTaxCreditsAll& tc = Document.Allowances.AllowancesTaxCredits;
    V.SetBoxText(0, tc.PartnersSurname);
    V.SetBoxText(1, tc.PartnersNINumber);
    // Which partner is ticked is asked only when a child's date of birth is valid, the same test
    // that selects the child claim on page 6. Zero in HigherIncomeHadBy ticks box 2 and any other
    // value box 3.
    if (IsValidDate(tc.DateOfBirthOfChildClaimedFor)) V.SetBoxText(tc.HigherIncomeHadBy != 0 ? 3 : 2, Tick(true));
    V.SetBoxText(4, Tick(E.TCTC.HigherRateTax()));
    V.SetBoxText(5, Tick(E.TCTC.ClaimAll()));
    V.SetBoxText(6, Tick(E.TCTC.SeparateClaimsForHalf()));
    V.SetBoxText(7, Tick(E.TCTC.PartnerClaimsAll()));
    V.SetBoxText(8, MB(E.TCTC.ClaimingShare()));
    const TMarriedAll& m = Document.Allowances.MarriedCouplesAllowance;
    const TBlindAll& b = Document.Allowances.BlindAllowance;
    // One tick covers two allowances: a surplus passed to the spouse under either the married
    // couple's or the blind person's allowance sets it. The next line does the same for the other
    // direction.
    V.SetBoxText(9, Tick(m.SpouseHasSurplus == 1 || b.SurpToSpouse == 1));
    V.SetBoxText(10, Tick(m.UserHasSurplus == 1 || b.SurpToUser == 1));
    V.SetBoxText(11, Tick(tc.UserToHaveSurplus == 1));
    V.SetBoxText(12, Tick(tc.PartnerToHaveSurplus == 1));
    // The surplus amounts appear only when CalculateTax is 1; the ticks in boxes 9 to 12 do not
    // depend on it.
    if (Document.OtherInformation.OtherTaxMatters.CalculateTax == 1) {
        V.SetBoxText(13, MB(E.TALLOWS.BlindPersonsSurplus()));
        V.SetBoxText(14, MB(E.TRRALLOWS.MCASurplus()));
        V.SetBoxText(15, MB(tc.AmountOfSurplusYouCanHave));
    }
    Pair(V, 16, 17, E.StudentLoanLiable());
}

void TSA100Pages::FillPage8(TPageValues& V) {
    engine::TBrenmor& E = Engine;
    const bool calculate = E.CalculateTaxRequested();
    Pair(V, 0, 1, calculate);
    if (calculate) {
        V.SetBoxText(2, MB(E.TSUM.UnpaidTaxInPAYECode()));
        V.SetBoxText(3, MB(E.TSUM.TaxCodedInLaterYears()));
        V.SetBoxText(4, MB(E.TSUM.StudentLoanRepaymentDue()));
        V.SetBoxText(5, M0(E.TSUM.TotalTaxDue()));
        V.SetBoxText(6, MB(E.TSUM.TaxDueForEarlierYears()));
        V.SetBoxText(7, MB(E.TSUM.TaxOverpaidForEarlierYears()));
        V.SetBoxText(8, MB(E.TPAY.FirstPaymentOnAccount()));
        V.SetBoxText(9, Tick(E.TPAY.ClaimsReducedPayments()));
        const double reclaimed = E.TCarryBack.TaxReclaimedNow();
        // Zero or a negative result leaves the box empty.
        if (reclaimed > 0) V.SetBoxText(10, MB(reclaimed));
    }
    const bool repayment = E.ClaimsRepayment();
    Pair(V, 11, 12, repayment);
    if (!repayment) return;
    const TTaxRefund& r = Document.OtherInformation.TaxRefund;
    const TPersonalDetails& p = Document.PersonalDetails;
    // The bank and nominee boxes are filled by local helpers because the nominee-account route
    // below needs both sets, while two other routes need one each.
    auto bank = [&] {
        V.SetBoxText(19, r.BankBuildingSoc);
        V.SetBoxText(20, r.SortCode);
        V.SetBoxText(22, r.AccountNumber);
        V.SetBoxText(23, r.AccountName);
        V.SetBoxText(24, r.BuildingSocRef);
    };
    auto nominee = [&] {
        // When the nominee is the agent, the name, address and postcode come from the personal
        // details rather than the refund entry, and the agent's reference is added in box 17. For
        // any other nominee, box 17 stays empty.
        if (r.NomineeIsAgent == 1) {
            V.SetBoxText(17, p.AgentsReference);
            V.SetBoxText(18, p.AgentsName);
            V.SetBoxText(21, Lines(p.AgentsAddress));
            V.SetBoxText(26, p.AgentsPostCode);
        } else {
            V.SetBoxText(18, r.NomineeName);
            V.SetBoxText(21, Lines(r.NomineeAddress));
            V.SetBoxText(26, r.NomineePostcode);
        }
    };
    // The four destinations are tested independently, so more than one can be ticked if several
    // flags are set. A shared box is then written again from the same source, with the same text.
    // SentToNomineeAccount alone ticks box 16 and fills both the bank and the nominee boxes.
    if (r.SentToYou == 1) V.SetBoxText(14, Tick(true));
    if (r.SentToOther == 1) {
        V.SetBoxText(13, Tick(true));
        bank();
    }
    if (r.SentToNominee == 1) {
        V.SetBoxText(15, Tick(true));
        nominee();
    }
    if (r.SentToNomineeAccount == 1) {
        V.SetBoxText(16, Tick(true));
        bank();
        nominee();
    }
}

void TSA100Pages::FillPage9(TPageValues& V) {
    engine::TBrenmor& E = Engine;
    const bool refunded = E.HasTaxRefunded();
    Pair(V, 0, 1, refunded);
    if (refunded) V.SetBoxText(2, MB(E.TSUM.TaxRefunded()));
    Pair(V, 3, 4, E.PersonalDetailsIncorrect());
    const TPersonalDetails& p = Document.PersonalDetails;
    V.SetBoxText(5, p.Telephone);
    V.SetBoxText(6, p.FirstNames);
    V.SetBoxText(7, p.AgentsPhoneNumber);
    V.SetBoxText(8, MaritalStatusName(p.EndOfYearStatus));
    V.SetBoxText(9, p.AgentsName + kCRLF + Lines(p.AgentsAddress));
    V.SetBoxText(17, p.AgentsPostCode);
    V.SetBoxText(10, DateText(p.DateOfBirth));
    V.SetBoxText(11, p.NINumber);
    const TTaxOtherMatters& o = Document.OtherInformation.OtherTaxMatters;
    // The sense is reversed here: the box is ticked when CollectPAYE is 0, while the three ticks
    // below need a field equal to 1.
    V.SetBoxText(12, Tick(o.CollectPAYE == 0));
    V.SetBoxText(13, Tick(o.ProvisionalFigures == 1));
    V.SetBoxText(14, Tick(Document.OtherInformation.ClaimingReliefForTradingOrCapitalLosses == 1));
    V.SetBoxText(15, Tick(o.ThreeReliefs == 1));
    // The list must be built before AdditionalItems reads it. Each of pages 9 to 12 does this for
    // itself, so any of them can be filled alone or in any order and still show the current text.
    BuildAdditionalInformation();
    V.SetBoxText(16, AdditionalItems(1, 17));
}

void TSA100Pages::FillPage10(TPageValues& V) {
    engine::TBrenmor& E = Engine;
    BuildAdditionalInformation();
    // The ranges on pages 9 to 12 run on without a gap: 1 to 17, 18 to 42, 43 to 113, and 114 to
    // the end. Moving one boundary means moving the start of the next page's range as well, or
    // items will be lost or printed twice.
    V.SetBoxText(0, AdditionalItems(18, 42));
    V.SetBoxText(1, Tick(true));
    if (E.NeedEmploymentPages()) {
        V.SetBoxText(2, Tick(true));
        V.SetBoxText(3, rtl::IntToStr(engine::DeclaredJobs(Document)));
    }
    const bool lloyds = E.NeedLloydsPages();
    const bool selfEmployment = E.NeedSelfEmploymentPages();
    if (selfEmployment || lloyds) {
        V.SetBoxText(10, Tick(true));
        const int businesses = engine::DeclaredBusinesses(Document);
        // Lloyd's counts as one business more. With three declared businesses the box shows 3
        // without Lloyd's and 4 with it; with Lloyd's but no self-employment pages it shows 1,
        // whatever the count says.
        V.SetBoxText(11, rtl::IntToStr(!lloyds ? businesses : selfEmployment ? businesses + 1 : 1));
    }
    if (E.NeedPartnershipPages()) {
        V.SetBoxText(4, Tick(true));
        V.SetBoxText(5, rtl::IntToStr(engine::DeclaredPartnerships(Document)));
    }
    V.SetBoxText(7, Tick(E.NeedShareSchemePages()));
    V.SetBoxText(8, Tick(E.NeedLandPropertyPages()));
    V.SetBoxText(12, Tick(E.NeedForeignPages()));
    V.SetBoxText(6, Tick(E.NeedTrustsPages()));
    V.SetBoxText(9, Tick(E.TCGT.TotalLosses() > 0 || E.NeedCapitalGainsPages()));
    V.SetBoxText(13, Tick(E.NeedNonResidencePages()));
    const TPersonalDetails& p = Document.PersonalDetails;
    // The signer's boxes 17 to 20 depend on PersonalRep alone; if it is empty, the other signer
    // details are not printed even when present.
    if (!p.PersonalRep.empty()) {
        V.SetBoxText(17, p.PersonalRep);
        V.SetBoxText(18, p.UserName);
        V.SetBoxText(19, p.SignerSignatory + kCRLF + Lines(p.SignerAddress));
        V.SetBoxText(20, p.SignerPostCode);
    }
}

void TSA100Pages::FillPage11(TPageValues& V) {
    BuildAdditionalInformation();
    V.SetBoxText(0, AdditionalItems(43, 113));
}

void TSA100Pages::FillPage12(TPageValues& V) {
    BuildAdditionalInformation();
    // Last is 0 here, so this page takes all that remains, however long the list is.
    V.SetBoxText(0, AdditionalItems(114, 0));
}

void TSA100Pages::BuildAdditionalInformation() {
    // The assignment replaces the old list, so repeated builds do not pile up. Two items are then
    // always added, even if the overflow text is empty. The page ranges count items and not
    // printed lines: with 41 typed items, the break is item 42 on page 10 and the whole overflow
    // is item 43 on page 11.
    AdditionalInformation = Document.OtherInformation.OtherTaxMatters.AddInfo;
    AdditionalInformation.push_back(std::string(kCRLF) + kCRLF);
    AdditionalInformation.push_back(OtherPensionsOverflow());
}

std::string TSA100Pages::OtherPensionsOverflow() const {
    // Page 4 shows the first three pensions; only a fourth and later need
    // room here.
    const std::vector<const TCurrentPension*> pensions = engine::DeclaredPensions(Document);
    if (pensions.size() <= 3) return {};
    std::string s = std::string("Pensions other than State pensions and retirement annuities") + kCRLF + PensionColumns();
    // Each row starts with its own line break, since the column line before it ends without one.
    for (size_t i = 3; i < pensions.size(); ++i) s += kCRLF + PensionLine(Engine, *pensions[i]);
    return s;
}

std::string TSA100Pages::AdditionalItems(int First, int Last) const {
    const int count = static_cast<int>(AdditionalInformation.size());
    // The end is cut to the list's size, so a range beyond it gives fewer items or an empty text.
    // With 20 items, 18 to 42 returns items 18 to 20, and 43 to 113 returns nothing because the
    // loop never starts.
    const int last = Last == 0 ? count : std::min(Last, count);
    std::string s;
    for (int i = First; i <= last; ++i) {
        // Items are numbered from 1 and the list from 0. First must be at least 1, as nothing here
        // checks the lower end.
        s += AdditionalInformation[static_cast<size_t>(i - 1)];
        s += kCRLF;
    }
    return s;
}
