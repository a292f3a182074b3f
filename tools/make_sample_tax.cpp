// Writes a small filled return (personal, tax and agent details, a
// non-residence claim, two jobs and a minister's post, share scheme
// events, two businesses, a partnership, Lloyd's, benefits and pensions,
// property, trusts and estates, other income, savings and foreign income,
// capital gains, reliefs, allowances and tax credits, and a repayment
// claim) as a ".tax" file, for trying bm2002 and for tools/screenshot.sh:
//     make_sample_tax <file.tax>
#include <cstdio>
#include <exception>

#include "model/TaxDoc.h"
#include "rtl/FileUtils.h"
#include "rtl/TextFile.h"
#include "SampleSavingsForeign.h"

// Fills one TTaxDocument section by section through references into it, then turns it into text
// and saves it under the given name. The first entry of a list is reached through Current() or
// Items(0), because the lists are expected to start with one item, and further entries come from
// AddNew. Totals are typed in beside the items they sum up and not calculated here, so an amount
// and its total have to be changed together. Several facts recur in different sections, such as
// dates and names, and should stay in step as well.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file.tax>\n", argv[0]);
        return 2;
    }
    TTaxDocument doc;
    TPersonalDetails& p = doc.PersonalDetails;
    p.Title = "Mrs";
    p.FirstNames = "Ann Mary";
    p.SurName = "Smith";
    p.DateOfBirth = "14/03/1956";
    p.NINumber = "AB123456C";
    p.Address = {"12 Orchard Lane", "Little Brampton", "Exeshire"};
    p.PostCode = "EX1 2AB";
    p.Telephone = "01234 567890";
    // Male and Female are separate flags, so both are set and must stay opposite.
    p.Male = 0;
    p.Female = 1;
    p.StartOfYearStatus = 1;
    p.EndOfYearStatus = 1;
    p.TaxInspector = "Exeshire District";
    p.TaxReference = "123/A45678";
    p.UTR = "1234567890";
    p.AgentsName = "Brampton & Co";
    p.AgentsAddress = {"3 Market Street", "Little Brampton"};
    p.AgentsPostCode = "EX1 4CD";
    p.AgentsPhoneNumber = "01234 111222";
    p.AgentsReference = "SMI/002";
    p.TaxOfficeAddress = {"Exeshire District", "Crown Buildings", "Exeter Road"};
    p.DateOfIssue = "06/04/2002";
    p.TaxOfficePhone = "01234 999000";
    p.EmployersPAYERef = "120/R5512";

    // This section belongs to the personal details and not to the income, although it also holds
    // amounts.
    TNonResidence& nr = p.NonResidence;
    nr.ClaimingNonRes = 1;
    nr.DaysInUKInTaxYear = 74;
    nr.ResidentLastYear = 1;
    nr.DaysInUKSince95 = 310;
    nr.CountryNationality = "United Kingdom";
    nr.CountryResidence = "Spain";
    nr.ClaimingUKAllowances = 1;
    nr.ClaimingNotOrd = 1;
    nr.IntendToStay = 2;
    nr.IntendToLiveOutside = 1;
    nr.ClaimingResidentOutsideUK = 1;
    nr.ResidentCountry = "Spain";
    nr.AmountOfRelief = 120.50;
    nr.AmountOfIncome = 1400;

    TJobList& jobs = doc.Income.Employment.JobList;
    // Keeps a reference to the first job, which is used again further down for the company car.
    // That relies on AddNew leaving existing jobs where they are in memory.
    TJob& first = *jobs.Current();
    first.JobEmployer = "Brampton Engineering Ltd";
    first.JobAddress = {"Unit 4, Mill Road", "Little Brampton"};
    first.JobPostCode = "EX1 9ZZ";
    first.JobPAYERef = "120/B4567";
    // The company car's last day below is the same date; move both together.
    first.JobDateFinished = "29/06/2001";
    first.JobDirector = 1;
    first.JobCloseCompany = 1;
    first.JobGrossIncome = 9250;
    first.JobTaxDeducted = 1734.20;
    first.StudentLoanDeductions = 210;
    first.FringeBenefits.JobCarBenefit = 1180;
    first.FringeBenefits.OtherFringeBenefit.PrivateInsurance = 312;
    first.Expenses.TRProfessionalFees = 145;
    first.Expenses.HomeToWorkIncluded = 0;
    first.LumpSum.OtherIncRedundancy = 12000;
    // The exemption equals the whole redundancy payment of 12000, so nothing of it is left to tax.
    first.LumpSum.ExemptionPortion = 12000;
    TJob& second = *jobs.AddNew();
    second.JobEmployer = "Costa Tours SL";
    second.JobDateStarted = "01/09/2001";
    second.JobGrossIncome = 3100;
    // Negative on purpose as sample data: it shows how a tax refund in a job is carried through.
    // The annuity further down has a negative figure too.
    second.JobTaxDeducted = -150;
    second.JobTips = 420;
    // Equals the gross income of this job, so all of that pay, though not the tips, is entered as
    // not taxable.
    second.WorkAbroad.ForeignEarningsNotTaxable = 3100;
    // Makes the first job the current one again, whatever adding the second did to the index. Code
    // that asks for Current() afterwards gets the first job.
    jobs.CurrentIndex = 0;

    TMORIncome& mor = doc.Income.Employment.MinistersOfReligion.MORIncome;
    mor.NatureOfAppointment = "Assistant curate";
    mor.NameOfChurch = "St Anne, Little Brampton";
    mor.PaidAtRateOfXPerYear = 1;
    mor.SalaryStipendAmount = 2400;
    mor.SalaryStipendTaxPaid = 180;
    mor.Fees = 260;
    mor.ExpensesPaidForYou = 150;
    mor.ExcludedItems = 40;
    TMORExpenses& morExp = doc.Income.Employment.MinistersOfReligion.MORExpenses;
    morExp.BooksRelief = 85;
    morExp.RobesRelief = 60;
    morExp.StationeryRelief = 44.80;
    doc.Income.Employment.MinistersOfReligion.MORLumpSums.RetirementDeath = 0;

    TBenefits& ben = doc.Income.Benefits;
    ben.JobSeekers = 480;
    ben.IncGross = 2150.40;
    ben.TaxDeducted = 215;

    TPensions& pen = doc.Income.Pension;
    pen.RefundNet = 300;
    // The notional tax is 22% of the net refund of 300.
    pen.RefundNotionalTax = 66;
    TCurrentPension& works = *pen.CurrentPensionList.Items(0);
    works.NameOfPayer = "Brampton Engineering Pension Scheme";
    works.AddressOfPayer = "Unit 4, Mill Road, Little Brampton";
    works.GrossAmount = 3200;
    works.TaxDeducted = 410.60;
    TCurrentPension& annuity = *pen.CurrentPensionList.AddNew();
    annuity.NameOfPayer = "Northway Life annuity";
    annuity.GrossAmount = 1200;
    annuity.TaxDeducted = -50;
    // A tenth of the gross annuity of 1200; adjust it if that amount changes.
    annuity.ExemptAmount = 120;

    TProperty& prop = doc.Income.Property;
    prop.PropertiesLetJointly = 1;
    prop.FHIncome = 8400;
    prop.FHRentRates = 900;
    prop.FHRepairs = 650.25;
    prop.FHFinanceCharges = 1200;
    prop.FHLegalCosts = 150;
    prop.FHServicesCosts = 300;
    prop.FHOtherExpenses = 120;
    prop.FHPrivateUse = 80;
    prop.FHCapitalAllowances = 400;
    prop.OPIncome = 6000;
    // The FH boxes above are filled item by item, while this side has a single total, so both ways
    // of entering figures occur in the sample.
    prop.OPTotal = 1850;
    prop.OPWearAndTear = 480;
    prop.OPLossBroughtForward = 200;
    prop.OPLossOffsetTotalIncome = 0;

    TOtherIncome& oi = doc.Income.OtherIncome;
    // The captured flag lives inside the lambda, and "mutable" lets a call change it: the first
    // call fills the existing item and later calls append. A copy of the lambda would carry its
    // own flag, so the lambda should be called directly.
    auto trust = [&oi, first = true](const char* Name, double Income, int Rate) mutable {
        TTrust& t = first ? *oi.TrustList.Items(0) : *oi.TrustList.AddNew();
        first = false;
        t.Name = Name;
        t.IncomeReceived = Income;
        t.BasicRate = Rate;
    };
    // The last argument is a code and not a percentage. Judging by the totals below, 1 counts
    // towards BRTrusts, 2 towards ATTrusts, 0 towards LRTrusts and 3 towards DRTrusts.
    trust("Smith Family Trust", 1200, 1);
    trust("Hale Discretionary Settlement", 800, 2);
    trust("Smith Family Trust (interest)", 150, 0);
    trust("Smith Family Trust (dividends)", 90, 3);
    trust("Brampton Almshouse Settlement", 310.50, 1);
    // The sum of the two trusts with code 1: 1200 + 310.50. The other three totals each cover a
    // single trust.
    oi.BRTrusts = 1510.50;
    oi.ATTrusts = 800;
    oi.LRTrusts = 150;
    oi.DRTrusts = 90;
    // Has a "first" flag of its own, independent of the one for trusts, because the estates are a
    // separate list with its own first item.
    auto estate = [&oi, first = true](const char* Name, double Income, int Rate, int Repayable) mutable {
        TEstate& e = first ? *oi.EstateList.Items(0) : *oi.EstateList.AddNew();
        first = false;
        e.Name = Name;
        e.IncomeReceived = Income;
        e.BasicRate = Rate;
        e.Repayable = Repayable;
    };
    estate("Estate of John Smith (R185/01)", 640, 1, 1);
    estate("Estate of Margaret Hale", 300, 1, 0);
    // Both estates have rate code 1; the Repayable flag separates them, so 640 goes into this
    // total and 300 into the next.
    oi.BREstates = 640;
    oi.NRBREstates = 300;
    oi.EstAddInfo = {"The trustees of the Hale settlement sent their certificate on 2 May 2002."};
    TOtherIncomeItem& royalties = *oi.OtherIncomeItemList.Items(0);
    royalties.Name = "Royalties - Brampton Press";
    // Net and tax make up the gross: 780 + 220 = 1000. The commission below has only a gross
    // amount, as an item without tax taken off.
    royalties.NetAmount = 780;
    royalties.TaxDeducted = 220;
    royalties.GrossAmount = 1000;
    TOtherIncomeItem& commission = *oi.OtherIncomeItemList.AddNew();
    commission.Name = "Casual commission";
    commission.GrossAmount = 350;
    oi.LossBroughtForward = 150;
    // Uses up the whole loss brought forward, so nothing remains to carry on.
    oi.LossUsedInTaxYear = 150;

    TOutPension& pc = doc.Outgoings.PensionContributions;
    TOutPersonalPension& plan = *pc.ECPersonalPensions.Items(0);
    plan.Provider = "Thrift Life Assurance";
    plan.Reference = "PP/44172";
    plan.Payments = 936;
    TOutPersonalPension& stakeholder = *pc.ECPersonalPensions.AddNew();
    stakeholder.Provider = "Northway Stakeholder Pension";
    stakeholder.Reference = "SH-9921";
    stakeholder.Payments = 624;
    // The sum of the two plans' payments, 936 + 624.
    pc.ECPaymentsMade = 1560;
    pc.FSAVCGross = 300;
    TOutOther& other = doc.Outgoings.OtherOutgoings;
    TOutGiftAidDonation& hospice = *other.GiftAidDonationList.Items(0);
    hospice.Name = "Exeshire Hospice";
    hospice.NetAmount = 100;
    TOutGiftAidDonation& roof = *other.GiftAidDonationList.AddNew();
    roof.Name = "St Anne's Church Roof Fund";
    roof.NetAmount = 40;
    roof.OneOffPayment = 1;
    // Covers both donations, 100 + 40. The next line repeats only the 40 of the donation marked as
    // a one-off, which is included in the 140 and does not come on top.
    other.TotalGiftAid = 140;
    other.OneOffCharitablePaymentsIncluded = 40;
    other.TotalVentureCapitalTrust = 2000;
    TOutLoan& loan = *doc.Outgoings.LoanList.Items(0);
    loan.Name = "Exeshire Bank - loan for partnership share";
    loan.Purpose = "Buying a share in Brampton & Co";
    loan.InterestPaid = 420;
    // The total is a member of the list itself and equals the interest on its only loan.
    doc.Outgoings.LoanList.TotalInterest = 420;

    // Share options and shares from the first job: two savings-related
    // exercises, an unapproved grant and two shares-acquired events.
    TShareSchemes& shares = doc.Income.Employment.Shareschemes;
    shares.AdditionalInformation = {"Options granted under the Brampton Engineering sharesave scheme."};
    TApprTaxableEvent& saye = *shares.ApprovedTaxableEventList.Current();
    saye.EventName = "Sharesave 1998";
    saye.Company = "Brampton Engineering Holdings plc";
    saye.ClassOfShare = "Ordinary 10p";
    saye.DateGranted = "01/05/1998";
    saye.DateExercised = "01/06/2001";
    saye.NumberBought = 1200;
    saye.PricePerShare = 1.10;
    saye.MarketValue = 2.35;
    // The gain per share times the number bought: (2.35 - 1.10) x 1200 = 1500.
    saye.TaxableAmount = 1500;
    // Has no dates, numbers or prices, so the sample also contains an event with little more than
    // its taxable amount.
    TApprTaxableEvent& saye2 = *shares.ApprovedTaxableEventList.AddNew();
    saye2.EventName = "Sharesave 1999";
    saye2.Company = "Brampton Tools plc";
    saye2.ClassOfShare = "Ordinary 5p";
    saye2.TaxableAmount = 250;
    TUnapprTaxableEvent& grant = *shares.UnapprovedTaxableEventList.Current();
    grant.EventName = "Director's option";
    grant.Company = "Brampton Engineering Ltd";
    grant.ClassOfShare = "Ordinary 1";
    grant.SharesUnlisted = 1;
    grant.DateGranted = "15/05/2001";
    grant.AmountPaidForOption = 50;
    grant.OptNumberGranted = 5000;
    grant.OptExercisePrice = 1;
    grant.OptMarketValue = 1.60;
    // The discount less the price of the option: (1.60 - 1) x 5000 = 3000, minus 50. The tax
    // already paid, 1180, is 40% of this result.
    grant.OptTaxableAmount = 2950;
    grant.IncomeTaxAlreadyPaid = 1180;
    TAcqTaxableEvent& bonus = *shares.AcquiredTaxableEventList.Current();
    bonus.EventName = "Bonus shares";
    bonus.Company = "Brampton Engineering Holdings plc";
    bonus.ClassOfShare = "Ordinary 10p";
    bonus.AsPaymentFromJob = 1;
    bonus.DateAcquired = "01/06/2001";
    bonus.NumberOfShares = 400;
    bonus.MarketValue = 2.35;
    // 400 shares at 2.35 each; nothing was paid that would reduce it.
    bonus.TaxableAmount = 940;
    TAcqTaxableEvent& lifted = *shares.AcquiredTaxableEventList.AddNew();
    lifted.EventName = "Restricted shares";
    lifted.Company = "Brampton Engineering Ltd";
    lifted.ClassOfShare = "Ordinary 1";
    lifted.SharesUnlisted = 1;
    lifted.AsPostAcquisition = 1;
    lifted.DateAcquired = "01/03/2002";
    lifted.NumberOfShares = 1000;
    lifted.MarketValue = 1.75;
    // Not the number times the market value, which would be 1750. The amount is entered directly
    // for this event, so it does not follow from the two figures above.
    lifted.TaxableAmount = 750;
    lifted.Details = {"Restriction on resale lifted on 1 March 2002."};

    // The first job's company car (until the job ended) and the curate's car.
    TCompanyCar& car = *first.FringeBenefits.CompanyCarList.Current();
    car.CarRegistration = "EX51 BEL";
    car.CarListPrice = 14500;
    car.CarUserAmount = 600;
    // The same day as the first job's end date, so the car is not available for longer than the
    // job.
    car.CarLast = "29/06/2001";
    car.CarBusinessMileage = 600;
    // The fuel, its kind and the engine size are separate flags, and all three are set to describe
    // one petrol car.
    car.CarFuel = 1;
    car.CarFuelPetrol = 1;
    car.CarEngine1400 = 1;
    // The minister's post keeps its own car list, apart from the one under the job, so the two
    // cars never share a list.
    TCompanyCar& morCar = *doc.Income.Employment.MinistersOfReligion.MORBenefits.CompanyCarList.Current();
    morCar.CarRegistration = "R123 ANN";
    morCar.CarListPrice = 9800;
    morCar.CarBusinessMileage = 4200;
    morCar.CarAge = 1;
    // Capital gains: quoted shares, a field and a loss on unquoted shares.
    TCapitalGains& cg = doc.CapitalGains;
    TCGTAsset& acme = *cg.CGTAssetList.Items(0);
    // TypeOfAsset is left at its default for these quoted shares, while the next two assets set it
    // to 2 and 1.
    acme.Description = "1,000 Brampton Tools plc ordinary shares";
    acme.DateOfAcquisition = "12/03/1996";
    acme.DateOfDisposal = "14/09/2001";
    acme.DisposalProceeds = 18500;
    acme.GainLoss = 6200;
    TCGTAsset& field = *cg.CGTAssetList.AddNew();
    field.Description = "Field at Low Lane";
    field.TypeOfAsset = 2;
    field.PropertyAddress = {"Low Lane", "Exeshire"};
    field.DateOfAcquisition = "01/07/1985";
    field.DateOfDisposal = "30/11/2001";
    field.DisposalProceeds = 24000;
    field.GainLoss = 9800;
    // The flag and the reason belong together: an estimate is marked here and explained on the
    // next line.
    field.FiguresEstimated = 1;
    field.ReasonForEstimate = {"Value at 31 March 1982 agreed with the valuation office."};
    TCGTAsset& loss = *cg.CGTAssetList.AddNew();
    loss.Description = "Shares in Exeshire Ventures Ltd";
    loss.TypeOfAsset = 1;
    loss.DateOfAcquisition = "05/05/1999";
    loss.DateOfDisposal = "20/02/2002";
    loss.DisposalProceeds = 500;
    // A loss is a negative number in the same field that holds gains; there is no separate loss
    // field on the asset.
    loss.GainLoss = -2500;

    // Receives the whole document after the sections above are filled. No savings or foreign
    // figures are set directly in this function.
    AddSampleSavingsAndForeign(doc);
    // The married couple's allowance (the husband was born before 6 April
    // 1935), the children's tax credit with a partner, two children and a
    // repayment into a bank account.
    p.SpouseDateOfBirth = "12/09/1934";
    TMarriedAll& mca = doc.Allowances.MarriedCouplesAllowance;
    mca.SpouseName = "John Robert Smith";
    // The choices are separate flags, so the unused one is cleared explicitly when the other is
    // set.
    mca.None = 0;
    mca.AllToSpouse = 1;
    TTaxCreditsAll& ctc = doc.Allowances.AllowancesTaxCredits;
    // Must be the birth date of one of the children listed below; here it is Lucy's.
    ctc.DateOfBirthOfChildClaimedFor = "02/11/1996";
    ctc.OwnChild = 1;
    ctc.ChildLivedWithYouThroughOutTaxYear = 1;
    ctc.LivingWithPartnerThroughoutTaxYear = 1;
    ctc.PartnersSurname = "Smith";
    ctc.PartnersNINumber = "CD654321A";
    ctc.HigherIncomeHadBy = 1;
    ctc.CreditNone = 1;
    ctc.NoSurplusAvailable = 1;
    TTaxCreditChild& tom = *ctc.TaxCreditChildren.Items(0);
    tom.ChildName = "Thomas Smith";
    tom.ChildDateOfBirth = "14/07/1993";
    tom.NumDaysWithYou = 365;
    // Only this child is marked, which agrees with the count of one child in childcare in the
    // working family section.
    tom.PaidChildCare = 1;
    TTaxCreditChild& lucy = *ctc.TaxCreditChildren.AddNew();
    lucy.ChildName = "Lucy Smith";
    lucy.ChildDateOfBirth = "02/11/1996";
    lucy.NumDaysWithYou = 365;
    TTaxCreditWorkingFamily& family = ctc.TaxCreditWorkingFamily;
    family.LivingWithAPartner = 1;
    family.HoursWorkedByYou = 30;
    family.HoursWorkedByPartner = 16;
    family.AmountPaidPerWeekForChildcare = 45;
    family.NumberOfChildrenInChildcare = 1;
    family.NetWeeklyIncome = 310;
    TTaxRefund& refund = doc.OtherInformation.TaxRefund;
    refund.ClaimRepayment = 1;
    // The repayment goes to someone other than the taxpayer directly, so these two flags are
    // opposite and the bank details that follow are needed.
    refund.SentToYou = 0;
    refund.SentToOther = 1;
    refund.BankBuildingSoc = "Exeshire Building Society";
    refund.SortCode = "40-11-22";
    refund.AccountNumber = "71234567";
    refund.AccountName = "Mrs A M Smith";
    // Two businesses (a builder paid under the construction industry
    // scheme, and a shop that made a loss), a partnership and Lloyd's lists.
    TBusinessList& businesses = doc.Income.SelfEmployment.BusinessList;
    TBusiness& builder = *businesses.Current();
    builder.BusinessDetails.Name = "Smith Building Services";
    builder.BusinessDetails.Description = "Building repairs";
    builder.BusinessDetails.Address = {"12 Orchard Lane", "Little Brampton"};
    builder.BusinessDetails.Postcode = "EX1 2AB";
    // The accounts run for a full year, and the tax period below repeats the same two dates; the
    // shop does likewise with its own year.
    builder.BusinessDetails.StartAccounts = "01/05/2000";
    builder.BusinessDetails.EndAccounts = "30/04/2001";
    builder.BusinessDetails.IncomeTaxPeriodStart = "01/05/2000";
    builder.BusinessDetails.IncomeTaxPeriodEnd = "30/04/2001";
    builder.BusinessIncome.Turnover = 28400;
    builder.BusinessIncome.FiguresExcludeVAT = 1;
    builder.BusinessIncome.CostOfSalesEx = 9200;
    builder.BusinessIncome.MotorEx = 2100;
    builder.BusinessIncome.MotorDis = 420;
    builder.BusinessAllowance.CapAllMotorCars = 1500;
    // Equals the motor car allowance, the only one entered. Another allowance would have to be
    // added to this total.
    builder.BusinessAllowance.CapAllTotal = 1500;
    builder.BusinessBalanceSheet.AssetPlant = 6000;
    builder.BusinessBalanceSheet.AssetBank = 4000;
    builder.BusinessBalanceSheet.LiabilityLoans = 4000;
    builder.BusinessBalanceSheet.CapBalanceStart = 2000;
    builder.BusinessBalanceSheet.CapNetProfit = 5000;
    builder.BusinessBalanceSheet.CapIntroduced = 1000;
    builder.BusinessBalanceSheet.CapDrawings = 3000;
    // Both fields are set through Current() before AddNew is called, since afterwards the current
    // entry might be a different one.
    builder.SubContractorList.Current()->Contractor = "Brampton Homes Ltd";
    builder.SubContractorList.Current()->Deduction = 1240.50;
    TSubContractor& developer = *builder.SubContractorList.AddNew();
    developer.Contractor = "Exeshire Developments";
    developer.Deduction = 610;
    // The sum of the two contractors' deductions, 1240.50 + 610, kept in another section from the
    // list.
    builder.BusinessTaxableProfit.DeductionsMadeByContractors = 1850.50;
    TBusiness& shop = *businesses.AddNew();
    shop.BusinessDetails.Name = "Orchard Crafts";
    shop.BusinessDetails.Description = "Craft shop";
    shop.BusinessDetails.StartAccounts = "06/04/2001";
    shop.BusinessDetails.EndAccounts = "05/04/2002";
    shop.BusinessDetails.IncomeTaxPeriodStart = "06/04/2001";
    shop.BusinessDetails.IncomeTaxPeriodEnd = "05/04/2002";
    shop.BusinessDetails.Commenced = "06/04/2001";
    shop.BusinessIncome.Turnover = 4200;
    shop.BusinessIncome.Expenses = 5450;
    shop.BusinessLosses.CompletedAllPreviousSelfEmploymentScreens = 1;
    // Follows from the two figures above: 4200 - 5450 is a loss of 1250, entered as a positive
    // number.
    shop.BusinessLosses.LossToCarryForward = 1250;
    // Makes the builder the current business again, as was done for the jobs.
    businesses.CurrentIndex = 0;

    TIndPartner& firm = *doc.Income.PartnershipIncomeList.Current();
    firm.Name = "Smith & Jones Surveyors";
    firm.ReferenceNumber = "98765 43210";
    firm.TradeOrProfession = "Surveyors";
    firm.BasisPeriodStart = "01/01/2001";
    firm.BasisPeriodEnd = "31/12/2001";
    firm.ShareOfProfit = 8400;
    // A negative adjustment, which lowers the share of profit instead of raising it.
    firm.Adjustment = -350;
    firm.SIShare = 120;
    firm.TAPShareOtherTaxDeducted = 24;

    TLLoyds& lloyds = doc.Income.Lloyds;
    TLloydsSharesAndUnitTrusts& funds = lloyds.LloydsPersonalFunds.LloydsSharesAndUnitTrusts;
    funds.LloydsDividends.Current()->Name = "Exeshire Water plc";
    funds.LloydsDividends.Current()->Value = 320;
    TLloydsDividend& bank = *funds.LloydsDividends.AddNew();
    bank.Name = "Western Bank plc";
    bank.Value = 180.40;
    // The sum of the two dividends, 320 + 180.40. The interest total below works the same way with
    // its single account of 96.80.
    funds.TotalLloydsDividends = 500.40;
    TLloydsInterest& interest = lloyds.LloydsPersonalFunds.LloydsInterest;
    interest.LloydsInterestNetList.Current()->Name = "Brampton Building Society";
    interest.LloydsInterestNetList.Current()->Account = "0012345";
    interest.LloydsInterestNetList.Current()->AmountReceived = 96.80;
    interest.InterestPaidNetTotal = 96.80;
    lloyds.LloydsOutgoings.AccountancyFees = 450;
    try {
        // Nothing is written until the text is complete, so an exception from WriteText leaves an
        // older file alone. Its message goes to stderr and the program returns 1, so a calling
        // script can tell this from the 2 for wrong usage.
        rtl::TTextWriter writer;
        doc.WriteText(writer);
        rtl::SaveFileAtomic(argv[1], writer.Text());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
