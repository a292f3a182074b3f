// An income the engine taxes, and the tax it credits, are declared with the
// same net, tax and gross everywhere: the engine, the SA100 (its question
// too), the supplementary page, the filed body and the R40. Each income
// that carries a tax is entered in every way the screens allow: gross, net
// and tax; net and tax only; gross only; a gross a penny off net + tax; the
// tax alone, and a tax beyond its gross.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/driver/Brenmor.h"
#include "engine/review/ReviewLists.h"
#include "engine/summary/SummaryPages.h"
#include "filing/core/SA100Body.h"
#include "pages/PrintPresets.h"
#include "pages/ReturnPages.h"
#include "pages/formrec.h"
#include "tests/filing/FilingTestEnv.h"

namespace {

// The pence of a money box or filed amount: "£1,234.56", "(12.00)",
// "-12.00", "1234.56"; a blank or empty box is 0.
long long Pence(const std::string& Text) {
    long long pence = 0;
    for (char ch : Text)
        if (ch >= '0' && ch <= '9') pence = pence * 10 + (ch - '0');
    return Text.find('(') != std::string::npos || Text.find('-') != std::string::npos ? -pence : pence;
}

class DeclaredIncome : public ::testing::Test, protected filingtest::BuiltReturn {
protected:
    void Build(const std::function<void(TTaxDocument&)>& Fill) {
        BuiltReturn::Build([&](TTaxDocument& d) {
            d.PersonalDetails.DateOfBirth = "10/10/1970";
            Fill(d);
        });
    }
    long long Box(const std::string& Form, int Number, int Index) { return Pence(Page(Form, Number).Text(Index)); }
    // Whether some box of the page shows the amount, in pence.
    bool Shows(const std::string& Form, int Number, long long Amount) {
        const TPageValues v = Page(Form, Number);
        for (int i = 0; i < v.Count(); ++i)
            if (!v.Text(i).empty() && Pence(v.Text(i)) == Amount) return true;
        return false;
    }
    bool Ticked(const std::string& Form, int Number, int Index) { return !Page(Form, Number).Text(Index).empty(); }
    long long FiledPence(const std::string& Path) const {
        const TXMLObject* e = Element(Path);
        EXPECT_NE(e, nullptr) << Path << " is not filed";
        return e ? Pence(e->Value) : 0;
    }
    // Every money box of the pages that show income, and every filed amount
    // but the tax due (a repayment is a minus tax due).
    void ExpectNothingNegative(const std::vector<std::pair<std::string, int>>& Pages) {
        for (const auto& [form, page] : Pages) {
            const TPageValues v = Page(form, page);
            for (int i = 0; i < v.Count(); ++i)
                EXPECT_EQ(v.Text(i).find('('), std::string::npos) << form << " page " << page << " box " << i << ": "
                                                                   << v.Text(i);
        }
        std::function<void(const TXMLObject&, const std::string&)> walk = [&](const TXMLObject& n,
                                                                              const std::string& path) {
            if (n.Children.Count() == 0 && n.Name != "TotalTaxDue") {
                EXPECT_NE(n.Value.rfind('-', 0), 0u) << path << " is filed as " << n.Value;
            }
            for (const TXMLObject* c : n.Children) walk(*c, path + "/" + c->Name);
        };
        walk(*SA100, "SA100");
    }
};

// How an income is entered: the amounts after tax, of tax and before tax
// (0 for one left empty), and what each says it declares, in pence.
struct TEntry {
    const char* Way;
    double Net, Tax, Gross;
    long long DeclaredNet, DeclaredTax, DeclaredGross;
};

const TEntry kWithNet[] = {
    {"gross, net and tax", 78.02, 22.01, 100.03, 7802, 2201, 10003},
    {"net and tax only", 78.02, 22.01, 0, 7802, 2201, 10003},
    {"gross only", 0, 0, 100.03, 10003, 0, 10003},
    {"gross a penny off net + tax", 78.02, 22.01, 100.02, 7801, 2201, 10002},
    {"net only", 78.02, 0, 0, 7802, 0, 7802},
    {"tax only", 0, 22.01, 0, 0, 2201, 2201},
    {"a gross below its tax", 0, 22.01, 10.00, 0, 2201, 2201},
    {"large amounts", 77654321.09, 21901234.56, 0, 7765432109, 2190123456, 9955555565},
};

// Incomes entered before tax, with their tax (no amount after tax).
const TEntry kWithoutNet[] = {
    {"gross and tax", 0, 22.01, 100.03, 7802, 2201, 10003},
    {"gross only", 0, 0, 100.03, 10003, 0, 10003},
    {"tax only", 0, 22.01, 0, 0, 2201, 2201},
    {"a gross below its tax", 0, 22.01, 10.00, 0, 2201, 2201},
    {"large amounts", 0, 21901234.56, 99555555.65, 7765432109, 2190123456, 9955555565},
};

// Where an income shows: its form's boxes of net, tax and gross (-1: the
// form has none), the question it answers (the Yes box), its filed group
// and the names of its three amounts there ("" for none), and the R40's
// boxes of its gross, tax and net when tax was taken and when it was not.
struct TIncome {
    const char* What;
    bool WithNet;
    void (*Enter)(TTaxDocument&, double Net, double Tax, double Gross);
    const char* Form;
    int Page, NetBox, TaxBox, GrossBox;
    int QuestionPage, YesBox;   // on the SA100
    std::string Filed;
    const char* FiledNet;
    const char* FiledTax;
    const char* FiledGross;
    int R40TaxedGross, R40Tax, R40TaxedNet, R40UntaxedGross;
};

const std::string kMain = "MainReturn/";

const TIncome kIncomes[] = {
    {"other income", true,
     [](TTaxDocument& d, double n, double t, double g) {
         TOtherIncomeItem& i = *d.Income.OtherIncome.OtherIncomeItemList[0];
         i.NetAmount = n;
         i.TaxDeducted = t;
         i.GrossAmount = g;
     },
     "SA100", 4, 31, 32, 33, 4, 30, kMain + "ReceiptOfAnyOtherIncomeEtc/OtherIncome", "Net", "Tax", "Gross", 12, 13,
     -1, 15},
    {"other income from UK savings", true,
     [](TTaxDocument& d, double n, double t, double g) {
         TOtherSavings& s = d.Income.Savings.OtherSavingsList;
         s.OtherNetAmount = n;
         s.OtherTaxDeducted = t;
         s.OtherGrossAmount = g;
     },
     "SA100", 3, 13, 14, 15, 3, 1, kMain + "IncomeFromUKSavingsAndInvestments/Interest/OtherIncome", "Net", "Tax",
     "Gross", 1, 2, 3, 7},
    {"Lloyd's other UK savings", true,
     [](TTaxDocument& d, double n, double t, double g) {
         TLloydsInterest& i = d.Income.Lloyds.LloydsPersonalFunds.LloydsInterest;
         i.AmountAfterTax = n;
         i.TaxDeducted = t;
         i.AmountBeforeTax = g;
     },
     "SA103L", 1, 10, 11, 12, 2, 7, "Lloyds/IncomeFromPersonalFunds/UKinterest/OtherIncomeFromUKsavingsEtc", "Net",
     "Tax", "Gross", 12, 13, -1, 15},
    {"a pension", false,
     [](TTaxDocument& d, double, double t, double g) {
         TCurrentPension& p = *d.Income.Pension.CurrentPensionList[0];
         p.NameOfPayer = "Works scheme";
         p.TaxDeducted = t;
         p.GrossAmount = g;
     },
     "SA100", 4, 11, 12, 13, 4, 1, kMain + "ReceiptOfUKPensionEtc/TotalOtherNonStatePensions", "Net", "Tax", "Gross",
     12, 13, -1, 12},
    {"taxable incapacity benefit", false,
     [](TTaxDocument& d, double, double t, double g) {
         d.Income.Benefits.TaxDeducted = t;
         d.Income.Benefits.IncGross = g;
     },
     "SA100", 4, -1, 9, 10, 4, 1, kMain + "ReceiptOfUKPensionEtc/TaxableIncapacity", "", "Tax", "Gross", 12, 13, -1,
     15},
    {"a void ISA", false,
     [](TTaxDocument& d, double, double t, double g) {
         TLifeInsuranceISA& i = *d.Income.Savings.LifeInsurance.LifeInsuranceISAs[0];
         i.ISAGainTaxDeducted = t;
         i.ISAGainAmount = g;
         i.ISAGainNumYears = 3;
     },
     "SA100", 4, -1, 23, 24, 4, 16, kMain + "ReceiptOfGainsOrRefunds/GainsOnVoidIsas", "", "Tax", "Gain", 12, 13, -1,
     12},
};

TEST_F(DeclaredIncome, EveryWayOfEnteringAnIncomeIsDeclaredAlikeEverywhere) {
    for (const TIncome& inc : kIncomes) {
        const auto& entries = inc.WithNet ? std::vector<TEntry>(std::begin(kWithNet), std::end(kWithNet))
                                          : std::vector<TEntry>(std::begin(kWithoutNet), std::end(kWithoutNet));
        for (const TEntry& e : entries) {
            SCOPED_TRACE(std::string(inc.What) + ", " + e.Way);
            Build([&](TTaxDocument& d) { inc.Enter(d, e.Net, e.Tax, e.Gross); });
            // The engine taxes the gross and credits the tax.
            EXPECT_EQ(std::llround(E.TSORTINC.TotalIncome() * 100), e.DeclaredGross);
            EXPECT_EQ(std::llround(E.TTaxPaid.TotalTaxDeducted() * 100), e.DeclaredTax);
            // Its form, and the question it answers.
            if (inc.NetBox >= 0) {
                EXPECT_EQ(Box(inc.Form, inc.Page, inc.NetBox), e.DeclaredNet);
            }
            EXPECT_EQ(Box(inc.Form, inc.Page, inc.TaxBox), e.DeclaredTax);
            EXPECT_EQ(Box(inc.Form, inc.Page, inc.GrossBox), e.DeclaredGross);
            EXPECT_TRUE(Ticked("SA100", inc.QuestionPage, inc.YesBox));
            // The filed body.
            if (*inc.FiledNet) {
                EXPECT_EQ(FiledPence(inc.Filed + "/" + inc.FiledNet), e.DeclaredNet);
            }
            EXPECT_EQ(FiledPence(inc.Filed + "/" + inc.FiledTax), e.DeclaredTax);
            EXPECT_EQ(FiledPence(inc.Filed + "/" + inc.FiledGross), e.DeclaredGross);
            // The repayment claim: the income with its tax where tax was
            // taken, never worked out of the tax.
            const TPageValues r40 = Page("R40", 2);
            if (e.DeclaredTax != 0) {
                EXPECT_EQ(Pence(r40.Text(inc.R40TaxedGross)), e.DeclaredGross);
                EXPECT_EQ(Pence(r40.Text(inc.R40Tax)), e.DeclaredTax);
                if (inc.R40TaxedNet >= 0) {
                    EXPECT_EQ(Pence(r40.Text(inc.R40TaxedNet)), e.DeclaredNet);
                }
            } else {
                EXPECT_EQ(Pence(r40.Text(inc.R40UntaxedGross)), e.DeclaredGross);
                EXPECT_EQ(Pence(r40.Text(inc.R40Tax)), 0);
            }
            std::vector<std::pair<std::string, int>> pages = {{"SA100", 3}, {"SA100", 4}, {"R40", 1},
                                                              {"R40", 2},    {"R40", 3}};
            if (std::string(inc.Form) != "SA100")
                for (int p = 1; p <= 4; ++p) pages.push_back({inc.Form, p});
            ExpectNothingNegative(pages);
        }
    }
}

// Interest received gross is taxed in whole pounds, and the claim shows the
// pounds the return shows and the tax takes: 123.45 is 123.00 everywhere.
TEST_F(DeclaredIncome, UntaxedInterestIsTheWholePoundsTaxedOnTheClaimToo) {
    Build([](TTaxDocument& d) { d.Income.Savings.Interest.InterestGrossTotal = 123.45; });
    EXPECT_EQ(std::llround(E.TSORTINC.TotalIncome() * 100), 12300);
    EXPECT_EQ(Box("SA100", 3, 2), 12300);
    EXPECT_EQ(FiledPence(kMain + "IncomeFromUKSavingsAndInvestments/Interest/BanksEtcReceivedGross"), 12300);
    EXPECT_EQ(Box("R40", 2, 7), 12300);
}

// A tax the engine credits is on the claim beside the income it came from,
// whatever the source: the claim's tax boxes add up to the tax credited.
TEST_F(DeclaredIncome, EveryTaxCreditedIsClaimedBesideItsIncome) {
    struct TCase {
        const char* What;
        std::function<void(TTaxDocument&)> Fill;
        long long Income, Tax;   // pence
    };
    const TCase cases[] = {
        {"a partnership's taxed savings",
         [](TTaxDocument& d) {
             TIndPartner& p = *d.Income.PartnershipIncomeList[0];
             p.Name = "Smith & Co";
             p.SIShare = 100.03;
             p.TAPShareOtherTaxDeducted = 20.01;
         },
         10003, 2001},
        {"Lloyd's unit trust interest",
         [](TTaxDocument& d) {
             TLloydsSharesAndUnitTrusts& s = d.Income.Lloyds.LloydsPersonalFunds.LloydsSharesAndUnitTrusts;
             s.TotalLloydsUTInterestDividendsNet = 80.02;
             s.TotalLloydsUTInterestDividendsTax = 20.01;
         },
         10003, 2001},
        {"UK property with tax deducted",
         [](TTaxDocument& d) {
             d.Income.Property.OPIncome = 1000;
             d.Income.Property.OPTaxDeducted = 220;
         },
         100000, 22000},
        {"a redundancy payment beyond its exemption",
         [](TTaxDocument& d) {
             TJob& j = *d.Income.Employment.JobList[0];
             j.JobEmployer = "Acme Ltd";
             j.LumpSum.OtherIncRedundancy = 1000;
             j.LumpSum.TaxDeducted = 220;
         },
         100000, 22000},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Build(c.Fill);
        ASSERT_EQ(std::llround(E.TTaxPaid.TotalTaxDeducted() * 100), c.Tax);
        ASSERT_EQ(std::llround(E.TSORTINC.TotalIncome() * 100), c.Income);
        EXPECT_EQ(Box("R40", 2, 12), c.Income);
        EXPECT_EQ(Box("R40", 2, 13), c.Tax);
        EXPECT_EQ(Box("R40", 2, 15), 0);
    }
}

// A tax credited is declared on the pages it belongs to, even when the
// income it came from comes to nothing: the return asks for the pages, they
// are filed, and so is the question of the supplementary pages.
TEST_F(DeclaredIncome, ThePagesOfATaxCreditedAreNeededWhateverTheIncome) {
    struct TCase {
        const char* What;
        std::function<void(TTaxDocument&)> Fill;
        int YesBox;            // SA100 page 2
        std::string Question;  // filed under MainReturn
        std::string Page;      // filed under SA100
        long long Tax;         // credited, pence
    };
    const TCase cases[] = {
        {"Lloyd's interest whose tax the account's outgoings leave alone",
         [](TTaxDocument& d) {
             d.Income.Lloyds.LloydsPersonalFunds.LloydsInterest.InterestPaidNetTotal = 80;   // 100 gross
             d.Income.Lloyds.LloydsOutgoings.AccountancyFees = 100;
         },
         7, "SelfEmployment", "Lloyds", 2000},
        {"UK tax on a foreign pension of nothing",
         [](TTaxDocument& d) {
             TForeignOtherIncomePension& p = *d.Income.Foreign.ForeignOtherIncome.ForeignOtherIncomePensionList[0];
             p.Country = "France";
             p.UKTax = 22.01;
         },
         16, "TaxableIncomeFromOverseas", "Foreign", 2201},
        {"relief as a non-resident without a claim ticked",
         [](TTaxDocument& d) { d.PersonalDetails.NonResidence.ReliefUnderDTA = 50; }, 33, "NotOrdinarilyResident",
         "Nonresidence", 5000},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Build(c.Fill);
        ASSERT_EQ(std::llround(E.TTaxPaid.TotalTaxDeducted() * 100), c.Tax);
        EXPECT_TRUE(Ticked("SA100", 2, c.YesBox));
        EXPECT_TRUE(Ticked("SA100", 2, 35));   // supplementary pages
        const TXMLObject* q = Element(kMain + c.Question);
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(q->Value, "yes");
        EXPECT_EQ(Element(kMain + "Step2")->Value, "yes");
        EXPECT_NE(Element(c.Page), nullptr);
    }
}

// A life policy gain is declared with its gain whatever its years: a policy
// that ended in its first year (0 whole years) is filed without its number
// of years, and a second policy is filed beside it with the years of both.
TEST_F(DeclaredIncome, LifePolicyGainsAreFiledWhateverTheirYears) {
    const std::string gains = kMain + "ReceiptOfGainsOrRefunds/";
    struct TCase {
        const char* What;
        std::function<void(TTaxDocument&)> Fill;
        std::string Group, Amount;
        long long Gain;
        bool Years, Total;   // NumberOfYears in the group, CEGyearsTotal filed
    };
    const TCase cases[] = {
        {"tax treated as paid, 0 years",
         [](TTaxDocument& d) {
             TLifeInsuranceGain& g = *d.Income.Savings.LifeInsurance.LifeInsuranceGains[0];
             g.Gain = 1000;
             g.Duration = 0;
         },
         "GainsOnUKlifeInsuranceTaxTreatedAsPaid", "Gain", 100000, false, false},
        {"no tax treated as paid, 0 years",
         [](TTaxDocument& d) { d.Income.Savings.LifeInsurance.LifeInsuranceGainsNoTax[0]->Gain = 1000; },
         "GainsOnUKlifeInsuranceNoTaxTreatedAsPaid", "Gain", 100000, false, false},
        {"a void ISA, 0 years",
         [](TTaxDocument& d) { d.Income.Savings.LifeInsurance.LifeInsuranceISAs[0]->ISAGainAmount = 1000; },
         "GainsOnVoidIsas", "Gain", 100000, false, false},
        {"a second policy of 5 years after one of 0",
         [](TTaxDocument& d) {
             TLifeInsurance& l = d.Income.Savings.LifeInsurance;
             l.LifeInsuranceGains[0]->Gain = 1000;
             TLifeInsuranceGain& second = *l.LifeInsuranceGains.AddNew();
             second.Gain = 500;
             second.Duration = 5;
         },
         "GainsOnUKlifeInsuranceTaxTreatedAsPaid", "Gain", 150000, false, true},
        {"one policy of 4 years",
         [](TTaxDocument& d) {
             TLifeInsuranceGain& g = *d.Income.Savings.LifeInsurance.LifeInsuranceGains[0];
             g.Gain = 1000;
             g.Duration = 4;
         },
         "GainsOnUKlifeInsuranceTaxTreatedAsPaid", "Gain", 100000, true, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Build(c.Fill);
        EXPECT_EQ(std::llround(E.TSORTINC.TotalIncome() * 100), c.Gain);
        EXPECT_TRUE(Ticked("SA100", 4, 16));
        EXPECT_EQ(FiledPence(gains + c.Group + "/" + c.Amount), c.Gain);
        EXPECT_EQ(Element(gains + c.Group + "/NumberOfYears") != nullptr, c.Years);
        EXPECT_EQ(Element(kMain + "CEGyearsTotal") != nullptr, c.Total);
    }
    // The two policies' slices: 1,000 over one year and 500 over five.
    Build(cases[3].Fill);
    EXPECT_EQ(FiledPence(kMain + "CEGyearsTotal"), 110000);
}

}  // namespace

namespace {

// A job, business, partnership or minister's page entered with figures but
// no name is taxed like any other: the SA100 answers Yes for its pages and
// counts it, the page is printed with its figures, the body holds it, and
// the review and filing lists tell it to be named.
TEST_F(DeclaredIncome, ARecordWithFiguresButNoNameIsDeclared) {
    struct TCase {
        const char* What;
        std::function<void(TTaxDocument&)> Fill;
        long long Income, Tax;   // what the engine takes, pence
        int YesBox;              // SA100 page 2
        int CountBox;            // SA100 page 10 (-1: none)
        const char* Question;    // filed under MainReturn
        const char* Form;        // printed, with the figure on this page
        int Page;
        long long Figure;
        int Preset;              // of the print selection
        const char* Filed;       // below SA100
        long long FiledFigure;
    };
    const TCase cases[] = {
        {"a job without an employer",
         [](TTaxDocument& d) {
             TJob& j = *d.Income.Employment.JobList[0];
             j.JobGrossIncome = 20000;
             j.JobTaxDeducted = 4000;
         },
         2000000, 400000, 1, 3, "Employment", "SA101", 1, 2000000, 1, "Employments/Employment/Income/Money/P60",
         2000000},
        {"a business without a name",
         [](TTaxDocument& d) {
             TBusiness& b = *d.Income.SelfEmployment.BusinessList[0];
             b.BusinessDetails.Description = "Joinery";
             b.BusinessIncome.Turnover = 5000;
         },
         500000, 0,
         8, 11, "SelfEmployment", "SA103", 1, 500000, 4, "SelfEmployments/SelfEmployment/TurnoverBelowLimit/Turnover",
         500000},
        {"a partnership without a name",
         [](TTaxDocument& d) { d.Income.PartnershipIncomeList[0]->ShareOfProfit = 3000; }, 300000, 0, 10, 5,
         "Partnership", "SA104", 1, 300000, 6, "Partnerships/Partnership/YourShareOfTheProfitOrLoss", 300000},
        {"a minister without appointment or church",
         [](TTaxDocument& d) {
             TMORIncome& m = d.Income.Employment.MinistersOfReligion.MORIncome;
             m.SalaryStipendAmount = 9000;
             m.SalaryStipendTaxPaid = 1500;
         },
         900000, 150000, 1, -1, "Employment", "SA101M", 1, 900000, 2,
         "Ministers/Minister/BenefitsAndExpensesReceived/Income/SalaryOrStipend/Gross", 900000},
        // Foreign items are filed under their country.
        {"a foreign pension without a country",
         [](TTaxDocument& d) {
             TForeignOtherIncomePension& p = *d.Income.Foreign.ForeignOtherIncome.ForeignOtherIncomePensionList[0];
             p.AmountBeforeTax = 5000;
             p.UKTax = 1000;
         },
         500000, 100000, 16, -1, "TaxableIncomeFromOverseas", "SA106", 2, 500000, 9,
         "Foreign/ForeignIncomeOther/ForeignInc/ForeignPensions/Gross", 500000},
        {"a property abroad with neither name nor country",
         [](TTaxDocument& d) { d.Income.Foreign.ForeignPropertyList[0]->TotalRentsEtAlia = 3000; }, 300000, 0, 16, -1,
         "TaxableIncomeFromOverseas", "SA106", 2, 300000, 9, "Foreign/ForeignIncomeOther/ForeignInc/ForeignLandProperty/Gross",
         300000},
        {"dividends on the remittance basis without a country",
         [](TTaxDocument& d) { d.Income.Foreign.ForeignRemittanceDividendList[0]->AmountBeforeTax = 800; }, 80000, 0, 16,
         -1, "TaxableIncomeFromOverseas", "SA106", 2, 80000, 9,
         "Foreign/ForeignIncomeOther/ForeignInc/ForeignDividends/Gross", 80000},
        {"a disposal without a description",
         [](TTaxDocument& d) {
             TCGTAsset& a = *d.CapitalGains.CGTAssetList[0];
             a.TypeOfAsset = 3;
             a.DateOfAcquisition = "01/06/1995";
             a.DateOfDisposal = "01/06/2001";
             a.DisposalProceeds = 30000;
             a.GainLoss = 20000;
         },
         0, 0, 30, -1, "ChargeableGainsExemption", "SA108", 2, 3000000, 11,
         "CapitalGains/CapitalGainsLiability/GainsOnAssetsWithoutMixedUse/AssetsWithoutMixedUse/ChargeableGains",
         2000000},
        {"a loss without a description",
         [](TTaxDocument& d) {
             TCGTAsset& a = *d.CapitalGains.CGTAssetList[0];
             a.TypeOfAsset = 3;
             a.DateOfDisposal = "01/06/2001";
             a.DisposalProceeds = 1234.56;
             a.GainLoss = -5000;
         },
         0, 0, 30, -1, "ChargeableGainsExemption", "SA108", 2, 123456, 11,
         "CapitalGains/CapitalGainsLiability/CapitalLosses/CapitalLosses/NetLosses", 500000},
        {"an unapproved option exercised with neither name nor company",
         [](TTaxDocument& d) {
             TUnapprTaxableEvent& e = *d.Income.Employment.Shareschemes.UnapprovedTaxableEventList[0];
             e.ExDateExercised = "01/06/2001";
             e.ExNumberBought = 1000;
             e.ExTaxableAmount = 4000;
         },
         400000, 0, 4, -1, "ShareSchemes", "SA102", 1, 400000, 3,
         "ShareSchemes/ShareOptions/UnapprovedShareOptions/Exercise/Gross", 400000},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Build(c.Fill);
        ASSERT_EQ(std::llround(E.TSORTINC.TotalIncome() * 100), c.Income);
        ASSERT_EQ(std::llround(E.TTaxPaid.TotalTaxDeducted() * 100), c.Tax);
        EXPECT_TRUE(Ticked("SA100", 2, c.YesBox));
        EXPECT_TRUE(Ticked("SA100", 2, 35));   // supplementary pages
        if (c.CountBox >= 0) {
            EXPECT_EQ(Page("SA100", 10).Text(c.CountBox), "1");
        }
        EXPECT_TRUE(PrintPresets(*Doc, E)[static_cast<size_t>(c.Preset)]);
        EXPECT_TRUE(Shows(c.Form, c.Page, c.Figure));
        const TXMLObject* q = Element(kMain + c.Question);
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(q->Value, "yes");
        EXPECT_EQ(FiledPence(c.Filed), c.FiledFigure);
        TStringList review, filing;
        engine::BuildReviewMessages(E, "", review);
        engine::BuildFilingMessages(E, "", filing);
        auto tells = [](const TStringList& l, const char* Key) {
            for (const std::string& line : l)
                if (line.find(Key) != std::string::npos) return true;
            return false;
        };
        EXPECT_TRUE(tells(review, "WARN_NAME_MISSING"));
        EXPECT_TRUE(tells(filing, "VAL_FBI_NAME_MISSING"));
    }
}

// Foreign tax credit relief on a property abroad, as on every other foreign
// item, goes with its country, whatever its name: the engine gives it, the
// foreign page ticks it and the body claims it, or none of them does.
TEST_F(DeclaredIncome, ReliefOnAPropertyAbroadGoesWithItsCountry) {
    struct TCase {
        const char* Name;
        const char* Country;
        int Premium;
        bool Several;   // a blank second property beside it
    };
    const TCase cases[] = {
        {"Villa", "", 0, false}, {"", "France", 0, false}, {"Villa", "", 0, true},  {"", "France", 0, true},
        {"Villa", "", 1, false}, {"", "France", 1, false}, {"Villa", "France", 0, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + "/" + c.Country + (c.Premium ? " premium" : " letting") +
                     (c.Several ? ", two properties" : ""));
        Build([&](TTaxDocument& d) {
            TJob& j = *d.Income.Employment.JobList[0];
            j.JobEmployer = "Acme Ltd";
            j.JobGrossIncome = 30000;
            TForeignProperty& p = *d.Income.Foreign.ForeignPropertyList[0];
            p.PropertyName = c.Name;
            p.Country = c.Country;
            p.ChargeablePremium = c.Premium;
            p.TotalRentsEtAlia = 10000;
            p.ForeignTax = 1500;
            p.ClaimingRelief = 1;
            if (c.Several) d.Income.Foreign.ForeignPropertyList.AddNew();
        });
        const bool relieved = *c.Country != 0;
        EXPECT_EQ(E.TTotTCR.TotalTaxCreditRelief() > 0, relieved);
        EXPECT_EQ(Ticked("SA106", 2, c.Premium ? 82 : 75), relieved);
        const std::string row =
            std::string("Foreign/ForeignIncomeOther/ForeignInc/") + (c.Premium ? "ForeignChargeablePremiums" : "ForeignLandProperty");
        const TXMLObject* claim = Element(row + "/TaxCreditRelief");
        ASSERT_NE(claim, nullptr);
        EXPECT_EQ(claim->Value, relieved ? "yes" : "no");
    }
}

// A blank record beside a named one is no record: it is neither counted,
// printed, filed nor told.
TEST_F(DeclaredIncome, ABlankRecordBesideANamedOneIsNotDeclared) {
    struct TCase {
        const char* What;
        std::function<void(TTaxDocument&)> Fill;
        int CountBox;        // SA100 page 10
        const char* Form;    // printed once per record
        const char* Filed;   // below SA100, one child per record
    };
    const TCase cases[] = {
        {"a job",
         [](TTaxDocument& d) {
             TJob& j = *d.Income.Employment.JobList[0];
             j.JobEmployer = "Acme Ltd";
             j.JobGrossIncome = 20000;
             d.Income.Employment.JobList.AddNew();
         },
         3, "SA101", "Employments"},
        {"a business",
         [](TTaxDocument& d) {
             TBusiness& b = *d.Income.SelfEmployment.BusinessList[0];
             b.BusinessDetails.Name = "Smith Joinery";
             b.BusinessDetails.Description = "Joinery";
             b.BusinessIncome.Turnover = 5000;
             d.Income.SelfEmployment.BusinessList.AddNew();
         },
         11, "SA103", "SelfEmployments"},
        {"a partnership",
         [](TTaxDocument& d) {
             TIndPartner& p = *d.Income.PartnershipIncomeList[0];
             p.Name = "Smith & Co";
             p.ShareOfProfit = 3000;
             d.Income.PartnershipIncomeList.AddNew();
         },
         5, "SA104", "Partnerships"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Build(c.Fill);
        EXPECT_EQ(Page("SA100", 10).Text(c.CountBox), "1");
        std::set<int> printed;
        for (const TSheet& s : CreateReturnPages(c.Form, *Doc, E)->AllSheets()) printed.insert(s.Item);
        EXPECT_EQ(printed, std::set<int>{0});
        const TXMLObject* filed = Element(c.Filed);
        ASSERT_NE(filed, nullptr);
        EXPECT_EQ(filed->Children.Count(), 1);
        EXPECT_FALSE(E.TWARN.NameMissing());
        EXPECT_FALSE(E.TFBIVALID.NameMissing());
    }
}

}  // namespace

namespace {

// Lloyd's other savings income paid gross is interest received gross like
// the rest: taxed with the Lloyd's result, and shown and filed on the line
// of interest paid gross, which the page's totals add.
TEST_F(DeclaredIncome, LloydsOtherSavingsPaidGrossIsTaxedAndDeclared) {
    const std::string ui = "Lloyds/IncomeFromPersonalFunds/UKinterest/";
    Build([](TTaxDocument& d) {
        d.Income.Lloyds.LloydsPersonalFunds.LloydsInterest.OtherSavingsIncomePaidGross = 100.03;
    });
    EXPECT_EQ(std::llround(E.TSORTINC.TotalIncome() * 100), 10003);
    EXPECT_EQ(std::llround(E.TLLOYDS.TaxableProfit() * 100), 10003);
    EXPECT_EQ(Box("SA103L", 1, 0), 10003);    // interest paid gross
    EXPECT_EQ(Box("SA103L", 1, 14), 10003);   // total before accrued income
    EXPECT_EQ(Box("SA103L", 1, 18), 10003);   // total UK interest
    EXPECT_EQ(Box("SA103L", 4, 9), 10003);    // taxable profit
    EXPECT_TRUE(Ticked("SA100", 2, 8));       // the Lloyd's pages
    EXPECT_EQ(FiledPence(ui + "UKbanksEtcGross"), 10003);
    EXPECT_EQ(FiledPence(ui + "TotalUKinterest"), 10003);
    EXPECT_EQ(Box("R40", 2, 15), 10003);      // taxed income of no tax
    E.Reset();
    const std::vector<std::string> income = engine::SummaryValues(2, E, *Doc);
    EXPECT_EQ(Pence(income.at(4)), 10003);    // Lloyd's income
}

// Every group the body files as net, tax and gross adds up in pence, and so
// do the boxes of the pages that show them; interest received gross is
// never added into the gross of interest taxed at source.
TEST_F(DeclaredIncome, EveryNetTaxAndGrossAddsUp) {
    Build([](TTaxDocument& d) {
        TLloydsInterest& l = d.Income.Lloyds.LloydsPersonalFunds.LloydsInterest;
        l.InterestPaidNetTotal = 80.02;
        l.InterestNatSavingsFIRST = 80.02;
        l.NationalSavingsPaidGross = 50.01;
        l.BankInterestPaidGross = 10.01;
        l.AmountAfterTax = 78.02;
        l.TaxDeducted = 22.01;
        l.OtherSavingsIncomePaidGross = 7.07;
        TLloydsSharesAndUnitTrusts& u = d.Income.Lloyds.LloydsPersonalFunds.LloydsSharesAndUnitTrusts;
        u.TotalLloydsUTInterestDividendsNet = 80.02;
        u.TotalLloydsUTInterestDividendsTax = 20.01;
        u.TotalLloydsDividends = 90.09;
        TSavings& s = d.Income.Savings;
        s.Interest.InterestNetTotal = 80.02;
        s.OtherSavingsList.OtherNetAmount = 78.02;
        s.OtherSavingsList.OtherTaxDeducted = 22.01;
        s.NationalSavings.FirstNetAmount = 80.02;
        s.Dividends.UKShareTotalValue = 90.09;
        s.Dividends.LWOAmount = 90.09;
        TOtherIncomeItem& o = *d.Income.OtherIncome.OtherIncomeItemList[0];
        o.NetAmount = 78.02;
        o.TaxDeducted = 22.01;
    });
    std::function<void(const TXMLObject&, const std::string&)> walk = [&](const TXMLObject& n,
                                                                          const std::string& path) {
        const TXMLObject *net = nullptr, *tax = nullptr, *gross = nullptr;
        for (const TXMLObject* c : n.Children) {
            if (c->Name == "Net") net = c;
            if (c->Name == "Tax") tax = c;
            if (c->Name == "Gross") gross = c;
            walk(*c, path + "/" + c->Name);
        }
        if (net && tax && gross) {
            EXPECT_EQ(Pence(net->Value) + Pence(tax->Value), Pence(gross->Value)) << path;
        }
    };
    walk(*SA100, "SA100");
    // The Lloyd's National Savings line: 80.02 net is 100.03 gross, with the
    // 50.01 received gross on the line of interest paid gross.
    const std::string ns = "Lloyds/IncomeFromPersonalFunds/UKinterest/NationalSavings/";
    EXPECT_EQ(FiledPence(ns + "Gross"), 10003);
    EXPECT_EQ(Box("SA103L", 1, 6), 10003);
    EXPECT_EQ(Box("SA103L", 1, 0), 6709);   // 10.01 + 50.01 + 7.07
    // The pages' rows of net, tax and gross.
    const struct {
        const char* Form;
        int Page, Net, Tax, Gross;
    } rows[] = {
        {"SA103L", 1, 1, 2, 3},    {"SA103L", 1, 4, 5, 6},  {"SA103L", 1, 7, 8, 9}, {"SA103L", 1, 10, 11, 12},
        {"SA103L", 1, 19, 20, 21}, {"SA100", 3, 3, 4, 5},   {"SA100", 3, 13, 14, 15}, {"SA100", 3, 10, 11, 12},
        {"SA100", 3, 16, 17, 18},  {"SA100", 3, 25, 26, 27}, {"SA100", 4, 31, 32, 33},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.Form) + " page " + std::to_string(r.Page) + " box " + std::to_string(r.Net));
        const TPageValues v = Page(r.Form, r.Page);
        EXPECT_NE(Pence(v.Text(r.Gross)), 0);
        EXPECT_EQ(Pence(v.Text(r.Net)) + Pence(v.Text(r.Tax)), Pence(v.Text(r.Gross)));
    }
}

}  // namespace
