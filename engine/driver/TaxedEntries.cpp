#include "engine/driver/TaxedEntries.h"

#include <algorithm>

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"
#include "rtl/SysUtils.h"
#include "rtl/Template.h"

namespace engine {

namespace {

// A record by its name, or by its place in its list when it has none.
std::string Record(const std::string& Noun, const std::string& Name, int Index) {
    if (Name.empty()) return Noun + " " + std::to_string(Index + 1);
    return Noun + " \"" + Name + "\"";
}

class TEntries {
public:
    std::vector<TTaxedEntry> List;

    // An entry is listed only when a tax is entered: a blank record, or an
    // income entered without its tax, has nothing to tell.
    void Add(const char* Screen, std::string Rec, const char* Income, double Net, double Tax, double Gross,
             bool MayExceed = false) {
        if (Tax == 0) return;
        List.push_back({Screen, std::move(Rec), Income, Net, Tax, Gross, MayExceed});
    }
};

// The full amounts of lump sums received (a job's or a minister's): the
// figures the tax taken from them sits beside.
template <class Sums>
double LumpSumsReceived(const Sums& L) {
    return rtl::ExactSum({L.TermsOfEmployment, L.NonApprovedRetirementScheme, L.OtherIncRedundancy});
}

template <class List, class F>
void ForEach(const List& L, F Each) {
    int i = 0;
    for (const auto& item : L) Each(*item, i++);
}

}  // namespace

double TTaxedEntry::IncomeEntered() const { return IncomeBesideTax(Net, Tax, Gross); }

std::vector<TTaxedEntry> TaxedEntries(TBrenmor& E, const TTaxDocument& d) {
    TEntries t;
    // Tax under PAYE (a job's, a minister's) may be more than the pay beside
    // it: it collects the tax on benefits and on pay of earlier years too.
    // Only a tax with nothing beside it is told. A job's tax sits beside all
    // the job paid and gave: its pay, benefits and lump sums. The tax taken
    // from lump sums is taken from them alone.
    ForEach(parts::Jobs(d), [&](const TJob& j, int i) {
        const std::string job = Record("job", j.JobEmployer, i);
        t.Add("Income and tax paid", job, "pay, benefits or lump sums", 0, j.JobTaxDeducted, E.TAJOB.TotalReceipts(j),
              true);
        t.Add("Lump sums", job, "lump sums", 0, j.LumpSum.TaxDeducted, LumpSumsReceived(j.LumpSum));
    });
    {
        // A minister enters each income with the tax taken from it.
        const TMinistersOfReligion& m = parts::Ministers(d);
        const TMORIncome& i = m.MORIncome;
        const char* screen = "Income (ministers)";
        t.Add(screen, "salary or stipend", "amount received", 0, i.SalaryStipendTaxPaid, i.SalaryStipendAmount, true);
        t.Add(screen, "gifts and grants", "amount received", 0, i.GiftsAndGrantsTaxPaid, i.GiftsAndGrantsAmount, true);
        t.Add(screen, "round sum expense allowances", "amount received", 0, i.RoundSumExpensesTaxPaid,
              i.RoundSumExpensesAmount, true);
        t.Add(screen, "other income from the post", "amount received", 0, i.OtherIncomeThisPostTaxPaid,
              i.OtherIncomeThisPostAmount, true);
        t.Add(screen, "chaplaincy income", "amount received", 0, i.ChaplaincyIncomeTaxPaid, i.ChaplaincyIncomeAmount,
              true);
        t.Add(screen, "other income", "amount received", 0, i.OtherIncomeTaxPaid, i.OtherIncomeAmount, true);
        t.Add(screen, "clergy pension", "amount received", 0, i.ClergyPensionTaxPaid, i.ClergyPensionAmount, true);
        t.Add("Lump sums (ministers)", "", "lump sums", 0, m.MORLumpSums.TaxDeducted, LumpSumsReceived(m.MORLumpSums));
    }
    ForEach(parts::Businesses(d), [&](const TBusiness& b, int i) {
        const TBusinessTaxableProfit& p = b.BusinessTaxableProfit;
        t.Add("Other income/deductions", Record("business", b.BusinessDetails.Name, i),
              "turnover or other business income", 0,
              rtl::ExactSum({p.DeductionsMadeByContractors, p.AnyOtherTaxDeducted}),
              rtl::ExactSum({b.BusinessIncome.Turnover, p.AnyOtherIncome}));
    });
    {
        const TLloydsPersonalFunds& f = d.Income.Lloyds.LloydsPersonalFunds;
        const TLloydsSharesAndUnitTrusts& s = f.LloydsSharesAndUnitTrusts;
        t.Add("Shares and unit trusts (Lloyd's)", "unit trust interest", "amount after tax",
              s.TotalLloydsUTInterestDividendsNet, s.TotalLloydsUTInterestDividendsTax, 0);
        const TLloydsInterest& l = f.LloydsInterest;
        t.Add("Interest (Lloyd's)", "other income from UK savings", "amount after or before tax", l.AmountAfterTax,
              l.TaxDeducted, l.AmountBeforeTax);
        // The UK tax was taken from what was received and the foreign tax
        // taken before it; the foreign tax from what was received.
        const TLloydsForeign& x = f.LloydsForeign;
        const auto item = [&](const char* Rec, double Received, double ForeignTax, double UKTax) {
            const char* income = "amount received";
            t.Add("Foreign (Lloyd's)", Rec, income, rtl::ExactSum({Received, ForeignTax}), UKTax, 0);
            t.Add("Foreign (Lloyd's)", Rec, income, Received, ForeignTax, 0);
        };
        item("non-UK interest", x.NonUKInterestAmountReceived, x.NonUKInterestForeignTaxDeducted,
             x.NonUKInterestUKTaxDeducted);
        item("overseas dividends", x.OverseasDividendsAmountReceived, x.OverseasDividendsForeignTaxDeducted,
             x.OverseasDividendsUKTaxDeducted);
        item("other foreign income", x.OtherForeignIncomeAmountReceived, x.OtherForeignIncomeForeignTaxDeducted,
             x.OtherForeignIncomeUKTaxDeducted);
    }
    ForEach(parts::PartnershipPages(d), [&](const TIndPartner& p, int i) {
        const std::string partnership = Record("partnership", p.Name, i);
        t.Add("Taxed income", partnership, "share of taxed income", 0, p.TAPShareOtherTaxDeducted,
              rtl::ExactSum({p.SIShare, p.OTIShare}));
        // Tax taken from the partnership's receipts may be more than a
        // partner's share of its profit, or come with a loss: only a tax
        // beside no share of a profit or of a loss is told.
        t.Add("Losses/deductions", partnership, "share of the profit or of the loss", 0,
              rtl::ExactSum({p.ShareOfSC60, p.OtherTaxDeducted}),
              rtl::ExactSum({std::max(p.ShareOfProfit, 0.0), p.AllowableLoss}), true);
    });
    {
        const TSavings& s = parts::Savings(d);
        t.Add("Shares and unit trusts", "unit trust interest", "amount after tax", s.UnitTrusts.InterestIncomeTotalValue,
              s.UnitTrusts.InterestIncomeTotalTax, 0);
        ForEach(s.LifeInsurance.LifeInsuranceISAs, [&](const TLifeInsuranceISA& g, int i) {
            t.Add("Life insurance", Record("void ISA", "", i), "gain", 0, g.ISAGainTaxDeducted, g.ISAGainAmount);
        });
        const TOtherSavings& o = s.OtherSavingsList;
        t.Add("Interest and other investment income", "other income from UK savings", "amount after or before tax",
              o.OtherNetAmount, o.OtherTaxDeducted, o.OtherGrossAmount);
    }
    {
        const TForeign& f = d.Income.Foreign;
        ForEach(f.ForeignPropertyList, [&](const TForeignProperty& p, int i) {
            t.Add("Foreign property", Record("property", p.PropertyName, i), "rents", 0, p.UKTax, p.TotalRentsEtAlia);
        });
        ForEach(f.ForeignOtherIncome.ForeignOtherIncomePensionList, [&](const TForeignOtherIncomePension& p, int i) {
            t.Add("Other foreign income", Record("pension from", p.Country, i), "amount before tax", 0, p.UKTax,
                  p.AmountBeforeTax);
        });
    }
    {
        const TBenefits& b = parts::Benefits(d);
        t.Add("Benefits", "taxable incapacity benefit", "amount before tax", 0, b.TaxDeducted, b.IncGross);
        ForEach(parts::Pensions(d).CurrentPensionList, [&](const TCurrentPension& p, int i) {
            t.Add("Pensions", Record("pension", p.NameOfPayer, i), "amount before tax", 0, p.TaxDeducted,
                  p.GrossAmount);
        });
    }
    {
        const TProperty& p = parts::Property(d);
        t.Add("Other property income", "", "rents and premiums", 0, p.OPTaxDeducted,
              rtl::ExactSum({p.OPIncome, p.OPChargeablePremiums, p.OPReversePremiums}));
    }
    ForEach(parts::OtherIncome(d).OtherIncomeItemList, [&](const TOtherIncomeItem& o, int i) {
        t.Add("All other income", Record("item", o.Name, i), "amount after or before tax", o.NetAmount,
              o.TaxDeducted, o.GrossAmount);
    });
    return std::move(t.List);
}

std::vector<TTaxedEntry> PartnershipTaxedEntries(TBrenmor& E, const TTaxDocument& d) {
    TEntries t;
    ForEach(parts::Trades(d), [&](const TTrade& tr, int i) {
        t.Add("Allowances/deductions", Record("trade", tr.TradeDescription, i), "turnover or other income", 0,
              rtl::ExactSum({tr.DeductionsMadeByContractors, tr.AnyOtherTaxDeducted}),
              rtl::ExactSum({tr.Turnover, tr.OtherIncomeProfits}));
    });
    {
        const TPartnershipProperty& p = parts::PartnershipProperty(d);
        t.Add("Partnership other property income", "", "rents and premiums", 0, p.OPTaxDeducted,
              rtl::ExactSum({p.OPIncome, p.OPChargeablePremiums, p.OPReversePremiums}));
    }
    {
        // Each an entered total, else the sum of its calculator's items.
        const TPARTINTEREST& i = E.TPARTINTEREST;
        t.Add("Partnership shares and unit trusts", "unit trust interest", "amount after tax", i.UnitTrustInterest(),
              i.UnitTrustInterestTaxEntered(), 0);
        t.Add("Partnership interest", "other investment income", "amount after or before tax",
              i.OtherSavingsNetEntered(), i.OtherSavingsTax(), i.OtherSavingsGrossEntered());
        const TPOtherIncome& o = parts::PartnershipSavings(d).PartnershipSavingsOtherIncome;
        t.Add("Partnership other income", "other income received with UK tax deducted", "amount after or before tax",
              o.OIINetTotal, o.OIITaxTotal, o.OIIGrossTotal);
    }
    return std::move(t.List);
}

bool AnyTold(const std::vector<TTaxedEntry>& Entries, TTaxTold Told) {
    for (const TTaxedEntry& e : Entries)
        if (e.Told() == Told) return true;
    return false;
}

std::string ToldList(const std::vector<TTaxedEntry>& Entries, TTaxTold Told) {
    std::string html;
    for (const TTaxedEntry& e : Entries) {
        if (e.Told() != Told) continue;
        std::string line = "<li><i>" + rtl::HtmlEscape(e.Screen) + "</i>";
        if (!e.Record.empty()) line += ", " + rtl::HtmlEscape(e.Record);
        if (Told == TTaxTold::NotAddingUp) {
            // What was typed, and what the return makes of it.
            const TNetTaxGross declared = DeclaredIncome(e.Net, e.Tax, e.Gross);
            const auto amount = [](double Pounds) {
                return Pounds == 0 ? std::string("nothing") : rtl::TemplateAmount(Pounds);
            };
            line += ": " + rtl::TemplateAmount(e.Net) + " after tax and tax " + rtl::TemplateAmount(e.Tax) +
                    " add up to " + amount(rtl::AddPence({e.Net, e.Tax})) + ", not the " +
                    rtl::TemplateAmount(e.Gross) + " entered before tax; the return declares " +
                    amount(declared.Gross) + " before tax and " + amount(declared.Net) + " after tax";
        } else {
            line += ": tax " + rtl::TemplateAmount(e.Tax);
            if (Told == TTaxTold::WithoutIncome)
                line += " with no " + rtl::HtmlEscape(e.Income) + " entered beside it";
            else
                line += " above the " + rtl::HtmlEscape(e.Income) + " of " + rtl::TemplateAmount(e.IncomeEntered());
        }
        html += line + "</li>";
    }
    return html.empty() ? html : "<ul>" + html + "</ul>";
}

}  // namespace engine
