#include "pages/R40.h"

#include "engine/driver/Brenmor.h"
#include "model/TaxDoc.h"
#include "model/Utils.h"
#include "rtl/SysUtils.h"

using namespace pagefmt;

namespace {

// The gross amount a tax taken at Rate came from; no rate, no grossed-up
// part.
double Grossed(double Tax, double Rate) { return Rate != 0 ? Tax / Rate : 0; }

}  // namespace

// ------------------------------------------------------------------ R40

TR40Pages::TR40Pages(TTaxDocument& Document, engine::TBrenmor& Engine) : TReturnPages(Document, Engine) {
    FormName = "R40";
    PageCount = 4;
}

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
    V.SetBoxText(3, p.Title + " " + p.FirstNames + " " + p.SurName + "\r\n" + Lines(p.Address) + "\r\n" + p.PostCode);
    V.SetBoxText(4, rtl::DateToStr(E.TVaria.C5));
    V.SetBoxText(7, MB(rtl::AddPence({E.TDIVIDENDS.CompanyDividends(), E.TDIVIDENDS.UnitTrustDividends()})));
    V.SetBoxText(8, MB(E.TDIVIDENDS.TotalTaxCredits()));
    V.SetBoxText(10, MB(E.TDIVIDENDS.ScripDividends()));
    V.SetBoxText(11, MB(E.TDIVIDENDS.ScripDividendsNotionalTax()));
    double before = 0, uk = 0, foreign = 0;
    const TForeign& f = Document.Income.Foreign;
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

void TR40Pages::FillPage2(TPageValues& V) {
    engine::TBrenmor& E = Engine;
    auto& ns = E.TNATSAV;
    auto& in = E.TINTEREST;
    auto& oi = E.TAllOthInc;
    const double C8 = E.TVaria.C8, C9 = E.TVaria.C9;
    const double savingsGross = Grossed(in.OtherSavingsTax(), C8);
    // A box that adds figures the return shows each on its own adds them as
    // shown, in whole pence, so it agrees with them and with the summary.
    V.SetBoxText(1, MB(rtl::AddPence({ns.FirstOptionGross(), in.BanksEtcReceivedNetGross(), in.UnitTrustsEtcGross(),
                                      savingsGross})));
    V.SetBoxText(
        2,
        MB(rtl::AddPence({ns.FirstOptionTax(), in.NetInterestTax(), in.UnitTrustInterestTax(), in.OtherSavingsTax()})));
    V.SetBoxText(3, MB(rtl::AddPence({ns.FirstOptionNet(), in.InterestNetTotal(), in.UnitTrustInterestNet(),
                                      (savingsGross - in.OtherSavingsTax())})));
    if (ns.OrdinaryAccount() > 0) {
        V.SetBoxText(4, "National Savings");
        V.SetBoxText(5, Tick(true));
    }
    V.SetBoxText(7, MB(rtl::AddPence({ns.OrdinaryAccount(), ns.CapitalBonds(), ns.IncomeBonds(), ns.InvestmentAccount(),
                                      ns.DepositBond(), ns.PensionersBond(), in.InterestGrossTotal(),
                                      in.OtherSavingsGross() - savingsGross})));
    V.SetBoxText(8, MB(E.TPENSIONS.StatePension()));
    V.SetBoxText(9, Tick(E.TNICS.AgeExceptionApplies() && E.TPENSIONS.StatePension() == 0));
    const double otherGross = Grossed(oi.OtherIncomeTax(), C9);
    V.SetBoxText(12, MB(rtl::AddPence({E.TSORTINC.EmploymentIncome(), E.TPENSIONS.OtherPensionsGross(),
                                       E.TForOthr.PensionsAmountBeforeTax(), E.TLifeIns.VoidISAGains(), otherGross})));
    V.SetBoxText(
        13, MB(rtl::AddPence({E.TTaxPaid.EmploymentTax(), E.TTaxPaid.MinistersTax(), E.TTaxPaid.PensionsTax(),
                              E.TForOthr.TotalPensionsUKTax(), E.TLifeIns.VoidISATaxDeducted(), oi.OtherIncomeTax()})));
    V.SetBoxText(15, MB(rtl::AddPence({E.TBENEFITS.TotalTaxableBenefits(), E.TPENSIONS.WidowsPension(),
                                       E.TPROPRTY.ProfitForYear(), E.TForProp.ForeignRentalTotalTaxableProfit(),
                                       E.TLifeIns.GainsNoTaxTreatedAsPaid(), E.TSORTINC.SelfEmploymentTotal(),
                                       E.TSORTINC.LloydsIncome(), E.TSORTINC.PartnershipIncome(),
                                       (oi.OtherIncomeGrossEntered() - otherGross)})));
    auto& t = E.TTRUSTS;
    auto& s = E.TEstates;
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
    if (male && IsValidDate(p.SpouseDateOfBirth) && engine::DateOf(p.SpouseDateOfBirth) <= E.TVaria.C21)
        V.SetBoxText(9, p.SpouseDateOfBirth);
    V.SetBoxText(11, Tick(E.TRRALLOWS.ChildrensTaxCredit() > 0 || E.TRRALLOWS.CTCSurplus() > 0));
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
    if (r.SentToYou == 1) V.SetBoxText(4, Tick(true));
    if (r.SentToNominee == 1 || r.SentToNomineeAccount == 1) {
        // The nominee's choice wins over the cheque to the taxpayer.
        V.SetBoxText(4, "");
        V.SetBoxText(r.NomineeIsAgent == 1 ? 5 : 6, Tick(true));
    }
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
    V.SetBoxText(18, !p.Telephone.empty() ? p.Telephone : p.AgentsPhoneNumber);
}

// ---------------------------------------------------------------- R40CG

TR40CGPages::TR40CGPages(TTaxDocument& Document, engine::TBrenmor& Engine) : TReturnPages(Document, Engine) {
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
    if (o.ClaimReducePOA == 1) V.SetBoxText(9, MB(o.ReducedPOA));
    V.SetBoxText(14, p.AgentsName);
    V.SetBoxText(18, p.AgentsReference);
    V.SetBoxText(20, p.AgentsPhoneNumber);
}
