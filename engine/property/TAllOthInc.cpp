/*
 * Adds up the other income items in two ways. The entered sums walk the list afresh on every call,
 * while the declared sum is built once, kept in FOtherIncome and read by the net, gross and loss
 * figures. Loss relief starts from the declared gross: the loss entered is capped at it, then
 * taken off. Reset has to follow a change to the items, or the declared figures stay those of the
 * old list.
 */
#include "engine/property/TAllOthInc.h"

#include <algorithm>

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"
#include "engine/savings/DeclaredPence.h"

namespace engine {

double TAllOthInc::OtherIncomeTax() const {
    TTotal sum;
    for (const auto& i : parts::OtherIncome(Doc()).OtherIncomeItemList) sum += i->TaxDeducted;
    return sum;
}

double TAllOthInc::OtherIncomeNetEntered() const {
    TTotal sum;
    for (const auto& i : parts::OtherIncome(Doc()).OtherIncomeItemList) sum += i->NetAmount;
    return sum;
}

double TAllOthInc::OtherIncomeGrossEntered() const {
    TTotal sum;
    for (const auto& i : parts::OtherIncome(Doc()).OtherIncomeItemList) sum += i->GrossAmount;
    return sum;
}

double TAllOthInc::OtherIncomeNetPlusTax() const { return rtl::ExactSum({OtherIncomeTax(), OtherIncomeNetEntered()}); }

TNetTaxGross TAllOthInc::Declared(const TOtherIncomeItem& Item) const {
    return DeclaredInPence(Item.NetAmount, Item.TaxDeducted, Item.GrossAmount);
}

TNetTaxGross TAllOthInc::OtherIncome() const {
    return FOtherIncome.Get([this] {
        return DeclaredTotal(parts::OtherIncome(Doc()).OtherIncomeItemList, [](const TOtherIncomeItem& i) {
            return TNetTaxGross{i.NetAmount, i.TaxDeducted, i.GrossAmount};
        });
    });
}

double TAllOthInc::OtherIncomeNet() const { return OtherIncome().Net; }

double TAllOthInc::OtherIncomeGrossComputed() const { return OtherIncome().Gross; }

double TAllOthInc::OtherIncomeGross() const { return OtherIncomeGrossComputed(); }

double TAllOthInc::LossUsedInTaxYear() const { return parts::OtherIncome(Doc()).LossUsedInTaxYear; }

// The cap stops a loss from relieving more than the income: 500 entered against a gross of 300
// counts as 300 and leaves 0 after losses.
double TAllOthInc::LossesUsedThisYear() const { return std::min(LossUsedInTaxYear(), OtherIncomeGross()); }

double TAllOthInc::OtherIncomeAfterLosses() const {
    return std::max(rtl::ExactSum({OtherIncomeGross(), -LossesUsedThisYear()}), 0.0);
}

}  // namespace engine
