/*
 * Fills the five foreign pages, mostly by laying lists of foreign items into tables of boxes, and
 * works out how many sheets a printout needs. Sheets lists the sheets, SelectSheet sets up one of
 * them, and FillPage then draws it. Two pieces of state steer the drawing: FCopy picks the slice
 * of each list that the table pages show, and the shown item picks the property for page 4.
 * SelectSheet must therefore come before FillPage for any copy after the first. The box numbers in
 * the tables and in the fill methods depend on each other and must be changed together.
 */
#include "pages/SA106.h"

#include "engine/driver/Brenmor.h"
#include "model/TaxDoc.h"
#include "rtl/SysUtils.h"

using namespace pagefmt;

// Each table ends just before the next box used on its page. A has 11 rows of 6 boxes from box 0,
// so it fills boxes 0 to 65 and its total stands in box 66; B then runs from 67 to 144, with its
// total in 145. A change to a start, row width or row count must keep clear of these neighbours.
const TSA106Pages::TTable TSA106Pages::A{0, 6, 11};
const TSA106Pages::TTable TSA106Pages::B{67, 6, 13};
const TSA106Pages::TTable TSA106Pages::C{0, 6, 5};
const TSA106Pages::TTable TSA106Pages::D{30, 7, 3};
const TSA106Pages::TTable TSA106Pages::E{51, 6, 3};
const TSA106Pages::TTable TSA106Pages::F{83, 5, 4};
const TSA106Pages::TTable TSA106Pages::G{105, 5, 4};
const TSA106Pages::TTable TSA106Pages::H{0, 5, 7};
const TSA106Pages::TTable TSA106Pages::I{36, 6, 6};
const TSA106Pages::TTable TSA106Pages::J{5, 4, 6};

TSA106Pages::TSA106Pages(TTaxDocument& Document, engine::TBrenmor& Engine) : TItemPages(Document, Engine) {
    FormName = "SA106";
    PageCount = 5;
    // The first property is shown; the return's list moves only when the
    // screen loads its selector.
    SetItems(AllOf(Document.Income.Foreign.ForeignPropertyList.Count()));
}

// Rounds up, so a part-filled last copy is counted: 12 items in a table of 11 rows give (12 + 10)
// / 11 = 2 copies. An empty list would give 0, which is raised to 1 so that the page is still
// printed.
int TSA106Pages::CopiesOf(int Count, const TTable& T) { return std::max(1, (Count + T.Rows - 1) / T.Rows); }

// A page with several tables needs as many copies as its most demanding list. With 12 savings and
// 30 dividends page 1 needs max(2, 3) = 3 copies. Page 4 is the exception: it has no table, and
// without properties its count is 0 instead of 1.
int TSA106Pages::Copies(int Number) const {
    const TForeign& f = Document.Income.Foreign;
    const TForeignOtherIncome& o = f.ForeignOtherIncome;
    switch (Number) {
    case 1: return std::max(CopiesOf(f.ForeignSavingsList.Count(), A), CopiesOf(f.ForeignDividendList.Count(), B));
    case 2:
        return std::max({CopiesOf(f.ForeignRemittanceDividendList.Count(), C),
                         CopiesOf(o.ForeignOtherIncomePensionList.Count(), D),
                         CopiesOf(o.ForeignOtherIncomeSocialSecurityBenefitList.Count(), E),
                         CopiesOf(f.ForeignTrustOtherIncomeList.Count(), F),
                         CopiesOf(f.ForeignTrustIncomeList.Count(), G)});
    case 3:
        return std::max(CopiesOf(f.ForeignTaxCreditList.Count(), H), CopiesOf(f.ForeignTaxCreditCGList.Count(), I));
    case 4: return f.ForeignPropertyList.Count();
    case 5: return CopiesOf(f.ForeignPropertyList.Count(), J);
    default: return 0;
    }
}

// The range is cut to the pages that exist, so Sheets(0, 9) covers pages 1 to 5. Sheets come out
// in page order, with all copies of one page together.
std::vector<TSheet> TSA106Pages::Sheets(int First, int Last) {
    std::vector<TSheet> out;
    for (int n = std::max(First, 1); n <= std::min(Last, PageCount); ++n) {
        // Page 4 goes by property instead of by copy, so its sheets name an item; the table sheets
        // below carry -1 there.
        if (n == 4) {
            const std::vector<TSheet> perItem = SheetsPerItem(4, 2);
            out.insert(out.end(), perItem.begin(), perItem.end());
            continue;
        }
        const int copies = Copies(n);
        for (int k = 0; k < copies; ++k) out.push_back({n, k + 1, -1});
    }
    return out;
}

// Page 4 sheets change the shown property, the others change only FCopy. A later FillPage reads
// whichever was set here.
void TSA106Pages::SelectSheet(const TSheet& Sheet) {
    if (Sheet.Page == 4) {
        ShowItem(Sheet.Item);
    } else {
        // Sheets number their copies from 1 while FCopy counts from 0. The lower limit keeps a
        // copy number of 0 from giving a negative row index in Rows.
        FCopy = std::max(Sheet.Copy - 1, 0);
    }
}

std::string TSA106Pages::ItemName(int ListIndex) const {
    return Document.Income.Foreign.ForeignPropertyList[ListIndex]->PropertyName;
}

// Writes to the return itself: the property list's current index follows the selector.
void TSA106Pages::MoveList(int ListIndex) { Document.Income.Foreign.ForeignPropertyList.CurrentIndex = ListIndex; }

// Gives nullptr when no property is shown or the shown index lies outside the list, so callers
// must test the result before use.
const TForeignProperty* TSA106Pages::Property() const {
    const TForeignPropertyList& list = Document.Income.Foreign.ForeignPropertyList;
    return ShownItem() >= 0 && ShownItem() < list.Count() ? list[ShownItem()] : nullptr;
}

template <class List, class RowFn>
void TSA106Pages::Rows(const List& L, const TTable& T, RowFn Row) const {
    // On the second copy of table A (FCopy 1) with 14 items, first is 11 and last is min(22, 14) =
    // 14. Item 12 then starts at box 0 + (12 - 11) * 6 = 6, the second row. When a list is shorter
    // than the copy's first index the loop doesn't run, so its table stays blank while a longer
    // list on the same page goes on.
    const int first = FCopy * T.Rows;
    const int last = std::min((FCopy + 1) * T.Rows, L.Count());
    for (int i = first; i < last; ++i) Row(*L[i], T.First + (i - first) * T.PerRow);
}

void TSA106Pages::FillPage(int Number, TPageValues& V) {
    // Needed because Rows writes only the rows that have items, and several boxes are set only
    // under a condition. Without it a shorter copy would keep rows of the one drawn before.
    V.Clear();
    switch (Number) {
    case 1: FillPage1(V); break;
    case 2: FillPage2(V); break;
    case 3: FillPage3(V); break;
    case 4: FillPage4(V); break;
    case 5: FillPage5(V); break;
    default: break;
    }
}

void TSA106Pages::FillPage1(TPageValues& V) {
    const TForeign& f = Document.Income.Foreign;
    const auto& s = Engine.TForSandI;
    const TPersonalDetails& p = Document.PersonalDetails;
    V.SetBoxText(146, p.Title + " " + p.FirstNames + " " + p.SurName);
    V.SetBoxText(147, TaxpayerReference());
    Rows(f.ForeignSavingsList, A, [&](const TForeignSaving& x, int b) {
        V.SetBoxText(b, x.Country);
        V.SetBoxText(b + 1, Tick(s.SavingUnremittable(x)));
        V.SetBoxText(b + 2, MB(s.SavingAmountBeforeTax(x)));
        V.SetBoxText(b + 3, MB(s.SavingForeignTax(x)));
        V.SetBoxText(b + 4, MB(s.SavingAmountChargeable(x)));
        // The relief tick needs a country as well as a claim, so a row without a country never
        // shows one. The other tables with a country and a relief tick follow the same rule.
        V.SetBoxText(b + 5, Tick(s.SavingClaimsTaxCreditRelief(x) && !x.Country.empty()));
    });
    // The total covers the whole list, not the rows of this copy, so it is written on the first
    // copy only.
    if (FCopy == 0) V.SetBoxText(66, MB(s.TotalChargeableOnInterestEtc()));
    Rows(f.ForeignDividendList, B, [&](const TForeignDividend& x, int b) {
        V.SetBoxText(b, x.Country);
        V.SetBoxText(b + 1, Tick(s.DividendUnremittable(x)));
        V.SetBoxText(b + 2, MB(s.DividendAmountBeforeTax(x)));
        V.SetBoxText(b + 3, MB(s.DividendForeignTax(x)));
        V.SetBoxText(b + 4, MB(s.DividendAmountChargeable(x)));
        V.SetBoxText(b + 5, Tick(s.DividendClaimsTaxCreditRelief(x) && !x.Country.empty()));
    });
    if (FCopy == 0) V.SetBoxText(145, MB(s.TotalChargeableOnDividends()));
}

void TSA106Pages::FillPage2(TPageValues& V) {
    const TForeign& f = Document.Income.Foreign;
    const TForeignOtherIncome& oi = f.ForeignOtherIncome;
    const auto& s = Engine.TForSandI;
    const auto& o = Engine.TForOthr;
    const auto& r = Engine.TForRem;
    const auto& fp = Engine.TForProp;
    Rows(f.ForeignRemittanceDividendList, C, [&](const TForeignRemittanceDividend& x, int b) {
        V.SetBoxText(b, x.Country);
        V.SetBoxText(b + 2, MB(r.AmountBeforeTax(x)));
        V.SetBoxText(b + 3, MB(r.ForeignTax(x)));
        V.SetBoxText(b + 4, MB(r.AmountChargeable(x)));
        V.SetBoxText(b + 5, Tick(r.ClaimsTaxCreditRelief(x) && !x.Country.empty()));
    });
    Rows(oi.ForeignOtherIncomePensionList, D, [&](const TForeignOtherIncomePension& x, int b) {
        V.SetBoxText(b, x.Country);
        V.SetBoxText(b + 1, Tick(o.PensionUnremittable(x)));
        V.SetBoxText(b + 2, MB(o.PensionAmountBeforeTax(x)));
        V.SetBoxText(b + 3, MB(o.PensionUKTax(x)));
        V.SetBoxText(b + 4, MB(o.PensionForeignTax(x)));
        V.SetBoxText(b + 5, MB(o.PensionAmountChargeable(x)));
        V.SetBoxText(b + 6, Tick(o.PensionClaimsTaxCreditRelief(x) && !x.Country.empty()));
    });
    Rows(oi.ForeignOtherIncomeSocialSecurityBenefitList, E, [&](const TForeignOtherIncomeSSBenefit& x, int b) {
        V.SetBoxText(b, x.Country);
        V.SetBoxText(b + 1, Tick(o.BenefitUnremittable(x)));
        V.SetBoxText(b + 2, MB(o.BenefitAmountBeforeTax(x)));
        V.SetBoxText(b + 3, MB(o.BenefitForeignTax(x)));
        V.SetBoxText(b + 4, MB(o.BenefitAmountChargeable(x)));
        V.SetBoxText(b + 5, Tick(o.BenefitClaimsTaxCreditRelief(x) && !x.Country.empty()));
    });
    const TForeignPropertyList& props = f.ForeignPropertyList;
    // Later blocks name this property's country when it is the only one. With two or more, or with
    // none, they point to another place on the form instead.
    const TForeignProperty* first = props.Count() > 0 ? props[0] : nullptr;
    const bool several = props.Count() >= 2;
    // Relief is claimed, as on every other row, only for a property that
    // names its country.
    auto anyClaims = [&](bool (engine::TForProp::*Claims)(const TForeignProperty&) const) {
        // The member pointer lets one loop serve both lettings and premiums. One claiming property
        // that has a country is enough for the tick, and an empty list gives no tick.
        for (const auto& p : props)
            if ((fp.*Claims)(*p) && !p->Country.empty()) return true;
        return false;
    };
    if (fp.AnyLetting()) {
        if (!several && first) {
            V.SetBoxText(69, first->Country);
            V.SetBoxText(71, MB(fp.TotalTaxableProfits(*first)));
        } else {
            // One row can't name several countries, so it refers to the page where FillPage5 lists
            // the properties one by one.
            V.SetBoxText(69, "See page F5");
            V.SetBoxText(71, MB(fp.ForeignRentalTotalTaxableProfit()));
        }
        V.SetBoxText(70, {});
        V.SetBoxText(72, MB(fp.TotalLettingsUKTax()));
        V.SetBoxText(73, MB(fp.ForeignRentalTotalForeignTax()));
        V.SetBoxText(74, MB(fp.ForeignRentalAmountChargeable()));
        if (!several && first)
            V.SetBoxText(75, Tick(first->ClaimingRelief == 1 && !first->Country.empty()));
        else
            V.SetBoxText(75, Tick(anyClaims(&engine::TForProp::LettingClaimsTaxCreditRelief)));
    }
    if (fp.AnyChargeablePremium()) {
        // The text refers to the additional information on page 5, where AdditionalInformation
        // lists the country of each property with a chargeable premium.
        V.SetBoxText(76, several || !first ? std::string("See additional info") : first->Country);
        V.SetBoxText(77, Tick(fp.AnyPremiumUnremittable()));
        V.SetBoxText(78, MB(fp.TotalPremiumsBeforeTax()));
        V.SetBoxText(79, MB(fp.TotalPremiumsUKTax()));
        V.SetBoxText(80, MB(fp.TotalPremiumsForeignTax()));
        V.SetBoxText(81, MB(fp.TotalPremiumsChargeable()));
        V.SetBoxText(82, Tick(anyClaims(&engine::TForProp::PremiumClaimsTaxCreditRelief)));
    }
    Rows(f.ForeignTrustOtherIncomeList, F, [&](const TForeignTrustOtherIncome& x, int b) {
        V.SetBoxText(b, x.Country);
        V.SetBoxText(b + 1, MB(o.TrustOtherIncomeAmountBeforeTax(x)));
        V.SetBoxText(b + 2, MB(o.TrustOtherIncomeForeignTax(x)));
        V.SetBoxText(b + 3, MB(o.TrustOtherIncomeAmountChargeable(x)));
        V.SetBoxText(b + 4, Tick(o.TrustOtherIncomeClaimsTaxCreditRelief(x) && !x.Country.empty()));
    });
    if (FCopy == 0) {
        V.SetBoxText(103, MB(o.TotalUKtaxOnPensionsEtc()));
        V.SetBoxText(104, MB(o.TotalChargeableOnPensionsEtc()));
    }
    Rows(f.ForeignTrustIncomeList, G, [&](const TForeignTrustIncome& x, int b) {
        V.SetBoxText(b, x.Country);
        V.SetBoxText(b + 1, MB(x.AmountBeforeTax));
        V.SetBoxText(b + 2, MB(x.ForeignTax));
        V.SetBoxText(b + 3, MB(s.TrustIncomeAmountChargeable(x)));
        V.SetBoxText(b + 4, Tick(s.TrustIncomeClaimsTaxCreditRelief(x) && !x.Country.empty()));
    });
    if (FCopy == 0) {
        V.SetBoxText(125, MB(s.ChargeableOnDividendsOverseas()));
        V.SetBoxText(126, MB(oi.OffshoreFunds));
        V.SetBoxText(127, Tick(oi.OmittedIncome == 1));
        const TForeignOtherIncomeLifeInsList& gains = oi.ForeignOtherIncomeLifeInsList;
        // One gain is shown in full, while two or more are added up in the branch below.
        // AdditionalInformation lists the single gains from two upwards, so both limits must
        // change together.
        if (gains.Count() < 2) {
            // A blank policy (the list's own first row) fills no box.
            const TForeignOtherIncomeLifeIns* g = gains.Count() == 1 ? gains[0] : nullptr;
            // One non-zero field is enough to fill all three boxes: a gain of 500 with no years
            // entered puts "0" in box 128.
            if (g && (g->NumberOfYears != 0 || g->NotionalTax != 0 || g->AmountOfGain != 0)) {
                V.SetBoxText(128, rtl::IntToStr(g->NumberOfYears));
                V.SetBoxText(129, MB(g->NotionalTax));
                V.SetBoxText(130, MB(g->AmountOfGain));
            }
        } else {
            // Years of different policies can't be added, so box 128 stays empty. Gains of 1000
            // and 250 with notional tax of 200 and 50 give 250 for box 129 and 1250 for box 130.
            double tax = 0, gain = 0;
            for (const auto& g : gains) {
                tax += g->NotionalTax;
                gain += g->AmountOfGain;
            }
            V.SetBoxText(129, MB(tax));
            V.SetBoxText(130, MB(gain));
        }
    }
}

void TSA106Pages::FillPage3(TPageValues& V) {
    const TForeign& f = Document.Income.Foreign;
    const auto& e = Engine.TForElse;
    Rows(f.ForeignTaxCreditList, H, [&](const TForeignTaxCredit& x, int b) {
        V.SetBoxText(b + 1, x.Country);
        V.SetBoxText(b + 2, MB(e.ForeignTax(x)));
        V.SetBoxText(b + 3, MB(e.ChargeableAmount(x)));
        V.SetBoxText(b + 4, Tick(e.ClaimsTaxCreditRelief(x) && !x.Country.empty()));
    });
    V.SetBoxText(35, MB(Engine.TTotTCR.TotalTaxCreditRelief()));
    Rows(f.ForeignTaxCreditCGList, I, [&](const TForeignTaxCreditCG& x, int b) {
        V.SetBoxText(b, MB(x.AmountOfGainUK));
        V.SetBoxText(b + 1, x.PeriodUKAccrued);
        V.SetBoxText(b + 2, MB(x.AmountOfGainForeign));
        V.SetBoxText(b + 3, x.PeriodForeignAccrued);
        V.SetBoxText(b + 4, MB(x.ForeignTax));
        // These rows have no country to test, so a UK gain other than 0 takes its place as the
        // condition for the tick.
        V.SetBoxText(b + 5, Tick(x.ClaimingRelief == 1 && x.AmountOfGainUK != 0));
    });
    V.SetBoxText(72, MB(Engine.TTotTCR.ReliefOnGains()));
}

void TSA106Pages::FillPage4(TPageValues& V) {
    const TForeignProperty* p = Property();
    // FillPage has already cleared the boxes, so returning here leaves an empty page.
    if (!p) return;
    const auto& fp = Engine.TForProp;
    V.SetBoxText(0, Lines(p->Address));
    V.SetBoxText(2, MB(fp.TotalRentsEtc(*p)));
    V.SetBoxText(3, Tick(p->IncludesIncomeFromMultipleProperties == 1));
    V.SetBoxText(4, Tick(fp.LettingUnremittable(*p)));
    int box = 5;
    // The six expenses fill boxes 5 to 10 in the order of this list, ending just before the total
    // in box 11.
    for (double x : {p->RentRates, p->Repairs, p->FinanceCharges, p->LegalCosts, p->ServicesCosts, p->OtherExpenses})
        V.SetBoxText(box++, MB(x));
    V.SetBoxText(11, MB(fp.TotalExpenditure(*p)));
    V.SetBoxText(12, M0(fp.NetProfitLoss(*p)));
    V.SetBoxText(13, MB(fp.PrivateUse(*p)));
    V.SetBoxText(14, MB(fp.BalancingCharges(*p)));
    V.SetBoxText(15, MB(fp.TotalAdditions(*p)));
    V.SetBoxText(16, MB(fp.CapitalAllowances(*p)));
    V.SetBoxText(17, MB(fp.WearAndTear(*p)));
    V.SetBoxText(18, MB(fp.TotalDeductions(*p)));
    V.SetBoxText(19, M0(fp.AdjustedProfit(*p)));
    V.SetBoxText(20, MB(fp.AdjustedLoss(*p)));
}

void TSA106Pages::FillPage5(TPageValues& V) {
    const TForeignPropertyList& props = Document.Income.Foreign.ForeignPropertyList;
    const auto& fp = Engine.TForProp;
    const TForeignProperty* p = Property();
    // A single property uses the summary boxes 0 to 4 and leaves the table empty. Otherwise the
    // table J is used and boxes 0 to 4 stay empty; with 7 properties its 6 rows run over to a
    // second copy that holds the last one.
    if (props.Count() == 1 && p) {
        V.SetBoxText(0, M0(fp.TaxableProfitOrLoss(*p)));
        V.SetBoxText(1, MB(fp.LossBroughtForward(*p)));
        V.SetBoxText(2, MB(fp.TotalTaxableProfits(*p)));
        V.SetBoxText(3, MB(fp.LossToCarryForward(*p)));
        V.SetBoxText(4, MB(fp.LettingForeignTax(*p)));
    } else {
        Rows(props, J, [&](const TForeignProperty& x, int b) {
            V.SetBoxText(b, x.Country);
            V.SetBoxText(b + 1, M0(fp.LettingTaxableProfitOrLoss(x)));
            V.SetBoxText(b + 2, MB(fp.LettingForeignTax(x)));
            V.SetBoxText(b + 3, MB(fp.AmountChargeable(x)));
        });
        // Totals over all the properties, so they are not repeated on the copies that follow.
        if (FCopy == 0) {
            V.SetBoxText(29, MB(fp.TotalTaxableProfit()));
            V.SetBoxText(30, MB(fp.ForeignRentalIncomeLossBF()));
            V.SetBoxText(31, MB(fp.ForeignRentalTotalTaxableProfit()));
            V.SetBoxText(32, MB(fp.ForeignRentalTotalForeignTax()));
            V.SetBoxText(33, MB(fp.ForeignRentalAmountChargeable()));
            V.SetBoxText(34, MB(fp.ForeignRentalLossToCarryForward()));
        }
    }
    // Applies to both layouts above; further copies leave the box empty so that the text is
    // printed once.
    if (FCopy == 0) V.SetBoxText(35, AdditionalInformation());
}

// Builds the extra lines in a local list on each call and leaves the return's own notes as they
// are, so repeated fills don't pile up lines. The user's notes come first, then the property
// notes, then the built lines.
std::string TSA106Pages::AdditionalInformation() const {
    const TForeign& f = Document.Income.Foreign;
    TStringList built;
    const TForeignOtherIncomeLifeInsList& gains = f.ForeignOtherIncome.ForeignOtherIncomeLifeInsList;
    // With fewer than two gains page 2 shows the details itself, so no lines are built. Each line
    // gives years, notional tax and gain in the order of the boxes there.
    if (gains.Count() >= 2) {
        built.push_back("Gains on foreign life insurance policies:");
        for (const auto& g : gains)
            built.push_back(rtl::IntToStr(g->NumberOfYears) + " " + MB(g->NotionalTax) + " " + MB(g->AmountOfGain));
    }
    const TForeignPropertyList& props = f.ForeignPropertyList;
    const auto& fp = Engine.TForProp;
    // The premium test keeps the heading from standing alone when no property has a chargeable
    // premium.
    if (props.Count() >= 1 && fp.AnyChargeablePremium()) {
        built.push_back("Chargeable premiums:");
        for (const auto& p : props)
            if (fp.IsChargeablePremium(*p)) built.push_back(p->Country);
    }
    return Lines(f.AddInfo) + Lines(f.AddInfoForeignProperty) + Lines(built);
}
