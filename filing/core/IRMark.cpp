/*
 * Computes the IRmark by walking a submission tree depth first and adding up the elements that
 * count. Compute() resets the state, Walk() keeps the path of the current element, and Visit()
 * picks out the period end, the UTR, the nominee answer and the box values, which FindBox() looks
 * up by name and path. Rejected texts gather in Errors while the walk goes on, and a mark is
 * answered only if Errors is empty at the end. The box table is built once and shared, and so is
 * the open trace file.
 */
#include "filing/core/IRMark.h"

#include <cstdio>
#include <limits>
#include <unordered_map>

#include "model/XMLObject.h"
#include "rtl/SysUtils.h"

namespace fbi {

namespace {

// Path must end with the tag of the box element itself, as Table() cuts the element name out of
// the last tag. Box must differ from row to row, being the key of the full path.
struct TBoxRow {
    const char* Box;
    std::int64_t Weight;
    const char* Path;   // below SA100
};

// The weights and paths define the mark and are used as they stand,
// repeated weights included.
const TBoxRow kBoxes[] = {
    {"10.1", 1010, "<MainReturn><IncomeFromUKSavingsAndInvestments><Interest><BanksEtcReceivedGross>"},
    {"10.8", 1080, "<MainReturn><IncomeFromUKSavingsAndInvestments><Interest><NationalSavings><TaxableAmount>"},
    {"11.1", 1110, "<MainReturn><ReceiptOfUKPensionEtc><StatePensionsAndBenefits><Retirement>"},
    {"11.2", 1120, "<MainReturn><ReceiptOfUKPensionEtc><StatePensionsAndBenefits><Widows>"},
    {"11.3", 1130, "<MainReturn><ReceiptOfUKPensionEtc><StatePensionsAndBenefits><WidowedMother>"},
    {"11.4", 1140, "<MainReturn><ReceiptOfUKPensionEtc><StatePensionsAndBenefits><IndustrialDeath>"},
    {"11.5", 1150, "<MainReturn><ReceiptOfUKPensionEtc><StatePensionsAndBenefits><Jobseekers>"},
    {"11.6", 1160, "<MainReturn><ReceiptOfUKPensionEtc><StatePensionsAndBenefits><InvalidCare>"},
    {"11.7", 1170, "<MainReturn><ReceiptOfUKPensionEtc><StatePensionsAndBenefits><StatutorySickAndMaternityPay>"},
    {"13.5", 1350, "<MainReturn><ReceiptOfAnyOtherIncomeEtc><LossesUsedThisYear>"},
    {"14.10", 1410, "<MainReturn><ReliefForPensionContributions><EmployeeContributionsToPersonalPension><ContributionsNotDeducted>"},
    {"14.11", 1411, "<MainReturn><ReliefForPensionContributions><EmployeeContributionsToPersonalPension><GrossPaymentsMade>"},
    {"15.1", 1510, "<MainReturn><ClaimForFollowingReliefs><InterestOnQualifyingLoans>"},
    {"15.2", 1520, "<MainReturn><ClaimForFollowingReliefs><AlimonyPayments>"},
    {"15.3", 1530, "<MainReturn><ClaimForFollowingReliefs><VentureCapitalTrusts>"},
    {"15.4", 1540, "<MainReturn><ClaimForFollowingReliefs><EnterpriseInvestmentSchemes>"},
    {"15.5", 1550, "<MainReturn><ClaimForFollowingReliefs><GiftAid>"},
    {"15.6", 1560, "<MainReturn><ClaimForFollowingReliefs><OneOffPayments>"},
    {"15.7", 1570, "<MainReturn><ClaimForFollowingReliefs><GiftsToCharities>"},
    {"15.8", 1580, "<MainReturn><ClaimForFollowingReliefs><PostCessationExpensesEtc>"},
    {"15.9", 1590, "<MainReturn><ClaimForFollowingReliefs><Annuities>"},
    {"15.10", 1510, "<MainReturn><ClaimForFollowingReliefs><PaymentsToATradeUnion>"},
    {"15.11", 1511, "<MainReturn><ClaimForFollowingReliefs><WidowsAndOrphans>"},
    {"15.12", 1512, "<MainReturn><ClaimForFollowingReliefs><ReliefOnRedemptionOfBonusSharesEtc>"},
    {"16.17", 1617, "<MainReturn><ClaimFollowingAllowances><ChildTaxCredit><AgreedShareOfCTC>"},
    {"16.26", 1626, "<MainReturn><ClaimFollowingAllowances><ChildTaxCredit><ClaimingShareOfCTC>"},
    {"16.31", 1631, "<MainReturn><ClaimFollowingAllowances><TransferOfSurplusAllowances><BlindPersonsSurplus>"},
    {"16.32", 1632, "<MainReturn><ClaimFollowingAllowances><TransferOfSurplusAllowances><MarriedCouplesSurplus>"},
    {"16.33", 1633, "<MainReturn><ClaimFollowingAllowances><TransferOfSurplusAllowances><SurplusCTC>"},
    {"18.1", 1810, "<MainReturn><IRToCalculateYourTax><UnpaidTaxIncludedInPAYEcode>"},
    {"18.2", 1820, "<MainReturn><IRToCalculateYourTax><TaxIncludedInLaterYearsCode>"},
    {"18.2A", 1821, "<MainReturn><IRToCalculateYourTax><StudentLoanRepaymentDue>"},
    {"18.3", 1830, "<MainReturn><IRToCalculateYourTax><TotalTaxDue>"},
    {"18.4", 1840, "<MainReturn><IRToCalculateYourTax><TaxDueForEarlierYears>"},
    {"18.5", 1850, "<MainReturn><IRToCalculateYourTax><OverpaidTaxForEarlierYears>"},
    {"18.6", 1860, "<MainReturn><IRToCalculateYourTax><FirstPaymentOnAccount>"},
    {"18.8", 1880, "<MainReturn><IRToCalculateYourTax><ReclaimingTaxNow>"},
    {"20.1", 2010, "<MainReturn><TaxRefunded><Amount>"},
    {"1.8", 1800, "<Employments><Employment><Income><Money><P60>"},
    {"1.11", 1110, "<Employments><Employment><Income><Money><Tax>"},
    {"1.12", 1120, "<Employments><Employment><Income><BenefitsAndExpenses><AssetsTransferred>"},
    {"1.13", 1130, "<Employments><Employment><Income><BenefitsAndExpenses><VouchersEtc>"},
    {"1.14", 1140, "<Employments><Employment><Income><BenefitsAndExpenses><Accommodation>"},
    {"1.15", 1150, "<Employments><Employment><Income><BenefitsAndExpenses><Mileage>"},
    {"1.16", 1160, "<Employments><Employment><Income><BenefitsAndExpenses><CompanyCars>"},
    {"1.17", 1170, "<Employments><Employment><Income><BenefitsAndExpenses><FuelForCompanyCars>"},
    {"1.18", 1180, "<Employments><Employment><Income><BenefitsAndExpenses><Vans>"},
    {"1.19", 1190, "<Employments><Employment><Income><BenefitsAndExpenses><InterestFreeAndLowInterestLoans>"},
    {"1.21", 1210, "<Employments><Employment><Income><BenefitsAndExpenses><PrivateMedicalInsurance>"},
    {"1.22", 1220, "<Employments><Employment><Income><BenefitsAndExpenses><OtherBenefits>"},
    {"1.23", 1230, "<Employments><Employment><Income><BenefitsAndExpenses><ExpensesEtcReceived>"},
    {"1M.22", 11322, "<Ministers><Minister><BenefitsAndExpensesReceived><BenefitsAndExpensesPayments><TotalBenefitsAndExpenses>"},
    {"1M.50", 11350, "<Ministers><Minister><OtherIncome><TotalUKtaxPaid>"},
    {"1M.51", 11351, "<Ministers><Minister><OtherIncome><TotalTaxableIncome>"},
    {"2.42", 2420, "<ShareSchemes><SharesAcquired><TotalTaxableAmount>"},
    {"3.83", 3830, "<SelfEmployments><SelfEmployment><AdjustmentsForTaxableProfitOrLoss><NetProfit>"},
    {"3.84", 3840, "<SelfEmployments><SelfEmployment><AdjustmentsForTaxableProfitOrLoss><AllowableLoss>"},
    {"3L.84", 31284, "<Lloyds><SummaryOfLloydsProfitAndLosses><Loss>"},
    {"3L.91", 31291, "<Lloyds><SummaryOfLloydsProfitAndLosses><TotalTaxableProfitsFromMembership>"},
    {"4.13", 4130, "<Partnerships><Partnership><NetProfit>"},
    {"4.14", 4140, "<Partnerships><Partnership><AllowableLoss>"},
    {"5.40", 5400, "<LandAndProperty><OtherProperty><AdjustedProfit>"},
    {"5.41", 5410, "<LandAndProperty><OtherProperty><AdjustedLoss>"},
    {"6.1", 6100, "<Foreign><ForeignIncomeSavings><TotalChargeableOnInterestEtc>"},
    {"6.2", 6200, "<Foreign><ForeignIncomeSavings><TotalChargeableOnDividends>"},
    {"6.3", 6300, "<Foreign><ForeignIncomeOther><ForeignInc><TotalUKtaxOnPensionsEtc>"},
    {"6.4", 6400, "<Foreign><ForeignIncomeOther><ForeignInc><TotalChargeableOnPensionsEtc>"},
    {"6.4A", 6410, "<Foreign><ForeignIncomeOther><ForeignIncTrustDividend><ChargeableOnDividendsOverseas>"},
    {"7.31", 7310, "<Trust><IncomeFromEstatesOfDeceased><TotalForeignTax>"},
    {"8.7", 8700, "<CapitalGains><CopiedInformation><ChargeableGains>"},
    {"8.8", 8800, "<CapitalGains><CopiedInformation><AssessableChargeableGains>"},
    {"9.35", 9350, "<Nonresidence><AmountOfRelief>"},
};

// ByElement holds indexes into Rows, so rows must not be moved once it is filled. One name can
// stand for several boxes: NetProfit leads to the rows of 3.83 and 4.13, which only the path tells
// apart.
struct TTable {
    std::vector<TWantObject> Rows;
    std::unordered_map<std::string, std::string> Paths;               // Box -> full path
    std::unordered_map<std::string, std::vector<size_t>> ByElement;   // element name -> rows, in order
};

const TTable& Table() {
    static const TTable table = [] {
        TTable t;
        for (const TBoxRow& r : kBoxes) {
            const std::string path = std::string(kSA100Path) + r.Path;
            const size_t open = path.rfind('<');
            // With a last tag of NetProfit, open is at its "<" and 11 characters remain; starting
            // one later and taking 2 off for the brackets leaves the 9 letters of the name.
            t.Rows.push_back({path.substr(open + 1, path.size() - open - 2), r.Box, r.Weight});
            t.Paths.emplace(r.Box, path);
            t.ByElement[t.Rows.back().ElementName].push_back(t.Rows.size() - 1);
        }
        return t;
    }();
    return table;
}

std::FILE* gTrace = nullptr;

// An empty string passes, and DigitsToInt64() then makes it 0. A blank between digits fails, as
// callers trim only the ends.
bool AllDigits(const std::string& S) {
    for (char c : S)
        if (c < '0' || c > '9') return false;
    return true;
}

// Digits (all digits, possibly none) as a 64-bit number.
std::int64_t DigitsToInt64(const std::string& S) {
    std::int64_t v = 0;
    for (char c : S) {
        const int d = c - '0';
        // Tested before multiplying, so v never overflows. With v at 922337203685477580 a next
        // digit of 7 just reaches the largest 64-bit value, while an 8 raises the error.
        if (v > (std::numeric_limits<std::int64_t>::max() - d) / 10)
            throw rtl::EConvertError("'" + S + "' is not a valid integer value");
        v = v * 10 + d;
    }
    return v;
}

// Works on its own copy, so the text in the tree keeps its separators.
std::string Without(std::string S, const char* Chars) {
    for (const char* c = Chars; *c; ++c) RemoveChar(S, std::string(1, *c));
    return S;
}

}  // namespace

const std::vector<TWantObject>& BoxTable() { return Table().Rows; }

const std::string& ExpectedPath(const std::string& Box) {
    static const std::string none;
    const auto& paths = Table().Paths;
    auto it = paths.find(Box);
    return it == paths.end() ? none : it->second;
}

// Weight and Box are set only when the answer is true. A name that no row has returns at once and
// is not traced; the others need the whole path, as AllowableLoss is box 3.84 under SelfEmployment
// but 4.14 under Partnership.
bool FindBox(const std::string& ElementName, const std::string& Path, std::int64_t& Weight, std::string& Box) {
    const TTable& t = Table();
    auto it = t.ByElement.find(ElementName);
    if (it == t.ByElement.end()) return false;
    for (size_t i : it->second) {
        const TWantObject& row = t.Rows[i];
        if (t.Paths.at(row.Box) == Path) {
            Weight = row.Weight;
            Box = row.Box;
            return true;
        }
    }
    if (gTrace) {
        // Every row of the name was tried, but only the last is reported: a misplaced NetProfit
        // shows up as box 4.13.
        const TWantObject& last = t.Rows[it->second.back()];
        const std::string text = "Path check failed for Box " + last.Box + " " + last.ElementName + "\r\n" +
                                 "Current path " + Path + "\r\n" + "Check path   " + t.Paths.at(last.Box) + "\r\n";
        std::fwrite(text.data(), 1, text.size(), gTrace);
        std::fflush(gTrace);
    }
    return false;
}

// Everything but Root is reset, so one TMark can compute again. A null Root answers "? No Period
// End No UTR".
std::string TMark::Compute() {
    Errors.clear();
    Path.clear();
    BoxSumHundredths = 0;
    PeriodEnd = Period = UTR = Mark = 0;
    PeriodEndSeen = UTRSeen = false;
    MarkInMessage.clear();
    RepayFactor = 1;
    if (Root) Walk(*Root);
    // A rejected period end never sets PeriodEndSeen, so it is reported both as invalid and as
    // missing; a rejected UTR likewise.
    if (!PeriodEndSeen) Errors += " No Period End";
    if (!UTRSeen) Errors += " No UTR";
    if (!Errors.empty()) return "?" + Errors;
    // (2 x period end + box sum + 3 x (UTR + year)) x 100, exactly.
    const __int128 total = static_cast<__int128>(200) * PeriodEnd + BoxSumHundredths +
                           static_cast<__int128>(300) * (static_cast<__int128>(UTR) + Period);
    // Period end 20010405, UTR 1000 and 12.34 in box 10.1 give 4002081000 + 900300 + 1246340 =
    // 4004227640; a RepayFactor of 2 makes it 8008455280.
    const __int128 mark = total * RepayFactor;
    // Compared in 128 bits before the cast, which would otherwise turn an oversized total into an
    // unrelated number.
    if (mark > std::numeric_limits<std::int64_t>::max() || mark < std::numeric_limits<std::int64_t>::min())
        throw rtl::EConvertError("The IRmark is too large to compute");
    Mark = static_cast<std::int64_t>(mark);
    return rtl::IntToStr(Mark);
}

// The path is cut back on return, so the next sibling starts from the parent's path. Repeated
// elements share one path, so the boxes of each Employment are all added. The root must be named
// "?xml" or no box path matches.
void TMark::Walk(TXMLObject& Node) {
    const size_t length = Path.size();
    Path += "<" + Node.Name + ">";
    if (Visit(Node))
        for (const auto& child : Node.Children) Walk(*child);
    Path.resize(length);
}

// Answers whether Walk() goes on to the children. The special names are tested before the box
// table and count wherever they stand in the tree.
bool TMark::Visit(TXMLObject& Node) {
    const std::string& name = Node.Name;
    if (name == "PeriodEnd") {
        // "2001-04-05" becomes 20010405, and dividing by 10000 leaves the year 2001. A later
        // PeriodEnd replaces an earlier one.
        const std::string digits = rtl::Trim(Without(Node.Value, "-"));
        if (!AllDigits(digits)) {
            Errors += "Invalid period end\r\n";
            return false;
        }
        PeriodEnd = DigitsToInt64(digits);
        Period = PeriodEnd / 10000;
        PeriodEndSeen = true;
        return true;
    }
    if (name == "Key" && Node.GetAttribute("Type") == "UTR") {
        // The trimmed text is written back, so computing the mark can change the submission
        // itself.
        Node.Value = rtl::Trim(Node.Value);
        if (!AllDigits(Node.Value)) {
            Errors += "Invalid UTR number\r\n";
            return false;
        }
        UTR = DigitsToInt64(Node.Value);
        UTRSeen = true;
        return true;
    }
    if (name == "ID" && Node.GetAttribute("Type") == "IRmark") {
        // An earlier mark takes no part in the sum.
        MarkInMessage = rtl::Trim(Node.Value);
        return false;
    }
    if (name == "NomineesBankOrBuildingSoc") {
        // Once set to 2 it stays so for this computation. MainReturn.cpp writes the "yes" for a
        // repayment to a nominee's account.
        if (rtl::UpperCase(Node.Value) == "YES") RepayFactor = 2;
        return true;
    }
    std::int64_t weight;
    std::string box;
    if (FindBox(name, Path, weight, box)) {
        // Dropping the point turns pounds into pennies, so the text needs two decimals: "1,234.50"
        // gives 123450. The minus goes too, so a loss counts like a gain of the same size.
        const std::string digits = rtl::Trim(Without(Node.Value, ".,-"));
        if (!AllDigits(digits)) {
            Errors += "Invalid number in element " + name + "\r\n";
            return false;
        }
        BoxSumHundredths += static_cast<__int128>(DigitsToInt64(digits)) * weight;
    }
    return true;
}

std::string ComputeIRmark(TXMLObject* Root) {
    TMark mark;
    mark.Root = Root;
    return mark.Compute();
}

// An earlier trace is closed first. If the file cannot be opened gTrace is null, and the trace is
// simply off.
void StartIRmarkTrace(const std::string& FileName) {
    StopIRmarkTrace();
    gTrace = std::fopen(FileName.c_str(), "wb");
}

// Does nothing when no trace is on. gTrace is cleared so that FindBox() cannot write to a closed
// file.
void StopIRmarkTrace() {
    if (gTrace) std::fclose(gTrace);
    gTrace = nullptr;
}

bool IRmarkTraceOn() { return gTrace != nullptr; }

bool TraceRequested(const std::string& FirstArgument) {
    return FirstArgument.size() >= 4 && rtl::LowerCase(FirstArgument.substr(0, 4)) == "test";
}

}  // namespace fbi
