/*
 * Turns the dividends and distributions entered in the document into credits, notional tax, gross
 * amounts and totals. The getters of entered amounts read the document at each call, while the
 * worked figures come out of a single pass of Work, held through Figures until Reset. After an
 * amount or a rate changes, Reset has to come before the worked getters are read, or they still
 * answer for the old amounts beside the new entered ones.
 */
#include "engine/savings/TDIVIDENDS.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"
#include "rtl/SysUtils.h"

namespace engine {

namespace {
const TDividends& Dividends(const TTaxDocument& D) { return parts::Savings(D).Dividends; }
}  // namespace

double TDIVIDENDS::CompanyDividends() const { return Dividends(Doc()).UKShareTotalValue; }
double TDIVIDENDS::UnitTrustDividends() const { return parts::Savings(Doc()).UnitTrusts.UKDividendTotalValue; }
double TDIVIDENDS::ScripDividends() const { return Dividends(Doc()).UKStockTotalValue; }
double TDIVIDENDS::ScripDividendsNotionalTax() const { return Dividends(Doc()).UKStockTotalTax; }
double TDIVIDENDS::NonQualifyingDistributions() const { return Dividends(Doc()).NQDistAmount; }
double TDIVIDENDS::NonQualifyingGross() const { return NonQualifyingDistributions(); }
double TDIVIDENDS::LoansWrittenOff() const { return Dividends(Doc()).LWOAmount; }

// The credit on a dividend grossed up by "H7", at "C7", and the gross: a
// ninth of the dividend, and the dividend and its ninth, worked exactly.
rtl::TExact TDIVIDENDS::CreditOn(double Dividends) const {
    // H7 must not be zero. With H7 at 0.9 and C7 at 0.1, a dividend of 90 gives 90 / 0.9 x 0.1 =
    // 10.
    return rtl::TExact(Dividends) / rtl::TExact(Engine.TVaria.H7) * rtl::TExact(Engine.TVaria.C7);
}

TDIVIDENDS::TFigures TDIVIDENDS::Work() const {
    TFigures f;
    // The credits stay exact here because each is used twice, alone and inside a gross. Adding the
    // rounded credit instead would round the gross twice.
    const rtl::TExact companyCredit = CreditOn(CompanyDividends()), unitTrustCredit = CreditOn(UnitTrustDividends());
    // Loans written off take the fixed share and not the rates: 900 gives a tax of 100 and a gross
    // of 1000.
    const rtl::TExact loansTax =
        rtl::ExactShare(LoansWrittenOff(), LoansWrittenOffTaxShare.Num, LoansWrittenOffTaxShare.Den);
    f.CompanyCredit = companyCredit.ToDouble();
    f.UnitTrustCredit = unitTrustCredit.ToDouble();
    f.CompanyGross = (rtl::TExact(CompanyDividends()) + companyCredit).ToDouble();
    f.UnitTrustGross = (rtl::TExact(UnitTrustDividends()) + unitTrustCredit).ToDouble();
    // C7 is applied to the distribution itself, with no grossing up first: at 0.1, 900 gives 90,
    // where CreditOn with H7 at 0.9 would give 100.
    f.NonQualifyingTax = rtl::Times(NonQualifyingDistributions(), Engine.TVaria.C7);
    f.LoansWrittenOffTax = loansTax.ToDouble();
    f.LoansWrittenOffGross = (rtl::TExact(LoansWrittenOff()) + loansTax).ToDouble();
    f.ScripGross = rtl::ExactSum({ScripDividends(), ScripDividendsNotionalTax()});
    // Built from the exact tax rather than from LoansWrittenOffGross, which has already been
    // rounded to a double.
    f.NonQualifyingAndWrittenOffGross =
        (rtl::TExact(NonQualifyingGross()) + rtl::TExact(LoansWrittenOff()) + loansTax).ToDouble();
    f.NonQualifyingAndWrittenOffTax = (rtl::TExact(f.NonQualifyingTax) + loansTax).ToDouble();
    // The totals add the boxes of the dividends as they show them: their pence.
    f.DividendsWithTaxCredit = rtl::AddPence({f.CompanyGross, f.UnitTrustGross});
    f.ScripAndNonQualifyingGross = rtl::AddPence({f.ScripGross, f.NonQualifyingAndWrittenOffGross});
    f.CompanyAndNonQualifyingGross = rtl::AddPence({f.CompanyGross, f.NonQualifyingAndWrittenOffGross});
    // Adds the four boxes and not the subtotals above, which overlap. With company 100, unit trust
    // 50, scrip 20 and the joint non-qualifying box 30, the subtotals are 150, 50 and 130, but the
    // total is 200. The boxes must be set before this point, since f starts at zero.
    f.TotalGross =
        rtl::AddPence({f.CompanyGross, f.UnitTrustGross, f.ScripGross, f.NonQualifyingAndWrittenOffGross});
    // The notional taxes on scrip, non-qualifying distributions and loans written off stay out of
    // the credits.
    f.TaxCredits = rtl::AddPence({f.CompanyCredit, f.UnitTrustCredit});
    return f;
}

double TDIVIDENDS::CompanyDividendsTaxCredit() const { return Figures().CompanyCredit; }
double TDIVIDENDS::UnitTrustDividendsTaxCredit() const { return Figures().UnitTrustCredit; }
double TDIVIDENDS::NonQualifyingNotionalTax() const { return Figures().NonQualifyingTax; }
double TDIVIDENDS::LoansWrittenOffNotionalTax() const { return Figures().LoansWrittenOffTax; }
double TDIVIDENDS::CompanyDividendsGross() const { return Figures().CompanyGross; }
double TDIVIDENDS::UnitTrustDividendsGross() const { return Figures().UnitTrustGross; }
double TDIVIDENDS::LoansWrittenOffGross() const { return Figures().LoansWrittenOffGross; }
double TDIVIDENDS::ScripDividendsGross() const { return Figures().ScripGross; }
double TDIVIDENDS::DividendsWithTaxCredit() const { return Figures().DividendsWithTaxCredit; }
double TDIVIDENDS::NonQualifyingAndWrittenOffGross() const { return Figures().NonQualifyingAndWrittenOffGross; }
double TDIVIDENDS::NonQualifyingAndWrittenOffTax() const { return Figures().NonQualifyingAndWrittenOffTax; }
double TDIVIDENDS::ScripAndNonQualifyingGross() const { return Figures().ScripAndNonQualifyingGross; }
double TDIVIDENDS::CompanyAndNonQualifyingGross() const { return Figures().CompanyAndNonQualifyingGross; }
double TDIVIDENDS::TotalGross() const { return Figures().TotalGross; }
double TDIVIDENDS::TotalDividends() const { return TotalGross(); }
double TDIVIDENDS::TaxCredits() const { return Figures().TaxCredits; }
double TDIVIDENDS::TotalTaxCredits() const { return TaxCredits(); }

}  // namespace engine
