/*
 * Fills the boxes of the repayment claim and of the claim to reduce payments on account, from
 * engine figures and document fields. FillPage empties the page's texts and then passes them to
 * one function per page, which writes boxes by their 0-based index in the layout. Boxes skipped by
 * a condition therefore stay empty, and the index numbers must follow the layout. On page 2 the
 * tax taken from a source decides which box its income is added to.
 */
#include "pages/R40.h"

#include <vector>

#include "engine/driver/Brenmor.h"
#include "model/TaxDoc.h"
#include "model/Utils.h"
#include "rtl/Money.h"
#include "rtl/SysUtils.h"

using namespace pagefmt;

namespace {

// Income of one source beside the tax taken from it.
struct TSource {
    // Tax is what sorts the source in FillPage2; Income is only added up.
    double Income, Tax;
};

// The amounts as their boxes show them, added in whole pence.
double AddShown(const std::vector<double>& Amounts) {
    // Adding through AddPence at each step keeps the running total in whole pence, so it agrees
    // with the amounts a reader adds up from the forms. An empty list gives 0, which MB prints as
    // one blank.
    double total = 0;
    for (double a : Amounts) total = rtl::AddPence({total, a});
    return total;
}

}  // namespace

// ------------------------------------------------------------------ R40

TR40Pages::TR40Pages(TTaxDocument& Document, engine::TBrenmor& Engine) : TReturnPages(Document, Engine) {
    FormName = "R40";
    PageCount = 4;
}

// Clearing first matters because the page functions write some boxes only under a condition:
// without it a tick from an earlier fill would remain. A number outside 1 to 4 leaves the page
// empty.
void TR40Pages::FillPage(int Number, TPageValues& V) {
    V.Clear();
    switch (Number) {
    case 1: FillPage1(V); break;
    case 2: FillPage2(V); break;
    case 3: FillPage3(V); break;
    case 4: FillPage4(V); break;
    default: break;
    }
}

void TR40Pages::FillPage1(TPageValues& V) {
    const TPersonalDetails& p = Document.PersonalDetails;
    engine::TBrenmor& E = Engine;
    V.SetBoxText(0, p.UTR);
    V.SetBoxText(1, p.TaxReference);
    V.SetBoxText(2, Lines(p.TaxOfficeAddress));
    // Lines already ends each address line with CR LF, so the extra one leaves a blank line above
    // the postcode.
    V.SetBoxText(3, p.Title + " " + p.FirstNames + " " + p.SurName + "\r\n" + Lines(p.Address) + "\r\n" + p.PostCode);
    V.SetBoxText(4, rtl::DateToStr(E.TVaria.C5));
    V.SetBoxText(7, MB(rtl::AddPence({E.TDIVIDENDS.CompanyDividends(), E.TDIVIDENDS.UnitTrustDividends()})));
    V.SetBoxText(8, MB(E.TDIVIDENDS.TotalTaxCredits()));
    V.SetBoxText(10, MB(E.TDIVIDENDS.ScripDividends()));
    V.SetBoxText(11, MB(E.TDIVIDENDS.ScripDividendsNotionalTax()));
    double before = 0, uk = 0, foreign = 0;
    const TForeign& f = Document.Income.Foreign;
    // The lambda is generic so that both lists can pass through it; their records need only share
    // these three fields. It adds to the same totals on each call, so boxes 14 to 16 hold foreign
    // dividends and foreign trust income together.
    auto add = [&](const auto& L) {
        for (int i = 0; i < L.Count(); ++i) {
            before += L[i]->AmountBeforeTax;
            uk += L[i]->UKTax;
            foreign += L[i]->ForeignTax;
        }
    };
    add(f.ForeignDividendList);
    add(f.ForeignTrustIncomeList);
    V.SetBoxText(14, MB(before));
    V.SetBoxText(15, MB(uk));
    V.SetBoxText(16, MB(foreign));
}

// Each income shows as the return declares it, in whole pence as its box
// there shows it; none is worked out of its tax. An income taxed at source
// is claimed with that tax: the taxed interest beside its tax, and the
// other incomes with tax taken (pay, pensions, and any other source that
// had tax taken) in the boxes of income with tax deducted; an income
// without tax taken is untaxed interest or other taxable income.
void TR40Pages::FillPage2(TPageValues& V) {
    engine::TBrenmor& E = Engine;
    auto& ns = E.TNATSAV;
    auto& in = E.TINTEREST;
    auto& tp = E.TTaxPaid;
    const engine::TNetTaxGross other = in.OtherSavings();
    // Decides for the other savings as a whole, so they are counted once. With gross 100, tax 20
    // and net 80, boxes 1, 2 and 3 gain 100, 20 and 80 and box 7 gains nothing; with gross 100 and
    // no tax, only box 7 gains 100.
    const bool otherTaxed = other.Tax != 0;
    V.SetBoxText(1, MB(rtl::AddPence({ns.FirstOptionGross(), in.BanksEtcReceivedNetGross(), in.UnitTrustsEtcGross(),
                                      otherTaxed ? other.Gross : 0})));
    V.SetBoxText(2, MB(rtl::AddPence(
                        {ns.FirstOptionTax(), in.NetInterestTax(), in.UnitTrustInterestTax(), otherTaxed ? other.Tax : 0})));
    V.SetBoxText(3, MB(rtl::AddPence({ns.FirstOptionNet(), in.InterestNetTotal(), in.UnitTrustInterestNet(),
                                      otherTaxed ? other.Net : 0})));
    // Without an ordinary account amount, boxes 4 and 5 stay empty from the clearing in FillPage.
    if (ns.OrdinaryAccount() > 0) {
        V.SetBoxText(4, "National Savings");
        V.SetBoxText(5, Tick(true));
    }
    // Interest received gross is taxed in whole pounds, as the return's box
    // shows it; National Savings interest less its exempt part.
    V.SetBoxText(7, MB(rtl::AddPence({ns.TaxableAmount(), in.BanksEtcReceivedGross(), otherTaxed ? 0 : other.Gross})));
    V.SetBoxText(8, MB(E.TPENSIONS.StatePension()));
    // The tick needs both: the age exception applies and box 8 has no state pension to show.
    V.SetBoxText(9, Tick(E.TNICS.AgeExceptionApplies() && E.TPENSIONS.StatePension() == 0));

    // Always with their tax: employment (its lump sums and share schemes
    // too), pensions, foreign pensions and void ISAs.
    std::vector<double> taxedIncome = {E.TSORTINC.EmploymentTotal(),  E.TSORTINC.ShareSchemesIncome(),
                                       E.TPENSIONS.OtherPensionsGross(), E.TForOthr.PensionsAmountBeforeTax(),
                                       E.TLifeIns.VoidISAGains()};
    // These need not pair up with the incomes above by position, since only the two sums are
    // printed: five incomes stand beside four tax figures here.
    std::vector<double> taxTaken = {tp.EmploymentAndMinistersTax(), tp.PensionsTax(), E.TForOthr.TotalPensionsUKTax(),
                                    E.TLifeIns.VoidISATaxDeducted()};
    // Incapacity benefit is taken out of the total because it is a source of its own below and
    // would otherwise count twice. Of benefits of 900 with 400 incapacity, 500 is added here and
    // 400 follows its tax.
    std::vector<double> untaxedIncome = {E.TBENEFITS.TotalTaxableBenefits() - E.TBENEFITS.TaxableIncapacity(),
                                         E.TPENSIONS.WidowsPension(), E.TLifeIns.GainsNoTaxTreatedAsPaid(),
                                         E.TLifeIns.SurplusAVCRefundGross()};
    // With their tax when tax was taken from them, else as other income.
    const engine::TNetTaxGross otherIncome = E.TAllOthInc.OtherIncome();
    // A source belongs here when its tax may be zero or not from one return to the next; each
    // entry must give the income and the tax of the same source.
    const TSource sources[] = {
        {otherIncome.Gross, otherIncome.Tax},
        {E.TBENEFITS.TaxableIncapacity(), E.TBENEFITS.IncapacityTax()},
        {E.TSORTINC.SelfEmploymentTotal(), tp.SelfEmploymentTax()},
        {E.TSORTINC.LloydsIncome(), tp.LloydsTax()},
        {E.TSORTINC.PartnershipIncome(), tp.PartnershipTax()},
        {E.TPROPRTY.ProfitForYear(), tp.PropertyTax()},
        {rtl::AddPence({E.TForProp.ForeignRentalTotalTaxableProfit(), E.TForProp.TotalPremiumsChargeable()}),
         rtl::AddPence({E.TForProp.TotalLettingsUKTax(), E.TForProp.TotalPremiumsUKTax()})},
    };
    for (const TSource& src : sources) {
        // A property profit of 5,000 with tax of 100 adds 5,000 to box 12 and 100 to box 13; with
        // no tax it adds 5,000 to box 15 instead. The whole income goes one way, however small the
        // tax.
        if (src.Tax != 0) {
            taxedIncome.push_back(src.Income);
            taxTaken.push_back(src.Tax);
        } else {
            untaxedIncome.push_back(src.Income);
        }
    }
    V.SetBoxText(12, MB(AddShown(taxedIncome)));
    V.SetBoxText(13, MB(AddShown(taxTaken)));
    V.SetBoxText(15, MB(AddShown(untaxedIncome)));
    auto& t = E.TTRUSTS;
    auto& s = E.TEstates;
    // Boxes 18, 19 and 20 add up the taxable amount, the tax and the income of the same ten kinds,
    // four from trusts and six from estates. A kind added to one list must go into the other two,
    // or the three boxes no longer describe the same income.
    V.SetBoxText(
        18, MB(rtl::AddPence({t.BasicRateTaxableAmount(), t.TrustRateTaxableAmount(), t.SavingsRateTaxableAmount(),
                              t.DividendRateTaxableAmount(), s.BasicRateTaxableAmount(), s.SavingsRateTaxableAmount(),
                              s.DividendRateTaxableAmount(), s.NonRepayableBasicRateTaxableAmount(),
                              s.NonRepayableSavingsRateTaxableAmount(), s.NonRepayableDividendRateTaxableAmount()})));
    V.SetBoxText(
        19, MB(rtl::AddPence({t.BasicRateTax(), t.TrustRateTax(), t.SavingsRateTax(), t.DividendRateTax(),
                              s.BasicRateTax(), s.SavingsRateTax(), s.DividendRateTax(), s.NonRepayableBasicRateTax(),
                              s.NonRepayableSavingsRateTax(), s.NonRepayableDividendRateTax()})));
    V.SetBoxText(20, MB(rtl::AddPence({t.BasicRateIncome(), t.TrustRateIncome(), t.SavingsRateIncome(),
                                       t.DividendRateIncome(), s.BasicRateIncome(), s.SavingsRateIncome(),
                                       s.DividendRateIncome(), s.NonRepayableBasicRateIncome(),
                                       s.NonRepayableSavingsRateIncome(), s.NonRepayableDividendRateIncome()})));
}

void TR40Pages::FillPage3(TPageValues& V) {
    engine::TBrenmor& E = Engine;
    const TPersonalDetails& p = Document.PersonalDetails;
    // Boxes 6, 8 and 9 are written only when this holds; otherwise they stay empty.
    const bool male = p.Male == 1;
    V.SetBoxText(2, MB(E.TLifeIns.NotionalTaxOnGains()));
    V.SetBoxText(3, MB(E.TLifeIns.GainsTaxTreatedAsPaid()));
    // Amounts paid or lost that relief is claimed on: for the payments for
    // widow's and orphan's benefits, those relieved (as the maintenance
    // payments are, up to their limit), never the relief itself.
    V.SetBoxText(5, MB(E.TOthouts.GiftAidPayments() + E.TOthouts.PartnershipLossesAgainstIncome() +
                       E.TTOTINC.LoanInterestEntered() + E.TRRALLOWS.MaintenanceRelief() +
                       E.TOthouts.LossesAgainstIncome() + E.TOthouts.VCTAndEISSubscriptions() +
                       E.TOthouts.DeathBenefitPaymentsRelieved()));
    if (male) V.SetBoxText(6, Tick(E.TRRALLOWS.MarriedCouplesAllowance() > 0));
    V.SetBoxText(7, Tick(E.TSurpOpt.SurplusMCARelief() > 0));
    if (male && E.TMarried.MarriedInYear()) V.SetBoxText(8, rtl::DateToStr(E.TMarried.RelevantMarriageDate()));
    // The validity test comes first so that DateOf is reached only with a date that passed it. A
    // birth date equal to E.TVaria.C21 still fills the box.
    if (male && IsValidDate(p.SpouseDateOfBirth) && engine::DateOf(p.SpouseDateOfBirth) <= E.TVaria.C21)
        V.SetBoxText(9, p.SpouseDateOfBirth);
    // Either figure is enough, so the box is ticked even when the credit itself is zero but a
    // surplus is not.
    V.SetBoxText(11, Tick(E.TRRALLOWS.ChildrensTaxCredit() > 0 || E.TRRALLOWS.CTCSurplus() > 0));
    // The engine's allowance decides, not the entered details: a registration date or authority in
    // the document stays off the page while the allowance is zero.
    if (E.TBlind.BlindPersonsAllowance() > 0) {
        const TBlindAll& b = Document.Allowances.BlindAllowance;
        V.SetBoxText(15, Tick(true));
        V.SetBoxText(16, Date(b.DateOfRegistration));
        V.SetBoxText(17, b.NameOfAuthority);
        V.SetBoxText(18, Tick(E.TSurpOpt.SurplusBlindAllowance() > 0));
    }
    V.SetBoxText(19, Tick(E.TCGT.GainsAfterExemptAmount() > 0));
}

void TR40Pages::FillPage4(TPageValues& V) {
    const TPersonalDetails& p = Document.PersonalDetails;
    const TTaxRefund& r = Document.OtherInformation.TaxRefund;
    V.SetBoxText(1, Date(p.DateOfBirth));
    V.SetBoxText(2, p.NINumber);
    // This must come before the nominee's test, which empties box 4 again. With SentToYou and
    // SentToNominee both 1 and a nominee who is not the agent, box 4 ends empty and box 6 is
    // ticked.
    if (r.SentToYou == 1) V.SetBoxText(4, Tick(true));
    if (r.SentToNominee == 1 || r.SentToNomineeAccount == 1) {
        // The nominee's choice wins over the cheque to the taxpayer.
        V.SetBoxText(4, "");
        V.SetBoxText(r.NomineeIsAgent == 1 ? 5 : 6, Tick(true));
    }
    // The same flag that picks box 5 or 6 picks whose details fill boxes 7 to 9, so tick and name
    // agree. Box 10 is written only for the agent.
    if (r.NomineeIsAgent == 1) {
        V.SetBoxText(7, p.AgentsName);
        V.SetBoxText(8, Lines(p.AgentsAddress));
        V.SetBoxText(9, p.AgentsPostCode);
        V.SetBoxText(10, p.AgentsReference);
    } else {
        V.SetBoxText(7, r.NomineeName);
        V.SetBoxText(8, Lines(r.NomineeAddress));
        V.SetBoxText(9, r.NomineePostcode);
    }
    V.SetBoxText(12, r.AccountNumber);
    V.SetBoxText(13, r.SortCode);
    V.SetBoxText(14, r.AccountName);
    V.SetBoxText(15, r.BuildingSocRef);
    // The agent's number stands in when the taxpayer has none.
    V.SetBoxText(18, !p.Telephone.empty() ? p.Telephone : p.AgentsPhoneNumber);
}

// ---------------------------------------------------------------- R40CG

TR40CGPages::TR40CGPages(TTaxDocument& Document, engine::TBrenmor& Engine) : TReturnPages(Document, Engine) {
    // The two pages count for the sheets to print, although FillPage only clears them.
    FormName = "R40CG";
    PageCount = 2;
}

// ---------------------------------------------------------------- SA303

TSA303Pages::TSA303Pages(TTaxDocument& Document, engine::TBrenmor& Engine) : TReturnPages(Document, Engine) {
    FormName = "SA303";
    PageCount = 2;
}

void TSA303Pages::FillPage(int Number, TPageValues& V) {
    V.Clear();
    // Page 2 takes no figures, but its texts are still cleared first.
    if (Number != 1) return;
    const TPersonalDetails& p = Document.PersonalDetails;
    const TOtherInformation& o = Document.OtherInformation;
    V.SetBoxText(0, TaxpayerReference());
    V.SetBoxText(1, p.EmployersPAYERef);
    V.SetBoxText(2, p.NINumber);
    V.SetBoxText(4, Lines(p.TaxOfficeAddress));
    V.SetBoxText(5, Engine.TVaria.H2);
    V.SetBoxText(6, p.Title + " " + p.FirstNames + " " + p.SurName);
    V.SetBoxText(7, Lines(p.Address));
    V.SetBoxText(8, p.PostCode);
    // An amount entered without the claim is not printed.
    if (o.ClaimReducePOA == 1) V.SetBoxText(9, MB(o.ReducedPOA));
    V.SetBoxText(14, p.AgentsName);
    V.SetBoxText(18, p.AgentsReference);
    V.SetBoxText(20, p.AgentsPhoneNumber);
}
