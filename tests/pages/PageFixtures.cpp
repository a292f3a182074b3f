#include "PageFixtures.h"

#include "model/BM2001Cons.h"

namespace pagetest {

using docbuilder::TDocBuilder;

engine::TBrenmor& TestEngine() {
    static rtl::TIniFile ini(std::string(BM_DATA_DIR) + "/BM2002.INI", false);
    static engine::TBrenmor e(ini);
    return e;
}

void BindPages(TTaxDocument& D) {
    engine::TBrenmor& e = TestEngine();
    e.Bind(&D, nullptr);
    e.Reset();
    e.FindClass4Business();
}

namespace {

// Every question of the return answered yes.
void Everything(TDocBuilder& b) {
    b.Person("01/01/1930", true);
    b.Job("Acme Ltd", 30000, 6000);
    b.Job("Bravo plc", 2000, 400);
    b.ShareOption("Acme save as you earn");
    b.Business("Joinery").BusinessIncome.Turnover = 12000;
    b.PartnershipPage("Smith and Jones");
    b.Disposal("Shares in Acme", 40000, 15000);
    b.With([](TTaxDocument& d) {
        TPersonalDetails& p = d.PersonalDetails;
        p.Title = "Mr";
        p.FirstNames = "John";
        p.SurName = "Smith";
        p.Address = {"1 High Street", "Exeshire"};
        p.PostCode = "EX1 1AA";
        p.UTR = "1234567890";
        p.TaxReference = "123/A456";
        p.EmployersPAYERef = "456/B789";
        p.DateOfIssue = "06/04/2002";
        p.TaxOfficeAddress = {"Exeshire District", "Tax House"};
        p.TaxOfficePhone = "01234 000000";
        p.AgentsReference = "SMI01";
        p.Telephone = "01234 567890";
        p.AgentsPhoneNumber = "01234 111111";
        p.AgentsName = "Brampton & Co";
        p.AgentsAddress = {"2 Market Place", "Exeshire"};
        p.AgentsPostCode = "EX2 2BB";
        p.NINumber = "AB123456C";
        p.IncorrectDetails = 1;
        p.StartOfYearStatus = 1;
        p.EndOfYearStatus = 1;
        p.SpouseDateOfBirth = "01/01/1932";
        p.PersonalRep = "Executor";
        p.UserName = "John Smith";
        p.SignerSignatory = "Mary Smith";
        p.SignerAddress = {"3 Low Road"};
        p.SignerPostCode = "EX3 3CC";
        p.NonResidence.ClaimingNonRes = 1;

        d.Income.Property.FHIncome = 5000;
        d.Income.Foreign.ForeignOtherIncome.OmittedIncome = 1;
        d.Income.Foreign.ForeignOtherIncome.OffshoreFunds = 100;
        d.CapitalGains.DisposedOfHome = 1;
        d.CapitalGains.AddLiabilityOffShore = 20000;

        d.Income.Savings.Interest.InterestGrossTotal = 250;
        d.Income.Pension.StatePension = 3900;
        TCurrentPension& first = *d.Income.Pension.CurrentPensionList[0];
        first.NameOfPayer = "Works pension";
        first.GrossAmount = 5000;
        first.TaxDeducted = 1000;
        d.Income.Pension.CurrentPensionList.AddNew()->GrossAmount = 1200;
        TLifeInsurance& life = d.Income.Savings.LifeInsurance;
        life.LifeInsuranceGainsNoTax[0]->Duration = 4;
        life.LifeInsuranceGainsNoTax[0]->Gain = 1000;
        life.LifeInsuranceGains[0]->Duration = 5;
        life.LifeInsuranceGains[0]->Gain = 2000;
        life.LifeInsuranceISAs[0]->ISAGainNumYears = 2;
        life.LifeInsuranceISAs[0]->ISAGainAmount = 500;
        life.LifeInsuranceISAs[0]->ISAGainTaxDeducted = 100;
        d.Income.Pension.RefundNet = 80;
        d.Income.OtherIncome.ATTrusts = 660;
        d.Income.OtherIncome.LossBroughtForward = 300;

        d.Outgoings.PensionContributions.RAPaymentsMade = 1000;
        d.Outgoings.OtherOutgoings.TotalVentureCapitalTrust = 2000;

        TMarriedAll& m = d.Allowances.MarriedCouplesAllowance;
        m.None = 0;
        m.DivideEqually = 1;
        m.AllToSpouse = 1;
        m.SpouseName = "Mary Smith";
        m.DateOfMarriage = "01/06/2001";
        m.DateOfBirthOfPreviousWife = "02/02/1931";
        m.SpouseHasSurplus = 1;
        m.UserHasSurplus = 1;
        d.Allowances.BlindAllowance.DateOfRegistration = "01/05/2001";
        d.Allowances.BlindAllowance.NameOfAuthority = "Exeshire Council";
        TTaxCreditsAll& tc = d.Allowances.AllowancesTaxCredits;
        tc.PartnersSurname = "Smith";
        tc.PartnersNINumber = "CD654321A";
        tc.UserToHaveSurplus = 1;
        tc.PartnerToHaveSurplus = 1;

        TOtherInformation& o = d.OtherInformation;
        o.NeedToMakeStudentLoanRepayments = 1;
        o.TaxAlreadyPaid.TaxRefunded = 120;
        o.ClaimReducePOA = 1;
        o.ClaimingReliefForTradingOrCapitalLosses = 1;
        o.OtherTaxMatters.ProvisionalFigures = 1;
        o.OtherTaxMatters.ThreeReliefs = 1;
        o.OtherTaxMatters.AddInfo = {"The figures for the second job are estimates."};
        // Enough lines to run over pages 9 to 12.
        for (int i = 2; i <= 120; ++i) o.OtherTaxMatters.AddInfo.push_back("Further note " + std::to_string(i) + ".");
        o.OtherTaxMatters.TaxClaimingNow = 50;
        TTaxRefund& r = o.TaxRefund;
        r.ClaimRepayment = 1;
        r.SentToYou = 1;
        r.SentToOther = 1;
        r.SentToNominee = 1;
        r.SentToNomineeAccount = 1;
        r.BankBuildingSoc = "Exeshire Bank";
        r.SortCode = "12-34-56";
        r.AccountNumber = "12345678";
        r.AccountName = "J Smith";
        r.BuildingSocRef = "R/1";
        r.NomineeIsAgent = 1;
    });
}

}  // namespace

std::vector<TFixture> SA100Fixtures() {
    return {
        {"nothing", [](TDocBuilder&) {}},
        {"everything", Everything},
        {"a wife, a nominee who is not the agent, no calculation",
         [](TDocBuilder& b) {
             Everything(b);
             b.Person("01/01/1930", false);
             b.With([](TTaxDocument& d) {
                 d.Allowances.MarriedCouplesAllowance.AllToSpouse = 0;
                 d.Allowances.MarriedCouplesAllowance.AllToYou = 1;
                 d.PersonalDetails.SpouseDateOfBirth = "01/01/1928";
                 d.OtherInformation.TaxRefund.NomineeIsAgent = 0;
                 d.OtherInformation.TaxRefund.NomineeName = "Brampton Trust";
                 d.OtherInformation.TaxRefund.NomineeAddress = {"4 Bank Street"};
                 d.OtherInformation.TaxRefund.NomineePostcode = "EX4 4DD";
                 d.OtherInformation.OtherTaxMatters.CollectPAYE = 1;
                d.OtherInformation.OtherTaxMatters.CalculateTax = 0;
             });
         }},
        {"a children's tax credit, the partner with the higher income",
         [](TDocBuilder& b) {
             Everything(b);
             b.With([](TTaxDocument& d) {
                 TTaxCreditsAll& tc = d.Allowances.AllowancesTaxCredits;
                 tc.DateOfBirthOfChildClaimedFor = "01/03/1998";
                 tc.OwnChild = 1;
                 tc.ChildLivedWithYouThroughOutTaxYear = 1;
                 tc.AmountOfCreditYouAreClaiming = 520;
                 tc.HigherIncomeHadBy = 1;
                 tc.CreditAllToYou = 1;
                 d.Allowances.MarriedCouplesAllowance.None = 1;
                 d.Allowances.MarriedCouplesAllowance.DivideEqually = 0;
                 d.Allowances.MarriedCouplesAllowance.AllToSpouse = 0;
             });
         }},
        {"a children's tax credit claimed by the taxpayer, shared half",
         [](TDocBuilder& b) {
             b.Person("01/01/1960", true);
             b.With([](TTaxDocument& d) {
                 TTaxCreditsAll& tc = d.Allowances.AllowancesTaxCredits;
                 tc.DateOfBirthOfChildClaimedFor = "01/03/1998";
                 tc.HigherIncomeHadBy = 0;
                 tc.LivingWithPartnerThroughoutTaxYear = 1;
                 tc.CreditDividedEqually = 1;
             });
         }},
        {"a children's tax credit all to the partner",
         [](TDocBuilder& b) {
             b.Person("01/01/1960", true);
             b.With([](TTaxDocument& d) {
                 TTaxCreditsAll& tc = d.Allowances.AllowancesTaxCredits;
                 tc.DateOfBirthOfChildClaimedFor = "01/03/1998";
                 tc.LivingWithPartnerThroughoutTaxYear = 1;
                 tc.CreditAllToPartner = 1;
             });
         }},
    };
}

const std::map<std::string, std::vector<TFixture>>& FormFixtures() {
    static const std::map<std::string, std::vector<TFixture>> fixtures = {
        {"SA100", SA100Fixtures()},
        {"SA103", SA103Fixtures()},
        {"SA103L", SA103LFixtures()},
        {"SA104", SA104Fixtures()},
        {"SA104F", SA104FFixtures()},
    };
    return fixtures;
}

}  // namespace pagetest
