// The share schemes block of the employment section: six lists of taxable
// share events and free-text additional information; and the scratch list
// that the share schemes page and the filing program build from it.
#pragma once

#include <memory>
#include <vector>

#include "model/ModelBase.h"
#include "model/ShareEvents.h"

class TShareSchemes : public TBlock {
public:
    TApprTaxableEventList ApprovedTaxableEventList;
    TDiscTaxableEventList DiscretionaryTaxableEventList;
    TUnapprTaxableEventList UnapprovedTaxableEventList;
    TAcqTaxableEventList AcquiredTaxableEventList;
    TEnterpriseManagementIncentiveEventList EnterpriseManagementIncentiveEventList;   // from version 7
    TApprovedAllEmployeeEventList ApprovedAllEmployeeEventList;                       // from version 7
    TStringList AdditionalInformation;   // no export line

    TShareSchemes() { Clear(); }
    // Sets the header and empties the memo; the six lists are left alone.
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    // The heading, then every event whose Company is not empty, list by list.
    void ExportText(TTextWriter& F) override;

    // True when any event of the six lists has a name. The engine asks it
    // whether the share schemes pages are needed.
    bool HasEvents() const;

    // Calls fn(kind, event) for every event of the six lists, list by list
    // in file order (kind 1 approved ... 6 all-employee), each in list order.
    template <class Fn>
    void ForEachEvent(Fn fn) const;
};

// A flat record that can hold the figures of an event of any of the six
// kinds, so that one page layout can list them all. Never stored.
class TTmpTaxableEvent {
public:
    std::string EventName;
    int Kind = 0;        // 1 approved, 2 discretionary, 3 unapproved, 4 acquired, 5 EMI, 6 all-employee
    int EventType = 0;   // 0 not stated, 1 grant, 2 exercise or taxable amount, 3 cancellation or release
    std::string Company;
    std::string ClassOfShare;
    double NumberOfShares = 0;
    double MarketValue = 0;
    std::string DateGranted;
    std::string DateExercised;
    double PricePerShare = 0;
    double AmountPaidForOption = 0;
    double AmountReceived = 0;
    double TaxableAmountCancel = 0;
    std::string DateAcquired;
    double AmountPerShare = 0;
    TStringList Details;
    int AsPostAcquisition = 0;
    int SharesUnlisted = 0;
    std::string DateOptionGranted;
    int AroseOnCancellationRelease = 0;
    double AmountReceivedForCancellationRelease = 0;
    int AroseOnExerciseOfOption = 0;
    std::string DateOfDisqualifyingEvent;
    double ExercisePriceOptionPerShare = 0;
    double MarketValueAtDateGranted = 0;
    double MarketValueAtDateOfDisqualifyingEvent = 0;
    double MarketValueAtDateExercised = 0;
    double TaxableAmount = 0;
    double AmountEnteredElsewhere = 0;
    std::string DateCeasedToBeSubject;
    double MarketValueAtDate = 0;
    double IncomeTaxAlreadyPaid = 0;

    TTmpTaxableEvent() { Clear(); }
    virtual ~TTmpTaxableEvent() = default;
    // Resets Kind, EventType, the shared figures and dates and Details; the
    // kind-specific fields of kinds 5 and 6 keep their values.
    virtual void Clear();
};

// The scratch list of every event worth listing; it starts with one scratch
// event but may become empty (CurrentIndex -1, Current nullptr) when filled.
class TTmpTaxableEventList {
public:
    int CurrentIndex = 0;

    TTmpTaxableEventList();

    int Count() const { return static_cast<int>(FItems.size()); }
    // Raises EListError "List index out of bounds (%d)" for a bad index.
    TTmpTaxableEvent* Items(int i) const;
    TTmpTaxableEvent* operator[](int i) const { return Items(i); }
    TTmpTaxableEvent* Current() const;
    TTmpTaxableEvent* Add(std::unique_ptr<TTmpTaxableEvent> e);
    void Clear();   // frees every scratch event

    // Empties the list and fills it with one scratch event per event of the
    // share schemes that Keep takes (by default those whose Company is not
    // empty), in list order; makes the first current, or sets CurrentIndex
    // -1 when there is none.
    void Fill(const TShareSchemes& Schemes, bool (*Keep)(const TShareSchemeEvent&) = nullptr);

private:
    std::vector<std::unique_ptr<TTmpTaxableEvent>> FItems;
};

template <class Fn>
void TShareSchemes::ForEachEvent(Fn fn) const {
    for (const auto& e : ApprovedTaxableEventList) fn(1, *e);
    for (const auto& e : DiscretionaryTaxableEventList) fn(2, *e);
    for (const auto& e : UnapprovedTaxableEventList) fn(3, *e);
    for (const auto& e : AcquiredTaxableEventList) fn(4, *e);
    for (const auto& e : EnterpriseManagementIncentiveEventList) fn(5, *e);
    for (const auto& e : ApprovedAllEmployeeEventList) fn(6, *e);
}
