// The program's 151 screens in navigator order: the one table behind the
// navigator tree, the screen factory, the in-page links between screens, the
// section pages and the help contexts (a screen's help context is its id).
//
// Row i is the screen whose id is (i + 1) x 100 and the navigator node at
// absolute index i; Level is the node's depth (0 for the personal and the
// partnership tax documents). Element names repeat; node texts and IDD names
// are unique.
#pragma once

#include <array>
#include <string_view>

// One row of ScreenTable, filled by position. IDD, NodeText, Element and ClassName have the same
// type, so two of them swapped in a row, or two of these members reordered here, still compile and
// only show up as wrong lookups or wrong captions. The pointers refer to string literals, which
// live as long as the program, so a row owns nothing and a copy of it stays valid. Compare these
// members as text, since == on them compares addresses.
struct TScreenInfo {
    // Has to agree with the row's position, because ScreenIndexOfId works the index out from the
    // number and does not read this member. Id 3200 gives 3200 / 100 - 1 = 31, and row 31 does
    // hold 3200. A row inserted in the middle therefore means renumbering every row after it,
    // which also moves their help contexts. An id is not an index: GoToScreen expects 63 for the
    // screen with id 6400, and would refuse 6400 itself as past the last node.
    int Id;
    // On a row with SectionPage set, this text also names a page on disk: row 0 leads to
    // "IDD_PERSONAL_TAX_DOCUMENT.html". Renaming it there means renaming the installed page as
    // well. On the other rows no page hangs on it, but the name still has to differ from that of
    // every other row. The spelling is no guide to the flag either: IDD_SLF_ADJUST is a section
    // page although its name lacks the word SECTION.
    const char* IDD;        // symbolic name, also the section page's file name
    // Because these texts are unique while element names are not, a suffix keeps similar screens
    // apart. Rows 42 and 60 share the element SharesAndUnitTrusts, yet read "Shares and unit
    // trusts (Lloyd's)" and "Shares and unit trusts". The same is done for the ministers' screens,
    // where "Benefits (ministers)" stands beside "Benefits". A new screen with a common title
    // needs a suffix of this kind. The text is shown to the user both in the tree and as the
    // title, so one edit changes both places.
    const char* NodeText;   // the navigator node's text and the screen's title
    // ScreenIndexOfElement matches this without regard to case and stops at the first hit, so a
    // repeated name reaches only its earliest row. "Foreign" stands in rows 44 and 63, and a
    // lookup gives 44, the Lloyd's screen; row 63 has to be reached by its id, 6400. Moving rows
    // that share a name can change which one is found. The name cannot be worked out from the node
    // text: "Other foreign income" goes with ForeignOtherIncome.
    const char* Element;    // element name by which the program finds a node
    // Together with row order this is all that defines the tree. ParentScreenIndex looks back for
    // the nearest smaller level, and ScreenHasChildren checks whether the next row is deeper.
    // Values run from 0 to 4, and no row is more than one level deeper than the row above it.
    // Changing one value can move other rows: with row 41 at level 4 instead of 3, rows 42 to 44
    // would no longer be its children and would hang from row 40.
    int Level;
    // The key under which TScreenRegistry keeps the maker of the screen. Its map compares names
    // exactly, so case matters here, unlike in Element, and a name that was not registered makes
    // Find return nullptr. A new or renamed class has to be changed both here and where it is
    // registered. Do not infer the kind of screen from the name: TfTaxReviewSection belongs to the
    // Messages screen, row 96, which is not a section page, while the section page above it uses
    // TfReview.
    const char* ClassName;  // the screen class the factory creates
    // Set by hand and not derived from the tree. Every row that has it set also has children, but
    // the reverse does not hold: row 101, the SA100 return, has the SA101 to SA109 forms beneath
    // it and is still false. ScreenHasChildren therefore cannot stand in for this flag. Setting it
    // on a row calls for an installed page named after that row's IDD, so a new section needs both
    // the flag and the page.
    bool SectionPage;       // a section page with an installed HTML page "<IDD>.html"
};

// Sizes the array and bounds the index checks of the lookup functions, so it must equal the number
// of rows written below. One row too many fails to compile, but one too few compiles without
// complaint: the last element is then zero-filled, with Id 0, Level 0 and null pointers where the
// lookups expect text. It is an int so that it compares cleanly with int indexes, for which -1
// means no row; this is why the functions cast to size_t only when they subscript.
inline constexpr int ScreenCount = 151;

// Rows stand in the order the open tree is read from top to bottom, each parent directly ahead of
// its whole subtree. There are two roots: row 0, whose tree runs to row 117, and row 118 (id
// 11900), whose tree runs to the end. From row 43 the parents are rows 41, 40, 10 and 0. Being an
// inline constant, the table is one object shared by all source files, so a pointer from
// FindScreenById stays valid for the whole run.
inline constexpr std::array<TScreenInfo, ScreenCount> ScreenTable{{
    {100, "IDD_PERSONAL_TAX_DOCUMENT", "Personal tax document", "PersonalTaxDocument", 0, "TfTaxDocument", true},
    {200, "IDD_PERSONAL_SECTION", "Personal details section", "PersonalDetailsSection", 1, "TfPersonalSection", true},
    {300, "IDD_PERSONAL_DETAILS", "Personal details", "PersonalDetails", 2, "TfPersonalDetails", false},
    {400, "IDD_TAX_DETAILS", "Tax return details", "TaxReturnDetails", 2, "TfTaxDetails", false},
    {500, "IDD_AGENT_DETAILS", "Agent details", "AgentDetails", 2, "TfAgentDetails", false},
    {600, "IDD_NON_RESIDENCE_SECTION", "Non-residence section", "NonResidenceSection", 2, "TfNonResSection", true},
    {700, "IDD_NON_RESIDENCE_1", "Non-residence", "NonResidence", 3, "TfNonRes_1", false},
    {800, "IDD_NON_RESIDENCE_2", "Not ordinarily resident", "NotOrdinarilyResident", 3, "TfNonRes_2", false},
    {900, "IDD_NON_RESIDENCE_3", "Non-domiciled", "NonDomiciled", 3, "TfNonRes_3", false},
    {1000, "IDD_NON_RESIDENCE_4", "Dual residence", "DualResidence", 3, "TfNonRes_4", false},
    {1100, "IDD_INCOME_SECTION", "Income", "Income", 1, "TfIncomeSection", true},
    {1200, "IDD_INC_EMP_SECTION", "Employment", "Employment", 2, "TfEmploymentSection", true},
    {1300, "IDD_EMPLOYER", "Employer details", "EmployerDetails", 3, "TfEmployerDetails", false},
    {1400, "IDD_INC_AND_TAX_PAID", "Income and tax paid", "IncomeAndTaxPaid", 3, "TfEmployerIncomeAndTaxPaid", false},
    {1500, "IDD_FRINGE_BENEFITS", "Benefits from employment", "BenefitsFromEmployment", 3, "TfEmpFringeBenefits", false},
    {1600, "IDD_EXPENSES", "Expenses", "Expenses", 3, "TfEmpExpenses", false},
    {1700, "IDD_LUMP_SUMS", "Lump sums", "LumpSums", 3, "TfEmpLumpSums", false},
    {1800, "IDD_MINISTERS_SECTION", "Ministers of religion", "MinistersOfReligion", 2, "TfMORSection", true},
    {1900, "IDD_MOR_INCOME", "Income (ministers)", "IncomeMOR", 3, "TfMORIncome", false},
    {2000, "IDD_MOR_BENEFITS", "Benefits (ministers)", "BenefitsMOR", 3, "TfMORBenefits", false},
    {2100, "IDD_MOR_EXPENSES", "Expenses (ministers)", "ExpensesMOR", 3, "TfMORExpenses", false},
    {2200, "IDD_MOR_LUMP_SUMS", "Lump sums (ministers)", "LumpSumsMOR", 3, "TfMORLumpSums", false},
    {2300, "IDD_SHARE_SCHEMES_SECTION", "Share schemes", "ShareSchemes", 2, "TfEmpShareSection", true},
    {2400, "IDD_SHARE_APP_SAV_REL", "Approved savings-related", "ApprovedSavingsRelated", 3, "TfEmpShareASR", false},
    {2500, "IDD_SHARE_APP_DISC", "Approved discretionary", "ApprovedDiscretionary", 3, "TfEmpShareAD", false},
    {2600, "IDD_SHARE_ENT_MGMT_INCENTIVES", "Enterprise management incentives", "EnterpriseManagementIncentives", 3, "TfEmpShareEMI", false},
    {2700, "IDD_SHARE_UNAPPROVED", "Unapproved share options", "UnapprovedShareOptions", 3, "TfEmpShareUNAP", false},
    {2800, "IDD_SHARE_APPROVED_ALL_EMP", "Approved share incentive plans", "ApprovedShareIncentivePlans", 3, "TfEmpShareAESP", false},
    {2900, "IDD_SHARE_ACQUIRE", "Shares acquired", "SharesAcquired", 3, "TfEmpShareACQ", false},
    {3000, "IDD_SELF_EMP_SECTION", "Self-employment", "SelfEmployment", 2, "TfSESection", true},
    {3100, "IDD_BUSINESS_DETAILS", "Business details", "BusinessDetails", 3, "TfSEBusinessDetails", false},
    {3200, "IDD_SLF_INC_EXP", "Income and expenses", "IncomeAndExpenses", 3, "TfSEIncomeExpenses", true},
    {3300, "IDD_SLF_TURNOVER", "Business turnover", "BusinessTurnover", 4, "TfSETurnover", false},
    {3400, "IDD_SLF_EXPENSES", "Business expenses", "BusinessExpenses", 4, "TfSEExpenses", false},
    {3500, "IDD_SLF_ADJUST", "Allowances and adjustments", "AllowancesAndAdjustments", 3, "TfSEAllowAdjust", true},
    {3600, "IDD_SLF_CAP_ALLOW", "Capital allowances", "CapitalAllowances", 4, "TfSECapAllow", false},
    {3700, "IDD_SLF_ADJUSTMENTS", "Adjustments", "Adjustments", 4, "TfSEAdProfitLoss", false},
    {3800, "IDD_SLF_LOSSES", "Losses", "Losses", 4, "TfSELosses", false},
    {3900, "IDD_SLF_OTHER", "Other income/deductions", "OtherIncomeDeductions", 3, "TfSEOtherIncome", false},
    {4000, "IDD_SLF_BALANCE_SHEET", "Balance sheet", "BalanceSheet", 3, "TfSEBalanceSheet", false},
    {4100, "IDD_LLOYDS_SECTION", "Lloyd's underwriters", "LLoydsUnderwriters", 2, "TfLloydsSection", true},
    {4200, "IDD_LLOYDS_PERSONAL_FUNDS_SECTION", "Personal funds", "PersonalFunds", 3, "TfLloydsPersonalFundsSection", true},
    {4300, "IDD_LLOYDS_SHARES_AND_UNIT_TRUSTS", "Shares and unit trusts (Lloyd's)", "SharesAndUnitTrusts", 4, "TfLloydsSharesAndUnitTrusts", false},
    {4400, "IDD_LLOYDS_INTEREST", "Interest (Lloyd's)", "Interest", 4, "TfLloydsInterest", false},
    {4500, "IDD_LLOYDS_FOREIGN", "Foreign (Lloyd's)", "Foreign", 4, "TfLloydsForeign", false},
    {4600, "IDD_LLOYDS_OTHER_RECEIPTS", "Other receipts (Lloyd's)", "OtherReceipts", 3, "TfLloydsOtherReceipts", false},
    {4700, "IDD_LLOYDS_OUTGOINGS", "Outgoings (Lloyd's)", "Outgoings", 3, "TfLloydsOutgoings", false},
    {4800, "IDD_LLOYDS_DEDUCTIONS", "Deductions (Lloyd's)", "Deductions", 3, "TfLloydsDeductions", false},
    {4900, "IDD_PART_INC_SECTION", "Partnerships", "Partnerships", 2, "TfPISection", true},
    {5000, "IDD_PART_DETAILS", "Details", "Details", 3, "TfPIPartnershipDetails", false},
    {5100, "IDD_PART_TRADING_INCOME_SECTION", "Trading income", "TradingIncome", 3, "TfPITradingSection", true},
    {5200, "IDD_PART_PROFITS", "Profits", "Profits", 4, "TfPIProfits", false},
    {5300, "IDD_PART_LOSS_DEDUCT", "Losses/deductions", "LossesDeductions", 4, "TfPILossesDeductions", false},
    {5400, "IDD_PART_TAXED_INC", "Taxed income", "TaxedIncome", 3, "TfPITaxedIncome", false},
    {5500, "IDD_PART_UNTAXED_INC_SECTION", "Untaxed income", "UntaxedIncome", 3, "TfPIUntaxedIncomeSection", true},
    {5600, "IDD_PART_LAND_AND_PROPERTY", "Property income", "PropertyIncome", 4, "TfPIUTILandAndProperty", false},
    {5700, "IDD_PART_FOREIGN_INC", "Foreign income", "ForeignIncome", 4, "TfPIUTIForeignIncome", false},
    {5800, "IDD_PART_OTHER_UNTAXED_INC", "Other untaxed income", "OtherUntaxedIncome", 4, "TfPIUTIOther", false},
    {5900, "IDD_SI_SECTION", "Savings and investments", "SavingsAndInvestments", 2, "TfSISection", true},
    {6000, "IDD_SI_NAT_SAVINGS", "National Savings", "NationalSavings", 3, "TfSINatSavings", false},
    {6100, "IDD_SI_DIVI_UT", "Shares and unit trusts", "SharesAndUnitTrusts", 3, "TfSIDiviUnits", false},
    {6200, "IDD_SI_LIFEINS", "Life insurance", "LifeInsurance", 3, "TfSILifeInsurance", false},
    {6300, "IDD_SI_INTEREST_OTHER_INV", "Interest and other investment income", "InterestAndOtherInvestmentIncome", 3, "TfSIInterestAndOther", false},
    {6400, "IDD_FOREIGN_SECTION", "Foreign", "Foreign", 2, "TfForeignSection", true},
    {6500, "IDD_FOREIGN_SAVINGS", "Foreign savings and investments", "ForeignSavingsAndInvestments", 3, "TfFISavings", false},
    {6600, "IDD_FOREIGN_PROPERTY", "Foreign property", "ForeignProperty", 3, "TfFIProperty", false},
    {6700, "IDD_FOREIGN_TRUSTS", "Foreign trusts", "ForeignTrusts", 3, "TfForeignTrusts", false},
    {6800, "IDD_FOREIGN_OTHER", "Other foreign income", "ForeignOtherIncome", 3, "TfFIOther", false},
    {6900, "IDD_FOREIGN_ELSEWHERE", "Entered elsewhere", "ForeignEnteredElsewhere", 3, "TfFIElsewhere", false},
    {7000, "IDD_BEN_PEN_SECTION", "Pensions and benefits", "PensionsAndBenefits", 2, "TfPensionBenefitsSection", true},
    {7100, "IDD_BENEFITS", "Benefits", "Benefits", 3, "TfBenefits", false},
    {7200, "IDD_PENSIONS", "Pensions", "Pensions", 3, "TfPensions", false},
    {7300, "IDD_PROPERTY_SECTION", "Land and property", "LandAndProperty", 2, "TfPropertySection", true},
    {7400, "IDD_PROP_BACKGROUND", "Background information", "BackgroundInformation", 3, "TfPropertyBackgroundInfo", false},
    {7500, "IDD_PROP_FURN_HOL", "Furnished holiday lets", "FurnishedHolidayLets", 3, "TfFurnishedHoliday", false},
    {7600, "IDD_PROP_OTHER_PROPERTY", "Other property income", "OtherPropertyIncome", 3, "TfOtherProperty", false},
    {7700, "IDD_INCOME_OTHER_SECTION", "Other income", "OtherIncome", 2, "TfOtherIncomeSection", true},
    {7800, "IDD_TRUSTS", "Trusts and estates", "TrustsAndEstates", 3, "TfOITrusts", false},
    {7900, "IDD_OTHER_INCOME", "All other income", "AllOtherIncome", 3, "TfOIOther", false},
    {8000, "IDD_RELIEFS_SECTION", "Reliefs", "Reliefs", 1, "TfReliefsSection", true},
    {8100, "IDD_RELIEFS_PENSION_CONTRIBUTIONS", "Pension contributions", "PensionContributions", 2, "TfOutPenPersonal", false},
    {8200, "IDD_RELIEFS_CHARITY_GIFT", "Charitable gifts", "CharitableGifts", 2, "TfOutCharity", false},
    {8300, "IDD_RELIEFS_OTHER", "Other reliefs", "OtherReliefs", 2, "TfOutOther", false},
    {8400, "IDD_ALLOWANCES_SECTION", "Allowances and credits", "AllowancesAndCredits", 1, "TfAllowancesSection", true},
    {8500, "IDD_MCA", "Age-related married allowance", "AgeRelatedMarriedAllowance", 2, "TfAllowancesMCA", false},
    {8600, "IDD_BLIND_ALL", "Blind person's", "BlindPersons", 2, "TfAllowancesBlind", false},
    {8700, "IDD_TAX_CREDITS_CHILDRENS", "Children's tax credit", "ChildrensTaxCredit", 2, "TfAllowancesChildrensTaxCredit", false},
    {8800, "IDD_TAX_CREDITS_OTHER", "Other tax credits", "OtherTaxCredits", 2, "TfAllowancesOtherTaxCredits", false},
    {8900, "IDD_CGT_SECTION", "Capital gains tax", "CapitalGainsTax", 1, "TfCGTSection", true},
    {9000, "IDD_CGT_DISPOSALS", "Disposals", "Disposals", 2, "TfCGTDisposals", false},
    {9100, "IDD_CGT_TRUSTGAINS", "Trust gains", "TrustGains", 2, "TfCGTTrustGains", false},
    {9200, "IDD_CGT_LOSSES", "Capital losses", "CapitalLosses", 2, "TfCGTLosses", false},
    {9300, "IDD_OTHER_INFO_SECTION", "Other information", "OtherInformation", 1, "TfOtherInfoSection", true},
    {9400, "IDD_TAX_RECONCILIATION", "Tax reconciliation", "TaxReconciliation", 2, "TfTaxAlreadyPaid", false},
    {9500, "IDD_TAX_REFUND", "Claim tax repayment", "ClaimTaxRepayment", 2, "TfTaxRefund", false},
    {9600, "IDD_REVIEW_SECTION", "Review", "Review", 1, "TfReview", true},
    {9700, "IDD_REVIEW_MESSAGES", "Messages", "Messages", 2, "TfTaxReviewSection", false},
    {9800, "IDD_REVIEW_FBI_MESSAGES", "DOZ messages", "FBIMessages", 2, "TfTaxFBIMessages", false},
    {9900, "IDD_REVIEW_SUMMARY", "Tax summary", "TaxSummary", 2, "TfTaxSumm", false},
    {10000, "IDD_REVIEW_TAX_CREDITS", "Tax credit reports", "TaxCreditReports", 2, "TfTaxReviewWFTCDPTC", false},
    {10100, "IDD_PERSONAL_TAX_RETURN_SECTION", "Inland Revenue forms", "InlandRevenueForms", 1, "TfPersonalTaxReturn", true},
    {10200, "IDD_SA100", "Tax Return (SA100)", "TaxReturnSA100", 2, "TfSA100", false},
    {10300, "IDD_SA101", "Employment (SA101)", "EmploymentSA100", 3, "TfSA101", false},
    {10400, "IDD_SA101M", "Ministers of Religion (SA101M)", "MinistersOfReligionSA101M", 3, "TfSA101M", false},
    {10500, "IDD_SA102", "Share schemes (SA102)", "ShareSchemesSA102", 3, "TfSA102", false},
    {10600, "IDD_SA103", "Self-employment (SA103)", "SelfEmploymentSA103", 3, "TfSA103", false},
    {10700, "IDD_SA103L", "Lloyd's (SA103L)", "LLoydsSA103L", 3, "TfSA103L", false},
    {10800, "IDD_SA104", "Partnership (short) (SA104)", "PartnershipSA104", 3, "TfSA104", false},
    {10900, "IDD_SA104F", "Partnership (full) (SA104F)", "PartnershipSA104F", 3, "TfSA104F", false},
    {11000, "IDD_SA105", "Land and property (SA105)", "LandAndPropertySA105", 3, "TfSA105", false},
    {11100, "IDD_SA106", "Foreign (SA106)", "ForeignSA106", 3, "TfSA106", false},
    {11200, "IDD_SA107", "Trusts and estates (SA107)", "TrustsAndEstatesSA107", 3, "TfSA107", false},
    {11300, "IDD_SA108", "Capital gains (SA108)", "CapitalGainsSA108", 3, "TfSA108", false},
    {11400, "IDD_SA109", "Non-residence (SA109)", "NonResidenceSA109", 3, "TfSA109", false},
    {11500, "IDD_R40_SECTION", "Alternatives to tax return", "R40Section", 2, "TfR40Section", true},
    {11600, "IDD_R40_CLAIM_FOR_REPAYMENT", "Claim for repayment (R40)", "ClaimForRepaymentR40", 3, "TfR40", false},
    {11700, "IDD_R40_CGT_NOTICE", "Capital gains tax notice (R40 CG)", "CapitalGainsTaxNotice", 3, "TfR40CG", false},
    {11800, "IDD_SA303", "Claim to reduce payments on account (SA303)", "ClaimToReducePOASA303", 2, "TfSA303", false},
    {11900, "IDD_PARTRET_SECTION", "Partnership tax document", "PartnershipTaxDocument", 0, "TfPartnerReturnSection", true},
    {12000, "IDD_PARTRET_DETAILS_SECTION", "Partnership details section", "PartnershipDetailsSection", 1, "TfPRDetailsSection", true},
    {12100, "IDD_PARTRET_DETAILS", "Partnership details", "PartnershipDetails", 2, "TfPRDetails", false},
    {12200, "IDD_PARTRET_CGT", "Partnership chargeable assets", "PartnershipChargeableAssets", 2, "TfPRCGT", false},
    {12300, "IDD_PARTRET_TRADING_SECTION", "Partnership trading income section", "PartnershipTradingIncomeSection", 1, "TfPRTradingSection", true},
    {12400, "IDD_PARTRET_TRADE_DETAILS", "Trade/profession details", "TradeProfessionDetails", 2, "TfPRTradeDetails", false},
    {12500, "IDD_PARTRET_INCEXP_SECTION", "Income/expenses section", "IncomeExpensesSection", 2, "TfPRIncExpSection", true},
    {12600, "IDD_PARTRET_TURNOVER", "Partnership turnover", "PartnershipTurnover", 3, "TfPRTurnover", false},
    {12700, "IDD_PARTRET_EXPENSES", "Partnership expenses", "PartnershipExpenses", 3, "TfPRExpenses", false},
    {12800, "IDD_PARTRET_ALLOWS_DED", "Allowances/deductions", "AllowancesDeductions", 2, "TfPRCapitalAllowances", false},
    {12900, "IDD_PARTRET_BALANCE_SHEET", "Partnership Balance sheet", "PartnershipBalanceSheet", 2, "TfPRBalanceSheet", false},
    {13000, "IDD_PARTRET_PROPERTY_SECTION", "Partnership land and property section", "PartnershipLandAndPropertySection", 1, "TfPRPropertySection", true},
    {13100, "IDD_PARTRET_PROP_FURNHOL", "Partnership furnished holiday lets", "PartnershipFurnishedHolidayLets", 2, "TfPRPropFurnHol", false},
    {13200, "IDD_PARTRET_PROP_OTHER", "Partnership other property income", "PartnershipOtherPropertyIncome", 2, "TfPRPropOther", false},
    {13300, "IDD_PARTRET_FOREIGN_SECTION", "Partnership foreign section", "PartnershipForeignSection", 1, "TfPRForeignSection", true},
    {13400, "IDD_PARTRET_FOREIGN_NOUKTAX", "Foreign income (no UK tax deducted)", "ForeignIncomeNoUKTaxDeducted", 2, "TfPRForeignNoUKTax", false},
    {13500, "IDD_PARTRET_FOREIGN_PROPERTY", "Foreign properties", "ForeignProperties", 2, "TfPRForeignProperty", false},
    {13600, "IDD_PARTRET_SI_SECTION", "Partnership savings and investments", "PartnershipSavingsAndInvestments", 1, "TfPRSISection", true},
    {13700, "IDD_PARTRET_SI_DIVIDENDS", "Partnership shares and unit trusts", "PartnershipSharesAndUnitTrusts", 2, "TfPRSIDividends", false},
    {13800, "IDD_PARTRET_SI_INTEREST", "Partnership interest", "PartnershipInterest", 2, "TfPRSIInterest", false},
    {13900, "IDD_PARTRET_OTHER", "Partnership other income", "PartnershipOtherIncome", 1, "TfPROther", false},
    {14000, "IDD_PARTRET_MESSAGES", "Partnership messages", "PartnershipMessages", 1, "TfPRMessages", false},
    {14100, "IDD_PARTRET_STATE_SECTION", "Partnership statement section", "PartnershipStatementSection", 1, "TfPRStateSection", true},
    {14200, "IDD_PARTRET_STATE_TRADING", "Partner's trading income", "PartnersTradingIncome", 2, "TfPRStatement", false},
    {14300, "IDD_PARTRET_STATE_OTHER", "Partner's other income", "PartnersOtherIncome", 2, "TfPRStateOther", false},
    {14400, "IDD_PARTRET_FORMS_SECTION", "Partnership Inland Revenue Forms", "PartnershipInlandRevenueForms", 1, "TfPRFormsSection", true},
    {14500, "IDD_SA800", "Partnership tax return (SA800)", "PartnershipTaxReturnSA800", 2, "TfSA800", false},
    {14600, "IDD_SA800_PS", "Partnership statement (SA800(PS))", "PartnershipStatementSA800PS", 2, "TfSA800PS", false},
    {14700, "IDD_SA800_TP", "Partnership extra trading (SA800(TP))", "PartnershipExtraTradingSA800TP", 2, "TfSA800TP", false},
    {14800, "IDD_SA801", "Partnership land and property (SA801)", "PartnershipLandAndPropertySA801", 2, "TfSA801", false},
    {14900, "IDD_SA802", "Partnership foreign (SA802)", "PartnershipForeignSA802", 2, "TfSA802", false},
    {15000, "IDD_SA803", "Partnership chargeable assets (SA803)", "PartnershipChargeableAssets", 2, "TfSA803", false},
    {15100, "IDD_SA804", "Partnership savings and investments (SA804)", "PartnershipSavingsAndInvestments", 2, "TfSA804", false},
}};

// The row index of a screen id, or -1 for an id no screen has.
constexpr int ScreenIndexOfId(int Id) {
    // The three tests run before the division, so what comes out is a usable index or exactly -1.
    // Id 15100 passes and gives 150, the last row. Id 15200 is stopped by the upper bound, as it
    // would give 151, one past the end. Id 150 fails the remainder test, where division alone
    // would round it down to row 0. The lower bound catches negative ids: -100 would otherwise
    // give -2, which a caller comparing with -1 would take for a row.
    return Id >= 100 && Id <= ScreenCount * 100 && Id % 100 == 0 ? Id / 100 - 1 : -1;
}
// The row of a screen id, or nullptr.
const TScreenInfo* FindScreenById(int Id);
// The first row (in tree order) whose element name equals Element without
// regard to case, or -1.
int ScreenIndexOfElement(std::string_view Element);
// The row of the node's parent, or -1 for a top-level node or a bad index.
int ParentScreenIndex(int Index);
// Whether the node at Index has children in the tree.
bool ScreenHasChildren(int Index);
