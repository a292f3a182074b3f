#include "model/ShareEventState.h"

#include <string>

namespace {

bool Entered(double Amount) { return Amount != 0; }
// A blank date is blanks and separators only. A plain walk: the engine reads
// every event's state in each computation, and find_first_of searched the
// ten digits once per character.
bool Entered(const std::string& Date) {
    for (const char c : Date)
        if (c >= '0' && c <= '9') return true;
    return false;
}

template <class... T>
bool AnyEntered(const T&... Figures) {
    return (Entered(Figures) || ...);
}

TShareEventState StateOf(bool Cancellation, bool Exercise, bool Grant) {
    if (Cancellation) return TShareEventState::Cancellation;
    if (Exercise) return TShareEventState::Exercise;
    if (Grant) return TShareEventState::Grant;
    return TShareEventState::None;
}

template <class E>   // the approved and discretionary options hold the same groups
TShareEventState ApprovedState(const E& e) {
    return StateOf(AnyEntered(e.AmtRecvCancel, e.TaxableAmountCancel),
                   AnyEntered(e.DateExercised, e.NumberBought, e.PricePerShare, e.MarketValue, e.TaxableAmount),
                   false);
}

}  // namespace

TShareEventState EventState(const TApprTaxableEvent& E) { return ApprovedState(E); }
TShareEventState EventState(const TDiscTaxableEvent& E) { return ApprovedState(E); }

TShareEventState EventState(const TUnapprTaxableEvent& E) {
    return StateOf(AnyEntered(E.AmtRecvCancel, E.TaxableAmountCancel),
                   AnyEntered(E.ExDateExercised, E.ExNumberBought, E.ExPricePerShare, E.ExMarketValue, E.ExTaxableAmount),
                   AnyEntered(E.OptNumberGranted, E.OptExercisePrice, E.OptMarketValue, E.OptTaxableAmount));
}

TShareEventState EventState(const TEnterpriseManagementIncentiveEvent& E) {
    return StateOf(AnyEntered(E.AmountReceivedForCancellationRelease, E.TaxableAmountCancel),
                   AnyEntered(E.DateOfDisqualifyingEvent, E.NumberOfShares, E.ExercisePriceOptionPerShare,
                              E.MarketValueAtDateGranted, E.MarketValueAtDateOfDisqualifyingEvent,
                              E.MarketValueAtDateExercised, E.TaxableAmount),
                   false);
}
