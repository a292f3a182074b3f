#include "screens/AmountPlacesOfScreens.h"

#include <algorithm>
#include <map>
#include <variant>

#include "model/AmountPlaces.h"
#include "model/TaxDoc.h"
#include "rtl/Cp1252.h"
#include "screens/Catalogue.h"
#include "screens/calculators/CarCalculators.h"
#include "screens/calculators/GainCalculator.h"
#include "screens/framework/GridCalculator.h"
#include "screens/framework/ItemGrid.h"
#include "screens/framework/ScreenTable.h"
#include "screens/framework/TableScreen.h"

namespace {

const char* ScreenName(int Id) {
    for (const TScreenInfo& s : ScreenTable)
        if (s.Id == Id) return s.NodeText;
    return "";
}

// "Taxable income (Q1.8)": the entry as the screen labels it, and its box.
std::string EntryName(std::string Label, const char* Question) {
    while (!Label.empty() && Label.back() == ' ') Label.pop_back();
    if (*Question) Label += std::string(" (") + Question + ")";
    return rtl::Utf8ToCp1252(Label);
}

class TPlaces {
public:
    TTaxDocument Doc;

    // The first place found for a path names it. A list shared by the grids
    // of several calculators (items told apart by a kind the file holds
    // after the amount) is named by what they share: the screen, the entry,
    // no calculator and no row, which each counts in its own way.
    void Add(const double* Field, const std::string& Screen, const std::string& Calculator, const std::string& Entry,
             const char* Record) {
        const TAmountPath where = AmountPathOf(Doc, Field);
        if (where.Path.empty()) return;
        TScreenAmountPlace place{where.Path, rtl::Utf8ToCp1252(Screen), rtl::Utf8ToCp1252(Calculator), Entry,
                                 where.Item > 0 ? Record : ""};
        const auto [it, added] = places_.emplace(where.Path, place);
        if (added || it->second.Calculator.empty() || it->second.Calculator == place.Calculator) return;
        if (it->second.Screen == place.Screen && it->second.Entry == place.Entry) {
            it->second.Calculator.clear();
            it->second.Record.clear();
        }
    }

    void AddTable(const TFieldTable& Table, const char* Screen) {
        void* block = Table.Reach(Doc);
        if (!block) return;
        const std::span<const TFieldRow> rows = Table.Rows;
        for (size_t i = 0; i < rows.size(); ++i) {
            const TFieldRow& row = rows[i];
            if (row.Kind != TControlKind::Numeric) continue;
            const TValueRef ref = row.Field.Get(block);
            if (!std::holds_alternative<double*>(ref)) continue;
            // A field in the second column of a line shares its label with
            // the first, and the columns are told by their headings.
            std::string label = row.Label;
            const bool second = row.Beside && i > 0;
            const bool first = !second && i + 1 < rows.size() && rows[i + 1].Beside;
            if (second && label.empty()) label = rows[i - 1].Label;
            const char* heading = second ? Table.Headings[1] : first ? Table.Headings[0] : nullptr;
            if (heading && *heading) label += std::string(", ") + heading;
            Add(std::get<double*>(ref), Screen, "", EntryName(label, row.Question), "record");
        }
    }

    void AddGrid(const TItemGridConfig& Grid, const char* Screen, const std::string& Calculator) {
        TListBase* list = Grid.List.Reach(Doc);
        if (!list || list->Count() == 0) return;
        void* item = Grid.List.RootOf(Grid.List.At(*list, 0));
        for (const TItemColumn& c : Grid.Columns) {
            if (c.Kind != TColumnKind::Amount) continue;
            const TValueRef ref = c.Field.Get(item);
            if (std::holds_alternative<double*>(ref))
                Add(std::get<double*>(ref), Screen, Calculator, EntryName(c.Heading, c.Question), "row");
        }
    }

    std::vector<TScreenAmountPlace> Sorted() const {
        std::vector<TScreenAmountPlace> all;
        for (const auto& [path, place] : places_) all.push_back(place);
        return all;
    }

private:
    std::map<std::string, TScreenAmountPlace> places_;
};

}  // namespace

std::vector<TScreenAmountPlace> ScreenAmountPlaces() {
    TPlaces places;
    for (const TTableScreenInfo& s : TableScreens()) places.AddTable(*s.Table, ScreenName(s.Id));
    for (const TTableScreenInfo& s : TableScreens()) {
        if (s.Grid) places.AddGrid(*s.Grid, ScreenName(s.Id), "");
        if (s.Grids)
            for (const TScreenGrid& g : *s.Grids) places.AddGrid(*g.Grid, ScreenName(s.Id), "");
    }
    for (const TGridCalcInfo* c : GridCalculators()) {
        // The screen whose field takes the calculator's first total.
        const char* screen = "";
        for (const TTableScreenInfo& s : TableScreens())
            if ((!c->Screen || s.Id == c->Screen) && !c->Totals.empty() && s.Table->Find(c->Totals.front().Opener)) {
                screen = ScreenName(s.Id);
                break;
            }
        places.AddGrid(c->Grid, screen, c->Title);
    }
    // The calculators laid out in code rather than from a table, with the
    // labels they show: the car benefit calculators and the gain calculator.
    for (const auto& [info, id] : {std::pair{&CompanyCarsInfo(), 1500}, std::pair{&MORCarsInfo(), 2000}}) {
        TCompanyCar& car = *info->Cars(places.Doc)->Current();
        places.Add(&car.CarListPrice, ScreenName(id), info->Title, EntryName("Price of car", ""), "car");
        places.Add(&car.CarUserAmount, ScreenName(id), info->Title, EntryName("Amount you paid for private use", ""), "car");
        places.Add(&car.CarBusinessMileage, ScreenName(id), info->Title, EntryName("Business mileage", ""), "car");
    }
    places.Add(&places.Doc.CapitalGains.CGTAssetList.Current()->InitialValue, ScreenName(9000), TfMCCGTGainLoss::Title,
               EntryName("Initial value", ""), "record");
    places.AddGrid(TfMCCGTGainLoss::GridConfig, ScreenName(9000), TfMCCGTGainLoss::Title);
    return places.Sorted();
}
