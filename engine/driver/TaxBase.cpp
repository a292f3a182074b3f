#include "engine/driver/TaxBase.h"

#include <algorithm>
#include <mutex>
#include <unordered_set>

#include "model/TaxDoc.h"
#include "model/Utils.h"

namespace engine {

void TTaxBase::Bind(TTaxDocument* document, TTaxDocument* spouseDocument) {
    Document = document;
    SpouseDocument = spouseDocument;
}

TTaxDocument& TStep::Doc() const {
    if (!Document) throw std::logic_error("No tax document is bound to the engine");
    return *Document;
}

namespace {
std::mutex PlaceholderLock;
std::unordered_set<const char*>& PlaceholderSet() {
    static std::unordered_set<const char*> Uses;
    return Uses;
}
}  // namespace

double Placeholder(const char* Figure) {
    std::lock_guard<std::mutex> Lock(PlaceholderLock);
    PlaceholderSet().insert(Figure);
    return 0;
}

std::vector<std::string> PlaceholderUses() {
    std::lock_guard<std::mutex> Lock(PlaceholderLock);
    std::vector<std::string> Names(PlaceholderSet().begin(), PlaceholderSet().end());
    std::sort(Names.begin(), Names.end());
    Names.erase(std::unique(Names.begin(), Names.end()), Names.end());
    return Names;
}

void ClearPlaceholderUses() {
    std::lock_guard<std::mutex> Lock(PlaceholderLock);
    PlaceholderSet().clear();
}

rtl::TDateTime DateOf(const std::string& S) {
    rtl::TDateTime d = 0;
    if (!IsValidDate(S) || !rtl::TryStrToDate(S, d)) return 0;
    return d;
}

}  // namespace engine
