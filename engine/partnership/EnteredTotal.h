// The rule of the partnership savings pages: a section's entered total
// counts when it is above 0; otherwise the items of its list are added up.
#pragma once

namespace engine::partnership {

template <class List, class F>
double EnteredTotalElseItems(double EnteredTotal, const List& Items, F Value) {
    if (EnteredTotal > 0) return EnteredTotal;
    TTotal sum;
    for (const auto& item : Items) sum += Value(*item);
    return sum;
}

}  // namespace engine::partnership
