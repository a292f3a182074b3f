#include "screens/calculators/GainIndexation.h"

#include <algorithm>
#include <cmath>

#include "model/CapitalGains.h"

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
    const bool valid = rtl::TryStrToDate(Acquired, a) && a >= IndexFrom;
    const double base = valid ? RPIOf(Acquired) : Table.At(1982, 3);
    const double raw = base == 0 ? 0 : (disposal - base) / base;
    // Three decimals, as the printed indexation tables give them.
    const double rounded = rtl::StrToFloat(rtl::FormatFloat("0.000", raw));
    return rounded < 0 ? 0 : rounded;
}

double TIndexation::ChargeableGain(const TCGTAsset& Asset) const {
    double expenses = 0, onExpenses = 0;
    for (int i = 0; i < Asset.CGTAllowableExpenseList.Count(); ++i) {
        const TCGTAllowableExpense& e = *Asset.CGTAllowableExpenseList.Items(i);
        expenses += e.Amount;
        if (e.Amount > 0) onExpenses += e.Amount * Factor(e.DateIncurred, Asset.DateOfDisposal);
    }
    const double unindexed = Asset.DisposalProceeds - Asset.InitialValue - expenses;
    if (unindexed <= 0) return unindexed == 0 ? 0 : unindexed;
    const double onCost =
        Asset.InitialValue > 0 ? Asset.InitialValue * Factor(Asset.DateOfAcquisition, Asset.DateOfDisposal) : 0;
    return std::max(0.0, unindexed - onCost - onExpenses);
}
