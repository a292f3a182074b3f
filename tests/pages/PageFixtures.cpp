/*
 * Builds the tax returns the page tests work on and fills layout pages from them. A fixture is a
 * name and a function that writes into a fresh TDocBuilder; FormFixtures() finds the fixtures by
 * form name. A test runs one, hands the finished document to BindPages(), and then creates the
 * page classes on the engine of TestEngine(). The engine, the fixture map and the layout list are
 * function statics shared by the whole test program, so each document has to be bound before its
 * pages are filled. The last functions fill a single page and turn printed money back into pence.
 */
#include "PageFixtures.h"

#include <gtest/gtest.h>

#include "model/BM2001Cons.h"

namespace pagetest {

using docbuilder::TDocBuilder;

// Gives every caller the same engine, built on the first call. Function statics are destroyed in
// reverse order, so ini, declared first, is there before the engine and outlives it. State left by
// one document stays until BindPages() is called for the next.
engine::TBrenmor& TestEngine() {
    static rtl::TIniFile ini(std::string(BM_DATA_DIR) + "/BM2002.INI", false);
    static engine::TBrenmor e(ini);
    return e;
}

// Call this once the document has its final data and before its pages are created; the blank-date
// test clears the dates first for that reason. The engine is given a pointer, so D must live as
// long as the pages are being filled. FindClass4Business() takes no argument and works on what was
// bound, so it comes after Bind().
void BindPages(TTaxDocument& D) {
    engine::TBrenmor& e = TestEngine();
    e.Bind(&D, nullptr);
    e.Reset();
    e.FindClass4Business();
}

namespace {

// Every question of the return answered yes.
void Everything(TDocBuilder& b) {
    // Three of the later SA100 fixtures start from this function and then change some answers, so
    // a value altered here alters them too. The flag is true here and false in the fixture of a
    // wife.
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
        // The married couple's allowance of these years needs a spouse born before 6 April 1935;
        // 1930 for the taxpayer and 1932 here both meet that.
        p.SpouseDateOfBirth = "01/01/1932";
        p.PersonalRep = "Executor";
        p.UserName = "John Smith";
        p.SignerSignatory = "Mary Smith";
        p.SignerAddress = {"3 Low Road"};
        p.SignerPostCode = "EX3 3CC";
        // A non-resident gets allowances only on a claim, and none is made here. The fixture with
        // surplus allowances sets ClaimingUKAllowances as well for that reason.
        p.NonResidence.ClaimingNonRes = 1;

        d.Income.Property.FHIncome = 5000;
        d.Income.Foreign.ForeignOtherIncome.OmittedIncome = 1;
        d.Income.Foreign.ForeignOtherIncome.OffshoreFunds = 100;
        // A foreign pension on which foreign tax credit relief is claimed.
        TForeignOtherIncomePension& abroad = *d.Income.Foreign.ForeignOtherIncome.ForeignOtherIncomePensionList[0];
        abroad.Country = "France";
        abroad.AmountBeforeTax = 2000;
        abroad.ForeignTax = 300;
        abroad.ClaimingRelief = 1;
        d.CapitalGains.DisposedOfHome = 1;
        d.CapitalGains.AddLiabilityOffShore = 20000;

        d.Income.Savings.Interest.InterestGrossTotal = 250;
        d.Income.Pension.StatePension = 3900;
        // Entry 0 is filled without being added, so this relies on the list of a new document
        // already holding one entry. The second pension needs AddNew(). The foreign pension above
        // and the life insurance gains below use entry 0 in the same way.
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
        // Dividing the allowance equally and giving it all to the spouse exclude each other in a
        // real claim. Set together, they let one fixture reach the answers to both questions;
        // AllToYou is left to the fixture of a wife.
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
        // The assignment replaces the whole list, so it has to stand before the loop, which
        // appends notes 2 to 120. That makes 1 + 119 = 120 lines.
        o.OtherTaxMatters.AddInfo = {"The figures for the second job are estimates."};
        // Enough lines to run over pages 9 to 12.
        for (int i = 2; i <= 120; ++i) o.OtherTaxMatters.AddInfo.push_back("Further note " + std::to_string(i) + ".");
        o.OtherTaxMatters.TaxClaimingNow = 50;
        TTaxRefund& r = o.TaxRefund;
        r.ClaimRepayment = 1;
        // The four destinations of a repayment are alternatives, all chosen at once here so that a
        // single return covers them.
        r.SentToYou = 1;
        r.SentToOther = 1;
        r.SentToNominee = 1;
        r.SentToNomineeAccount = 1;
        r.BankBuildingSoc = "Exeshire Bank";
        r.SortCode = "12-34-56";
        r.AccountNumber = "12345678";
        r.AccountName = "J Smith";
        r.BuildingSocRef = "R/1";
        // With the agent as nominee, no nominee name or address is entered here. The fixture of a
        // wife sets this to 0 and supplies them.
        r.NomineeIsAgent = 1;
    });
}

}  // namespace

// The agreement test gathers the written boxes of all the fixtures of a form, so a box needs only
// one fixture that fills it, and answers that exclude each other can be spread over several. A new
// branch in an SA100 page that fills another box needs a fixture here that takes it. The first
// fixture adds nothing, so the pages are also filled from an empty return.
std::vector<TFixture> SA100Fixtures() {
    return {
        {"nothing", [](TDocBuilder&) {}},
        {"everything", Everything},
        {"a wife, a nominee who is not the agent, no calculation",
         [](TDocBuilder& b) {
             // Everything() has to run first: it calls Person() with true and sets AllToSpouse and
             // NomineeIsAgent to 1, so run last it would undo the changes below.
             Everything(b);
             b.Person("01/01/1930", false);
             b.With([](TTaxDocument& d) {
                 d.Allowances.MarriedCouplesAllowance.AllToSpouse = 0;
                 d.Allowances.MarriedCouplesAllowance.AllToYou = 1;
                 // Two years before the taxpayer's 1930, which makes the spouse the elder; the
                 // 1932 of Everything() makes the spouse the younger.
                 d.PersonalDetails.SpouseDateOfBirth = "01/01/1928";
                 d.OtherInformation.TaxRefund.NomineeIsAgent = 0;
                 d.OtherInformation.TaxRefund.NomineeName = "Brampton Trust";
                 d.OtherInformation.TaxRefund.NomineeAddress = {"4 Bank Street"};
                 d.OtherInformation.TaxRefund.NomineePostcode = "EX4 4DD";
                 d.OtherInformation.OtherTaxMatters.CollectPAYE = 1;
                d.OtherInformation.OtherTaxMatters.CalculateTax = 0;
             });
         }},
        {"benefits, reliefs, surplus allowances and tax of other years",
         [](TDocBuilder& b) {
             Everything(b);
             b.With([](TTaxDocument& d) {
                 TPensions& p = d.Income.Pension;
                 // Amounts meant to show must not be zero. M0(0) gives an empty text, and an empty
                 // text does not count as written, so the agreement test would report a box
                 // formatted that way as never filled.
                 p.WidowsPension = 1110;
                 p.IDBPension = 1230;
                 TBenefits& n = d.Income.Benefits;
                 n.WidowedMotherAllowance = 1350;
                 n.JobSeekers = 1470;
                 n.InvalidCareAllowance = 1590;
                 n.SSP_SMP = 1610;
                 d.Outgoings.PensionContributions.AmountNotDeducted = 850;
                 d.Outgoings.PensionContributions.FSAVCGross = 960;
                 TOutOther& o = d.Outgoings.OtherOutgoings;
                 o.QualifyingMaintenancePayments = 1720;
                 // Replaces the 2000 that Everything() entered.
                 o.TotalVentureCapitalTrust = 1830;
                 o.EnterpriseAmount = 1940;
                 o.TotalGiftAid = 2050;
                 o.OneOffCharitablePaymentsIncluded = 260;
                 o.GiftsOfQualifyingInvestmentsReliefClaimed = 2170;
                 o.ExpensesCeased = 380;
                 o.QualifyingAnnuityPayments = 490;
                 o.Schemes = 510;
                 o.CompulsoryPaymentsToEmployerForDeathBenefits = 90;
                 o.QualifyingDistributionsOnRedemption = 740;
                 TMarriedAll& m = d.Allowances.MarriedCouplesAllowance;
                 // A surplus takes three entries together: NoSurplus off, the person who has it,
                 // and the amount. The blind person's allowance and the tax credit below follow
                 // the same pattern under their own field names.
                 m.NoSurplus = 0;
                 m.UserHasSurplus = 1;
                 m.AmountOfSurplus = 1180;
                 TBlindAll& blind = d.Allowances.BlindAllowance;
                 blind.NoSurplus = 0;
                 blind.SurpToUser = 1;
                 blind.SurplusAmount = 1070;
                 TTaxCreditsAll& tc = d.Allowances.AllowancesTaxCredits;
                 tc.DateOfBirthOfChildClaimedFor = "01/03/1998";
                 tc.YourShareOfClaim = 260;
                 tc.NoSurplusAvailable = 0;
                 tc.UserToHaveSurplus = 1;
                 tc.AmountOfSurplusYouCanHave = 380;
                 d.Outgoings.LoanList.TotalInterest = 430;
                 TOtherIncomeItem& other = *d.Income.OtherIncome.OtherIncomeItemList[0];
                 other.Name = "Royalties";
                 other.GrossAmount = 3000;
                 d.Income.OtherIncome.LossUsedInTaxYear = 640;
                 // Allowances go to a non-resident only when claimed.
                 d.PersonalDetails.NonResidence.ClaimingUKAllowances = 1;
                 TTaxOtherMatters& t = d.OtherInformation.OtherTaxMatters;
                 t.UnpaidTaxEarlierCode = 125;
                 t.TaxDue = 235;
                 t.OverpaidEarlier = 345;
             });
         }},
        {"a children's tax credit, the partner with the higher income",
         [](TDocBuilder& b) {
             Everything(b);
             b.With([](TTaxDocument& d) {
                 TTaxCreditsAll& tc = d.Allowances.AllowancesTaxCredits;
                 // The child is 4 at the end of the 2001-02 tax year, well under the age limit of
                 // 16 for this credit.
                 tc.DateOfBirthOfChildClaimedFor = "01/03/1998";
                 tc.OwnChild = 1;
                 tc.ChildLivedWithYouThroughOutTaxYear = 1;
                 tc.AmountOfCreditYouAreClaiming = 520;
                 // 1 stands for the partner and 0 for the taxpayer, as the next fixture shows. The
                 // three fixtures of this credit also take its three outcomes in turn: all to the
                 // taxpayer, shared equally, all to the partner.
                 tc.HigherIncomeHadBy = 1;
                 tc.CreditAllToYou = 1;
                 // None must not stand beside a share of the allowance, so the two shares that
                 // Everything() set are cleared with it.
                 d.Allowances.MarriedCouplesAllowance.None = 1;
                 d.Allowances.MarriedCouplesAllowance.DivideEqually = 0;
                 d.Allowances.MarriedCouplesAllowance.AllToSpouse = 0;
             });
         }},
        {"a children's tax credit claimed by the taxpayer, shared half",
         [](TDocBuilder& b) {
             // This fixture and the next start from an empty return, not from Everything(), so
             // there are no married couple's answers to clear. Born in 1960, the taxpayer is also
             // too young for that allowance.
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

namespace {

// The signature is the one With() accepts, so the fixtures pass this function by name. It enters
// only the title, names and references; a fixture that needs a date of birth has to set it itself.
void Taxpayer(TTaxDocument& d) {
    TPersonalDetails& p = d.PersonalDetails;
    p.Title = "Mrs";
    p.FirstNames = "Ann";
    p.SurName = "Jones";
    p.TaxReference = "321/B654";
    p.UTR = "9876543210";
}

// A job with every box of both pages worth showing.
void FullJob(TJob& j) {
    // The employer's name, pay and tax are not set here: they come from the Job() call that made
    // the job, so j must be a job already in the document.
    j.JobPAYERef = "123/AB456";
    // Both dates fall within the tax year from 6 April 2001 to 5 April 2002, so the job starts and
    // ends in the year of the return.
    j.JobDateStarted = "01/05/2001";
    j.JobDateFinished = "31/03/2002";
    j.JobAddress = {"1 Works Road", "Exeshire"};
    j.JobPostCode = "EX5 5EE";
    j.JobDirector = 1;
    j.JobCloseCompany = 1;
    j.JobTips = 300;
    j.JobOtherPayments = 400;
    TOtherFringeBenefits& o = j.FringeBenefits.OtherFringeBenefit;
    o.AssetsTransferred = 110;
    o.Vans = 500;
    o.Vouchers = 120;
    o.InterestFreeLoans = 130;
    o.LivingAccommodation = 140;
    o.PrivateInsurance = 150;
    o.OtherBenefits = 160;
    j.FringeBenefits.JobCarBenefit = 3000;
    j.FringeBenefits.JobCarFuelBenefit = 2000;
    TExpenses& e = j.Expenses;
    e.TAUseOfOwnCarForWork = 210;
    e.TAOtherTravelExpenses = 220;
    e.TRUseOfOwnCarForWork = 230;
    e.TRFixedDeductions = 240;
    e.TRProfessionalFees = 250;
    e.TRPhoneExpenses = 260;
    e.HomeToWorkIncluded = 1;
    TLumpSums& l = j.LumpSum;
    l.TermsOfEmployment = 1000;
    l.NonApprovedRetirementScheme = 20000;
    l.RetirementDeath = 5000;
    // The sum is above the exemption of 30000 entered below, so 50000 - 30000 = 20000 of it is
    // left over. A sum under the exemption would leave nothing of it to tax.
    l.OtherIncRedundancy = 50000;
    l.PaymentsOnDisability = 1000;
    l.FullForeignExemption = 500;
    l.PartialForeignExemption = 700;
    l.ExemptionPortion = 30000;
    l.TaxDeducted = 900;
    j.WorkAbroad.ForeignEarningsDeduction = 310;
    j.WorkAbroad.ForeignEarningsNotTaxable = 320;
    j.WorkAbroad.ForeignTaxCreditNotClaimed = 330;
    j.StudentLoanDeductions = 340;
    j.JobAddInfo = {"Bonus paid after the year end.", "Car returned in March."};
}

}  // namespace

std::vector<TFixture> SA101Fixtures() {
    return {
        {"two jobs", [](TDocBuilder& b) {
             // The first job is completed through the reference Job() returns, before the second
             // is added. The second keeps only what Job() gave it, so the pages are filled once
             // from a full job and once from a nearly bare one.
             b.With(Taxpayer);
             FullJob(b.Job("Acme Ltd", 30000, 6000));
             b.Job("Bravo plc", 2000, 400);
         }},
    };
}

std::vector<TFixture> SA101MFixtures() {
    return {
        {"a vicar with every amount", [](TDocBuilder& b) {
             b.With(Taxpayer);
             b.Minister("St Mary's");
             b.With([](TTaxDocument& d) {
                 TMinistersOfReligion& m = d.Income.Employment.MinistersOfReligion;
                 TMORIncome& i = m.MORIncome;
                 i.NatureOfAppointment = "Vicar";
                 i.PaidAtRateOfXPerYear = 1;
                 i.SalaryStipendAmount = 16000;
                 i.SalaryStipendTaxPaid = 2500;
                 i.Fees = 400;
                 i.Offerings = 300;
                 i.GiftsAndGrantsAmount = 200;
                 i.GiftsAndGrantsTaxPaid = 40;
                 i.ExpensesPaidForYou = 600;
                 i.ExcludedItems = 100;
                 i.AccommVouchersCards = 250;
                 i.RoundSumExpensesAmount = 350;
                 i.RoundSumExpensesTaxPaid = 70;
                 i.MileageAllowance = 450;
                 i.OtherIncomeThisPostAmount = 500;
                 i.OtherIncomeThisPostTaxPaid = 100;
                 i.StudentLoanDeductions = 120;
                 i.ChaplaincyIncomeAmount = 1500;
                 i.ChaplaincyIncomeTaxPaid = 300;
                 i.OtherIncomeAmount = 700;
                 i.OtherIncomeTaxPaid = 140;
                 i.ClergyPensionAmount = 900;
                 i.ClergyPensionTaxPaid = 180;
                 i.ForeignEarningsTaxableAmount = 210;
                 i.ForeignEarningsNotClaimingTCR = 220;
                 i.AdditionalInformation = {"Chaplain to the county hospital since June."};
                 TMORBenefits& ben = m.MORBenefits;
                 ben.CarBenefit = 2500;
                 ben.CarFuelBenefit = 1700;
                 ben.VicarageServices = 800;
                 ben.Loans = 150;
                 ben.OtherBenefits = 90;
                 TMORExpenses& x = m.MORExpenses;
                 // The figures climb by ten from 100 to 260 with no repeat, so the relief and the
                 // amount of one expense, such as 100 and 110 for rent, can be told apart on the
                 // page.
                 x.RentTaxRelief = 100;
                 x.RentAmount = 110;
                 x.MaintenanceTaxRelief = 120;
                 x.MaintenanceAmount = 130;
                 x.TravellingCapAllTaxRelief = 140;
                 x.TravellingCapAllAmount = 150;
                 x.BooksRelief = 160;
                 x.BooksAmount = 170;
                 x.StationeryRelief = 180;
                 x.StationeryAmount = 190;
                 x.RobesRelief = 200;
                 x.RobesAmount = 210;
                 x.SecretarialRelief = 220;
                 x.SecretarialAmount = 230;
                 x.OtherExpensesRelief = 240;
                 x.OtherExpensesAmount = 250;
                 x.ServiceBenefitCap = 260;
                 TMORLumpSums& l = m.MORLumpSums;
                 // These six figures are the ones FullJob() uses for the same fields, so both
                 // forms start from equal lump sums.
                 l.TermsOfEmployment = 1000;
                 l.NonApprovedRetirementScheme = 20000;
                 l.RetirementDeath = 5000;
                 l.OtherIncRedundancy = 50000;
                 l.ExemptionPortion = 30000;
                 l.TaxDeducted = 900;
             });
         }},
    };
}

std::vector<TFixture> SA102Fixtures() {
    return {
        {"an event of every kind and state", [](TDocBuilder& b) {
             b.With(Taxpayer);
             {
                 // The block works on the document through Doc(), since b.Item() is needed as well
                 // to add events to the lists that s refers to. Each event is completed before the
                 // next is added, so no reference to an event is used after its list has grown.
                 TShareSchemes& s = b.Doc().Income.Employment.Shareschemes;
                 s.AdditionalInformation = {"Options held through the employee trust."};
                 // Adds notes 2 to 20 to the one above, 20 lines in all.
                 for (int i = 2; i <= 20; ++i) s.AdditionalInformation.push_back("Share note " + std::to_string(i) + ".");
                 // Takes the base type of the events, so one helper serves all six kinds. It sets
                 // the fields they share and leaves dates, prices and taxable amounts to the
                 // caller.
                 auto named = [](TShareSchemeEvent& e, const std::string& Name, const std::string& Company) {
                     e.EventName = Name;
                     e.Company = Company;
                     e.ClassOfShare = "Ordinary 10p";
                     e.SharesUnlisted = 1;
                 };
                 // Savings-related: an exercise, then a cancellation.
                 TApprTaxableEvent& a1 = b.Item(s.ApprovedTaxableEventList);
                 named(a1, "SAYE 1997", "Acme Holdings plc");
                 a1.DateGranted = "01/06/1997";
                 a1.DateExercised = "01/07/2001";
                 a1.NumberBought = 1000;
                 a1.PricePerShare = 1.5;
                 a1.MarketValue = 4.25;
                 a1.AmountPaidForOption = 10;
                 // Taxable amounts are entered by hand, so they have to be kept in step with the
                 // other figures: 1000 shares x (4.25 - 1.50) = 2750.
                 a1.TaxableAmount = 2750;
                 a1.ExElsewhere = 100;
                 TApprTaxableEvent& a2 = b.Item(s.ApprovedTaxableEventList);
                 named(a2, "SAYE 1998", "Acme Savings plc");
                 a2.DateGranted = "01/06/1998";
                 a2.AmountPaidForOption = 5;
                 // A cancellation has its own pair of fields, the sum received and its taxable
                 // part, and leaves TaxableAmount alone. Here 300 received less 5 paid for the
                 // option gives 295.
                 a2.AmtRecvCancel = 300;
                 a2.TaxableAmountCancel = 295;
                 // Discretionary: an exercise and a cancellation.
                 TDiscTaxableEvent& d1 = b.Item(s.DiscretionaryTaxableEventList);
                 named(d1, "Executive 1995", "Bravo Group plc");
                 d1.DateGranted = "01/01/1995";
                 d1.TaxableAmount = 1200;
                 TDiscTaxableEvent& d2 = b.Item(s.DiscretionaryTaxableEventList);
                 named(d2, "Executive 1996", "Bravo Group plc");
                 d2.DateGranted = "01/01/1996";
                 d2.AmtRecvCancel = 150;
                 // Nothing was entered as paid for this option, so the whole 150 is taxable.
                 d2.TaxableAmountCancel = 150;
                 // Unapproved: a grant, an exercise, a cancellation.
                 TUnapprTaxableEvent& u1 = b.Item(s.UnapprovedTaxableEventList);
                 named(u1, "Unapproved grant", "Charlie Ltd");
                 u1.DateGranted = "01/05/2001";
                 u1.AmountPaidForOption = 20;
                 u1.OptNumberGranted = 500;
                 u1.OptExercisePrice = 2;
                 u1.OptMarketValue = 3;
                 // 500 shares x (3 - 2) = 500, less the 20 paid for the option, gives 480.
                 u1.OptTaxableAmount = 480;
                 u1.IncomeTaxAlreadyPaid = 96;
                 TUnapprTaxableEvent& u2 = b.Item(s.UnapprovedTaxableEventList);
                 named(u2, "Unapproved exercise", "Delta Ltd");
                 u2.DateGranted = "01/05/1998";
                 u2.ExDateExercised = "01/09/2001";
                 u2.ExNumberBought = 800;
                 u2.ExPricePerShare = 1;
                 u2.ExMarketValue = 2.5;
                 // 800 shares x (2.50 - 1) = 1200.
                 u2.ExTaxableAmount = 1200;
                 TUnapprTaxableEvent& u3 = b.Item(s.UnapprovedTaxableEventList);
                 named(u3, "Unapproved release", "Echo Ltd");
                 u3.AmtRecvCancel = 400;
                 u3.TaxableAmountCancel = 400;
                 // Enterprise management incentives: an exercise, a cancellation.
                 TEnterpriseManagementIncentiveEvent& e1 =
                     b.Item(s.EnterpriseManagementIncentiveEventList);
                 named(e1, "EMI 2000", "Foxtrot Software Ltd");
                 e1.DateOptionGranted = "01/02/2000";
                 e1.DateOfDisqualifyingEvent = "01/10/2001";
                 e1.NumberOfShares = 2000;
                 e1.ExercisePriceOptionPerShare = 0.5;
                 e1.AmountPaidForOption = 15;
                 e1.MarketValueAtDateGranted = 0.75;
                 e1.MarketValueAtDateOfDisqualifyingEvent = 1.25;
                 e1.MarketValueAtDateExercised = 1.5;
                 // The figure follows the rise from the grant to the disqualifying event: 2000
                 // shares x (1.25 - 0.75) = 1000. The value at exercise does not enter into it.
                 e1.TaxableAmount = 1000;
                 TEnterpriseManagementIncentiveEvent& e2 =
                     b.Item(s.EnterpriseManagementIncentiveEventList);
                 named(e2, "EMI 2001", "Golf Systems Ltd");
                 e2.DateOptionGranted = "01/03/2001";
                 e2.AmountPaidForOption = 12;
                 e2.AmountReceivedForCancellationRelease = 600;
                 // 600 received less 12 paid for the option.
                 e2.TaxableAmountCancel = 588;
                 // All-employee plan.
                 TApprovedAllEmployeeEvent& p1 = b.Item(s.ApprovedAllEmployeeEventList);
                 named(p1, "Share incentive plan", "Hotel Group plc");
                 p1.DateCeasedToBeSubject = "15/11/2001";
                 p1.MarketValueAtDate = 3.2;
                 p1.NumberOfShares = 250;
                 // 250 shares x 3.20 = 800, with no price to take off.
                 p1.TaxableAmount = 800;
                 // Shares acquired: as payment, as a benefit, a later charge.
                 TAcqTaxableEvent& q1 = b.Item(s.AcquiredTaxableEventList);
                 named(q1, "Bonus shares", "India Foods plc");
                 // Each of the three acquisitions sets a different one of the As... flags, so
                 // every kind of charge is met once. For this one, 100 shares x (6 - 0.50) = 550.
                 q1.AsPaymentFromJob = 1;
                 q1.DateAcquired = "01/12/2001";
                 q1.NumberOfShares = 100;
                 q1.AmountPerShare = 0.5;
                 q1.MarketValue = 6;
                 q1.TaxableAmount = 550;
                 TAcqTaxableEvent& q2 = b.Item(s.AcquiredTaxableEventList);
                 named(q2, "Cheap shares", "Juliet Mining plc");
                 q2.AsBenefitFromJob = 1;
                 q2.TaxableAmount = 220;
                 TAcqTaxableEvent& q3 = b.Item(s.AcquiredTaxableEventList);
                 named(q3, "Restricted shares", "Kilo Energy plc");
                 q3.AsPostAcquisition = 1;
                 q3.DateAcquired = "01/02/2002";
                 q3.NumberOfShares = 300;
                 q3.MarketValue = 7;
                 q3.TaxableAmount = 330;
                 q3.Details = {"Restriction lifted on 1 February 2002."};
             }
         }},
    };
}

// The keys must match the form names of the layout letter for letter, because a map lookup minds
// case where FindForm() does not. The map is built once and returned by reference, so an iterator
// from find() may be compared with end() from a second call.
const std::map<std::string, std::vector<TFixture>>& FormFixtures() {
    static const std::map<std::string, std::vector<TFixture>> fixtures = {
        {"SA100", SA100Fixtures()},
        {"SA101", SA101Fixtures()},
        {"SA101M", SA101MFixtures()},
        {"SA102", SA102Fixtures()},
        {"SA103", SA103Fixtures()},
        {"SA103L", SA103LFixtures()},
        {"SA104", SA104Fixtures()},
        {"SA104F", SA104FFixtures()},
        {"SA105", SA105Fixtures()},
        {"SA106", SA106Fixtures()},
        {"SA107", SA107Fixtures()},
        {"SA108", SA108Fixtures()},
        {"SA109", SA109Fixtures()},
        {"SA800", SA800Fixtures()},
        {"SA800TP", SA800TPFixtures()},
        {"SA800PS", SA800PSFixtures()},
        {"SA801", SA801Fixtures()},
        {"SA802", SA802Fixtures()},
        {"SA803", SA803Fixtures()},
        {"SA804", SA804Fixtures()},
        {"R40", R40Fixtures()},
        {"R40CG", R40CGFixtures()},
        {"SA303", SA303Fixtures()},
    };
    return fixtures;
}

// The file is read on the first call and the list is not changed afterwards, so pointers to its
// forms and pages hold for the rest of the run. If loading throws, the static stays unset and the
// next call reads the file again.
const TFormIRFormList& Layouts() {
    static TFormIRFormList list = [] {
        TFormIRFormList l;
        LoadFormLayouts(BM_BIN_DIR "/irforms.frm", l);
        return l;
    }();
    return list;
}

// Form must name a form of the layout, in upper or lower case; FindForm() gives null for any other
// name.
const TFormIRForm& Layout(const std::string& Form) { return *Layouts().FindForm(Form); }

// The values start as the layout's own texts for the page, and the page class writes over them.
// The sheet has to be selected before filling, since FillPage() of the pages is told only the page
// number. A null Sheet keeps the current selection. The form must have the page asked for.
TPageValues FillPage(TReturnPages& Pages, int Page, const TSheet* Sheet) {
    TPageValues v(*FindPage(Layout(Pages.FormName).Pages, Page));
    if (Sheet) Pages.SelectSheet(*Sheet);
    Pages.FillPage(Page, v);
    return v;
}

// Fills the page on the current sheet and also checks that nothing was written beyond the boxes of
// the layout. The checks are EXPECT_ because ASSERT_ cannot be used in a function that returns a
// value.
TPageValues FillWhole(TReturnPages& Pages, int Page) {
    EXPECT_NE(Layouts().FindForm(Pages.FormName), nullptr);
    TPageValues v = FillPage(Pages, Page);
    EXPECT_TRUE(v.MissingBoxes().empty());
    return v;
}

// Reads the digits alone and skips the pound sign, commas and point, so the text must show two
// decimals: the text of MB(1234.5) gives 123450, but a plain "3" gives 3 pence. A bracket or minus
// anywhere makes the result negative, so MB(-12.5) comes back as -1250. A text without digits
// gives 0.
long long BoxPence(const std::string& Text) {
    long long pence = 0;
    for (char ch : Text)
        if (ch >= '0' && ch <= '9') pence = pence * 10 + (ch - '0');
    return Text.find_first_of("(-") != std::string::npos ? -pence : pence;
}

}  // namespace pagetest
