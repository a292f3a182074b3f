/*
 * Builds the six Lloyd's screens, 4300 to 4800, from tables of field rows, and the seven grid
 * calculators opened from the first two. A row ties a control name to a member of a document
 * block, and an accessor such as SharesOf finds that block when given the document. A calculator
 * edits a list in the same document and totals its columns into named boxes of its screen. Control
 * names are the link between rows, calculators, buttons and tax checks, so a renamed control has
 * to be changed in all of those places. The two functions at the end hand screens and calculators
 * to their catalogues.
 */
#include "screens/personal/LloydsScreens.h"

#include <QGridLayout>
#include <QLabel>

#include "controls/Hints.h"
#include "controls/Kesctrls.h"
#include "controls/Theme.h"
#include "model/TaxDoc.h"
#include "screens/framework/DlgAddInfo.h"

namespace {

// Gives the block the share rows and four of the calculators work on. The pointer leads into the
// document itself, so an edit through it changes the document, and it must not be kept longer than
// the document lives.
TLloydsSharesAndUnitTrusts* SharesOf(TTaxDocument& D) {
    return &D.Income.Lloyds.LloydsPersonalFunds.LloydsSharesAndUnitTrusts;
}
// Pairs with kInterestRows and with the three interest and investment calculators, which take
// their lists from this same block.
TLloydsInterest* InterestOf(TTaxDocument& D) { return &D.Income.Lloyds.LloydsPersonalFunds.LloydsInterest; }
TLloydsForeign* ForeignOf(TTaxDocument& D) { return &D.Income.Lloyds.LloydsPersonalFunds.LloydsForeign; }
// This block and the next two hang directly from Lloyds, while the three above are reached through
// LloydsPersonalFunds. The return type has to be the class whose members the matching rows name.
TLLoydsOtherReceipts* ReceiptsOf(TTaxDocument& D) { return &D.Income.Lloyds.LloydsOtherReceipts; }
TLLoydsOutgoings* OutgoingsOf(TTaxDocument& D) { return &D.Income.Lloyds.LloydsOutgoings; }
TLLoydsDeductions* DeductionsOf(TTaxDocument& D) { return &D.Income.Lloyds.LloydsDeductions; }

// Short form of Field for a member that the table's own block class declares. The member pointer
// is a template argument, so a misspelt or removed member stops the build instead of failing on
// the screen.
template <auto M>
constexpr TFieldAccess F = Field<M>();

// A field an item class inherits, seen as a field of the item class itself
// (the grid binds the fields of its list's own item class).
template <class C, auto M>
constexpr TFieldAccess ItemField() {
    using Value = std::remove_reference_t<decltype(std::declval<C&>().*M)>;
    // Naming an inherited member through the item class still yields a pointer to a member of the
    // base, so plain Field would go by the base class. Here the tag is that of C, and the block is
    // cast from void* to C before the member is taken. A void* carries no type, so the caller must
    // pass the address of a real C; the conversion to the base then happens in the typed
    // expression.
    return {&field_table_detail::RootTag<C>,
            [](void* Block) -> TValueRef { return &(static_cast<C*>(Block)->*M); },
            field_table_detail::TypeIndex<Value>()};
}
// The item class comes first and the member second: Item<TLloydsDividend,
// &TLloydsDividendItem::Name> is the inherited Name seen as a field of TLloydsDividend. Lists with
// different item classes can so share a base and still be told apart.
template <class C, auto M>
constexpr TFieldAccess Item = ItemField<C, M>();

// Makes a numeric row. Box goes into the row's Question and Hint into its Hint. Beside is set for
// the second amount of a pair, which then has an empty label, as the notional tax has next to the
// scrip dividend. LongHint stays null unless a caller gives one, which is different from the empty
// text that the loan interest row sets for itself.
constexpr TFieldRow Amount(const char* Control, TFieldAccess Field, const char* Label, const char* Box,
                           const char* Hint, const char* Group = "", bool Beside = false,
                           const char* LongHint = nullptr) {
    // Designated initialisers have to follow the order in which TFieldRow declares its members, so
    // a new one must be put in at its declared place and not simply at the end.
    return {.Control = Control, .Kind = TControlKind::Numeric, .Field = Field, .Hint = Hint, .Question = Box,
            .Label = Label, .Group = Group, .Beside = Beside, .LongHint = LongHint};
}

// ---- 4300

const TFieldRow kSharesRows[] = {
    Amount("ovcnLloydsDividends", F<&TLloydsSharesAndUnitTrusts::TotalLloydsDividends>,
           "Dividends & other qualifying distributions from UK companies", "Q3L.18",
           "Enter total dividends from shares which are held as part of your personal funds at Lloyd's"),
    Amount("ovcnLloydsUTDividends", F<&TLloydsSharesAndUnitTrusts::TotalLloydsUTDivis>,
           "Dividend distributions from UK authorised unit trusts/OEICs", "Q3L.21",
           "Enter total dividends from unit trusts which are held as part of your personal funds at Lloyd's"),
    Amount("ovcnLloydsScripDividends", F<&TLloydsSharesAndUnitTrusts::TotalLloydsScripDividends>,
           "Scrip / stock dividends from UK companies", "Q3L.26",
           "Enter total scrip dividends from shares which are held as part of your personal funds at Lloyd's"),
    Amount("ovcnLloydsScripNotionalTax", F<&TLloydsSharesAndUnitTrusts::TotalLloydsScripNotionalTax>, "", "Q3L.27",
           "Enter total notional tax on scrip dividends from shares which are held as part of your personal funds "
           "at Lloyd's",
           "", true),
    Amount("ovcnLloydsUTInterestDividendsNet", F<&TLloydsSharesAndUnitTrusts::TotalLloydsUTInterestDividendsNet>,
           "Interest income from UK authorised unit trusts/OEICs", "Q3L.6",
           "Enter total after-tax amount of interest received from unit trusts/OEICs held as part of your personal "
           "funds at Lloyd's"),
    Amount("ovcnLloydsUTInterestDividendsTax", F<&TLloydsSharesAndUnitTrusts::TotalLloydsUTInterestDividendsTax>, "",
           "Q3L.7", "Enter total amount of tax deducted from unit trust interest ", "", true,
           "Q3L.7  Enter total amount of tax deducted from unit trust interest"),
    Amount("ovcnNQDistAmount", F<&TLloydsSharesAndUnitTrusts::NonQualifyingDistributions>,
           "Non-qualifying distributions - amount of distribution", "Q3L.37",
           "Enter total of distributions which form part of your personal funds at Lloyd's"),
};

// ---- 4400

constexpr const char* kTaxed = "INTEREST FROM WHICH UK TAX HAS BEEN DEDUCTED";
// The three rows of this group are the boxes that the other investments calculator fills: after
// tax, tax deducted and before tax.
constexpr const char* kOtherInvestment = "OTHER INVESTMENT INCOME WITH TAX DEDUCTED";
// Heads three rows that all carry box Q3L.1 but are stored in separate members. The gross interest
// calculator totals into the first of them; the other two are typed in directly.
constexpr const char* kGross = "INTEREST WHERE NO TAX HAS BEEN DEDUCTED";
// Heads the positive and the negative amount of the scheme, which are stored in two members, so a
// charge and an allowance can stand side by side without being netted here.
constexpr const char* kAccrued = "ACCRUED INCOME SCHEME AND LOSSES ON DISCOUNTED SECURITIES";

// Rows of one group stand together and use the same constant as their group text. Put a new row
// next to its group and reuse the constant, so the caption cannot drift between rows. The control
// names of the first five rows and of the first gross row are used again by the calculators, the
// buttons or the tax check below, apart from the National Savings one.
const TFieldRow kInterestRows[] = {
    Amount("ovcnLloydsInterestPaidNetTotal", F<&TLloydsInterest::InterestPaidNetTotal>,
           "Interest where tax has been deducted (amount actually received)", "Q3L.2",
           "Enter total interest credited to an account which counts as your personal fund at Lloyd's, if paid out "
           "after tax",
           kTaxed),
    Amount("ovcnLloydsInterestNatSavingsFIRST", F<&TLloydsInterest::InterestNatSavingsFIRST>,
           "National Savings FIRST Option and Fixed Rate Savings Bonds", "Q3L.5A",
           "If paid out after tax, enter interest credited to a National Savings account which counts as your "
           "personal funds at Lloyd's",
           kTaxed),
    Amount("ovcnLloydsAmountAfterTax", F<&TLloydsInterest::AmountAfterTax>, "Amount after tax", "Q3L.9",
           "Enter total amount of income received after deduction of tax, arising from personal funds at Lloyd's",
           kOtherInvestment),
    Amount("ovcnLloydTaxDeducted", F<&TLloydsInterest::TaxDeducted>, "Tax deducted", "Q3L.10",
           "Enter total amount of tax deducted from investment income arising from personal funds at Lloyd's",
           kOtherInvestment),
    Amount("ovcnLloydsAmountBeforeTax", F<&TLloydsInterest::AmountBeforeTax>, "Amount before tax", "Q3L.11",
           "Enter total before-tax amount of other investment income arising from personal funds at Lloyd's",
           kOtherInvestment),
    Amount("ovcnLloydsBankInterestPaidGross", F<&TLloydsInterest::BankInterestPaidGross>,
           "Interest from gilts, banks and building societies paid gross", "Q3L.1",
           "If paid out before tax, enter total interest credited to an account which is part of your personal "
           "funds at Lloyd's",
           kGross),
    Amount("ovcnLloydsNationalSavingsPaidGross", F<&TLloydsInterest::NationalSavingsPaidGross>,
           // Interest paid gross of every kind is declared on its one line,
           // so the National Savings line's net, tax and gross add up.
           "National Savings interest paid gross ", "Q3L.1",
           "If paid out before tax, enter interest credited to a National Savings account which counts as your "
           "personal funds at Lloyd's",
           kGross),
    Amount("ovcnLloydsOtherSavingsIncomePaidGross", F<&TLloydsInterest::OtherSavingsIncomePaidGross>,
           "Other savings income paid gross", "Q3L.1",
           "Enter any other savings income arising from your personal funds at Lloyd's", kGross),
    Amount("ovcnLloydsAccruedIncomeSchemePositive", F<&TLloydsInterest::AccruedIncomeSchemePositive>, "Positive",
           "Q3L.14",
           "If you have securities at Lloyd's which fall within the accrued income scheme, enter any charge due "
           "(press F1 for Help)",
           kAccrued),
    Amount("ovcnLloydsAccruedIncomeSchemeNegative", F<&TLloydsInterest::AccruedIncomeSchemeNegative>, "Negative",
           "Q3L.15",
           "If you have securities at Lloyd's which fall within the accrued income scheme, enter any allowance due "
           "(see Help)",
           kAccrued),
};

// ---- 4500: a group for each kind of income, a line for each column.

constexpr const char* kNonUKInterest = "Non-UK interest";
// The three group texts are used three times over, once for each column text below, which makes
// the nine rows of the screen.
constexpr const char* kOverseasDividends = "Overseas dividends";
constexpr const char* kOtherForeign = "Other foreign income";
// The column texts are the labels of the rows. They repeat from group to group, so a label alone
// does not identify a row; the control name does.
constexpr const char* kReceived = "Amount received";
constexpr const char* kForeignTax = "Foreign tax deducted";
constexpr const char* kUKTax = "UK Tax deducted";

// A macro is needed because the long hint is made by joining string literals, which a function
// cannot do with its parameters. Box and Hint must therefore be literals, while Label and Group
// may be constants. "Q3L.41" with "Enter any foreign tax deducted from non-UK interest" gives
// "Q3L.41 Enter any foreign tax deducted from non-UK interest". The false only fills the Beside
// position so that the long hint can follow it.
#define BM_FOREIGN(Control, Member, Label, Box, Hint, Group) \
    Amount(Control, F<&TLloydsForeign::Member>, Label, Box, Hint, Group, false, Box " " Hint)

// Each group runs in the same order: received, foreign tax, UK tax. The control names do not
// follow the member names letter for letter: one has "NonUk" where its member has "NonUK", and the
// last one starts with a capital O. The constructor of TfLloydsForeign repeats these spellings, so
// change both together.
const TFieldRow kForeignRows[] = {
    BM_FOREIGN("ovcnNonUKInterestAmountReceived", NonUKInterestAmountReceived, kReceived, "Q3L.40",
               "Enter amount of interest received from non-UK accounts in your personal funds at Lloyd's",
               kNonUKInterest),
    BM_FOREIGN("ovcnNonUKInterestForeignTaxDeducted", NonUKInterestForeignTaxDeducted, kForeignTax, "Q3L.41",
               "Enter any foreign tax deducted from non-UK interest", kNonUKInterest),
    BM_FOREIGN("ovcnNonUkInterestUKTaxDeducted", NonUKInterestUKTaxDeducted, kUKTax, "Q3L.42",
               "Enter any UK tax deducted from non-UK interest", kNonUKInterest),
    BM_FOREIGN("ovcnOverseasDividendsAmountReceived", OverseasDividendsAmountReceived, kReceived, "Q3L.48",
               "Enter amount of dividends received from non-UK shares in your personal funds at Lloyd's",
               kOverseasDividends),
    BM_FOREIGN("ovcnOverseasDividendsForeignTaxDeducted", OverseasDividendsForeignTaxDeducted, kForeignTax, "Q3L.49",
               "Enter any foreign tax deducted from non-UK dividends", kOverseasDividends),
    BM_FOREIGN("ovcnOverseasDividendsUKTaxDeducted", OverseasDividendsUKTaxDeducted, kUKTax, "Q3L.50",
               "Enter any UK tax deducted from non-UK dividends", kOverseasDividends),
    BM_FOREIGN("ovcnOtherForeignIncomeAmountReceived", OtherForeignIncomeAmountReceived, kReceived, "Q3L.44",
               "Enter amount of income received from any other non-UK assets in your personal funds at Lloyd's",
               kOtherForeign),
    BM_FOREIGN("ovcnOtherForeignIncomeForeignTaxDeducted", OtherForeignIncomeForeignTaxDeducted, kForeignTax,
               "Q3L.45", "Enter any foreign tax deducted from other non-UK income", kOtherForeign),
    BM_FOREIGN("OvcnOtherForeignIncomeUkTaxDeducted", OtherForeignIncomeUKTaxDeducted, kUKTax, "Q3L.46",
               "Enter any UK tax deducted from other non-UK income", kOtherForeign),
};
#undef BM_FOREIGN

// ---- 4600

const TFieldRow kReceiptRows[] = {
    Amount("ovcnRefundsOfMembersSpecialContributions", F<&TLLoydsOtherReceipts::RefundsOfMembersSpecialContributions>,
           "Refunds of Members special contributions", "Q3L.56",
           "Enter any refunds of contributions you made towards the Reconstruction and Renewal plan"),
    Amount("ovcnCompensationReceipts", F<&TLLoydsOtherReceipts::CompensationReceipts>, "Compensation receipts",
           "Q3L.57", "Enter here any compensation you received to do with your Lloyd's membership (e.g. damages)"),
    Amount("ovcnOtherLloydsNonSyndicateIncome", F<&TLLoydsOtherReceipts::OtherLloydsNonSyndicateIncome>,
           "Other Lloyd's non-syndicate income", "Q3L.58",
           "Enter here any other non-syndicate income not entered above. Include any late-notified stop loss "
           "recoveries"),
    Amount("ovcnAggregateSyndicateProfits", F<&TLLoydsOtherReceipts::AggregateSyndicateProfits>,
           "Aggregate syndicate profits", "Q3L.58A", "Enter any syndicate profits shown on your CTA 1(1998)"),
    Amount("ovcnSyndicateForeignTax", F<&TLLoydsOtherReceipts::SyndicateForeignTax>, "Syndicate foreign tax",
           "Q3L.58B", "Enter any syndicate foreign tax shown on your CTA 1(1998)"),
    Amount("ovcnNetWithdrawalReleaseFromSpecialReserveFund",
           F<&TLLoydsOtherReceipts::NetWithdrawalReleaseFromSpecialReserveFund>,
           "Net withdrawal/release from Special Reserve Fund", "Q3L.58C",
           "Enter any net withdrawals from a SRF as shown on your CTA 1(1998). Press F1 for Help if this was your "
           "last year"),
    Amount("ovcnStopLossRecoveries", F<&TLLoydsOtherReceipts::StopLossRecoveries>, "Stop loss recoveries", "Q3L.58D",
           "Enter total personal stop loss recoveries relating to 1998 account losses and run-offs to end 2000"),
    Amount("ovcnRepaymentsOfForeignTaxPreviouslyAllowed",
           F<&TLLoydsOtherReceipts::RepaymentsOfForeignTaxPreviouslyAllowed>,
           "Repayments of foreign tax previously allowed by deduction", "Q3L.58E",
           "Enter sterlinq equivalent of any relevant repayments - press F1 for Help"),
};

// ---- 4700

const TFieldRow kOutgoingRows[] = {
    Amount("ovcnStopLossPremiums", F<&TLLoydsOutgoings::StopLossPremiums>, "Stop loss premiums", "Q3L.61",
           "Enter any stop loss premiums paid in the 2001 calendar year"),
    Amount("ovcnBankGuaranteesLetterOfCreditFees", F<&TLLoydsOutgoings::BankGuaranteesLetterOfCreditFees>,
           "Bank guarantees/letter of credit fees", "Q3L.62",
           "Enter any annual renewal fees paid in 2001 for these facilities (exclude initial setting-up costs)"),
    Amount("ovcnAggregateSyndicateLosses", F<&TLLoydsOutgoings::AggregateSyndicateLosses>,
           "Aggregate syndicate losses", "Q3L.63", "Enter any syndicate losses shown on your CTA 1(1998)"),
    Amount("ovcnLloydsMembersAssociationsExpenses", F<&TLLoydsOutgoings::LloydsMembersAssociationsExpenses>,
           "Lloyd's members associations expenses", "Q3L.64",
           "Enter any subscriptions and related expenses which qualify for tax relief"),
    Amount("ovcnPersonalQuotaSharePremiums", F<&TLLoydsOutgoings::PersonalQuotaSharePremiums>,
           "Personal Quota Share premiums", "Q3L.66",
           "If someone took over your syndicate rights and liabilities, enter any premiums paid which qualify for "
           "tax relief"),
    Amount("ovcnEstateProtectionPlanPayments", F<&TLLoydsOutgoings::EstateProtectionPlanPayments>,
           "Estate Protection Plan payments", "Q3L.67", "Enter any premiums paid in 2001, as shown on your CTA 2 (2001)"),
    // This box carries no hint.
    {.Control = "ovcnInterestOnLoansToFundUnderwriting", .Kind = TControlKind::Numeric,
     .Field = F<&TLLoydsOutgoings::InterestOnLoansToFundUnderwriting>,
     .Label = "Interest on loans to fund underwriting", .LongHint = ""},
    Amount("ovcnNetTransferToSpecialReserveFund", F<&TLLoydsOutgoings::NetTransferToSpecialReserveFund>,
           "Net transfer to Special Reserve Fund", "Q3L.68A",
           "Enter any net transfers to a SRF, as shown on your CTA1 (1998)"),
    Amount("ovcnMembersAgentProfitCommissionAndSalaries", F<&TLLoydsOutgoings::MembersAgentProfitCommissionAndSalaries>,
           "Members' agent profit commission and salaries", "Q3L.69",
           "Enter any commissions and salaries which qualify for tax relief (press F1 for Help)"),
    Amount("ovcnAccountancyFees", F<&TLLoydsOutgoings::AccountancyFees>, "Accountancy fees", "Q3L.70",
           "Enter accountancy fees paid in 2001 which relate to calculating your taxable Lloyd's profits (but not "
           "other fees)"),
    Amount("ovcnOtherLloydsExpenses", F<&TLLoydsOutgoings::OtherLloydsExpenses>, "Other Lloyd's expenses", "Q3L.71",
           "Enter any other personal non-syndicate expenses which qualify for tax relief"),
};

// ---- 4800

constexpr const char* kForeignTaxPaid = "LLOYD'S FOREIGN TAX PAID";
// The four loss rows divide a loss by its use: brought forward from earlier years, set against
// other income, carried back and carried forward. They are separate entries, and nothing in this
// table makes them agree.
constexpr const char* kLosses = "LOSSES";
// Heads a tick box and two amounts that concern Class 4 contributions.
constexpr const char* kClass4 = "CLASS 4 NICS";

// The two tick boxes are written out in full because Amount makes numeric rows. The first of them
// has no Question, as it carries no box number.
const TFieldRow kDeductionRows[] = {
    Amount("ovcnUSFederalIncomeTax", F<&TLLoydsDeductions::USFederalIncomeTax>, "US federal income tax", "Q3L.74",
           "Enter total US federal tax shown in sterling on your CTA 1(1998)", kForeignTaxPaid),
    Amount("ovcnCanadianFederalIncomeTax", F<&TLLoydsDeductions::CanadianFederalIncomeTax>,
           "Canadian federal income tax", "Q3L.75",
           "Enter total Canadian federal tax shown in sterling on your CTA 1(1998) or if no 1998 account, CTA "
           "2(2001)",
           kForeignTaxPaid),
    Amount("ovcnAdditionalPaymentsOfForeignTax", F<&TLLoydsDeductions::AdditionalPaymentsOfForeignTax>,
           "Additional payments of foreign tax", "Q3L.77",
           "Enter any additional foreign tax paid in 2001, relating to an earlier tax year", kForeignTaxPaid),
    Amount("ovcnRefundsOfForeignTaxForTCRReceived", F<&TLLoydsDeductions::RefundsOfForeignTaxForTCRReceived>,
           "Refunds of foreign tax for which tax credit relief received", "Q3L.79",
           "Enter any relevant refunds received in 2001 - press F1 for Help", kForeignTaxPaid),
    {.Control = "cbClaimingReliefForForeignTaxByDeduction", .Kind = TControlKind::Check,
     .Field = F<&TLLoydsDeductions::ClaimingReliefForForeignTaxByDeduction>,
     .Hint = "Click if you want to claim relief by deduction, rather than tax credit relief - press F1 for Help",
     .Label = "Tick this box if you are claiming relief for foreign tax by deduction", .Group = kForeignTaxPaid},
    Amount("ovcnLossBroughtForward", F<&TLLoydsDeductions::LossBroughtForward>, "Loss brought forward", "Q3L.89",
           "Enter any Lloyd's trading losses from earlier years which you claimed to carry forward", kLosses),
    Amount("ovcnLossOffsetAgainstOtherIncomeForCurrentYear",
           F<&TLLoydsDeductions::LossOffsetAgainstOtherIncomeForCurrentYear>,
           "Loss offset against other income for 2001-02", "Q3L.85",
           "Enter any 2001-02 loss which you want to offset against your non-Lloyd's income for this year", kLosses),
    Amount("ovcnLossCarriedBack", F<&TLLoydsDeductions::LossCarriedBack>, "Loss carried back", "Q3L.86",
           "Enter any 2001-02 loss which you are carrying back to a previous year", kLosses),
    Amount("ovcnLossToCarryForward", F<&TLLoydsDeductions::LossToCarryForward>, "Loss to carry forward", "Q3L.87",
           "Enter any 2001-02 loss which you want to carry forward to set against future Lloyd's profits", kLosses),
    {.Control = "cbClass4NICExceptionOfDefermentApplies", .Kind = TControlKind::Check,
     .Field = F<&TLLoydsDeductions::Class4NICExceptionOfDefermentApplies>,
     .Hint = "Click here if exempt from Class 4 NICs or a deferment applies (press F1 for Help)", .Question = "Q3L.92",
     .Label = "Tick this box if Class 4 NIC exception or deferment applies and you are under state pension age",
     .Group = kClass4},
    Amount("ovcnCurrentYearLossesFromOtherBusinesses", F<&TLLoydsDeductions::CurrentYearLossesFromOtherBusinesses>,
           "2001-02 losses from other businesses", "Q3L.93",
           "Enter any 2001-02 losses from other businesses which you want to set against your Lloyd's profits ",
           kClass4),
    Amount("ovcnLloydsLossesBroughtForward", F<&TLLoydsDeductions::LloydsLossesBroughtForward>,
           "Lloyd's losses brought forward", "Q3L.93",
           "Enter any unrelieved Lloyd's losses carried forward from earlier years", kClass4),
};

// ---- the calculators

constexpr int kLloydsRows = 150;

// Makes a text column. The caller chooses the width and when the cell is written: the two plain
// dividend grids pass TCellWrite::None for the name, and the other grids pass OnExit. Text columns
// get no hint of their own, just the help text.
TItemColumn Text(const char* Heading, int Width, TFieldAccess Field, TCellWrite Write, const char* Help) {
    return {.Heading = Heading, .Width = Width, .Kind = TColumnKind::Text, .Field = Field, .Write = Write,
            .Help = Help};
}
// Makes an amount column with a fixed width of 120, written when the cell is left. The one hint
// serves as both the short and the long hint. Help describes the column itself and is a separate
// text.
TItemColumn Money(const char* Heading, TFieldAccess Field, const char* Hint, const char* Help) {
    return {.Heading = Heading, .Width = 120, .Kind = TColumnKind::Amount, .Field = Field, .Hint = Hint,
            .LongHint = Hint, .Write = TCellWrite::OnExit, .Help = Help};
}

}  // namespace

// Columns count from 0, so the total over column 1 adds up the dividends and not the names. Opener
// names the box on the screen, ovcnLloydsDividends, which is the row with Q3L.18. Button is the
// name the screen constructor gives to the button that opens this grid. The object lives as long
// as the program, which matters because screens and catalogue keep its address.
const TGridCalcInfo MCLloydsDividends{
    .ClassName = "TfMCLloydsDividends",
    .Title = "Dividends and other qualifying distributions from UK companies",
    .HelpContext = 10070,
    .Grid = {.Columns = {Text("Company", 300, Item<TLloydsDividend, &TLloydsDividendItem::Name>, TCellWrite::None,
                              "The company that paid the dividend"),
                         Money("Dividend", Item<TLloydsDividend, &TLloydsDividendItem::Value>,
                               "Enter dividends received in 2001-02",
                               "The dividend received, without the tax credit")},
             .List = GridListOf([](TTaxDocument& D) -> TLloydsDividendList& { return SharesOf(D)->LloydsDividends; }),
             .Kind = {},
             .Rows = kLloydsRows},
    .Totals = {{.Caption = "Total dividends", .LabelName = "lblTotalDeductions", .Column = 1,
                .Opener = "ovcnLloydsDividends"}},
    .Button = "vrMCLloydsUKDividends",
    .ButtonHint = "Click here to record and total up your Lloyd's share dividends",
    .Purpose = "lists the dividends received in 2001-02 from UK companies whose shares are held in your personal "
               "funds at Lloyd's, one row for each company, and puts their total into box 3L.18. Enter the "
               "dividend actually paid, without the tax credit. The list follows each amount you leave; a row "
               "without a company name is not kept."};

// Has the same two columns as the dividend grid, but the list holds TLloydsUTDividend. Its columns
// must name that class in Item although Name and Value come from the shared base, because the grid
// works with the item class of its own list.
const TGridCalcInfo MCLloydsUTDividends{
    .ClassName = "TfMCLloydsUTDividends",
    .Title = "Dividend distributions from UK authorised unit trusts & OEICs",
    .HelpContext = 10071,
    .Grid = {.Columns = {Text("Company", 300, Item<TLloydsUTDividend, &TLloydsDividendItem::Name>, TCellWrite::None,
                              "The unit trust or open-ended investment company"),
                         Money("Dividend", Item<TLloydsUTDividend, &TLloydsDividendItem::Value>,
                               "Enter dividend distributions received from unit trusts/OEICs in 2001-02",
                               "The distribution received, without the tax credit")},
             .List = GridListOf(
                 [](TTaxDocument& D) -> TLloydsUTDividendList& { return SharesOf(D)->LloydsUTDividends; }),
             .Kind = {},
             .Rows = kLloydsRows},
    .Totals = {{.Caption = "Total dividends", .LabelName = "lblTotalDeductions", .Column = 1,
                .Opener = "ovcnLloydsUTDividends"}},
    .Button = "vrMCLloydsUKUnitDivis",
    .ButtonHint = "Click here to record and total up your Lloyd's unit trust dividends",
    .Purpose = "lists the dividend distributions received in 2001-02 from UK authorised unit trusts and open-ended "
               "investment companies held in your personal funds at Lloyd's, and puts their total into box 3L.21. "
               "Interest distributions belong in the unit trust interest calculator instead."};

// Two amounts in a row lead to two totals, each with its own column and box. A row with a dividend
// of 90 and a notional tax of 10 adds 90 to ovcnLloydsScripDividends and 10 to
// ovcnLloydsScripNotionalTax. Value comes from the plain dividend base and Tax from the taxed one,
// yet both are bound as fields of TLloydsScripDividend.
const TGridCalcInfo MClloydsScripDividends{
    .ClassName = "TfMClloydsScripDividends",
    .Title = "Scrip dividends from UK companies",
    .HelpContext = 10072,
    .Grid = {.Columns = {Text("Company", 260, Item<TLloydsScripDividend, &TLloydsDividendItem::Name>,
                              TCellWrite::OnExit, "The company that issued the shares"),
                         Money("Dividend", Item<TLloydsScripDividend, &TLloydsDividendItem::Value>,
                               "Enter amount of scrip dividends received from UK companies in 2001-02, and notional "
                               "tax relating to the dividend",
                               "The cash value of the shares taken instead of a cash dividend"),
                         Money("Notional tax", Item<TLloydsScripDividend, &TLloydsTaxedDividendItem::Tax>,
                               "Enter amount of scrip dividends received from UK companies in 2001-02, and notional "
                               "tax relating to the dividend",
                               "The notional tax on the dividend, as the company's statement shows it")},
             .List = GridListOf(
                 [](TTaxDocument& D) -> TLloydsScripDividendList& { return SharesOf(D)->LloydsScripDividends; }),
             .Kind = {},
             .Rows = kLloydsRows},
    .Totals = {{.Caption = "Total dividends", .LabelName = "lblTotalValue", .Column = 1,
                .Opener = "ovcnLloydsScripDividends"},
               {.Caption = "Total notional tax", .LabelName = "lblTotalTax", .Column = 2,
                .Opener = "ovcnLloydsScripNotionalTax"}},
    .Button = "vrMCLloydsScripDivis",
    .ButtonHint = "Click here to record and total up your Lloyd's scrip dividends",
    .Purpose = "lists the shares taken instead of cash dividends in 2001-02 from UK companies, held in your personal "
               "funds at Lloyd's, with the dividend and the notional tax on it, and puts the totals into boxes 3L.26 "
               "and 3L.27."};

// TaxTaken gives the columns by index: the net amount is column 1 and the tax column 2. The
// numbers must move with the columns if one is put in before them, and so must the Column of the
// totals. The income text is the same one the screen uses when it watches the two boxes, so grid
// and screen speak of the income alike.
const TGridCalcInfo MCLloydsUTInterest{
    .ClassName = "TfMCLloydsUTInterest",
    .Title = "Interest dividends from UK authorised unit trusts/OEICs",
    .HelpContext = 10073,
    .Grid = {.Columns = {Text("Name of unit trust", 260, Item<TLloydsUTInterest, &TLloydsDividendItem::Name>,
                              TCellWrite::OnExit, "The unit trust or open-ended investment company"),
                         Money("Amount after tax", Item<TLloydsUTInterest, &TLloydsDividendItem::Value>,
                               "Enter after-tax amount of interest income received from unit trusts/OEICs in "
                               "2001-02, and amount of tax deducted",
                               "The interest distribution actually received"),
                         Money("Tax deducted", Item<TLloydsUTInterest, &TLloydsTaxedDividendItem::Tax>,
                               "Enter after-tax amount of interest income received from unit trusts/OEICs in "
                               "2001-02, and amount of tax deducted",
                               "The tax taken off the distribution")},
             .List = GridListOf([](TTaxDocument& D) -> TLloydsUTInterestList& {
                 // The return type of the lambda is spelt out as a reference on purpose. Left to
                 // deduction, the lambda would return a copy of the list, and the rows entered
                 // would not be those of the document.
                 return SharesOf(D)->LloydsUTInterestDividends;
             }),
             .Kind = {},
             .Rows = kLloydsRows,
             .TaxTaken = {.Net = 1, .Tax = 2, .Income = "unit trust interest"}},
    .Totals = {{.Caption = "Total amount after tax", .LabelName = "lblTotalValue", .Column = 1,
                .Opener = "ovcnLloydsUTInterestDividendsNet"},
               {.Caption = "Total tax deducted", .LabelName = "lblTotalTax", .Column = 2,
                .Opener = "ovcnLloydsUTInterestDividendsTax"}},
    .Button = "vrMCLloydsInterestIncome",
    .ButtonHint = "Click here to record and total up interest from Lloyd's unit trusts",
    .Purpose = "lists the interest distributions received in 2001-02 from UK authorised unit trusts and open-ended "
               "investment companies held in your personal funds at Lloyd's, with the tax deducted, and puts the "
               "totals into boxes 3L.6 and 3L.7."};

namespace {
// Builds the columns shared by the two interest calculators. Net picks the item class the columns
// are bound to, so it must agree with the list passed in: true with the net list, false with the
// gross one. The account number stands between name and amount, which puts the amount in column 2
// here and not in column 1 as in the dividend grids.
TItemGridConfig InterestGrid(TGridList List, const char* AmountHint, bool Net) {
    TItemGridConfig g;
    // The branches differ in the item class and in the last help text. They cannot be joined by a
    // run-time choice, since the class is a template argument of Item.
    if (Net) {
        g.Columns = {Text("Name of bank/building society", 220, Item<TLloydsInterestNet, &TLloydsInterestItem::Name>,
                          TCellWrite::OnExit, "The bank, building society or other payer"),
                     Text("Account number", 120, Item<TLloydsInterestNet, &TLloydsInterestItem::Account>,
                          TCellWrite::OnExit, "The account's number"),
                     Money("Amount received", Item<TLloydsInterestNet, &TLloydsInterestItem::AmountReceived>,
                           AmountHint, "The interest actually credited, after tax")};
    } else {
        // Keep these columns in the same order and number as those above, because both calculators
        // total column 2.
        g.Columns = {Text("Name of bank/building society", 220,
                          Item<TLloydsInterestGross, &TLloydsInterestItem::Name>, TCellWrite::OnExit,
                          "The bank, building society or other payer"),
                     Text("Account number", 120, Item<TLloydsInterestGross, &TLloydsInterestItem::Account>,
                          TCellWrite::OnExit, "The account's number"),
                     Money("Amount received", Item<TLloydsInterestGross, &TLloydsInterestItem::AmountReceived>,
                           AmountHint, "The interest credited, paid without tax taken off")};
    }
    // List was taken by value and is not used again, so it can be moved into the grid instead of
    // copied.
    g.List = std::move(List);
    g.Rows = kLloydsRows;
    // No TaxTaken is set, as these grids have a single amount and no tax column to compare it
    // with.
    return g;
}
}  // namespace

// InterestGrid runs while the program's static objects are set up, so the contents of this object
// must not be read from a static initialiser in another source file; its address may be taken at
// any time. The true goes with the net list. The label is named lblTotalTax, but what it shows is
// the total of column 2, the interest received.
const TGridCalcInfo MCLloydsInterestNet{
    .ClassName = "TfMCLloydsInterestNet",
    .Title = "Interest received after tax",
    .HelpContext = 10074,
    .Grid = InterestGrid(
        GridListOf([](TTaxDocument& D) -> TLloydsInterestNetList& { return InterestOf(D)->LloydsInterestNetList; }),
        "Enter amount of after-tax interest credited to your accounts in 2001-02", true),
    .Totals = {{.Caption = "Totals", .LabelName = "lblTotalTax", .Column = 2,
                .Opener = "ovcnLloydsInterestPaidNetTotal"}},
    .Button = "vrbLloydsInterestPaidNetTotal",
    .ButtonHint = "Click here to record and total up interest paid after tax arising from your personal funds at "
                  "Lloyd's",
    .Purpose = "lists each account of your personal funds at Lloyd's that was credited with interest after tax in "
               "2001-02, with the amount actually received, and puts the total into box 3L.2."};

// Source is bound through Item, which makes TLloydsOtherInvestment the root whichever class
// declares the member. All three amounts are entered: for income of 100 with 20 taken off, the
// user types 80, 20 and 100, and the three totals are kept apart. TaxTaken has a Gross column
// here, which the unit trust interest grid lacks. The totals are listed from column 3 back to
// column 1, so match them to boxes by Column and not by position.
const TGridCalcInfo MCLloydsOtherInvestments{
    .ClassName = "TfMCLloydsOtherInvestments",
    .Title = "Other investment income",
    .HelpContext = 10075,
    .Grid = {.Columns = {Text("Source", 200, Item<TLloydsOtherInvestment, &TLloydsOtherInvestment::Source>,
                              TCellWrite::OnExit, "Where the income came from"),
                         Money("Amount after tax", F<&TLloydsOtherInvestment::AmountAfterTax>,
                               "Enter details of any other investment income received in 2001-02",
                               "What you actually received"),
                         Money("Tax deducted", F<&TLloydsOtherInvestment::TaxDeducted>,
                               "Enter details of any other investment income received in 2001-02",
                               "The tax taken off"),
                         Money("Amount before tax", F<&TLloydsOtherInvestment::AmountBeforeTax>,
                               "Enter details of any other investment income received in 2001-02",
                               "The income before tax; not worked out from the other two")},
             .List = GridListOf([](TTaxDocument& D) -> TLloydsOtherInvestmentList& {
                 // Returns the document's own list by reference, as the other list lambdas do, so
                 // the grid's rows are stored in the document.
                 return InterestOf(D)->LloydsOtherInvestmentList;
             }),
             .Kind = {},
             .Rows = kLloydsRows,
             .TaxTaken = {.Net = 1, .Tax = 2, .Gross = 3, .Income = "investment income"}},
    .Totals = {{.Caption = "Total amount before tax", .LabelName = "lblTotalAmountBeforeTax", .Column = 3,
                .Opener = "ovcnLloydsAmountBeforeTax"},
               {.Caption = "Total tax deducted", .LabelName = "lblTotalTaxDeducted", .Column = 2,
                .Opener = "ovcnLloydTaxDeducted"},
               {.Caption = "Total amount after tax", .LabelName = "lblTotalAmountAfterTax", .Column = 1,
                .Opener = "ovcnLloydsAmountAfterTax"}},
    .Button = "vrbLloydsOtherInvestmentIncomeGross",
    .ButtonHint = "Click here to record and total up any other investment income from your personal funds at "
                  "Lloyd's",
    .Purpose = "lists any other investment income of your personal funds at Lloyd's received in 2001-02 with tax "
               "taken off. The three amounts are entered separately, none is worked out from the others, and OK "
               "puts their totals into boxes 3L.9, 3L.10 and 3L.11."};

// The false goes with the gross list. The total is put into the bank interest box alone, so
// National Savings and other savings interest do not belong in this grid if they are also typed
// into their own boxes, or they would be counted twice.
const TGridCalcInfo MCLloydsInterestGross{
    .ClassName = "TfMCLloydsInterestGross",
    .Title = "Interest paid gross",
    .HelpContext = 10076,
    .Grid = InterestGrid(GridListOf([](TTaxDocument& D) -> TLloydsInterestGrossList& {
                             // The member has almost the same name as its type; the item class of
                             // this list, TLloydsInterestGross, is the one that InterestGrid binds
                             // when Net is false.
                             return InterestOf(D)->LloydsInterestGrossList;
                         }),
                         "Enter interest credited to your accounts in 2001-02, if paid out before tax", false),
    .Totals = {{.Caption = "Totals", .LabelName = "lblTotalTax", .Column = 2,
                .Opener = "ovcnLloydsBankInterestPaidGross"}},
    .Button = "vrbLloydsBankInterestPaidGross",
    .ButtonHint = "Click here to record and total up interest paid gross arising from your personal funds at "
                  "Lloyd's",
    .Purpose = "lists each account of your personal funds at Lloyd's credited with interest in 2001-02 without tax "
               "taken off (gilts, banks and building societies), and puts the total into box 3L.1."};

// The two texts head the amount columns of the screen, which suit the dividend rows with their
// notional tax. The unit trust interest rows further down need other headings, and FormCreate adds
// them.
const TFieldTable TfLloydsSharesAndUnitTrusts::Table(SharesOf, kSharesRows, "Dividends", "Notional tax");
// Accessor and rows have to belong together: the rows take members of exactly the class the
// accessor returns. This table and the four after it give no column headings.
const TFieldTable TfLloydsInterest::Table(InterestOf, kInterestRows);
const TFieldTable TfLloydsForeign::Table(ForeignOf, kForeignRows);
const TFieldTable TfLloydsOtherReceipts::Table(ReceiptsOf, kReceiptRows);
const TFieldTable TfLloydsOutgoings::Table(OutgoingsOf, kOutgoingRows);
// The deductions block is also used outside its table: its AdditionalInformation has no row and is
// edited through the button at the end of the screen.
const TFieldTable TfLloydsDeductions::Table(DeductionsOf, kDeductionRows);

// Takes the button list by value and moves it into buttons_. From then on the parameter is spent,
// which is why the body reads buttons_. A screen without calculators passes no list, and the loop
// then makes nothing.
TfLloydsScreen::TfLloydsScreen(IDocumentHost& Host, QWidget* Panel, const TFieldTable& Table,
                               std::vector<TLloydsCalcButton> Buttons)
    : TfTableScreen(Host, Panel, Table), buttons_(std::move(Buttons)) {
    // Runs once for each calculator of the screen. Names and texts come from the calculator's own
    // description, so the screen adds nothing but the place of the button.
    for (const TLloydsCalcButton& b : buttons_) {
        // The description holds its texts as UTF-8, so the conversion is stated and does not
        // depend on the locale.
        const QString hint = QString::fromUtf8(b.Calc->ButtonHint);
        // After names the control the button follows, and it must be the control name of a row in
        // this screen's table.
        TKesButton* button = AddCalculatorButton(b.Calc->Button, b.After, hint, true);
        // The bar parts the short hint from the long one. Both halves are the same here, while the
        // additional information button of the deductions screen puts its box number into the
        // second half.
        SetHint(button, hint + "|" + hint);
        // A plain pointer is taken so that the handler holds the address of the calculator itself
        // and does not lean on the loop variable or on the element in buttons_.
        const TGridCalcInfo* calc = b.Calc;
        // The screen is the context object of the connection, so Qt drops it when the screen is
        // destroyed and the captured this cannot be used after that. The calculator is not copied;
        // it is a constant of the program.
        connect(button, &QAbstractButton::clicked, this, [this, calc] { RunGridCalculator(*this, *calc); });
        // Kept so that FormCreate can style the buttons later. The order is that of the button
        // list.
        CalculatorButtons.push_back(button);
    }
}

// The base must go first: the buttons are styled once it has set up the form. A derived screen
// that overrides this has to call it, or its calculator buttons stay without their style.
void TfLloydsScreen::FormCreate() {
    TfTableScreen::FormCreate();
    for (TKesButton* b : CalculatorButtons) StyleCalculatorButton(b);
}

// Where a calculator fills a pair of boxes, its button is placed after the second one: the scrip
// button follows the notional tax and the interest button the tax deducted. The dividend buttons
// follow their single box.
TfLloydsSharesAndUnitTrusts::TfLloydsSharesAndUnitTrusts(IDocumentHost& Host, QWidget* Panel)
    : TfLloydsScreen(Host, Panel, Table,
                     {{&MCLloydsDividends, "ovcnLloydsDividends"},
                      {&MCLloydsUTDividends, "ovcnLloydsUTDividends"},
                      {&MClloydsScripDividends, "ovcnLloydsScripNotionalTax"},
                      {&MCLloydsUTInterest, "ovcnLloydsUTInterestDividendsTax"}}) {
    // The second pair of columns has headings of its own; its line is made
    // here and takes its place once the fields stand.
    secondHeadings_ = new QWidget(this);
    // The widget is a place holder between the scrip pair and the unit trust interest pair. It is
    // added in the constructor, while the fields are still being arranged, and FormCreate later
    // reads its row from the finished layout.
    Fields.After("ovcnLloydsScripNotionalTax", secondHeadings_);
    // Watches the tax box against the net box of unit trust interest. No Gross is given, because
    // this screen has no box for the amount before tax.
    WatchTaxTaken({.Tax = {"ovcnLloydsUTInterestDividendsTax"},
                   .Net = {"ovcnLloydsUTInterestDividendsNet"},
                   .Income = "unit trust interest"});
}

// Puts two headings into the row held by the place holder. The base has to run first, since the
// layout and the place holder's position in it are needed. Call it once for a screen, as it makes
// two new labels on each run.
void TfLloydsSharesAndUnitTrusts::FormCreate() {
    TfLloydsScreen::FormCreate();
    // The place holder was created with the screen as its parent, but a layout makes its widgets
    // children of the widget it manages. Asking the place holder for its parent therefore leads to
    // the grid it stands in.
    auto* grid = qobject_cast<QGridLayout*>(secondHeadings_->parentWidget()->layout());
    // With another kind of layout, or none, the cast gives null and the screen simply goes without
    // the second headings.
    if (!grid) return;
    // The call below fills four values, but just the row is used afterwards.
    int row = 0, col = 0, rows = 0, cols = 0;
    // The position must be read before the widget is removed, as the grid cannot find it after
    // that.
    grid->getItemPosition(grid->indexOf(secondHeadings_), &row, &col, &rows, &cols);
    // Frees the row for the labels. The widget is taken out of the grid but not deleted, and its
    // parent still owns it.
    grid->removeWidget(secondHeadings_);
    // A widget taken out of a layout stays visible where it last was, so it is hidden to keep it
    // from lying over the headings. It is still needed in the loop, which asks it for the parent
    // of the labels.
    secondHeadings_->hide();
    // The order is that of the boxes below: the amount after tax first, the tax deducted beside
    // it.
    const char* texts[] = {"Amount after tax", "Tax deducted"};
    for (int c = 0; c < 2; ++c) {
        // The parent given here owns the label, so nothing has to delete it.
        auto* heading = new QLabel(QString::fromUtf8(texts[c]), secondHeadings_->parentWidget());
        SetTag(heading, 99);
        // The font is copied, changed and set again, because the label gives out its font as
        // read-only.
        QFont f = heading->font();
        f.setBold(true);
        heading->setFont(f);
        // Wrapping works together with the fixed width below: a heading that is too long grows
        // downwards and does not widen its column.
        heading->setWordWrap(true);
        heading->setFixedWidth(140);
        // Column 0 is left free, so "Amount after tax" goes into column 1 and "Tax deducted" into
        // column 2 of the same row.
        grid->addWidget(heading, row, 1 + c);
    }
}

// The other investments button follows the before-tax box, the last of the three boxes its
// calculator fills. The gross interest button follows the bank interest box, the one its total
// goes into, and not the end of the gross group.
TfLloydsInterest::TfLloydsInterest(IDocumentHost& Host, QWidget* Panel)
    : TfLloydsScreen(Host, Panel, Table,
                     {{&MCLloydsInterestNet, "ovcnLloydsInterestPaidNetTotal"},
                      {&MCLloydsOtherInvestments, "ovcnLloydsAmountBeforeTax"},
                      {&MCLloydsInterestGross, "ovcnLloydsBankInterestPaidGross"}}) {
    // All three amounts have boxes here, so Gross is given as well as Net and Tax. After names the
    // before-tax box, the last one of the group. The control name of the tax box has "Lloyd"
    // without an s, and it must be written as it is in the row.
    WatchTaxTaken({.Tax = {"ovcnLloydTaxDeducted"},
                   .Net = {"ovcnLloydsAmountAfterTax"},
                   .Gross = {"ovcnLloydsAmountBeforeTax"},
                   .After = "ovcnLloydsAmountBeforeTax",
                   .Income = "investment income"});
}

// The UK tax was taken from what was received and the foreign tax taken
// before it; the foreign tax from what was received.
TfLloydsForeign::TfLloydsForeign(IDocumentHost& Host, QWidget* Panel) : TfLloydsScreen(Host, Panel, Table) {
    // Sets up two checks for one kind of income. With 85 received, 10 foreign tax and 5 UK tax,
    // the foreign tax is checked with the 85 as its net, and the UK tax with both the 85 and the
    // 10, since it was taken before the foreign tax reduced the amount. The lambda is called
    // within this constructor and not kept, so capturing this raises no question of lifetime.
    const auto item = [this](const char* Received, const char* ForeignTax, const char* UKTax, const char* Income) {
        WatchTaxTaken({.Tax = {ForeignTax}, .Net = {Received}, .Income = Income});
        WatchTaxTaken({.Tax = {UKTax}, .Net = {Received, ForeignTax}, .Income = Income});
    };
    // The arguments are in the order received, foreign tax, UK tax. All are plain text, so the
    // compiler cannot notice two that are swapped.
    item("ovcnNonUKInterestAmountReceived", "ovcnNonUKInterestForeignTaxDeducted", "ovcnNonUkInterestUKTaxDeducted",
         "interest received");
    // The income text is worded for dividends, so a message can name the kind of income concerned.
    item("ovcnOverseasDividendsAmountReceived", "ovcnOverseasDividendsForeignTaxDeducted",
         "ovcnOverseasDividendsUKTaxDeducted", "dividends received");
    // The UK tax control begins with a capital O in its row, and the name is repeated here in the
    // same spelling.
    item("ovcnOtherForeignIncomeAmountReceived", "ovcnOtherForeignIncomeForeignTaxDeducted",
         "OvcnOtherForeignIncomeUkTaxDeducted", "income received");
}

// The table describes the whole screen: there are no calculators, tax checks or extra buttons.
TfLloydsOtherReceipts::TfLloydsOtherReceipts(IDocumentHost& Host, QWidget* Panel)
    : TfLloydsScreen(Host, Panel, Table) {}
TfLloydsOutgoings::TfLloydsOutgoings(IDocumentHost& Host, QWidget* Panel) : TfLloydsScreen(Host, Panel, Table) {}

// Adds one button that has no row in the table, because the additional information is not an
// amount or a tick box.
TfLloydsDeductions::TfLloydsDeductions(IDocumentHost& Host, QWidget* Panel) : TfLloydsScreen(Host, Panel, Table) {
    vrAddInfo = NewButton("vrAddInfo", 3,
                          "Click to type in additional information to go on your tax return|Q3L.95  Click to type in "
                          "additional information to go on your tax return");
    // Places the button behind all rows of the table, so rows added later still come before it.
    Fields.AtEnd(vrAddInfo);
    connect(vrAddInfo, &QAbstractButton::clicked, this, &TfLloydsDeductions::vrAddInfoClick);
}

// The block is looked up at the moment of the click, so the text edited belongs to the document
// the screen holds then. Document must point to one by that time.
void TfLloydsDeductions::vrAddInfoClick() {
    EditAdditionalInformation(Host(), DeductionsOf(*Document)->AdditionalInformation);
}

// Appends the screens in the order of their numbers and leaves what is already in the list. The
// class is given three times in an entry, as template argument, as name and through its Table, and
// the three must agree.
void AddLloydsScreens(std::vector<TTableScreenInfo>& Screens) {
    Screens.push_back(TableScreenInfo<TfLloydsSharesAndUnitTrusts>(4300, "TfLloydsSharesAndUnitTrusts",
                                                                   TfLloydsSharesAndUnitTrusts::Table));
    Screens.push_back(TableScreenInfo<TfLloydsInterest>(4400, "TfLloydsInterest", TfLloydsInterest::Table));
    Screens.push_back(TableScreenInfo<TfLloydsForeign>(4500, "TfLloydsForeign", TfLloydsForeign::Table));
    // A new Lloyd's screen needs an entry like this one as well as its class and table; defining
    // the class alone does not list it.
    Screens.push_back(
        TableScreenInfo<TfLloydsOtherReceipts>(4600, "TfLloydsOtherReceipts", TfLloydsOtherReceipts::Table));
    Screens.push_back(TableScreenInfo<TfLloydsOutgoings>(4700, "TfLloydsOutgoings", TfLloydsOutgoings::Table));
    Screens.push_back(TableScreenInfo<TfLloydsDeductions>(4800, "TfLloydsDeductions", TfLloydsDeductions::Table));
}

// Appends the addresses of the calculators, which are constants of the program, so the list owns
// nothing and must not delete them.
void AddLloydsCalculators(std::vector<const TGridCalcInfo*>& Calcs) {
    // The list is kept by hand, apart from the button lists in the screen constructors. A new
    // calculator has to be entered in both: here to be catalogued, and there to get a button.
    for (const TGridCalcInfo* c : {&MCLloydsDividends, &MCLloydsUTDividends, &MClloydsScripDividends,
                                   &MCLloydsUTInterest, &MCLloydsInterestNet, &MCLloydsOtherInvestments,
                                   &MCLloydsInterestGross})
        Calcs.push_back(c);
}
