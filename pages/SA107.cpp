/*
 * Fills the trusts and estates form: page 1 from the engine's figures for each rate of tax, page 2
 * from the user's notes. All amounts of page 1 pass through one array whose order is the box
 * order, and Amount formats them. Page numbers other than 1 and 2 leave the boxes untouched.
 */
#include "pages/SA107.h"

#include "engine/driver/Brenmor.h"
#include "model/TaxDoc.h"
#include "rtl/SysUtils.h"

TSA107Pages::TSA107Pages(TTaxDocument& Document, engine::TBrenmor& Engine) : TReturnPages(Document, Engine) {
    FormName = "SA107";
    PageCount = 2;
}

// The format has parts for positive, negative and zero: 1234.5 gives "1,234.50", -1234.5 gives
// "(1,234.50)" and 0 gives a single space.
std::string TSA107Pages::Amount(double X) { return rtl::FormatFloat("#,##0.00;(#,##0.00); ", X); }

void TSA107Pages::FillPage(int Number, TPageValues& V) {
    const TOtherIncome& oi = Document.Income.OtherIncome;
    if (Number == 2) {
        V.SetBoxText(0, pagefmt::Lines(oi.EstAddInfo));
        return;
    }
    if (Number != 1) return;
    const auto& t = Engine.TTRUSTS;
    const auto& e = Engine.TEstates;
    // An amount's position here is its box number. Ten groups of income, tax and taxable amount
    // fill boxes 0 to 29 and the foreign tax takes box 30, so an added or moved entry shifts all
    // that follow and would run into the name in box 31.
    const double amounts[] = {
        t.TrustRateIncome(), t.TrustRateTax(), t.TrustRateTaxableAmount(),
        t.BasicRateIncome(), t.BasicRateTax(), t.BasicRateTaxableAmount(),
        t.SavingsRateIncome(), t.SavingsRateTax(), t.SavingsRateTaxableAmount(),
        t.DividendRateIncome(), t.DividendRateTax(), t.DividendRateTaxableAmount(),
        e.BasicRateIncome(), e.BasicRateTax(), e.BasicRateTaxableAmount(),
        e.SavingsRateIncome(), e.SavingsRateTax(), e.SavingsRateTaxableAmount(),
        e.DividendRateIncome(), e.DividendRateTax(), e.DividendRateTaxableAmount(),
        e.NonRepayableBasicRateIncome(), e.NonRepayableBasicRateTax(), e.NonRepayableBasicRateTaxableAmount(),
        e.NonRepayableSavingsRateIncome(), e.NonRepayableSavingsRateTax(), e.NonRepayableSavingsRateTaxableAmount(),
        e.NonRepayableDividendRateIncome(), e.NonRepayableDividendRateTax(),
        e.NonRepayableDividendRateTaxableAmount(),
        oi.EstForeignTax,
    };
    int box = 0;
    for (double x : amounts) V.SetBoxText(box++, Amount(x));
    const TPersonalDetails& p = Document.PersonalDetails;
    V.SetBoxText(31, p.Title + " " + p.FirstNames + " " + p.SurName);
    V.SetBoxText(32, TaxpayerReference());
}
