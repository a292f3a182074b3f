/*
 * Turns the address of one amount in a return into words naming its screen and entry. A visitor
 * walks the document's main blocks, tracking the names of the blocks and lists it is inside, and
 * joins them into a path when it meets the address. That path is the key for a binary search in
 * the sorted table of places. AmountRefusal adds the figure and the limit it breaks.
 */
#include "model/AmountPlaces.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "model/TaxDoc.h"
#include "rtl/SysUtils.h"

namespace {

// Walks the document's fields in file order until it meets the one sought.
class TFindAmount : public TFieldVisitor {
public:
    explicit TFindAmount(const double* Target) : target_(Target) {}

    bool Found = false;
    TAmountPath Result;

    // The name and the list of earlier amounts are pushed and popped together, so before_.back()
    // belongs to the block being described. Once Found is set, pending calls return early and
    // Result stays as it was filled.
    void Block(TBlock& B) {
        if (Found) return;
        names_.push_back(B.ElementName());
        before_.emplace_back();
        B.DescribeFields(*this);
        if (Found) return;
        names_.pop_back();
        before_.pop_back();
    }

    void Visit(const TFieldRef& R) override {
        if (Found) return;
        switch (R.Kind) {
        case TFieldKind::Real:
            // Compares addresses, not values, so two amounts of 0.00 are told apart. The target
            // must point into the document itself; a copy of the amount would not match.
            if (R.Ptr == target_) {
                Found = true;
                for (const std::string& n : names_) Result.Path += n + "/";
                Result.Path += R.Name;
                // One position is kept per list entered, so the last is the innermost: an amount
                // of the second job gives 2, one outside all lists 0.
                Result.Item = items_.empty() ? 0 : items_.back();
                if (!before_.empty()) Result.Before = before_.back();
            } else if (!before_.empty()) {
                before_.back().emplace_back(R.Name);
            }
            break;
        case TFieldKind::Object: Block(*static_cast<TBlock*>(R.Ptr)); break;
        case TFieldKind::List: {
            auto& list = *static_cast<TListBase*>(R.Ptr);
            const bool named = !list.ListElement().empty();
            if (named) names_.emplace_back(list.ListElement());
            for (int i = 0; i < list.Count() && !Found; ++i) {
                items_.push_back(i + 1);
                Block(list.BlockAt(i));
                if (!Found) items_.pop_back();
            }
            // The item positions are popped by now, so an amount in the trailer takes the position
            // in an outer list, or 0.
            if (!Found) list.DescribeTrailer(*this);
            if (named && !Found) names_.pop_back();
            break;
        }
        case TFieldKind::Custom: static_cast<TCustomField*>(R.Ptr)->DescribeAmounts(*this); break;
        default: break;
        }
    }

private:
    const double* target_;
    std::vector<std::string> names_;
    std::vector<std::vector<std::string>> before_;   // of each block entered
    std::vector<int> items_;
};

// The path without its last element: the block holding the amount.
std::string_view Holder(std::string_view Path) {
    const size_t slash = Path.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : Path.substr(0, slash);
}

std::string Quoted(const char* Text) { return std::string("\"") + Text + "\""; }

}  // namespace

const TAmountPlace* FindAmountPlace(std::string_view Path) {
    const std::span<const TAmountPlace> all = AmountPlaces();
    // The search relies on the table being sorted by Path. It yields the first entry not less than
    // the key, so equality still has to be checked.
    const auto it = std::lower_bound(all.begin(), all.end(), Path,
                                     [](const TAmountPlace& P, std::string_view Key) { return P.Path < Key; });
    return it != all.end() && it->Path == Path ? &*it : nullptr;
}

TAmountPath AmountPathOf(TTaxDocument& Doc, const double* Field) {
    TFindAmount find(Field);
    for (TBlock* b : std::initializer_list<TBlock*>{&Doc.PersonalDetails, &Doc.Income, &Doc.Outgoings, &Doc.Allowances,
                                                    &Doc.CapitalGains, &Doc.OtherInformation, &Doc.Partnership})
        find.Block(*b);
    return find.Result;
}

std::string AmountPlaceWords(TTaxDocument& Doc, const double* Field, const char* Name) {
    const TAmountPath where = AmountPathOf(Doc, Field);
    if (const TAmountPlace* p = where.Path.empty() ? nullptr : FindAmountPlace(where.Path)) {
        std::string words = Quoted(p->Entry);
        if (*p->Calculator) words += " of the calculator " + Quoted(p->Calculator);
        words += " on the screen " + Quoted(p->Screen);
        if (*p->Record && where.Item > 0) words += rtl::Format(" (%s %d)", p->Record, where.Item);
        return words;
    }
    // An amount kept in the file that no screen shows: named by its element,
    // with the screen of the nearest amount before it that one shows.
    const std::string_view holder = Holder(where.Path);
    // Runs backwards to try the nearest amount first: for CapAllTotal that is CapAllOther, then
    // CapAllAgriculture. Places inside a calculator are passed over.
    for (auto it = where.Before.rbegin(); !holder.empty() && it != where.Before.rend(); ++it)
        if (const TAmountPlace* p = FindAmountPlace(std::string(holder) + "/" + *it); p && !*p->Calculator)
            return rtl::Format("%s (kept with the screen %s, which does not show it)", Name, Quoted(p->Screen));
    return rtl::Format("%s (an amount no screen shows)", Name);
}

std::string AmountRefusal(TTaxDocument& Doc, const EAmountRefused& E) {
    const std::string figure = RefusedFigure(E.Value), where = AmountPlaceWords(Doc, E.Field, E.Name);
    if (E.Value > rtl::kLargestFigure)
        return rtl::Format("The amount %s in %s is more than the program takes (at most %s)", figure, where,
                           rtl::FormatFloat("#,##0.00", rtl::kLargestFigure));
    if (E.Value < rtl::kLowestFigure)
        return rtl::Format("The amount %s in %s is less than the program takes (at least %s)", figure, where,
                           rtl::FormatFloat("#,##0.00", rtl::kLowestFigure));
    // Reached when neither comparison holds, as with a NaN, which compares false against both
    // limits.
    return rtl::Format("The amount %s in %s is no figure the program takes", figure, where);
}
