/*
 * Visits the six lists of share events for the stored fields, the text export and the test for
 * named events, and flattens the events into scratch records that one page layout can show. Fill
 * drives the second half: it empties the scratch list, walks the events through ForEachEvent, and
 * lets the event's static type pick the Copy overload that moves its figures. The scratch records
 * are copies owned by their list, so editing one leaves the share schemes unchanged.
 */
#include "model/ShareSchemes.h"

#include "model/ExportWriter.h"
#include "model/ShareEventState.h"

// ---------------------------------------------------------------- TShareSchemes

void TShareSchemes::Clear() {
    ClearFields();
    Header = "[Share schemes]";
}

// The lists are visited in the same order as ForEachEvent numbers them, kinds 1 to 6. The last two
// carry Since(7) because older files do not hold them.
void TShareSchemes::DescribeFields(TFieldVisitor& f) {
    f.List(ApprovedTaxableEventList);
    f.List(DiscretionaryTaxableEventList);
    f.List(UnapprovedTaxableEventList);
    f.List(AcquiredTaxableEventList);
    f.List(EnterpriseManagementIncentiveEventList, Since(7));
    f.List(ApprovedAllEmployeeEventList, Since(7));
    f.Memo("AdditionalInformation", AdditionalInformation);
}

void TShareSchemes::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Line("SHARE SCHEMES DETAILS");
    w.Underline(18, '-');
    w.Blank();
    // The lambda takes auto& so that it accepts the differing event types of the six lists. An
    // event with a name but no company is passed over here, although HasEvents counts it.
    ForEachEvent([&](int, auto& e) {
        if (!e.Company.empty()) e.ExportText(F);
    });
}

bool TShareSchemes::HasEvents() const {
    bool found = false;
    // ForEachEvent has no early exit, so the walk goes on after a match; found || keeps the result
    // true and skips the remaining name tests.
    ForEachEvent([&](int, const TShareSchemeEvent& e) { found = found || !e.EventName.empty(); });
    return found;
}

// ------------------------------------------------------------- TTmpTaxableEvent

void TTmpTaxableEvent::Clear() {
    Kind = 0;
    EventType = 0;
    NumberOfShares = 0;
    MarketValue = 0;
    PricePerShare = 0;
    AmountPaidForOption = 0;
    AmountReceived = 0;
    TaxableAmountCancel = 0;
    AmountPerShare = 0;
    AsPostAcquisition = 0;
    Company.clear();
    ClassOfShare.clear();
    DateGranted.clear();
    DateExercised.clear();
    DateAcquired.clear();
    Details.clear();
}

// --------------------------------------------------------- TTmpTaxableEventList

TTmpTaxableEventList::TTmpTaxableEventList() { FItems.push_back(std::make_unique<TTmpTaxableEvent>()); }

// The range check comes before the cast to size_t, so a negative index is refused rather than
// turned into a huge one. On an empty list even index 0 raises. The list keeps ownership of the
// returned event.
TTmpTaxableEvent* TTmpTaxableEventList::Items(int i) const {
    if (i < 0 || i >= Count()) throw rtl::EListError(rtl::Format("List index out of bounds (%d)", i));
    return FItems[static_cast<size_t>(i)].get();
}

// Unlike Items, this answers nullptr for an index out of range, which is the normal state after
// Clear.
TTmpTaxableEvent* TTmpTaxableEventList::Current() const {
    return CurrentIndex >= 0 && CurrentIndex < Count() ? FItems[static_cast<size_t>(CurrentIndex)].get() : nullptr;
}

// Takes ownership and leaves CurrentIndex as it was. The returned pointer survives later
// additions, since the vector moves its unique_ptrs and not the events, but it dangles after Clear
// or Fill.
TTmpTaxableEvent* TTmpTaxableEventList::Add(std::unique_ptr<TTmpTaxableEvent> e) {
    FItems.push_back(std::move(e));
    return FItems.back().get();
}

void TTmpTaxableEventList::Clear() {
    while (!FItems.empty()) FItems.pop_back();   // last first
    CurrentIndex = -1;
}

namespace {

// Each kind copies the figures the page lists for it; the event's state
// (EventState) says which group of an option is shown.

int StateNumber(TShareEventState S) { return static_cast<int>(S); }

// One template serves both types because their fields share names. All figures are copied whatever
// the state, unlike kind 3, which picks them by state.
template <class T>   // kinds 1 and 2: the approved and discretionary options
void CopyOption(TTmpTaxableEvent& t, const T& e) {
    t.EventType = StateNumber(EventState(e));
    t.NumberOfShares = e.NumberBought;
    t.MarketValue = e.MarketValue;
    t.DateGranted = e.DateGranted;
    t.DateExercised = e.DateExercised;
    t.PricePerShare = e.PricePerShare;
    t.AmountPaidForOption = e.AmountPaidForOption;
    t.AmountReceived = e.AmtRecvCancel;
}

void Copy(TTmpTaxableEvent& t, const TApprTaxableEvent& e) { CopyOption(t, e); }
void Copy(TTmpTaxableEvent& t, const TDiscTaxableEvent& e) { CopyOption(t, e); }

void Copy(TTmpTaxableEvent& t, const TUnapprTaxableEvent& e) {
    // The state is worked out once and both stored as a number and used to choose the figures.
    // With OptNumberGranted 500 and ExNumberBought 100, a grant gives 500 shares, an exercise 100,
    // and a cancellation leaves the record's initial 0.
    const TShareEventState state = EventState(e);
    t.EventType = StateNumber(state);
    // Only the open group's figures: the shares, price and value of the
    // grant or of the exercise; a cancellation has none.
    if (state == TShareEventState::Grant) {
        t.NumberOfShares = e.OptNumberGranted;
        t.PricePerShare = e.OptExercisePrice;
        t.MarketValue = e.OptMarketValue;
    } else if (state == TShareEventState::Exercise) {
        t.NumberOfShares = e.ExNumberBought;
        t.PricePerShare = e.ExPricePerShare;
        t.MarketValue = e.ExMarketValue;
        t.DateExercised = e.ExDateExercised;
    }
    // The grant date and the price of the option belong to the option as a whole, so they are
    // copied in any state.
    t.DateGranted = e.DateGranted;
    t.AmountPaidForOption = e.AmountPaidForOption;
    if (state == TShareEventState::Cancellation) t.AmountReceived = e.AmtRecvCancel;
    t.IncomeTaxAlreadyPaid = e.IncomeTaxAlreadyPaid;
}

// An acquisition has no option state, so EventType stays 0, as it does for kind 6.
void Copy(TTmpTaxableEvent& t, const TAcqTaxableEvent& e) {
    t.NumberOfShares = e.NumberOfShares;
    t.MarketValue = e.MarketValue;
    t.DateAcquired = e.DateAcquired;
    t.AmountPerShare = e.AmountPerShare;
    t.Details = e.Details;
    t.AsPostAcquisition = e.AsPostAcquisition;
}

void Copy(TTmpTaxableEvent& t, const TEnterpriseManagementIncentiveEvent& e) {
    t.EventType = StateNumber(EventState(e));
    t.NumberOfShares = e.NumberOfShares;
    t.AmountPaidForOption = e.AmountPaidForOption;
    t.TaxableAmountCancel = e.TaxableAmountCancel;
    t.SharesUnlisted = e.SharesUnlisted;
    // The grant date goes to DateOptionGranted, not to the DateGranted that kinds 1 to 3 fill, so
    // a reader must look at Kind before choosing the field.
    t.DateOptionGranted = e.DateOptionGranted;
    t.AroseOnCancellationRelease = e.AroseOnCancellationRelease;
    t.AmountReceivedForCancellationRelease = e.AmountReceivedForCancellationRelease;
    t.AroseOnExerciseOfOption = e.AroseOnExerciseOfOption;
    t.DateOfDisqualifyingEvent = e.DateOfDisqualifyingEvent;
    t.ExercisePriceOptionPerShare = e.ExercisePriceOptionPerShare;
    t.MarketValueAtDateGranted = e.MarketValueAtDateGranted;
    t.MarketValueAtDateOfDisqualifyingEvent = e.MarketValueAtDateOfDisqualifyingEvent;
    t.MarketValueAtDateExercised = e.MarketValueAtDateExercised;
    t.TaxableAmount = e.TaxableAmount;
    t.AmountEnteredElsewhere = e.AmountEnteredElsewhere;
}

void Copy(TTmpTaxableEvent& t, const TApprovedAllEmployeeEvent& e) {
    t.NumberOfShares = e.NumberOfShares;
    t.SharesUnlisted = e.SharesUnlisted;
    t.TaxableAmount = e.TaxableAmount;
    t.AmountEnteredElsewhere = e.AmountEnteredElsewhere;
    t.DateCeasedToBeSubject = e.DateCeasedToBeSubject;
    t.MarketValueAtDate = e.MarketValueAtDate;
}

}  // namespace

// Frees the old records first, so pointers taken from Items, Current or Add before the call must
// not be used after it.
void TTmpTaxableEventList::Fill(const TShareSchemes& Schemes, bool (*Keep)(const TShareSchemeEvent&)) {
    Clear();
    Schemes.ForEachEvent([&](int kind, const auto& e) {
        // A given Keep replaces the company test instead of adding to it, so it may let in events
        // without a company. For companies "A", "" and "B", the default keeps two records.
        if (Keep ? !Keep(e) : e.Company.empty()) return;
        auto t = std::make_unique<TTmpTaxableEvent>();
        t->Kind = kind;
        t->EventName = e.EventName;
        t->Company = e.Company;
        t->ClassOfShare = e.ClassOfShare;
        // The record is newly made, so whatever the chosen overload does not set keeps its initial
        // value.
        Copy(*t, e);
        Add(std::move(t));
    });
    // Clear left the index at -1 and Add does not move it, so the first record has to be made
    // current here.
    CurrentIndex = Count() > 0 ? 0 : -1;
}
