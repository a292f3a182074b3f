/*
 * Turns the return's share scheme events into box texts for a four-page form. The constructor
 * makes a scratch list of the declared events and notes beside it where each one came from, so
 * that choosing an item can be carried back to the return's own lists. Sheets decides which event
 * each printed page shows, and FillPage passes the page number on to its filler. Pages 2 and 3
 * read the event current in the scratch list, while pages 1, 3 and 4 draw on Summary, which puts
 * companies on the page 1 lines and gathers the text that pages 3 and 4 divide between them.
 */
#include "pages/SA102.h"

#include <initializer_list>

#include "engine/driver/Brenmor.h"
#include "engine/driver/DeclaredRecords.h"
#include "model/ShareEventState.h"
#include "model/TaxDoc.h"

using namespace pagefmt;

namespace {

// Page 1's lines, by kind: the first of each kind's lines (0 to 12) and the
// box of the first line (each line is three boxes: company, tick, total).
constexpr int kSavingsLine = 0, kDiscretionaryLine = 2, kEMILine = 4, kUnapprovedLine = 6, kAllEmployeeLine = 9,
              kAcquiredLine = 10;
constexpr int kFirstLineBox = 2;
// Page 3 shows this many additional-information lines; page 4 the rest.
constexpr int kPage3Lines = 14;

std::string TaxpayerName(const TPersonalDetails& P) { return P.Title + " " + P.FirstNames + " " + P.SurName; }

// Joins the lines from First up to but not including Last, ending each with a line break, the
// final one too. Last may lie past the end of the list, and a First past the end gives an empty
// text.
std::string LinesFrom(const TStringList& L, size_t First, size_t Last) {
    std::string out;
    for (size_t i = First; i < Last && i < L.size(); ++i) {
        out += L[i];
        out += "\r\n";
    }
    return out;
}

// These two tests share out the events between pages 2 and 3. A new kind must be added to one of
// them, or Sheets makes no page for its events.
bool OptionPage(int Kind) { return Kind == 1 || Kind == 2 || Kind == 3 || Kind == 5; }
bool SharesPage(int Kind) { return Kind == 4 || Kind == 6; }

}  // namespace

TSA102Pages::TSA102Pages(TTaxDocument& Document, engine::TBrenmor& Engine) : TItemPages(Document, Engine) {
    FormName = "SA102";
    PageCount = 4;
    const TShareSchemes& schemes = Document.Income.Employment.Shareschemes;
    // Every event with a company or a figure the engine takes from it.
    bool (*declared)(const TShareSchemeEvent&) = engine::Declared;
    // MoveList relies on entry i of FSources describing event i of FEvents. The list is therefore
    // filled with the same test as the loop below uses, and both must take the events in the same
    // order.
    FEvents.Fill(schemes, declared);
    // The kinds 1 to 6 serve directly as subscripts, hence seven counters; a higher kind needs a
    // larger array.
    int index[7] = {};
    schemes.ForEachEvent([&](int kind, const TShareSchemeEvent& e) {
        if (declared(e)) FSources.emplace_back(kind, index[kind]);
        // Counted for undeclared events as well, because the stored index is a place in the
        // return's own list. If the first event of kind 2 is undeclared and the second declared,
        // the second is stored as (2, 1).
        ++index[kind];
    });
    // The items are places in FEvents, not in the return's lists, so a ListIndex in this class
    // always needs FSources to find the original event.
    SetItems(AllOf(FEvents.Count()));
}

std::string TSA102Pages::ItemName(int ListIndex) const { return FEvents[ListIndex]->EventName; }

void TSA102Pages::LoadItemList() {
    if (!Items().empty()) ShowItem(Items().front());
}

// Makes the chosen event current in the list it came from; the other lists keep their place. The
// kind numbers do not follow the order of the page 1 lines: acquired shares are kind 4 but come
// last on that page. ListIndex is used unchecked and must be an item of FEvents.
void TSA102Pages::MoveList(int ListIndex) {
    TShareSchemes& s = Document.Income.Employment.Shareschemes;
    const auto [kind, index] = FSources[static_cast<size_t>(ListIndex)];
    switch (kind) {
    case 1: s.ApprovedTaxableEventList.CurrentIndex = index; break;
    case 2: s.DiscretionaryTaxableEventList.CurrentIndex = index; break;
    case 3: s.UnapprovedTaxableEventList.CurrentIndex = index; break;
    case 4: s.AcquiredTaxableEventList.CurrentIndex = index; break;
    case 5: s.EnterpriseManagementIncentiveEventList.CurrentIndex = index; break;
    case 6: s.ApprovedAllEmployeeEventList.CurrentIndex = index; break;
    default: break;
    }
}

std::vector<TSheet> TSA102Pages::Sheets(int First, int Last) {
    std::vector<TSheet> out;
    for (int n = First; n <= Last; ++n) {
        if (n == 2 || n == 3) {
            const size_t before = out.size();
            for (int i = 0; i < FEvents.Count(); ++i)
                if (n == 2 ? OptionPage(FEvents[i]->Kind) : SharesPage(FEvents[i]->Kind)) out.push_back({n, 1, i});
            // With no event for this page one sheet is still made, so that the page is not missing
            // from the print. The event it is given does not match the page, so its detail boxes
            // stay empty, but page 3 can still carry the additional information.
            if (out.size() == before) out.push_back({n, 1, FEvents.CurrentIndex});
        } else {
            // Pages 1 and 4 belong to no single event, which the item -1 stands for.
            out.push_back({n, 1, -1});
        }
    }
    return out;
}

TSA102Pages::TSummary TSA102Pages::Summary() const {
    const TShareSchemes& schemes = Document.Income.Employment.Shareschemes;
    const engine::TBrenmor& E = Engine;
    TSummary s;
    s.AdditionalInformation = schemes.AdditionalInformation;
    // This line also ensures that the list is never empty, which the call of back() below depends
    // on.
    s.AdditionalInformation.push_back(" - ");

    // Gives the event's company to each of the kind's lines (from First)
    // whose condition it meets and which has none yet; true when it gave one.
    auto place = [&](int First, const TShareSchemeEvent& e, std::initializer_list<bool> Meets) {
        bool gave = false;
        int line = First;
        for (bool meets : Meets) {
            TLine& l = s.Lines[static_cast<size_t>(line++)];
            // An empty company marks a line as free, so an event without a company leaves the line
            // open to the next one.
            if (meets && l.Company.empty()) {
                l.Company = e.Company;
                l.Unlisted = e.SharesUnlisted == 1;
                gave = true;
            }
        }
        return gave;
    };
    // An event that found every line taken is named after the last line.
    auto more = [&](bool Gave, const TShareSchemeEvent& e) {
        // Gave is also false when an event met none of its conditions, so such an event is named
        // here too, provided it has both a name and a company.
        if (!Gave && !e.EventName.empty() && !e.Company.empty()) s.AdditionalInformation.back() += ", " + e.Company;
    };

    // An option event belongs on the line of the group its state opens.
    using S = TShareEventState;
    auto is = [](const auto& e, S State) { return EventState(e) == State; };
    for (const auto& e : schemes.ApprovedTaxableEventList)
        more(place(kSavingsLine, *e, {is(*e, S::Exercise), is(*e, S::Cancellation)}), *e);
    for (const auto& e : schemes.DiscretionaryTaxableEventList)
        more(place(kDiscretionaryLine, *e, {is(*e, S::Exercise), is(*e, S::Cancellation)}), *e);
    for (const auto& e : schemes.EnterpriseManagementIncentiveEventList)
        more(place(kEMILine, *e, {is(*e, S::Exercise), is(*e, S::Cancellation)}), *e);
    for (const auto& e : schemes.UnapprovedTaxableEventList) {
        const bool gave =
            place(kUnapprovedLine, *e, {is(*e, S::Grant), is(*e, S::Exercise), is(*e, S::Cancellation)});
        // A further unapproved option is listed only for its tax credit relief.
        if (!gave && !e->EventName.empty() && e->TaxCreditRelief > 0)
            s.AdditionalInformation.push_back(e->Company + " - Tax credit relief = " + MB(e->TaxCreditRelief));
    }
    for (const auto& e : schemes.ApprovedAllEmployeeEventList)
        more(place(kAllEmployeeLine, *e, {e->TaxableAmount > 0}), *e);
    for (const auto& e : schemes.AcquiredTaxableEventList)
        more(place(kAcquiredLine, *e,
                   {E.TOTHSHARES.IsPaymentFromJob(*e), E.TOTHSHARES.IsBenefitFromJob(*e), E.TOTHSHARES.IsPostAcquisition(*e)}),
             *e);

    // The order must match the line constants at the top, as the totals are copied by position. A
    // total comes from the engine for the whole line, not from the one event whose company is
    // shown there.
    const double totals[LineCount] = {
        E.TSHARESCHEMES.SavingsRelatedExerciseTaxable(), E.TSHARESCHEMES.SavingsRelatedCancellationTaxable(),
        E.TSHARESCHEMES.DiscretionaryExerciseTaxable(),  E.TSHARESCHEMES.DiscretionaryCancellationTaxable(),
        E.TSHARESCHEMES.EMIExerciseTaxable(),            E.TSHARESCHEMES.EMICancellationTaxable(),
        E.TSHARESCHEMES.UnapprovedGrantTaxable(),        E.TSHARESCHEMES.UnapprovedExerciseTaxable(),
        E.TSHARESCHEMES.UnapprovedCancellationTaxable(), E.TOTHSHARES.AllEmployeeTaxable(),
        E.TOTHSHARES.PaymentFromJobTaxable(),            E.TOTHSHARES.BenefitFromJobTaxable(),
        E.TOTHSHARES.PostAcquisitionTaxable(),
    };
    for (int i = 0; i < LineCount; ++i) s.Lines[static_cast<size_t>(i)].Total = totals[i];
    return s;
}

void TSA102Pages::FillPage(int Number, TPageValues& V) {
    switch (Number) {
    case 1: FillPage1(V); break;
    case 2: FillPage2(V); break;
    case 3: FillPage3(V); break;
    case 4: FillPage4(V); break;
    default: break;
    }
}

void TSA102Pages::FillPage1(TPageValues& V) {
    engine::TBrenmor& E = Engine;
    V.SetBoxText(0, TaxpayerName(Document.PersonalDetails));
    V.SetBoxText(1, TaxpayerReference());
    const TSummary s = Summary();
    int box = kFirstLineBox;
    for (const TLine& l : s.Lines) {
        V.SetBoxText(box++, l.Company);
        // An event without a company can still have set Unlisted on its line, so the tick asks for
        // the company as well.
        V.SetBoxText(box++, Tick(!l.Company.empty() && l.Unlisted));
        V.SetBoxText(box++, MB(l.Total));
    }
    V.SetBoxText(41, MB(E.TSHARESCHEMES.TaxableAmount()));
    V.SetBoxText(42, MB(E.TSHARESCHEMES.AlreadyIncluded()));
    V.SetBoxText(43, M0(E.TSHARESCHEMES.TotalTaxableAmount()));
}

void TSA102Pages::FillPage2(TPageValues& V) {
    V.Clear();
    const TTmpTaxableEvent* e = FEvents.Current();
    if (!e) return;
    if (e->Kind == 1 || e->Kind == 2 || e->Kind == 3) {
        V.SetBoxText(0, e->Company);
        V.SetBoxText(1, e->ClassOfShare);
        // Like figures have a separate box for each event type: the price per share goes to box 8
        // for type 1 but to box 9 for type 2. Only the boxes of the event's own type are filled;
        // the others stay empty from the Clear above.
        switch (e->EventType) {
        case 1:
            V.SetBoxText(2, Date(e->DateGranted));
            V.SetBoxText(6, Count(e->NumberOfShares));
            V.SetBoxText(8, MB(e->PricePerShare));
            V.SetBoxText(10, MB(e->AmountPaidForOption));
            V.SetBoxText(13, MB(e->MarketValue));
            break;
        case 2:
            V.SetBoxText(3, Date(e->DateGranted));
            V.SetBoxText(5, Date(e->DateExercised));
            V.SetBoxText(7, Count(e->NumberOfShares));
            V.SetBoxText(9, MB(e->PricePerShare));
            V.SetBoxText(11, MB(e->AmountPaidForOption));
            V.SetBoxText(14, MB(e->MarketValue));
            break;
        case 3:
            V.SetBoxText(4, Date(e->DateGranted));
            V.SetBoxText(12, MB(e->AmountPaidForOption));
            V.SetBoxText(15, MB(e->AmountReceived));
            break;
        default: break;
        }
    } else if (e->Kind == 5) {
        V.SetBoxText(16, e->Company);
        V.SetBoxText(17, e->ClassOfShare);
        // Options of kind 5 have boxes only for event types 2 and 3; with another type just the
        // company and the class of share appear.
        if (e->EventType == 2) {
            V.SetBoxText(18, Date(e->DateOptionGranted));
            V.SetBoxText(20, Date(e->DateOfDisqualifyingEvent));
            V.SetBoxText(21, Count(e->NumberOfShares));
            V.SetBoxText(22, MB(e->ExercisePriceOptionPerShare));
            V.SetBoxText(23, MB(e->AmountPaidForOption));
            V.SetBoxText(25, MB(e->MarketValueAtDateGranted));
            V.SetBoxText(26, MB(e->MarketValueAtDateOfDisqualifyingEvent));
            V.SetBoxText(27, MB(e->MarketValueAtDateExercised));
        } else if (e->EventType == 3) {
            V.SetBoxText(19, Date(e->DateOptionGranted));
            V.SetBoxText(24, MB(e->AmountPaidForOption));
            V.SetBoxText(28, MB(e->AmountReceivedForCancellationRelease));
        }
    }
}

// Page 3 is printed once for each event of kinds 4 and 6, but the tax paid and the text belong on
// one copy only. With fewer than two such events there is a single page 3, which must carry them
// whatever event is current.
bool TSA102Pages::AdditionalInformationOnThisCopy() const {
    int shares = 0, first = -1;
    for (int i = 0; i < FEvents.Count(); ++i)
        if (SharesPage(FEvents[i]->Kind)) {
            if (first < 0) first = i;
            ++shares;
        }
    // With events of kinds 1, 4 and 6 in that order, shares is 2 and first is 1: items 0 and 1
    // show the information, item 2 does not.
    return shares < 2 || FEvents.CurrentIndex <= first;
}

void TSA102Pages::FillPage3(TPageValues& V) {
    V.Clear();
    if (const TTmpTaxableEvent* e = FEvents.Current()) {
        if (e->Kind == 4) {
            V.SetBoxText(5, e->Company);
            V.SetBoxText(6, e->ClassOfShare);
            // This flag chooses between two sets of boxes for the date, the number of shares and
            // the market value. The details are shown only when it is set, the amount per share
            // only when it is not.
            if (e->AsPostAcquisition != 0) {
                V.SetBoxText(8, Date(e->DateAcquired));
                V.SetBoxText(10, Count(e->NumberOfShares));
                V.SetBoxText(13, MB(e->MarketValue));
                V.SetBoxText(14, Lines(e->Details));
            } else {
                V.SetBoxText(7, Date(e->DateAcquired));
                V.SetBoxText(9, Count(e->NumberOfShares));
                V.SetBoxText(11, MB(e->AmountPerShare));
                V.SetBoxText(12, MB(e->MarketValue));
            }
        } else if (e->Kind == 6) {
            V.SetBoxText(0, e->Company);
            V.SetBoxText(1, e->ClassOfShare);
            V.SetBoxText(2, Date(e->DateCeasedToBeSubject));
            V.SetBoxText(3, MB(e->MarketValueAtDate));
            V.SetBoxText(4, Count(e->NumberOfShares));
        }
    }
    if (AdditionalInformationOnThisCopy()) {
        V.SetBoxText(15, MB(Engine.TSHARESCHEMES.IncomeTaxPaid()));
        V.SetBoxText(16, LinesFrom(Summary().AdditionalInformation, 0, kPage3Lines));
    }
}

void TSA102Pages::FillPage4(TPageValues& V) {
    V.Clear();
    const TStringList lines = Summary().AdditionalInformation;
    // Takes up where page 3 stops: of 20 lines, page 3 shows the first 14 and this page the last
    // 6. With 14 or fewer the box is set to an empty text.
    V.SetBoxText(0, LinesFrom(lines, kPage3Lines, lines.size()));
}
