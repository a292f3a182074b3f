// Returns for the land and property, foreign, trusts, capital gains and
// non-residence pages. Together each form's fixtures write every box of its
// layout: table rows are filled to the last row, and boxes that exclude one
// another (a profit and a loss, the two answers of a question) come from
// different returns.
#include "PageFixtures.h"

#include "model/BM2001Cons.h"

namespace pagetest {

using docbuilder::TDocBuilder;

namespace {

// Takes the return and not the builder, so it can be passed straight to With. The fixtures that
// call it are the ones that fill the name and reference boxes.
void Named(TTaxDocument& d) {
    TPersonalDetails& p = d.PersonalDetails;
    p.Title = "Mrs";
    p.FirstNames = "Ann";
    p.SurName = "Brook";
    p.UTR = "9876543210";
}

// ----------------------------------------------------------------- SA105

void HolidayProfit(TDocBuilder& b) {
    b.With(Named);
    b.With([](TTaxDocument& d) {
        TProperty& r = d.Income.Property;
        // The six expense lines come to 1,550 against an income of 9,000, which leaves a profit.
        // FHTotal is not set, because a single total would empty the separate expense boxes.
        r.FHIncome = 9000;
        r.FHRentRates = 500;
        r.FHRepairs = 400;
        r.FHFinanceCharges = 300;
        r.FHLegalCosts = 200;
        r.FHServicesCosts = 100;
        r.FHOtherExpenses = 50;
        r.FHPrivateUse = 80;
        r.FHBalancingCharges = 60;
        r.FHCapitalAllowances = 250;
        // The other lettings follow the same plan: expenses of 920 against 7,000, with OPTotal
        // left unset so that each line prints.
        r.OPIncome = 7000;
        r.OPTaxDeducted = 100;
        r.OPChargeablePremiums = 400;
        r.OPReversePremiums = 200;
        r.OPRentRates = 300;
        r.OPRepairs = 200;
        r.OPFinanceCharges = 150;
        r.OPLegalCosts = 100;
        r.OPServicesCosts = 90;
        r.OPOtherExpenses = 80;
        r.OPPrivateUse = 70;
        r.OPBalancingCharges = 60;
        r.OPCapitalAllowances = 120;
        r.OPWearAndTear = 110;
        r.OPLossBroughtForward = 500;
        r.CapitalAllowancesCoverFlatsOverShops = 1;
        r.PropertiesLetJointly = 1;
        r.PropertyIncomeStopped = 1;
    });
}

// The counterpart of HolidayProfit: losses in place of profits, single totals in place of the six
// lines, and the rent-a-room question answered the other way.
void HolidayLoss(TDocBuilder& b) {
    b.With([](TTaxDocument& d) {
        TProperty& r = d.Income.Property;
        r.QualifyRAR = 1;
        r.FHIncome = 1000;
        // 1,000 less 1,500 is a loss of 500, and the three uses below, 200, 100 and 200, account
        // for exactly that amount.
        r.FHTotal = 1500;
        r.FHLossOffsetTotalIncome = 200;
        r.FHLossCarriedBack = 100;
        r.FHLossOffsetOther = 200;
        r.OPIncome = 1000;
        // 1,000 less 3,000 makes a loss here too, larger than the 500 set against total income
        // below.
        r.OPTotal = 3000;
        r.OPRARExemptAmount = 100;
        r.OPLossOffsetTotalIncome = 500;
    });
}

// ----------------------------------------------------------------- SA106

template <class List>
void Countries(TDocBuilder& b, List& L, int Count, int Unremittable, double Amount) {
    // Adding the row index to the amount keeps the rows apart while the taxes stay the same: with
    // Amount 200 the rows hold 200, 201, 202 and so on, each with foreign tax of 20.
    for (int i = 0; i < Count; ++i) {
        // The lists hold different item types, so the type is deduced. A list can be passed here
        // only if its items have the five fields set below.
        auto& x = b.Item(L);
        x.Country = "Country " + std::to_string(i + 1);
        x.Unremittable = Unremittable;
        x.AmountBeforeTax = Amount + i;
        x.UKTax = 10;
        x.ForeignTax = Amount / 10;
    }
}

// Every table of the foreign pages filled to its last row: with Unremittable
// the unremittable ticks show, otherwise the relief ticks do.
void ForeignTables(TDocBuilder& b, int Unremittable) {
    b.With(Named);
    TForeign& f = b.Doc().Income.Foreign;
    TForeignOtherIncome& o = f.ForeignOtherIncome;
    // The counts are the row counts of the tables and must follow the layout. A twelfth savings
    // row or a fourth social security benefit would begin another copy of its page, and a smaller
    // count would leave rows unwritten.
    Countries(b, f.ForeignSavingsList, 11, Unremittable, 100);
    Countries(b, f.ForeignDividendList, 13, Unremittable, 200);
    Countries(b, o.ForeignOtherIncomePensionList, 3, Unremittable, 300);
    Countries(b, o.ForeignOtherIncomeSocialSecurityBenefitList, 3, Unremittable, 400);
    Countries(b, f.ForeignTrustOtherIncomeList, 4, Unremittable, 500);
    Countries(b, f.ForeignTrustIncomeList, 4, Unremittable, 600);
    for (int i = 0; i < 5; ++i) {
        TForeignRemittanceDividend& x = b.Item(f.ForeignRemittanceDividendList);
        x.Country = "Remitted " + std::to_string(i + 1);
        x.AmountBeforeTax = 700;
        x.ForeignTax = 70;
    }
    // Seven credits fill the table on page 3; an eighth would go on a second copy.
    for (int i = 0; i < 7; ++i) {
        TForeignTaxCredit& x = b.Item(f.ForeignTaxCreditList);
        x.Country = "Credit " + std::to_string(i + 1);
        x.ForeignTax = 80;
        x.ChargeableAmount = 800;
    }
    for (int i = 0; i < 6; ++i) {
        TForeignTaxCreditCG& x = b.Item(f.ForeignTaxCreditCGList);
        x.AmountOfGainUK = 900;
        x.PeriodUKAccrued = "200 days";
        x.AmountOfGainForeign = 950;
        x.PeriodForeignAccrued = "165 days";
        x.ForeignTax = 90;
    }
    // Seven properties, the last a premium: the six rows of the property
    // table each show a letting.
    for (int i = 0; i < 7; ++i) {
        TForeignProperty& p = b.Item(f.ForeignPropertyList);
        p.PropertyName = "Property " + std::to_string(i + 1);
        p.Country = "Spain";
        p.Address = {std::to_string(i + 1) + " Calle Mayor", "Alicante"};
        p.Unremittable = Unremittable;
        p.TotalRentsEtAlia = 6000;
        p.ForeignTax = 300;
        p.UKTax = 20;
        p.IncludesIncomeFromMultipleProperties = 1;
        p.RentRates = 100;
        p.Repairs = 200;
        p.FinanceCharges = 300;
        p.LegalCosts = 50;
        p.ServicesCosts = 60;
        p.OtherExpenses = 70;
        p.PrivateUse = 40;
        p.BalancingCharges = 30;
        p.CapitalAllowances = 20;
        p.WearAndTear = 10;
        p.LossesBroughtForward = 500;
        // Only the seventh property, index 6, is a premium, which leaves six lettings for the six
        // rows.
        p.ChargeablePremium = i == 6 ? 1 : 0;
    }
    o.OffshoreFunds = 250;
    o.OmittedIncome = 1;
    // Two policies are summed, to a gain of 3,000 and tax of 600, and listed singly. The box for
    // the number of years then stays empty, and OneProperty is the fixture that fills it.
    for (int i = 0; i < 2; ++i) {
        TForeignOtherIncomeLifeIns& g = b.Item(o.ForeignOtherIncomeLifeInsList);
        g.Policy = "Policy " + std::to_string(i + 1);
        g.AmountOfGain = 1000 * (i + 1);
        g.NotionalTax = 200 * (i + 1);
        g.NumberOfYears = 3 + i;
    }
    f.AddInfo = {"Foreign notes."};
    f.AddInfoForeignProperty = {"The villa is let through an agent."};
}

// One property and one policy reach the boxes that the full tables cannot, such as the years of a
// single gain.
void OneProperty(TDocBuilder& b) {
    TForeign& f = b.Doc().Income.Foreign;
    TForeignProperty& p = b.Item(f.ForeignPropertyList);
    p.PropertyName = "Villa";
    p.Country = "France";
    p.TotalRentsEtAlia = 5000;
    p.RentRates = 1000;
    p.ForeignTax = 250;
    p.LossesBroughtForward = 300;
    TForeignOtherIncomeLifeIns& g = b.Item(f.ForeignOtherIncome.ForeignOtherIncomeLifeInsList);
    g.AmountOfGain = 4000;
    g.NotionalTax = 800;
    g.NumberOfYears = 6;
}

// ----------------------------------------------------------------- SA109

void NonResident(TDocBuilder& b, int Flag, int Choice, int Other) {
    b.With(Named);
    b.With([=](TTaxDocument& d) {
        TNonResidence& n = d.PersonalDetails.NonResidence;
        // All five claims are made, because the answers that belong to a claim are not shown
        // without it.
        n.ClaimingNonRes = 1;
        n.ClaimingNotOrd = 1;
        n.ClaimingNonDom = 1;
        n.ClaimingSplitYear = 1;
        n.ClaimingResidentOutsideUK = 1;
        // Flag answers the plain yes or no questions. Two returns, one with 1 and one with 0, are
        // needed to tick both boxes of each pair.
        n.ClaimingUKAllowances = Flag;
        n.ResidentLastYear = Flag;
        n.NotOrdLastYear = Flag;
        n.GivenFullFacts = Flag;
        n.RegardedAsResident = Flag;
        // Choice answers questions with three boxes: 1, 0, and any other value for the third.
        // IntendToLiveOutside has its own parameter, and the three returns together give it 0, 2
        // and 1.
        n.IntendToStay = Choice;
        n.BeenRelevantChange = Choice;
        n.IntendToLiveOutside = Other;
        n.DaysInUKInTaxYear = 40;
        n.DaysInUKSince95 = 60;
        n.CountryNationality = "Canada";
        n.CountryResidence = "Canada";
        n.ResidentCountry = "Canada";
        n.DateOfArrival = "10/05/2001";
        n.DateOfDeparture = "01/02/2002";
        // The relief as a resident of the other country, or as a
        // non-resident: both are claimed in the one box.
        n.ReliefUnderDTA = Flag == 1 ? 150 : 0;
        // Flag decides which amount is present, 150 or 210, and the other is 0, so the figure in
        // the box tells which field it came from.
        n.AmountOfRelief = Flag == 1 ? 0 : 210;
        n.AddInfo = {"Returned to Canada in February 2002."};
    });
}

// ----------------------------------------------------------------- SA108

TCGTAsset& Asset(TDocBuilder& b, const std::string& Name, int Type, double Gain) {
    // A gain passes three times itself as the other amount, 30,000 for a gain of 10,000, while a
    // loss passes a flat 5,000 whatever its size.
    TCGTAsset& a = b.Disposal(Name, Gain > 0 ? Gain * 3 : 5000, Gain);
    a.TypeOfAsset = Type;
    // Before 31 March 1982, so page 2 shows that date in its place and ticks the box beside it.
    a.DateOfAcquisition = "01/05/1980";
    a.DateOfDisposal = "01/06/2001";
    a.FiguresEstimated = 1;
    // A relief being claimed is enough to rule out the short computation, so returns built from
    // these assets go to the detailed pages.
    a.ReliefsBeingClaimed = 1;
    a.TypeOfRelief = {"Rollover relief"};
    a.AddInfo = {"Notes on " + Name};
    a.ReasonForEstimate = {"Valued at the date of death."};
    a.NatureOfConnection = {"Sold to a brother."};
    a.PurchaserConnected = 1;
    a.CG34Submitted = 1;
    a.PropertyAddress = {"Field House", "Low Lane"};
    return a;
}

// Eight whole business gains of every type, two assets partly in private
// use and, with Losses, four losses of the year (the first clogged).
void FullComputation(TDocBuilder& b, bool Losses) {
    b.With(Named);
    // Each of the types 0 to 3 occurs twice, so there are two assets of each to describe.
    const int types[8] = {0, 1, 1, 2, 2, 3, 3, 0};
    for (int i = 0; i < 8; ++i) Asset(b, "Gain " + std::to_string(i + 1), types[i], 10000).BusinessAsset = 1;
    for (int i = 0; i < 2; ++i) {
        TCGTAsset& a = Asset(b, "Shop " + std::to_string(i + 1), 2, 20000);
        a.BusinessAsset = 1;
        // Half private use splits each gain of 20,000 into a business part and a private part of
        // 10,000, shown as a pair of rows on page 3.
        a.PrivateUsePC = 50;
    }
    if (Losses)
        for (int i = 0; i < 4; ++i) {
            // Four losses of 50,000 come to 200,000, more than the 120,000 of gains above.
            TCGTAsset& a = Asset(b, "Loss " + std::to_string(i + 1), 3, -50000);
            a.CloggedLoss = i == 0 ? 1 : 0;
            a.AmountOfCloggedLossUsed = i == 0 ? 100 : 0;
        }
    b.With([](TTaxDocument& d) {
        TCapitalGains& cg = d.CapitalGains;
        cg.AttributedGainsUK = 300;
        cg.AttributedGainsNonUK = 200;
        cg.AddLiabilityOffShore = 75;
    });
}

// The parameters are the losses that a fixture varies to choose where relief comes from. The
// remaining figures are fixed, so their boxes are written whatever is passed.
void CGLosses(TDocBuilder& b, double IncomeLosses, double LastYear, double Earlier) {
    b.With([=](TTaxDocument& d) {
        TCGTLoss& l = d.CapitalGains.CapitalLosses;
        l.IncomeLosses = IncomeLosses;
        l.UnusedLossesLastYear = LastYear;
        l.UnusedLossesOfEarlierYears = Earlier;
        l.UsedAgainstEarlierYearsGains = 400;
        l.UsedAgainstIncome = 100;
        l.UsedAgainstIncomeLastYear = 50;
        l.AddInfo = {"Losses agreed with the Inspector."};
        // Uses the first entry if the list has one and adds an entry only to an empty list, so the
        // return does not collect a second one.
        TCGTCloggedLoss& c =
            l.CGTCloggedLossesList.Count() > 0 ? *l.CGTCloggedLossesList[0] : *l.CGTCloggedLossesList.AddNew();
        c.BroughtForward = 500;
        c.UsedThisYear = 200;
    });
}

// Eight quoted shares bought recently and a ninth at a loss: the short
// computation over two copies of page 1.
void ShortComputation(TDocBuilder& b) {
    b.With(Named);
    for (int i = 0; i < 9; ++i) {
        // Eight gains of 6,000 less a loss of 1,000 leave 47,000, well above the exempt amount
        // even after the losses of 3,000 set below.
        TCGTAsset& a = b.Disposal("Quoted " + std::to_string(i + 1), 9000, i == 8 ? -1000 : 6000);
        // A recent purchase with no relief and no business use, since any of these would turn the
        // return to the full computation.
        a.DateOfAcquisition = "01/05/2000";
        a.DateOfDisposal = "01/06/2001";
        a.FiguresEstimated = 1;
        a.AddInfo = {"Bought through the broker."};
    }
    CGLosses(b, 1000, 2000, 0);
}

}  // namespace

std::vector<TFixture> SA105Fixtures() {
    return {
        {"nothing", [](TDocBuilder&) {}},
        {"holiday and other profits", HolidayProfit},
        {"losses with single totals", HolidayLoss},
    };
}

// The flag changes which ticks show while the tables stay full, so the same data is built twice.
// The third return covers what appears only for a single property or gain.
std::vector<TFixture> SA106Fixtures() {
    return {
        {"every table full, unremittable", [](TDocBuilder& b) { ForeignTables(b, 1); }},
        {"every table full, claiming relief", [](TDocBuilder& b) { ForeignTables(b, 0); }},
        {"one property, one gain", OneProperty},
    };
}

std::vector<TFixture> SA107Fixtures() {
    return {
        {"estates with notes", [](TDocBuilder& b) {
             b.With(Named);
             b.With([](TTaxDocument& d) {
                 d.Income.OtherIncome.BRTrusts = 780;
                 d.Income.OtherIncome.EstForeignTax = 12.5;
                 d.Income.OtherIncome.EstAddInfo = {"Estate of A. Brook."};
             });
         }},
    };
}

// A million is more than the gains of any of these returns, so the source of losses given that
// amount is enough to use them up. In the last return, last year's 1,000 is far too small and the
// earlier years' losses are needed.
std::vector<TFixture> SA108Fixtures() {
    return {
        {"nothing", [](TDocBuilder&) {}},
        {"short computation", ShortComputation},
        {"full computation, no losses", [](TDocBuilder& b) { FullComputation(b, false); }},
        {"year's losses", [](TDocBuilder& b) {
             FullComputation(b, true);
             // All three sources are 0, yet the call still matters: it writes the notes, the
             // losses used and the clogged loss.
             CGLosses(b, 0, 0, 0);
         }},
        {"income losses", [](TDocBuilder& b) {
             FullComputation(b, false);
             CGLosses(b, 1e6, 0, 0);
         }},
        {"last year's losses", [](TDocBuilder& b) {
             FullComputation(b, false);
             CGLosses(b, 0, 1e6, 0);
         }},
        {"earlier years' losses", [](TDocBuilder& b) {
             FullComputation(b, false);
             CGLosses(b, 0, 1000, 1e6);
         }},
    };
}

// Over the three returns with claims, each question with three boxes receives 0, 1 and 2 once, and
// each yes or no question receives both answers.
std::vector<TFixture> SA109Fixtures() {
    return {
        {"no claim", [](TDocBuilder&) {}},
        {"every claim, yes", [](TDocBuilder& b) { NonResident(b, 1, 1, 0); }},
        {"every claim, no", [](TDocBuilder& b) { NonResident(b, 0, 0, 2); }},
        {"every claim, unsure", [](TDocBuilder& b) { NonResident(b, 0, 2, 1); }},
    };
}

}  // namespace pagetest
