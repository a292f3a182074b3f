// The six kinds of taxable share scheme event, each an item of its own list
// in the share schemes block (ShareSchemes.h): the three share option events
// (approved, discretionary, unapproved) and the acquired, enterprise
// management incentive and all-employee events.
//
// Every event opens with the same six lines (header, ID, EventName, Company,
// ClassOfShare, SharesUnlisted). Clear, ReadText, WriteText and ExportText
// are virtual (TBlock), so the lists and the share schemes block reach every
// kind through them. An event whose EventName is empty is no event for
// TShareSchemes::HasEvents; one whose Company is empty is left out of the
// export and, unless its filler says otherwise, of the scratch list.
#pragma once

#include "model/ExportWriter.h"
#include "model/ModelBase.h"

// Dates of the share events take two-digit years 00-19 as 2000-2019.
inline constexpr int kShareEventPivot = 20;

// What the six event kinds share: their first six lines.
class TShareSchemeEvent : public TBlock {
public:
    int ID = 0;                // set only by reading
    std::string EventName;     // the user's own reference for the event
    std::string Company;
    std::string ClassOfShare;
    int SharesUnlisted = 0;    // 1 unlisted, 0 listed

    // The four lines of shares bought on exercising an option (number,
    // price, market value, taxable amount), each label after `indent`.
    static void ExportExercise(TExportWriter& w, const char* indent, double number, double price, double market,
                               double taxable);
    // The two lines of the amount received for a cancellation or release.
    static void ExportCancellation(TExportWriter& w, const char* indent, double amount);

protected:
    void DescribeCommon(TFieldVisitor& f);
    // The six lines every export starts with: heading, underline, event,
    // company, class of share, listed or not.
    void ExportCommon(TTextWriter& F, const char* heading);
};

// The approved and the discretionary option events hold the same ten
// values, of which only the last two stand in another order in the file,
// and write the same export lines from the number bought on. (Each class
// keeps its own members: the screens bind fields by member of the class
// they edit.)

// The lines from the dates to the taxable amount on a cancellation.
template <class OptionEvent>
void DescribeOptionLines(TFieldVisitor& f, OptionEvent& e, TFieldOpts cancelOpts) {
    f.ShortDate("DateGranted", e.DateGranted, kShareEventPivot);
    f.ShortDate("DateExercised", e.DateExercised, kShareEventPivot);
    f.Real("NumberBought", e.NumberBought);
    f.Real("PricePerShare", e.PricePerShare);
    f.Real("MarketValue", e.MarketValue);
    f.Real("TaxableAmount", e.TaxableAmount);
    f.Real("AmtRecvCancel", e.AmtRecvCancel);
    f.Real("TaxableAmountCancel", e.TaxableAmountCancel, cancelOpts);
}

// The export lines from the number bought to the closing empty line.
template <class OptionEvent>
void ExportOptionFigures(TExportWriter& w, const OptionEvent& e) {
    TShareSchemeEvent::ExportExercise(w, "", e.NumberBought, e.PricePerShare, e.MarketValue, e.TaxableAmount);
    TShareSchemeEvent::ExportCancellation(w, "", e.AmtRecvCancel);
    w.Amount("Entered elsewhere   : ", e.ExElsewhere);
    w.Blank();
}

// An event of an approved share option scheme.
class TApprTaxableEvent : public TShareSchemeEvent {
public:
    std::string DateGranted;      // pivot 20
    std::string DateExercised;    // pivot 20
    double NumberBought = 0;
    double PricePerShare = 0;
    double MarketValue = 0;
    double TaxableAmount = 0;
    double AmtRecvCancel = 0;
    double TaxableAmountCancel = 0;   // from version 7; no export line, no XML
    double ExElsewhere = 0;
    double AmountPaidForOption = 0;   // from version 7

    TApprTaxableEvent() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
};

// An event of an approved discretionary share option scheme. Its header is
// a Text line without length limit.
class TDiscTaxableEvent : public TShareSchemeEvent {
public:
    std::string DateGranted;
    std::string DateExercised;
    double NumberBought = 0;
    double PricePerShare = 0;
    double MarketValue = 0;
    double TaxableAmount = 0;
    double AmtRecvCancel = 0;
    double TaxableAmountCancel = 0;   // from version 7; no export line
    double AmountPaidForOption = 0;
    double ExElsewhere = 0;

    TDiscTaxableEvent() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;

protected:
    bool HeaderIsText() const override { return true; }
};

// An event of an unapproved share option: figures of a charge on the grant
// (Opt...), on the exercise (Ex...) and on the cancellation or release.
// Its header is a Text line without length limit.
class TUnapprTaxableEvent : public TShareSchemeEvent {
public:
    std::string DateGranted;
    double AmountPaidForOption = 0;
    double TaxCreditRelief = 0;
    double OptNumberGranted = 0;
    double OptExercisePrice = 0;
    double OptMarketValue = 0;
    double OptTaxableAmount = 0;
    std::string ExDateExercised;
    double ExNumberBought = 0;
    double ExPricePerShare = 0;
    double ExMarketValue = 0;
    double ExTaxableAmount = 0;
    double ExElsewhere = 0;
    double AmtRecvCancel = 0;
    double TaxableAmountCancel = 0;   // from version 7; no export line
    double IncomeTaxAlreadyPaid = 0;  // from version 7

    TUnapprTaxableEvent() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;

protected:
    bool HeaderIsText() const override { return true; }
};

// Shares acquired as payment or as a benefit of the job, or a charge on
// shares already owned.
class TAcqTaxableEvent : public TShareSchemeEvent {
public:
    int AsPaymentFromJob = 0;
    int AsBenefitFromJob = 0;
    int AsPostAcquisition = 0;
    std::string DateAcquired;     // pivot 20
    double NumberOfShares = 0;
    double AmountPerShare = 0;
    double MarketValue = 0;
    double TaxableAmount = 0;
    double Elsewhere = 0;
    TStringList Details;          // the post-acquisition charge, as free text

    TAcqTaxableEvent() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
};

// An enterprise management incentive option that lost its tax-free status
// or was cancelled or released.
class TEnterpriseManagementIncentiveEvent : public TShareSchemeEvent {
public:
    std::string DateOptionGranted;          // pivot 20, a short string; no export line
    double AmountPaidForOption = 0;
    int AroseOnCancellationRelease = 0;     // 1 the export shows the cancellation, 0 the exercise
    double AmountReceivedForCancellationRelease = 0;
    double TaxableAmountCancel = 0;
    int AroseOnExerciseOfOption = 0;        // no export line
    std::string DateOfDisqualifyingEvent;   // pivot 20, a Text line
    double NumberOfShares = 0;
    double ExercisePriceOptionPerShare = 0;
    double MarketValueAtDateGranted = 0;
    double MarketValueAtDateOfDisqualifyingEvent = 0;
    double MarketValueAtDateExercised = 0;
    double TaxableAmount = 0;
    double AmountEnteredElsewhere = 0;

    TEnterpriseManagementIncentiveEvent() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    // Ends without an empty line.
    void ExportText(TTextWriter& F) override;
};

// Shares that ceased to be subject to an approved all-employee share plan.
class TApprovedAllEmployeeEvent : public TShareSchemeEvent {
public:
    std::string DateCeasedToBeSubject;   // pivot 20
    double MarketValueAtDate = 0;
    double NumberOfShares = 0;
    double TaxableAmount = 0;
    double AmountEnteredElsewhere = 0;

    TApprovedAllEmployeeEvent() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    // Ends without an empty line.
    void ExportText(TTextWriter& F) override;
};

// The six event lists. None writes anything of its own to the export; the
// share schemes block exports their events.
extern template class TItemList<TApprTaxableEvent>;
class TApprTaxableEventList : public TItemList<TApprTaxableEvent> {
public:
    TApprTaxableEventList() : TItemList("ApprovedTaxableEventList", "NumberOfApprovedTaxableEvents") {}
};

extern template class TItemList<TDiscTaxableEvent>;
class TDiscTaxableEventList : public TItemList<TDiscTaxableEvent> {
public:
    TDiscTaxableEventList() : TItemList("DiscretionaryTaxableEventList", "NumberOfDiscretionaryTaxableEvents") {}
};

extern template class TItemList<TUnapprTaxableEvent>;
class TUnapprTaxableEventList : public TItemList<TUnapprTaxableEvent> {
public:
    TUnapprTaxableEventList() : TItemList("UnapprovedTaxableEventList", "NumberOfUnapprovedTaxableEvents") {}
};

extern template class TItemList<TAcqTaxableEvent>;
class TAcqTaxableEventList : public TItemList<TAcqTaxableEvent> {
public:
    TAcqTaxableEventList() : TItemList("AcquiredTaxableEventList", "NumberOfAcquiredTaxableEvents") {}
};

extern template class TItemList<TEnterpriseManagementIncentiveEvent>;
class TEnterpriseManagementIncentiveEventList : public TItemList<TEnterpriseManagementIncentiveEvent> {
public:
    TEnterpriseManagementIncentiveEventList()
        : TItemList("EnterpriseManagementIncentiveEventList", "NumberOfEnterpriseManagementIncentiveTaxableEvents") {}
};

extern template class TItemList<TApprovedAllEmployeeEvent>;
class TApprovedAllEmployeeEventList : public TItemList<TApprovedAllEmployeeEvent> {
public:
    TApprovedAllEmployeeEventList() : TItemList("ApprovedAllEmployeeEventList", "NumberOfApprovedAllEmployeeEvents") {}
};
