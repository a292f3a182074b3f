// Fixtures of the partnership return's pages and of the forms beside the
// personal return.
#include "PageFixtures.h"

namespace pagetest {

using docbuilder::TDocBuilder;

namespace {

// The partnership's own details, contacts and agent.
void Details(TDocBuilder& b) {
    // The reference writes straight into the builder's document, so the function returns nothing
    // and its callers set further partnership fields on the same object.
    TPartnership& p = b.Doc().Partnership;
    p.PartnershipName = "Miller & Webb";
    p.Address = {"The Old Mill", "Little Brampton"};
    p.PostCode = "EX1 4CD";
    p.TaxReference = "98765 43210";
    p.DateOfIssue = "06/04/2002";
    p.TaxOfficeAddress = {"Exeshire Tax Office", "1 High Street"};
    p.TaxOfficePhone = "01392 000000";
    p.TelephoneNumber = "01234 111222";
    p.AgentName = "Brampton Accountants";
    p.AgentAddress = {"2 Market Place"};
    p.AgentPostcode = "EX1 2EF";
    p.AgentPhone = "01234 333444";
    p.Capacity = "Nominated partner";
}

// A trade with full accounts and every date and tick of its details.
TTrade& FullTrade(TDocBuilder& b, const std::string& Name) {
    // The returned reference lets a caller go on changing the new trade. The figures below are
    // plain entries, so a change to one leaves the others as they are.
    TTrade& t = b.PartnershipTrade(Name);
    t.AccountingPeriodStart = "01/05/2001";
    t.AccountingPeriodEnd = "30/04/2002";
    t.DateCommenced = "01/05/2001";
    t.DateCeased = "30/04/2002";
    t.AccountsDontRun = 1;
    t.AccountingDateChanged = 1;
    t.SecondChange = 1;
    // This tick and FiguresExcludeVAT are the two opposite answers, so no trade here has both. The
    // third SA800 fixture gives the other one.
    t.FiguresIncludeVAT = 1;
    t.FiguresProvisional = 1;
    t.HadForeignTaxDeducted = 1;
    t.Turnover = 90000;
    t.CostOfSales = 30000;
    t.EmployeeCosts = 10000;
    t.DisMotorExpenses = 300;
    t.MotorExpenses = 2000;
    t.CapOtherPlant = 1500;
    t.DeductionsMadeByContractors = 200;
    t.PlantMachineryEtc = 8000;
    t.BankBuildingSocBalances = 3000;
    t.TradeCreditors = 1000;
    t.BalanceAtStartOfPeriod = 5000;
    // Entered on its own and not worked out from the lines above: 90,000 less 30,000, 10,000 and
    // 2,000 would be 48,000. Nothing in this function ties the two together.
    t.NetProfitLoss = 40000;
    t.Drawings = 38000;
    t.TradeCharges = 100;
    t.AddInfo = {"Accounts on the accruals basis."};
    return t;
}

// A partner with a statement line for each of Trades trades.
TPartner& PartnerWithLines(TDocBuilder& b, const std::string& Name, double Share, int Trades) {
    TPartner& p = b.Partner(Name, Share);
    p.Address = {"4 Mill Street"};
    p.Postcode = "EX1 4CD";
    p.DateAppointed = "01/06/2001";
    p.DateLeft = "01/03/2002";
    p.TaxReference = "12345 67890";
    p.NINumber = "AB123456C";
    // With Trades at 0 the partner gets details but no statement lines. Trades has to match the
    // number of trades the fixture adds, or a line points at no trade or a trade has no line.
    for (int t = 0; t < Trades; ++t) {
        TStatementItem& s = b.Item(p.PartnershipStatementItemList);
        // A line names its trade by position, counted from 0 and written as text: "0" is the first
        // trade added and "1" the second. The order in which a fixture adds its trades therefore
        // decides which line belongs to which.
        s.TradeDescription = std::to_string(t);
        // The profit grows with the trade, 1,000 for the first, 2,000 for the second and 3,000 for
        // the third, so a box shows which line it was read from.
        s.ShareOfProfit = 1000 * (t + 1);
        s.SC60Deductions = 50;
        s.OtherTaxDeducted = 10;
        s.TradeCharges = 20;
    }
    return p;
}

// Trading only, with taxed interest: the short statement applies.
void ShortReturn(TDocBuilder& b) {
    Details(b);
    TPartnership& p = b.Doc().Partnership;
    p.IncludesACompany = 1;
    p.IncludesNonResident = 1;
    p.IncludesControlledAbroad = 1;
    p.CompletedOnBehalfOfEEIG = 1;
    p.DetailsWrong = 1;
    p.FiguresProvisional = 1;
    // Interest entered as a net total alone leaves the short statement in force. Adding property
    // income here, as FullReturn does, would bring in the full statement and empty the short one.
    p.PartnershipSavings.PartnershipInterest.InterestNetTotal = 800;
    // Two trades, to match the 2 passed to PartnerWithLines below: the lines "0" and "1" then each
    // have a trade.
    FullTrade(b, "Joinery");
    FullTrade(b, "Kitchen fitting");
    // The division is by a double constant, so each partner has 33.33.. per cent. Written as 100 /
    // 3 it would be whole-number division and give 33.
    for (const char* name : {"John Miller", "Sarah Webb", "Peter Webb"}) PartnerWithLines(b, name, 100.0 / 3, 2);
}

// Income of every other kind: the full statement and every supplementary
// page apply.
void FullReturn(TDocBuilder& b) {
    Details(b);
    TPartnership& p = b.Doc().Partnership;
    FullTrade(b, "Joinery");
    FullTrade(b, "Kitchen fitting");
    for (const char* name : {"John Miller", "Sarah Webb", "Peter Webb"}) PartnerWithLines(b, name, 100.0 / 3, 2);
    TPartnershipProperty& pr = p.PartnershipProperty;
    pr.ReturnPeriodBegins = "06/04/2001";
    pr.ReturnPeriodEnds = "05/04/2002";
    // The FH figures are needed beside the OP ones. With OPIncome alone the holiday rows of SA801
    // stay empty, which is the case its second fixture covers.
    pr.FHIncome = 6000;
    pr.FHRepairs = 800;
    pr.OPIncome = 9000;
    pr.OPTaxDeducted = 100;
    pr.OPAllowancesCoverFlatsOverShops = 1;
    p.IncludesACompany = 1;
    p.IncludesNonResident = 1;
    TPForeign& f = p.Foreign;
    f.ReturnPeriodBegins = "06/04/2001";
    f.ReturnPeriodEnds = "05/04/2002";
    f.ChargeablePremiumsCountry = "Spain";
    f.ChargeablePremiumsAmountBeforeTax = 500;
    f.AddInfo = {"Foreign tax credit relief claimed."};
    f.ForeignPropertyAddInfo = {"Both properties let all year."};
    // Five interest lines need a second sheet of the SA802 page. The first four are marked
    // unremittable and the fifth is not, so both states of the mark occur.
    for (int i = 0; i < 5; ++i) {
        TPForeignIncomeNoTax& s = b.Item(f.NoUKTaxInterestList);
        s.Country = "France";
        s.Unremittable = i < 4;
        s.AmountBeforeTax = 100;
        s.ForeignTax = 15;
    }
    // The dividends follow the same pattern with seven lines: six marked and the last one not.
    // Their amounts differ from the interest lines, 200 and 30 against 100 and 15.
    for (int i = 0; i < 7; ++i) {
        TPForeignIncomeNoTax& d = b.Item(f.NoUKTaxDividendsList);
        d.Country = "Germany";
        d.Unremittable = i < 6;
        d.AmountBeforeTax = 200;
        d.ForeignTax = 30;
    }
    // Two properties make SA802 refer from its page 2 to the list on page 4. A single property
    // would be shown on page 2 itself.
    for (const char* name : {"Villa Rosa", "Gite du Lac"}) {
        TPForeignProperty& fp = b.PartnershipForeignProperty(name);
        fp.Country = "Spain";
        fp.Address = {"Calle Mayor 3"};
        fp.PostCode = "28001";
        fp.TotalRentsEtAlia = 5000;
        fp.IncludesIncomeFromMultipleProperties = 1;
        // True for the first property and false for the second, so one pass of the loop gives both
        // states.
        fp.Unremittable = fp.PropertyName == "Villa Rosa";
        fp.ForeignTax = 300;
    }
    // SA803 holds seven assets to a sheet, so the eighth starts a second one. The names run from
    // "Asset 1" to "Asset 8" because the index is raised by one.
    for (int i = 0; i < 8; ++i) {
        TPCGTAsset& a = b.PartnershipDisposal("Asset " + std::to_string(i + 1), 1000);
        a.FurtherInformation = {"Sold at auction."};
    }
    p.CGTAddInfo = {"Held since 1998."};
    TPInterest& in = p.PartnershipSavings.PartnershipInterest;
    in.ReturnPeriodBegins = "06/04/2001";
    in.ReturnPeriodEnds = "05/04/2002";
    // Bank interest goes in as a gross total here. InterestNetTotal stays unset, and the SA804
    // fixture adds it.
    in.BankAndBuildingSocietyGrossTotal = 750;
    TPOtherIncome& oi = p.PartnershipSavings.PartnershipSavingsOtherIncome;
    oi.OIReturnPeriodBegins = "06/04/2001";
    oi.OIReturnPeriodEnds = "05/04/2002";
    oi.OIProfit = 300;
}

}  // namespace

// The cases are separate because their boxes exclude one another: the short statement gives way to
// the full one, and a trade below the limit shows three-line accounts in place of itemised ones.
std::vector<TFixture> SA800Fixtures() {
    return {
        {"trading only, two trades and three partners", ShortReturn},
        {"income of every kind", FullReturn},
        {"trades below the limit without itemised expenses, a third without details",
         [](TDocBuilder& b) {
             Details(b);
             // No expense is entered for either trade, which together with a turnover below the
             // limit gives the three-line accounts. A single itemised expense would bring back the
             // full ones.
             TTrade& t = b.PartnershipTrade("Joinery");
             t.Turnover = 9000;
             t.FiguresExcludeVAT = 1;
             TTrade& w = b.PartnershipTrade("Timber sales");
             w.Turnover = 8000;
             w.FiguresExcludeVAT = 1;
             b.PartnershipTrade("Repairs").FullDetailsNotRequired = 1;
             // One partner with the whole share and three lines, one for each trade including the
             // one without details.
             PartnerWithLines(b, "John Miller", 100, 3);
         }},
        {"a first trade without a description or details",
         [](TDocBuilder& b) {
             Details(b);
             b.PartnershipTrade("").FullDetailsNotRequired = 1;
         }},
    };
}

// The further-trade pages take their trades from the second one on, so the SA800 cases with two or
// three trades fill them too. The list is returned by value, and the case added here does not
// reach SA800's own set.
std::vector<TFixture> SA800TPFixtures() {
    std::vector<TFixture> out = SA800Fixtures();
    out.push_back({"a second trade without details", [](TDocBuilder& b) {
                       Details(b);
                       // This trade has to come first: the first trade belongs to SA800 itself,
                       // and the one without details must be a further trade to reach these pages.
                       b.PartnershipTrade("Joinery");
                       b.PartnershipTrade("Repairs").FullDetailsNotRequired = 1;
                   }});
    return out;
}
// The short return is left out because without income beyond trading and taxed interest both pages
// of the full statement are empty.
std::vector<TFixture> SA800PSFixtures() { return {{"income of every kind", FullReturn}}; }

std::vector<TFixture> SA801Fixtures() {
    return {{"income of every kind", FullReturn},
            {"no furnished holiday lettings", [](TDocBuilder& b) {
                 Details(b);
                 // Ordinary property income with no holiday figure: the page still applies, but
                 // its holiday rows have nothing to show.
                 b.Doc().Partnership.PartnershipProperty.OPIncome = 4000;
             }}};
}
std::vector<TFixture> SA802Fixtures() {
    return {{"income of every kind", FullReturn},
            {"seven foreign properties", [](TDocBuilder& b) {
                 Details(b);
                 // Page 3 is printed once for each property, so this case makes seven sheets of
                 // it, and it puts seven entries in the list on page 4.
                 for (int i = 0; i < 7; ++i) {
                     TPForeignProperty& fp = b.PartnershipForeignProperty("Property " + std::to_string(i + 1));
                     fp.Country = "Italy";
                     fp.TotalRentsEtAlia = 1000;
                 }
             }},
            {"one foreign property", [](TDocBuilder& b) {
                 Details(b);
                 b.PartnershipForeignProperty("Villa Rosa").Country = "Spain";
                 // The income is set through the list, so entry 0 has to be Villa Rosa. A property
                 // added ahead of it would receive the 3,000 instead.
                 b.Doc().Partnership.Foreign.PartnershipForeignPropertyList[0]->TotalRentsEtAlia = 3000;
             }}};
}
// The assets come from the loop in FullReturn. Lowering its count to seven would lose the second
// sheet and make this name wrong.
std::vector<TFixture> SA803Fixtures() { return {{"eight assets", FullReturn}}; }
std::vector<TFixture> SA804Fixtures() {
    return {{"income of every kind", [](TDocBuilder& b) {
                 FullReturn(b);
                 // Set after FullReturn, which enters gross bank interest of 750 and leaves this
                 // field alone, so the document holds both kinds of interest.
                 b.Doc().Partnership.PartnershipSavings.PartnershipInterest.InterestNetTotal = 800;
             }}};
}

}  // namespace pagetest

namespace pagetest {

std::vector<TFixture> R40Fixtures() {
    // The personal return's fixtures answer nearly every question; these
    // add the repayment to an agent and a pensioner without a state pension.
    std::vector<TFixture> out = SA100Fixtures();
    out.push_back({"a repayment to the agent, a National Savings account, an elderly claimant", [](TDocBuilder& b) {
                       b.Person("01/01/1930", true);
                       TTaxDocument& d = b.Doc();
                       d.PersonalDetails.UTR = "1234567890";
                       d.PersonalDetails.AgentsName = "Brampton Accountants";
                       d.PersonalDetails.AgentsAddress = {"2 Market Place"};
                       d.PersonalDetails.AgentsPostCode = "EX1 2EF";
                       d.PersonalDetails.AgentsReference = "BA/42";
                       d.PersonalDetails.AgentsPhoneNumber = "01234 333444";
                       // Both flags are needed: the first sends the repayment to a nominee, and
                       // the second makes the claim print the agent's name and reference in place
                       // of a nominee's.
                       d.OtherInformation.TaxRefund.SentToNominee = 1;
                       d.OtherInformation.TaxRefund.NomineeIsAgent = 1;
                       // The claim shows this interest less its exempt 70, so 120 appears as 50.
                       // An amount of 70 or less would leave nothing to show.
                       d.Income.Savings.NationalSavings.OrdinaryAccount = 120;
                   }});
    out.push_back({"a blind man married in the year, without income to use his allowances", [](TDocBuilder& b) {
                       b.Person("01/01/1930", true);
                       TTaxDocument& d = b.Doc();
                       d.PersonalDetails.SpouseDateOfBirth = "01/01/1932";
                       TMarriedAll& m = d.Allowances.MarriedCouplesAllowance;
                       // None is cleared as AllToYou is set, so the document does not hold two
                       // answers to one question. The wedding on 1 June 2001 falls inside the tax
                       // year that began on 6 April 2001.
                       m.None = 0;
                       m.AllToYou = 1;
                       m.DateOfMarriage = "01/06/2001";
                       d.Allowances.BlindAllowance.DateOfRegistration = "01/05/2001";
                       d.Allowances.BlindAllowance.NameOfAuthority = "Exeshire Council";
                   }});
    out.push_back({"a repayment to a nominee", [](TDocBuilder& b) {
                       TTaxRefund& r = b.Doc().OtherInformation.TaxRefund;
                       // Cleared together with setting the nominee, as the two are alternatives.
                       // NomineeIsAgent is not touched, so this case supplies a name of its own.
                       r.SentToYou = 0;
                       r.SentToNominee = 1;
                       r.NomineeName = "Brampton Trust";
                   }});
    return out;
}

// The notice is printed blank whatever the document holds, so a fill function that does nothing is
// enough.
std::vector<TFixture> R40CGFixtures() { return {{"any return", [](TDocBuilder&) {}}}; }

std::vector<TFixture> SA303Fixtures() {
    std::vector<TFixture> out = SA100Fixtures();
    out.push_back({"a claim to reduce the payments on account", [](TDocBuilder& b) {
                       TTaxDocument& d = b.Doc();
                       // The answer has to be 1 for the reduced amount to print. With 2, or
                       // without an answer, the 1,500 below would not reach the form.
                       d.OtherInformation.ClaimReducePOA = 1;
                       d.OtherInformation.ReducedPOA = 1500;
                       d.PersonalDetails.AgentsName = "Brampton Accountants";
                       d.PersonalDetails.AgentsReference = "BA/42";
                       d.PersonalDetails.AgentsPhoneNumber = "01234 333444";
                       d.PersonalDetails.EmployersPAYERef = "123/A456";
                   }});
    return out;
}

}  // namespace pagetest
