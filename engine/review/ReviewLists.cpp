/*
 * Builds the review message lists by walking one static table that ties each message key to a test
 * on the engine. A builder clears its list and presets the flag of the holder concerned, RunHolder
 * runs that holder's rows in table order, and the builder then reads the flag to choose its
 * closing lines or its result. The text of a key whose test fires comes from MessageLines, which
 * reads the key's file and fills in the values. The flags live on the engine's steps and outlast a
 * build, so each preset must come before the run and each reading after it.
 */
#include "engine/review/ReviewLists.h"

#include "engine/driver/Brenmor.h"
#include "rtl/Cp1252.h"
#include "rtl/FileUtils.h"
#include "rtl/SysUtils.h"
#include "rtl/Template.h"
#include "rtl/TextFile.h"

namespace engine {

namespace {

using H = TMessageHolder;

// The lambdas in these macros capture nothing, which is what lets them convert to the plain
// function pointers of TMessageKey; a capture would not compile. The double is left unnamed
// because these tests give no amount, in step with the false for HasAmount.
#define BM_VALID(KEY, TEST) {KEY, H::Validation, [](TBrenmor& e, double&) { return e.TVALID.TEST(); }, false}
#define BM_WARN(KEY, TEST) {KEY, H::Warning, [](TBrenmor& e, double&) { return e.TWARN.TEST(); }, false}
// EXPR is pasted in as the whole function body, so it must return a bool on every path and set a
// before it returns true. The macro supplies the last semicolon, and a comma outside parentheses
// would split EXPR into two macro arguments.
#define BM_WARN_AMOUNT(KEY, EXPR)                                        \
    {KEY, H::Warning, [](TBrenmor& e, double& a) { EXPR; }, true}
#define BM_FILING(KEY, TEST) {KEY, H::Filing, [](TBrenmor& e, double&) { return e.TFBIVALID.TEST(); }, false}
#define BM_PART(KEY, TEST) {KEY, H::Partnership, [](TBrenmor& e, double&) { return e.TPARTWARN.TEST(); }, false}
// A test whose message lists the entries it found.
#define BM_ENTRIES(KEY, HOLDER, STEP, TEST)                                              \
    {KEY, H::HOLDER, [](TBrenmor& e, double&) { return e.STEP.TEST(); }, false,         \
     [](TBrenmor& e) { return e.STEP.TEST##List(); }}

// Rows are filtered by holder, so only the order within a holder decides the order of messages on
// a list. Each key must match the name of its message file. Where an amount is divided by
// e.TVaria.C7, the message shows the quotient and not the engine's own figure: were C7 0.1, a
// figure of 50 would be shown as 500. The division comes after the test has fired, so a row that
// stays silent does not reach it, except that TransMCATo and its like hand over the amount through
// the test itself.
const std::vector<TMessageKey> kKeys = {
    BM_VALID("VAL_USER_DOB", UserDateOfBirthMissing),
    BM_VALID("VAL_USER_DATE_OF_MARRIAGE", DateOfMarriageMissing),
    BM_VALID("VAL_PREVIOUS_WIFE_DATE_OF_MARRIAGE", PreviousMarriageDateMissing),
    BM_VALID("VAL_CTC_MCA", MCAWithChildrensTaxCredit),
    BM_VALID("VAL_SPOUSE_DOB", SpouseDateOfBirthMissing),

    BM_WARN("WARN_ALLOC_MCA", AllocMCA),
    BM_WARN("WARN_BOTH_MCA", BothMCA),
    BM_WARN("WARN_NEITHER_MCA", NeitherMCA),
    BM_WARN("WARN_HALF_MCA", HalfMCA),
    BM_WARN("WARN_SPOUSE_HALF_MCA", SpouseHalfMCA),
    BM_WARN("WARN_PEN_CONT", PensionContributions),
    BM_WARN("WARN_TAX_AS_COUPLE", TaxAsCouple),
    BM_WARN("WARN_RECENTLY_WIDOWED", RecentlyWidowed),
    BM_WARN("WARN_CGT_TAX_FREE", CGTTaxFree),
    BM_WARN("WARN_INTEREST", InterestNonTaxpayer),
    BM_WARN("WARN_GIFT_AID", GiftAid),
    BM_WARN("WARN_HIGHER_CGT", HigherCGT),
    BM_WARN("WARN_JOINT_INCOME", JointIncome),
    BM_WARN("WARN_NO_MCA", NoMCA),
    BM_WARN("WARN_NO_MAINT_DEDUCT", NoMaintenanceDeduction),
    BM_WARN("WARN_NAT_SAVINGS", NationalSavings),
    BM_WARN_AMOUNT("WARN_TRANSFER_TO", return e.TWARN.TransferTo(a)),
    BM_WARN_AMOUNT("WARN_TRANSFER_FROM",
                   if (!e.TWARN.TransferFrom()) return false;
                   a = e.TRRALLOWS.MarriedCouplesAllowance(); return true),
    BM_WARN("WARN_DIVIDENDS", Dividends),
    BM_WARN_AMOUNT("WARN_TRANS_BLIND_TO", return e.TWARN.TransBlindTo(a)),
    BM_WARN_AMOUNT("WARN_TRANS_MCA_TO",
                   if (!e.TWARN.TransMCATo(a)) return false;
                   a /= e.TVaria.C7; return true),
    BM_WARN_AMOUNT("WARN_TRANS_BLIND_FROM2",
                   if (!e.TWARN.TransBlindFrom2()) return false;
                   a = e.TSurpOpt.SurplusBlindAllowance(); return true),
    BM_WARN_AMOUNT("WARN_TRANS_BLIND_FROM1",
                   if (!e.TWARN.TransBlindFrom1()) return false;
                   a = e.TSurpOpt.SurplusBlindAllowance(); return true),
    BM_WARN_AMOUNT("WARN_TRANS_MCA_FROM",
                   if (!e.TWARN.TransMCAFrom()) return false;
                   a = e.TSurpOpt.SurplusMCARelief() / e.TVaria.C7; return true),
    BM_WARN("WARN_PAYE", CollectThroughPAYE),
    BM_WARN("WARN_LOSSES", BusinessLosses),
    BM_WARN("WARN_NIC_ADJUSTMENTS", NICAdjustments),
    BM_WARN("WARN_NIC_CARRY_FORWARD", NICCarryForward),
    BM_WARN_AMOUNT("WARN_EXCESS_ADJUSTS",
                   if (!e.TWARN.ExcessAdjustments()) return false;
                   a = e.TNICS.AdjustmentsCarriedForward(); return true),
    BM_WARN("WARN_QUERY_RAR", QueryRentARoom),
    BM_WARN("WARN_MOR_EXCLUDE", MinistersExclusions),
    BM_WARN("WARN_PART_LOSSES_WRONG", PartnershipLossesWrong),
    BM_WARN("WARN_FURN_LOSSES", FurnishedLettingLosses),
    BM_WARN("WARN_PART_OVERLAP", PartnershipOverlap),
    BM_WARN("WARN_CHARGEABLE_PREMIUMS", ChargeablePremiums),
    BM_WARN("WARN_CLOGGED_LOSSES", CloggedLosses),
    BM_WARN("WARN_MOR_EXPENSES", MinistersExpenses),
    BM_WARN("WARN_FULL_DETAILS_NOT_REQUIRED", FullDetailsNotRequired),
    BM_WARN("WARN_BUSINESS_EXPENSES", BusinessExpenses),
    BM_WARN("WARN_BUSINESS_EXPENSES_BREAKDOWN", BusinessExpensesBreakdown),
    BM_WARN("WARN_NO_BUSINESS_EXPENSES_BREAKDOWN", NoBusinessExpensesBreakdown),
    BM_WARN("WARN_SELF_EXCESS_OVERLAP", SelfEmploymentExcessOverlap),
    BM_WARN("WARN_PART_EXCESS_OVERLAP", PartnershipExcessOverlap),
    BM_WARN("WARN_SELF_QUERY_OVERLAP", SelfEmploymentQueryOverlap),
    BM_WARN("WARN_LETTING_JOINTLY", LettingJointly),
    BM_WARN("WARN_RENTAL_EXPENSES", RentalExpenses),
    BM_WARN("WARN_RENTAL_EXPENSES_RAR", RentalExpensesRentARoom),
    BM_WARN("WARN_ALLOWS_WEAR_AND_TEAR", AllowsWearAndTear),
    BM_WARN("WARN_RAR_MAX", RentARoomMaximum),
    BM_WARN("WARN_ALLOTHINC_LOSSES", OtherIncomeLosses),
    BM_WARN("WARN_PENCONT_CARRYBACK", PensionCarryBack),
    BM_WARN("WARN_MAX_VCT", MaximumVCT),
    BM_WARN("WARN_MAX_EIS", MaximumEIS),
    BM_WARN("WARN_DIRECTOR_NO_PAY", DirectorNoPay),
    BM_WARN("WARN_CGT_INCOME_LOSSES", CGTIncomeLosses),
    BM_WARN("WARN_EXCESS_OUTGOINGS", ExcessOutgoings),
    BM_WARN("WARN_CTC_USER_CALCULATED", CTCUserCalculated),
    BM_WARN("WARN_CTC_NO_ELIGIBLE_CHILDREN", CTCNoEligibleChildren),
    BM_WARN("WARN_CTC_SEPARATED_IN_YEAR", CTCSeparatedInYear),
    BM_WARN("WARN_CTC_LOWEST_INCOME_ALLOCATION", CTCLowestIncomeAllocation),
    BM_WARN("WARN_CTC_CHILD_TIP", CTCChildTip),
    BM_WARN("WARN_CTC_SURP_BLIND", CTCSurplusBlind),
    BM_WARN_AMOUNT("WARN_CTC_SURPLUS",
                   if (!e.TWARN.CTCSurplus()) return false;
                   a = e.TSurpOpt.SurplusChildrensTaxCredit() / e.TVaria.C7; return true),
    BM_WARN("WARN_PERSONAL_ALLOWANCES_FOR_NONRES", PersonalAllowancesForNonResident),
    BM_WARN("WARN_LIFE_INSURANCE_GAINS_NUMBER_OF_YEARS", LifeGainsNumberOfYears),
    BM_ENTRIES("WARN_TAX_BEYOND_INCOME", Warning, TWARN, TaxBeyondIncome),
    BM_ENTRIES("WARN_TAX_WITHOUT_INCOME", Warning, TWARN, TaxWithoutIncome),
    BM_ENTRIES("WARN_TAX_NOT_ADDING_UP", Warning, TWARN, TaxNotAddingUp),
    BM_WARN("WARN_NAME_MISSING", NameMissing),
    BM_WARN("WARN_NO_AGENT_DETAILS", NoAgentDetails),
    BM_WARN("WARN_CGT_DISPOSAL_DATE", CGTDisposalDate),
    BM_WARN("VAL_CTC_SHARE_OVER_LIMIT", CTCShareOverLimit),
    BM_WARN("VAL_CTC_PARTNER_HIGHER_INCOME_HRT", CTCPartnerHigherIncome),
    BM_WARN("VAL_CTC_PARTNER_USER_HRT", CTCPartnerAndUserHigherRate),

    BM_FILING("VAL_FBI_DEFAULT", DefaultMessage),
    BM_FILING("VAL_FBI_UTR", InvalidUTR),
    BM_FILING("VAL_FBI_CTC", CTCClaim),
    BM_FILING("VAL_FBI_NINO", InvalidNINO),
    BM_FILING("VAL_FBI_SORTCODE", InvalidSortCode),
    BM_FILING("VAL_FBI_PAYE_REFERENCE", InvalidPAYEReference),
    BM_FILING("VAL_FBI_NAME_MISSING", NameMissing),
    BM_FILING("VAL_FBI_NAMES_OF_COMPANIES_AND_SHARE_SCHEMES", NamesOfCompaniesAndShareSchemes),
    BM_FILING("VAL_FBI_POSTACQ_DETAILS", PostAcquisitionDetailsTooLong),
    BM_FILING("VAL_FBI_MAX_SHARESCHEMES", TooManyShareSchemes),
    BM_FILING("VAL_FBI_MAX_MULTIPLE_SETS_OF_ACCOUNTS", MultipleSetsOfAccounts),
    BM_FILING("VAL_FBI_MULTIPLE_BUSINESSES", MultipleBusinesses),
    BM_FILING("VAL_FBI_ANY_OTHER_TAX_DEDUCTED", AnyOtherTaxDeducted),
    BM_FILING("VAL_FBI_PARTNER_ANY_OTHER_TAX_DEDUCTED", PartnerAnyOtherTaxDeducted),
    BM_FILING("VAL_FBI_MULTIPLE_FOREIGN_LETS", MultipleForeignLets),
    BM_FILING("VAL_FBI_CGT_NUMBER_OF_DISPOSALS", CGTNumberOfDisposals),
    BM_FILING("VAL_FBI_CGT_ASSET_DESCRIPTION", CGTAssetDescriptionTooLong),
    BM_FILING("VAL_FBI_CGT_ADDITIONAL_INFORMATION", CGTAdditionalInformationTooLong),
    BM_FILING("VAL_FBI_CGT_ADDITIONAL_INFORMATION_P7", CGTLossesAdditionalInformationTooLong),
    BM_FILING("VAL_FBI_CGT_NATURE_OF_CONNECTION", CGTNatureOfConnectionTooLong),
    BM_FILING("VAL_FBI_CGT_REASON_FOR_ESTIMATE", CGTReasonForEstimateTooLong),

    BM_PART("WARN_PART_OVER15K", TurnoverOverLimit),
    BM_PART("WARN_PART_BELOW15K", TurnoverBelowLimit),
    BM_PART("WARN_PART_EXPENSES", TotalAndItemisedExpenses),
    BM_PART("WARN_PART_RENTEXPENSES", TotalAndItemisedRentExpenses),
    BM_PART("WARN_PART_WEAR_AND_TEAR", WearAndTearWithCapitalAllowances),
    BM_PART("WARN_PART_SHARES", SharesWarning),
    BM_PART("WARN_PART_CT", IncludesCompany),
    BM_PART("WARN_PART_15MILLION", OverFifteenMillion),
    BM_ENTRIES("WARN_PART_TAX_BEYOND_INCOME", Partnership, TPARTWARN, TaxBeyondIncome),
    BM_ENTRIES("WARN_PART_TAX_WITHOUT_INCOME", Partnership, TPARTWARN, TaxWithoutIncome),
    BM_ENTRIES("WARN_PART_TAX_NOT_ADDING_UP", Partnership, TPARTWARN, TaxNotAddingUp),

    {"VAL_NO_MESSAGES", H::Closing, nullptr, false},
    {"WARN_NO_MESSAGES", H::Closing, nullptr, false},
};

#undef BM_VALID
#undef BM_WARN
#undef BM_WARN_AMOUNT
#undef BM_FILING
#undef BM_PART
#undef BM_ENTRIES

// Lines must not be List itself: inserting a vector's own range into it is undefined, since
// growing it can invalidate the iterators being read.
void Append(TStringList& List, const TStringList& Lines) { List.insert(List.end(), Lines.begin(), Lines.end()); }

// Runs the tests of one holder in table order, adding the message of each
// that fires.
void RunHolder(TBrenmor& E, TMessageHolder Holder, const std::string& Folder, TStringList& List) {
    // A test that fires does not end the loop: the holder's remaining rows still run, so the list
    // and the holder's flag cover all its tests.
    for (const TMessageKey& k : kKeys) {
        // This filter also keeps the closing rows from being run. Their Test is nullptr, so
        // RunHolder must not be called with H::Closing.
        if (k.Holder != Holder) continue;
        // Declared inside the loop so that each row starts from zero and no amount carries over
        // from an earlier row.
        double amount = 0;
        // The test comes before any formatting because it may set the amount, and because a key
        // that does not fire must add no lines.
        if (!k.Test(E, amount)) continue;
        // Entries is asked first, so a row with both Entries and HasAmount would show the entries
        // and drop the amount. The entries text is built by a second call on the engine, made only
        // once the test has fired.
        if (k.Entries)
            Append(List, MessageLines(Folder, k.Key, {k.Entries(E)}));
        else if (k.HasAmount)
            Append(List, MessageLines(Folder, k.Key, {rtl::TemplateAmount(amount)}));
        else
            Append(List, MessageLines(Folder, k.Key));
    }
}

}  // namespace

// Hands out the table itself, not a copy. It lasts as long as the program, but it is filled during
// static initialisation, so the static initialisers of other source files cannot count on finding
// it ready.
const std::vector<TMessageKey>& MessageKeys() { return kKeys; }

// The same Values are offered to every line of the file, so a placeholder may stand on whichever
// line suits the message.
TStringList MessageLines(const std::string& Folder, const std::string& Key, const std::vector<std::string>& Values) {
    // Plain joining with no separator added: "Messages/" and "WARN_PAYE" give
    // "Messages/WARN_PAYE.msg", while "Messages" without its slash would give
    // "MessagesWARN_PAYE.msg".
    const std::string path = Folder + Key + ".msg";
    std::string bytes;
    // Only the reading is guarded. A failure here becomes a visible line in the list, while an
    // exception from filling the template further down goes on to the caller.
    try {
        bytes = rtl::ReadFileBytes(path);
    } catch (const std::exception&) {
        // Message lines are Windows-1252; the path is the file system's.
        return {"<p><b>" + rtl::HtmlEscape(Key) + "</b>: the message file \"" +
                rtl::HtmlEscape(rtl::MessageToCp1252(path)) + "\" is missing or cannot be read.</p>"};
    }
    TStringList lines;
    // The bytes are moved into the reader, so the local string must not be used after this line.
    rtl::TTextReader r(std::move(bytes));
    while (!r.Eof()) lines.push_back(rtl::FillTemplate(r.ReadLine(), Values));
    return lines;
}

// Works in two stages, with the warnings run only when validation has passed. On a false result
// the list holds the validation messages alone, without closing lines.
bool BuildReviewMessages(TBrenmor& E, const std::string& Folder, TStringList& List) {
    List.clear();
    // Cleared here so that a failure recorded by an earlier build cannot close the gate for this
    // one.
    E.TVALID.AnyError = false;
    RunHolder(E, H::Validation, Folder, List);
    // The gate reads the flag and not the list, so it does not depend on what the message files
    // contain. Leaving here also leaves TWARN.AnyWarning as an earlier build left it, so that flag
    // says nothing about this return until validation passes.
    if (E.TVALID.AnyError) return false;
    // Must come before the warning run, as the choice of the last closing message below reads this
    // flag.
    E.TWARN.AnyWarning = false;
    RunHolder(E, H::Warning, Folder, List);
    // Added even when warnings fired, since it depends on validation alone. With one warning the
    // list is that warning's lines and then these; with none, these are followed by the lines of
    // "WARN_NO_MESSAGES".
    Append(List, MessageLines(Folder, "VAL_NO_MESSAGES"));
    if (!E.TWARN.AnyWarning) Append(List, MessageLines(Folder, "WARN_NO_MESSAGES"));
    return true;
}

// The first filing row is DefaultMessage, which returns true each time, so its message heads the
// list even when no other filing test fires.
bool BuildFilingMessages(TBrenmor& E, const std::string& Folder, TStringList& List) {
    List.clear();
    // Fire only ORs into this flag, so the preset outlasts every test. What the tests found is to
    // be read from List.
    E.TFBIVALID.AnyError = true;
    RunHolder(E, H::Filing, Folder, List);
    return !E.TFBIVALID.AnyError;
}

// A single stage with no gate: the warnings run whatever the state of TPARTVALID.AnyError, and the
// return value carries no finding.
bool BuildPartnershipMessages(TBrenmor& E, const std::string& Folder, TStringList& List) {
    List.clear();
    E.TPARTVALID.AnyError = false;
    // Needed although Reset clears the flag too, because the list can be built again without a
    // Reset in between.
    E.TPARTWARN.AnyWarning = false;
    RunHolder(E, H::Partnership, Folder, List);
    Append(List, MessageLines(Folder, "VAL_NO_MESSAGES"));
    if (!E.TPARTWARN.AnyWarning) Append(List, MessageLines(Folder, "WARN_NO_MESSAGES"));
    return true;
}

}  // namespace engine
