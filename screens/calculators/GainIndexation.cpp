/*
 * Turns dates into index values, two index values into a factor, and the factors into one asset's
 * gain or loss. Dates outside the table's span are moved to its nearer end. ChargeableGain asks
 * Factor once for the initial value and once for each positive expense, with the asset's disposal
 * date throughout.
 */
#include "screens/calculators/GainIndexation.h"

#include <algorithm>
#include <cmath>

#include "model/CapitalGains.h"
#include "rtl/Money.h"

namespace {
rtl::TDateTime StartDate() { return rtl::EncodeDate(1982, 3, 1); }
rtl::TDateTime FreezeDate() { return rtl::EncodeDate(1998, 4, 30); }
}  // namespace

double TIndexation::RPIOf(const std::string& Date) const {
    rtl::TDateTime d = 0;
    if (!rtl::TryStrToDate(Date, d) || d < StartDate()) return Table.At(1982, 3);
    if (d > FreezeDate()) return Table.At(1998, 4);
    int y = 0, m = 0, day = 0;
    rtl::DecodeDate(d, y, m, day);
    return Table.At(y, m);
}

double TIndexation::Factor(const std::string& Acquired, const std::string& Disposed) const {
    const double disposal = RPIOf(Disposed);
    rtl::TDateTime a = 0;
    // An acquisition before IndexFrom, or one without a valid date, takes March 1982 as its base.
    const bool valid = rtl::TryStrToDate(Acquired, a) && a >= IndexFrom;
    const double base = valid ? RPIOf(Acquired) : Table.At(1982, 3);
    // A zero base would divide by zero; it gives no indexation instead.
    if (base == 0) return 0;
    // Three decimals, as the printed indexation tables give them: the ratio
    // rounded exactly, half away from zero.
    const rtl::TExact raw = (rtl::TExact(disposal) - rtl::TExact(base)) / rtl::TExact(base);
    // From 80 to 162.6 the ratio is 1.0325, so 1032.5 thousandths round to 1033 and the factor is
    // 1.033.
    const long long thousandths = static_cast<long long>((raw * rtl::TExact(1000)).RoundWhole());
    return thousandths < 0 ? 0 : static_cast<double>(thousandths) / 1000;
}

double TIndexation::ChargeableGain(const TCGTAsset& Asset) const {
    // Worked exactly: an amount times a factor of three places may end in
    // half a penny.
    using rtl::TExact;
    TExact expenses, onExpenses;
    for (int i = 0; i < Asset.CGTAllowableExpenseList.Count(); ++i) {
        const TCGTAllowableExpense& e = *Asset.CGTAllowableExpenseList.Items(i);
        expenses += TExact(e.Amount);
        // Zero or negative amounts still count in expenses but earn no indexation.
        if (e.Amount > 0) onExpenses += TExact(e.Amount) * TExact(Factor(e.DateIncurred, Asset.DateOfDisposal));
    }
    const TExact unindexed = TExact(Asset.DisposalProceeds) - TExact(Asset.InitialValue) - expenses;
    if (unindexed.Sign() <= 0) return unindexed.ToDouble();
    const TExact onCost = Asset.InitialValue > 0 ? TExact(Asset.InitialValue) *
                                                       TExact(Factor(Asset.DateOfAcquisition, Asset.DateOfDisposal))
                                                 : TExact();
    const TExact gain = unindexed - onCost - onExpenses;
    // Proceeds of 10000 on a cost of 8000 with a factor of 0.3 leave 2000 - 2400, which gives 0
    // and not a loss of 400.
    return gain.Sign() > 0 ? gain.ToDouble() : 0;
}
