// A tax entered with no income beside it, or above the income beside it, and
// an amount after tax, a tax and an amount before tax that do not add up, are
// told in the review list (the partnership's for the partnership return),
// naming their entry, wherever they are entered; a tax entered well tells
// nothing. And no amount of the return, entered alone, is credited as a tax
// in silence.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "IncomeChain.h"
#include "engine/driver/TaxedEntries.h"
#include "engine/review/ReviewLists.h"

using chain::TChain;

namespace {

const std::string kWithout = "<h4>Tax without income</h4>";
const std::string kBeyond = "<h4>Tax more than its income</h4>";
const std::string kNotAddingUp = "<h4>Amounts before and after tax that do not add up</h4>";

std::string Messages(TChain& c, bool Partnership) {
    c.Recompute();
    TStringList lines;
    const std::string folder = std::string(BM_DATA_DIR) + "/Messages/";
    if (Partnership)
        engine::BuildPartnershipMessages(c.E, folder, lines);
    else
        EXPECT_TRUE(engine::BuildReviewMessages(c.E, folder, lines));
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

// A name as the message shows it: its quotes escaped.
std::string Escaped(const std::string& Named) {
    std::string s;
    for (char ch : Named) s += ch == '"' ? std::string("&quot;") : std::string(1, ch);
    return s;
}

// An income entered with its tax: where it is typed (the screen and record
// the message names), and which of its figures the screen takes.
struct TTaxedIncome {
    std::string Named;          // "<i>Pensions</i>, pension \"Works scheme\""
    bool Partnership;           // on the partnership return
    bool HasNet, HasGross;      // an amount after tax, one before tax (or the income the tax sits beside)
    bool MayExceed;             // tax under PAYE: only a tax with nothing beside it is told
    std::function<void(TTaxDocument&, double Net, double Tax, double Gross)> Enter;
    bool TakesRefund = true;    // a tax below 0 is a figure of the entry (a total below 0 may stand for none)
};

// A Lloyd's foreign item entered as what was received and one of its taxes.
TTaxedIncome LloydsForeign(const char* Item, double TLloydsForeign::*Received, double TLloydsForeign::*Tax) {
    return {std::string("<i>Foreign (Lloyd's)</i>, ") + Item, false, true, false, false,
            [=](TTaxDocument& d, double n, double t, double) {
                TLloydsForeign& f = d.Income.Lloyds.LloydsPersonalFunds.LloydsForeign;
                f.*Received = n;
                f.*Tax = t;
            }};
}

const TTaxedIncome kIncomes[] = {
    {"<i>Income and tax paid</i>, job \"A Ltd\"", false, false, true, true,
     [](TTaxDocument& d, double, double t, double g) {
         TJob& j = *d.Income.Employment.JobList[0];
         j.JobEmployer = "A Ltd";
         j.JobGrossIncome = g;
         j.JobTaxDeducted = t;
     }},
    {"<i>Lump sums</i>, job \"A Ltd\"", false, false, true, false,
     [](TTaxDocument& d, double, double t, double g) {
         TJob& j = *d.Income.Employment.JobList[0];
         j.JobEmployer = "A Ltd";
         j.LumpSum.TermsOfEmployment = g;
         j.LumpSum.TaxDeducted = t;
     }},
    {"<i>Income (ministers)</i>, chaplaincy income", false, false, true, true,
     [](TTaxDocument& d, double, double t, double g) {
         TMORIncome& m = d.Income.Employment.MinistersOfReligion.MORIncome;
         m.NameOfChurch = "St Mary's";
         m.ChaplaincyIncomeAmount = g;
         m.ChaplaincyIncomeTaxPaid = t;
     }},
    {"<i>Lump sums (ministers)</i>", false, false, true, false,
     [](TTaxDocument& d, double, double t, double g) {
         TMinistersOfReligion& m = d.Income.Employment.MinistersOfReligion;
         m.MORIncome.NameOfChurch = "St Mary's";
         m.MORLumpSums.OtherIncRedundancy = g;
         m.MORLumpSums.TaxDeducted = t;
     }},
    {"<i>Other income/deductions</i>, business \"Joinery\"", false, false, true, false,
     [](TTaxDocument& d, double, double t, double g) {
         TBusiness& b = *d.Income.SelfEmployment.BusinessList[0];
         b.BusinessDetails.Name = "Joinery";
         b.BusinessIncome.Turnover = g;
         b.BusinessTaxableProfit.DeductionsMadeByContractors = t;
     }},
    {"<i>Other income/deductions</i>, business \"Joinery\"", false, false, true, false,
     [](TTaxDocument& d, double, double t, double g) {
         TBusiness& b = *d.Income.SelfEmployment.BusinessList[0];
         b.BusinessDetails.Name = "Joinery";
         b.BusinessTaxableProfit.AnyOtherIncome = g;
         b.BusinessTaxableProfit.AnyOtherTaxDeducted = t;
     }},
    {"<i>Shares and unit trusts (Lloyd's)</i>, unit trust interest", false, true, false, false,
     [](TTaxDocument& d, double n, double t, double) {
         TLloydsSharesAndUnitTrusts& s = d.Income.Lloyds.LloydsPersonalFunds.LloydsSharesAndUnitTrusts;
         s.TotalLloydsUTInterestDividendsNet = n;
         s.TotalLloydsUTInterestDividendsTax = t;
     }},
    {"<i>Interest (Lloyd's)</i>, other income from UK savings", false, true, true, false,
     [](TTaxDocument& d, double n, double t, double g) {
         TLloydsInterest& i = d.Income.Lloyds.LloydsPersonalFunds.LloydsInterest;
         i.AmountAfterTax = n;
         i.TaxDeducted = t;
         i.AmountBeforeTax = g;
     }},
    // Either tax of a Lloyd's foreign item sits beside what was received.
    LloydsForeign("non-UK interest", &TLloydsForeign::NonUKInterestAmountReceived,
                  &TLloydsForeign::NonUKInterestUKTaxDeducted),
    LloydsForeign("overseas dividends", &TLloydsForeign::OverseasDividendsAmountReceived,
                  &TLloydsForeign::OverseasDividendsUKTaxDeducted),
    LloydsForeign("other foreign income", &TLloydsForeign::OtherForeignIncomeAmountReceived,
                  &TLloydsForeign::OtherForeignIncomeUKTaxDeducted),
    LloydsForeign("non-UK interest", &TLloydsForeign::NonUKInterestAmountReceived,
                  &TLloydsForeign::NonUKInterestForeignTaxDeducted),
    LloydsForeign("overseas dividends", &TLloydsForeign::OverseasDividendsAmountReceived,
                  &TLloydsForeign::OverseasDividendsForeignTaxDeducted),
    LloydsForeign("other foreign income", &TLloydsForeign::OtherForeignIncomeAmountReceived,
                  &TLloydsForeign::OtherForeignIncomeForeignTaxDeducted),
    // Both taxes taken and nothing received: no income at all.
    {"<i>Foreign (Lloyd's)</i>, non-UK interest", false, true, false, false,
     [](TTaxDocument& d, double n, double t, double) {
         TLloydsForeign& f = d.Income.Lloyds.LloydsPersonalFunds.LloydsForeign;
         f.NonUKInterestAmountReceived = n;
         f.NonUKInterestForeignTaxDeducted = t > 0 ? 11 : 0;
         f.NonUKInterestUKTaxDeducted = std::round((t - f.NonUKInterestForeignTaxDeducted) * 100) / 100;
     }},
    {"<i>Taxed income</i>, partnership \"Smith and Co\"", false, false, true, false,
     [](TTaxDocument& d, double, double t, double g) {
         TIndPartner& p = *d.Income.PartnershipIncomeList[0];
         p.Name = "Smith and Co";
         p.SIShare = g;
         p.TAPShareOtherTaxDeducted = t;
     }},
    {"<i>Losses/deductions</i>, partnership \"Smith and Co\"", false, false, true, true,
     [](TTaxDocument& d, double, double t, double g) {
         TIndPartner& p = *d.Income.PartnershipIncomeList[0];
         p.Name = "Smith and Co";
         p.ShareOfProfit = g;
         p.OtherTaxDeducted = t;
     }},
    {"<i>Losses/deductions</i>, partnership 1", false, false, true, true,
     [](TTaxDocument& d, double, double t, double g) {
         TIndPartner& p = *d.Income.PartnershipIncomeList[0];
         p.AllowableLoss = g;
         p.ShareOfSC60 = t;
     }},
    {"<i>Shares and unit trusts</i>, unit trust interest", false, true, false, false,
     [](TTaxDocument& d, double n, double t, double) {
         d.Income.Savings.UnitTrusts.InterestIncomeTotalValue = n;
         d.Income.Savings.UnitTrusts.InterestIncomeTotalTax = t;
     }},
    {"<i>Life insurance</i>, void ISA 1", false, false, true, false,
     [](TTaxDocument& d, double, double t, double g) {
         TLifeInsuranceISA& i = *d.Income.Savings.LifeInsurance.LifeInsuranceISAs[0];
         i.ISAGainAmount = g;
         i.ISAGainTaxDeducted = t;
         i.ISAGainNumYears = 3;
     }},
    {"<i>Interest and other investment income</i>, other income from UK savings", false, true, true, false,
     [](TTaxDocument& d, double n, double t, double g) {
         TOtherSavings& s = d.Income.Savings.OtherSavingsList;
         s.OtherNetAmount = n;
         s.OtherTaxDeducted = t;
         s.OtherGrossAmount = g;
     }},
    {"<i>Foreign property</i>, property \"Villa\"", false, false, true, false,
     [](TTaxDocument& d, double, double t, double g) {
         TForeignProperty& p = *d.Income.Foreign.ForeignPropertyList[0];
         p.PropertyName = "Villa";
         p.Country = "France";
         p.TotalRentsEtAlia = g;
         p.UKTax = t;
     }},
    {"<i>Other foreign income</i>, pension from \"France\"", false, false, true, false,
     [](TTaxDocument& d, double, double t, double g) {
         TForeignOtherIncomePension& p = *d.Income.Foreign.ForeignOtherIncome.ForeignOtherIncomePensionList[0];
         p.Country = "France";
         p.AmountBeforeTax = g;
         p.UKTax = t;
     }},
    {"<i>Benefits</i>, taxable incapacity benefit", false, false, true, false,
     [](TTaxDocument& d, double, double t, double g) {
         d.Income.Benefits.IncGross = g;
         d.Income.Benefits.TaxDeducted = t;
     }},
    {"<i>Pensions</i>, pension \"Works scheme\"", false, false, true, false,
     [](TTaxDocument& d, double, double t, double g) {
         TCurrentPension& p = *d.Income.Pension.CurrentPensionList[0];
         p.NameOfPayer = "Works scheme";
         p.GrossAmount = g;
         p.TaxDeducted = t;
     }},
    {"<i>Other property income</i>", false, false, true, false,
     [](TTaxDocument& d, double, double t, double g) {
         d.Income.Property.OPIncome = g;
         d.Income.Property.OPTaxDeducted = t;
     }},
    {"<i>All other income</i>, item \"Royalties\"", false, true, true, false,
     [](TTaxDocument& d, double n, double t, double g) {
         TOtherIncomeItem& i = *d.Income.OtherIncome.OtherIncomeItemList[0];
         i.Name = "Royalties";
         i.NetAmount = n;
         i.TaxDeducted = t;
         i.GrossAmount = g;
     }},

    {"<i>Allowances/deductions</i>, trade \"Building\"", true, false, true, false,
     [](TTaxDocument& d, double, double t, double g) {
         TTrade& tr = *d.Partnership.TradeList[0];
         tr.TradeDescription = "Building";
         tr.Turnover = g;
         tr.DeductionsMadeByContractors = t;
     }},
    {"<i>Allowances/deductions</i>, trade \"Building\"", true, false, true, false,
     [](TTaxDocument& d, double, double t, double g) {
         TTrade& tr = *d.Partnership.TradeList[0];
         tr.TradeDescription = "Building";
         tr.OtherIncomeProfits = g;
         tr.AnyOtherTaxDeducted = t;
     }},
    {"<i>Partnership other property income</i>", true, false, true, false,
     [](TTaxDocument& d, double, double t, double g) {
         d.Partnership.PartnershipProperty.OPIncome = g;
         d.Partnership.PartnershipProperty.OPTaxDeducted = t;
     }},
    {"<i>Partnership shares and unit trusts</i>, unit trust interest", true, true, false, false,
     [](TTaxDocument& d, double n, double t, double) {
         TPUnitTrusts& u = d.Partnership.PartnershipSavings.PartnershipUnitTrusts;
         u.InterestIncomeTotalValue = n;
         u.InterestIncomeTotalTax = t;
     }},
    {"<i>Partnership interest</i>, other investment income", true, true, true, false,
     [](TTaxDocument& d, double n, double t, double g) {
         TPInterest& i = d.Partnership.PartnershipSavings.PartnershipInterest;
         i.OIAmountAfterTaxTotal = n;
         i.OITaxDeductedTotal = t;
         i.OIGrossTotal = g;
     },
     false},
    {"<i>Partnership other income</i>, other income received with UK tax deducted", true, true, true, false,
     [](TTaxDocument& d, double n, double t, double g) {
         TPOtherIncome& o = d.Partnership.PartnershipSavings.PartnershipSavingsOtherIncome;
         o.OIINetTotal = n;
         o.OIITaxTotal = t;
         o.OIIGrossTotal = g;
     }},
};

// How the figures are entered, and what the list tells of them.
struct TTaxShape {
    const char* Way;
    double Net, Tax, Gross;
    bool NeedsNet, NeedsGross;
    const std::string* Told;   // nullptr: nothing
    bool TellsWhenMayExceed;
    const char* Line = nullptr;   // what the entry's line says after its name, when it says more than the tax
};

const TTaxShape kShapes[] = {
    {"the tax alone", 0, 22.01, 0, false, false, &kWithout, true},
    {"a tax above its gross", 0, 22.01, 10, false, true, &kBeyond, false},
    // Three figures that disagree are told so, whatever else is wrong with
    // them; the gross entered rules, and no less than the tax.
    {"a tax above its net and gross", 800, 200, 100, true, true, &kNotAddingUp, false,
     ": \xA3" "800.00 after tax and tax \xA3" "200.00 add up to \xA3" "1,000.00, not the \xA3" "100.00 entered before "
     "tax; the return declares \xA3" "200.00 before tax and nothing after tax</li>"},
    {"net and tax a penny above the gross", 78.02, 22.02, 100.03, true, true, &kNotAddingUp, false,
     ": \xA3" "78.02 after tax and tax \xA3" "22.02 add up to \xA3" "100.04, not the \xA3" "100.03 entered before tax; "
     "the return declares \xA3" "100.03 before tax and \xA3" "78.01 after tax</li>"},
    {"net and a refund that do not add up to the gross", 150, -50, 120, true, true, &kNotAddingUp, false},
    {"net and a refund that add up to the gross", 150, -50, 100, true, true, nullptr, false},
    {"a refund alone", 0, -22.01, 0, false, false, nullptr, false},
    {"gross and tax", 0, 22.01, 100.03, false, true, nullptr, false},
    {"a tax equal to its gross", 0, 22.01, 22.01, false, true, nullptr, false},
    {"gross only", 0, 0, 100.03, false, true, nullptr, false},
    {"net and tax", 78.02, 22.01, 0, true, false, nullptr, false},
    {"net, tax and gross", 78.02, 22.01, 100.03, true, true, nullptr, false},
    {"net only", 78.02, 0, 0, true, false, nullptr, false},
};

}  // namespace

TEST(TaxBesideIncome, EveryEntryTellsATaxWithoutOrAboveItsIncomeOrFiguresThatDoNotAddUpByName) {
    for (const TTaxedIncome& inc : kIncomes) {
        for (const TTaxShape& s : kShapes) {
            if ((s.NeedsNet && !inc.HasNet) || (s.NeedsGross && !inc.HasGross) || (s.Tax < 0 && !inc.TakesRefund))
                continue;
            SCOPED_TRACE(std::string(inc.Named) + ": " + s.Way);
            TChain c;
            c.B.Person("01/06/1961");
            inc.Enter(c.Doc, s.Net, s.Tax, s.Gross);
            const std::string text = Messages(c, inc.Partnership);
            const std::string* told = inc.MayExceed && !s.TellsWhenMayExceed ? nullptr : s.Told;
            for (const std::string* heading : {&kWithout, &kBeyond, &kNotAddingUp}) {
                const size_t at = text.find(*heading);
                EXPECT_EQ(at != std::string::npos, heading == told) << text;
                if (heading == told && at != std::string::npos) {
                    const std::string line = s.Line ? s.Line : heading == &kNotAddingUp ? ": " : ": tax";
                    EXPECT_NE(text.find("<li>" + Escaped(inc.Named) + line, at), std::string::npos) << text;
                }
            }
        }
    }
}

namespace {

// Sets the N-th amount of a block (its owned blocks and lists included) to
// Value, counting from 0; answers how many amounts it passed.
class TNthAmount : public TFieldVisitor {
public:
    TNthAmount(int N, double Value) : n_(N), value_(Value) {}
    int Seen = 0;
    void Visit(const TFieldRef& f) override {
        switch (f.Kind) {
        case TFieldKind::Real:
            if (Seen++ == n_) *static_cast<double*>(f.Ptr) = value_;
            break;
        case TFieldKind::Object: static_cast<TBlock*>(f.Ptr)->DescribeFields(*this); break;
        case TFieldKind::List: {
            TListBase& l = *static_cast<TListBase*>(f.Ptr);
            for (int i = 0; i < l.Count(); ++i) l.BlockAt(i).DescribeFields(*this);
            l.DescribeTrailer(*this);
            break;
        }
        default: break;
        }
    }

    void Walk(TTaxDocument& D) {
        for (TBlock* b : std::initializer_list<TBlock*>{&D.PersonalDetails, &D.Income, &D.Outgoings, &D.Allowances,
                                                        &D.CapitalGains, &D.OtherInformation, &D.Partnership})
            b->DescribeFields(*this);
    }

private:
    int n_;
    double value_;
};

}  // namespace

// Every amount of a return whose lists hold one item each, entered alone:
// when the engine credits it as a tax (the personal return's tax deducted,
// or the tax the partnership statement passes on to its partners), nothing
// was entered that the tax could have come from, and the list says so.
TEST(TaxBesideIncome, NoAmountEnteredAloneIsCreditedAsATaxInSilence) {
    const double amount = 22.01;
    int count = 0;
    {
        TChain c;
        TNthAmount all(-1, 0);
        all.Walk(c.Doc);
        count = all.Seen;
    }
    ASSERT_GT(count, 800);
    int taxes = 0;
    for (int n = 0; n < count; ++n) {
        TChain c;
        c.B.Person("01/06/1961");
        TNthAmount set(n, amount);
        set.Walk(c.Doc);
        c.Recompute();
        const TNonResidence& nr = c.Doc.PersonalDetails.NonResidence;
        // Relief as a non-resident is no tax taken from an income.
        if (nr.ReliefUnderDTA != 0 || nr.AmountOfRelief != 0) continue;
        SCOPED_TRACE("amount " + std::to_string(n));
        if (std::fabs(c.E.TTaxPaid.TotalTaxDeducted() - amount) < 1e-9) {
            ++taxes;
            EXPECT_TRUE(c.E.TWARN.TaxWithoutIncome());
        }
        double passedOn = c.E.TPARTTOTALS.UKIncomeTax();
        for (const auto& t : c.Doc.Partnership.TradeList)
            passedOn += c.E.TPARTTOTALS.TradeCISDeductions(*t) + c.E.TPARTTOTALS.TradeOtherTaxDeducted(*t);
        if (std::fabs(passedOn - amount) < 1e-9) {
            ++taxes;
            EXPECT_TRUE(c.E.TPARTWARN.TaxWithoutIncome());
        }
    }
    // Each tax field of the entries above is among them.
    EXPECT_GE(taxes, 36);

}
