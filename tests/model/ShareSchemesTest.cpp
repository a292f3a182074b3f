/*
 * These tests cover the share scheme events in their six lists, the TShareSchemes block that holds
 * them, and TTmpTaxableEventList, a scratch list that Fill builds from the block. Round trips,
 * golden files and hand-made text fix the stored, exported and rendered forms. The filters differ
 * and are easy to mix up: HasEvents goes by the event name, the export and the scratch list go by
 * the company, and the file and the XML take every event. The last tests follow how Fill gives an
 * event its type and which fields it copies for each kind.
 */
#include <gtest/gtest.h>

#include "ModelHarness.h"
#include "model/ShareEventState.h"
#include "model/ShareSchemes.h"

using namespace harness;

namespace {

// Every field distinct; flags that choose export lines set to 1.
template <class T>
void FillEvent(T& e, int& seed) {
    FillBlock(e, seed);
    e.SharesUnlisted = 1;
}

}  // namespace

// ------------------------------------------------------------------ round trips

template <class T>
class ShareSchemeBlocks : public ::testing::Test {};
using ShareSchemeTypes = ::testing::Types<TApprTaxableEvent, TDiscTaxableEvent, TUnapprTaxableEvent, TAcqTaxableEvent,
                                          TEnterpriseManagementIncentiveEvent, TApprovedAllEmployeeEvent, TShareSchemes>;
// The six event classes come first and the block that contains them last, so a fault in one event
// also shows under its own type.
TYPED_TEST_SUITE(ShareSchemeBlocks, ShareSchemeTypes);

// No line of these blocks is gated at 8, so a version-7 file reads every line.
TYPED_TEST(ShareSchemeBlocks, RoundTripOfEveryFieldAtVersions7And8) {
    ExpectRoundTrip<TypeParam>(TReadContext(8.0));
    ExpectRoundTrip<TypeParam>(TReadContext(7.0));
}

TEST(ShareSchemes, EventListsRoundTripAndMakeTheFirstCurrent) {
    TUnapprTaxableEventList list;
    int seed = 1;
    FillList(list, seed);
    std::string text = WriteList(list);
    // The list text starts with the number of items, and FillList makes two.
    EXPECT_EQ(text.substr(0, 3), "2\r\n");
    TUnapprTaxableEventList back;
    TTextReader r(text);
    back.ReadText(r, 7.0);
    EXPECT_TRUE(r.Eof());
    EXPECT_EQ(DumpText(DumpList(back)), DumpText(DumpList(list)));
    // Compares pointers, not contents: reading must leave the list standing on its first event.
    EXPECT_EQ(back.Current(), back[0]);
}

// -------------------------------------------------------------- file details

TEST(ShareSchemes, HeadersDatesAndTheUnapprovedTail) {
    // The discretionary and unapproved headers are Text lines; the others Short.
    const std::string longHeader = "[" + std::string(300, 'h') + "]";
    struct Case {
        TShareSchemeEvent* event;
        // The length expected after reading: 300 letters and two brackets make 302 where the line
        // is kept whole, and a short string stops at 255.
        size_t headerLength;
    };
    TApprTaxableEvent appr;
    TDiscTaxableEvent disc;
    TUnapprTaxableEvent unappr;
    TAcqTaxableEvent acq;
    // The cases hold pointers to the four events declared above, so copying a Case in the loop
    // still changes the same event.
    for (Case c : {Case{&appr, 255}, Case{&disc, 302}, Case{&unappr, 302}, Case{&acq, 255}}) {
        c.event->Header = longHeader;
        std::string text = WriteBlock(*c.event);
        // Emptied before reading into the same object, so that the length checked below can come
        // from the reader alone.
        c.event->Header.clear();
        TTextReader r(text);
        c.event->ReadText(r, 8.0);
        EXPECT_EQ(c.event->Header.size(), c.headerLength);
        EXPECT_TRUE(r.Eof());
    }

    // A hand-made version-7 unapproved event: two-digit years pivot at 20,
    // and the last two lines are the cancellation tax and the tax on grant.
    TUnapprTaxableEvent e;
    // The lines are header, ID, event name, company, class of share and a flag, then a date with
    // six amounts and a second date with eight. The amounts rise through the text, so a value
    // found in a field tells which line it came from.
    TTextReader r(
        "[Unapproved taxable event]\r\n3\r\nGrant 99\r\nAcme plc\r\nOrdinary 10p\r\n0\r\n"
        "05/06/19\r\n1.00\r\n2.00\r\n3.00\r\n4.00\r\n5.00\r\n6.00\r\n"
        "07/08/20\r\n8.00\r\n9.00\r\n10.00\r\n11.00\r\n12.00\r\n13.00\r\n14.00\r\n15.00\r\n");
    e.ReadText(r, 7.0);
    EXPECT_TRUE(r.Eof());
    EXPECT_EQ(e.ID, 3);
    // Year 19 lies below the pivot of 20 and becomes 2019; year 20 is not below it and becomes
    // 1920. The self-employment dates use another pivot, so the two must not be merged.
    EXPECT_EQ(e.DateGranted, "05/06/2019");
    EXPECT_EQ(e.ExDateExercised, "07/08/1920");
    // 13, 14 and 15 are the last three lines of the text. A reader that missed or added a line
    // before them would put each value one field out.
    EXPECT_EQ(e.AmtRecvCancel, 13.0);
    EXPECT_EQ(e.TaxableAmountCancel, 14.0);
    EXPECT_EQ(e.IncomeTaxAlreadyPaid, 15.0);
}

// ------------------------------------------------------------ golden fixtures

TEST(ShareSchemes, GoldenOptionEvents) {
    TApprTaxableEvent appr;
    TDiscTaxableEvent disc;
    TUnapprTaxableEvent unappr;
    // The one seed is handed from event to event, and FillEvent takes it by reference so that
    // filling can carry on from where it stopped. Changing the order of these calls can therefore
    // change the golden files.
    int seed = 1;
    FillEvent(appr, seed);
    FillEvent(disc, seed);
    FillBlock(unappr, seed);   // listed
    appr.NumberBought = 1000;
    unappr.ExDateExercised = "";
    ExpectGolden(ExportBlock(appr) + ExportBlock(disc) + ExportBlock(unappr), "model/share-option-events.export.txt");
    ExpectGolden(XmlOf(appr) + XmlOf(disc) + XmlOf(unappr), "model/share-option-events.xml");
}

TEST(ShareSchemes, GoldenAcquiredEmiAndAllEmployeeEvents) {
    TAcqTaxableEvent acq;
    TEnterpriseManagementIncentiveEvent emi;
    TApprovedAllEmployeeEvent all;
    int seed = 1;
    FillEvent(acq, seed);
    // With all three flags at 1, the golden holds the export line of each at once.
    acq.AsPaymentFromJob = acq.AsBenefitFromJob = acq.AsPostAcquisition = 1;
    acq.Details.push_back("third line");
    // Filled without FillEvent, so SharesUnlisted keeps the value FillBlock gave it. The flag set
    // next chooses the cancellation lines of the export, since 1 is the value that prints them.
    FillBlock(emi, seed);
    emi.AroseOnCancellationRelease = 1;
    FillEvent(all, seed);
    ExpectGolden(ExportBlock(acq) + ExportBlock(emi) + ExportBlock(all), "model/share-other-events.export.txt");
    ExpectGolden(XmlOf(acq) + XmlOf(emi) + XmlOf(all), "model/share-other-events.xml");
}

TEST(ShareSchemes, GoldenShareSchemesBlock) {
    TShareSchemes s;
    // The taxable amount does not help this event into the export: without a company it is passed
    // over, while the XML and the .tax golden still contain it.
    s.ApprovedTaxableEventList[0]->EventName = "No company";   // left out of the export
    s.ApprovedTaxableEventList[0]->TaxableAmount = 50;
    TApprTaxableEvent* a = s.ApprovedTaxableEventList.AddNew();
    a->EventName = "Save as you earn";
    a->Company = "Widgets & Co";
    a->NumberBought = 1000;
    a->DateGranted = "06/04/1999";
    s.EnterpriseManagementIncentiveEventList[0]->Company = "Start-up Ltd";
    // 2 is neither the 1 that prints the cancellation lines nor the 0 that prints the exercise
    // line, so the golden shows this event with neither.
    s.EnterpriseManagementIncentiveEventList[0]->AroseOnCancellationRelease = 2;
    s.ApprovedAllEmployeeEventList[0]->Company = "Plan A";
    // Two plans in succession show in the golden that this kind of event ends without an empty
    // line.
    s.ApprovedAllEmployeeEventList.AddNew()->Company = "Plan B";
    s.AdditionalInformation = {"Note one", "Note two"};
    ExpectGolden(ExportBlock(s), "model/share-schemes.export.txt");
    ExpectGolden(XmlOf(s), "model/share-schemes.xml");
    // The third golden fixes the stored file itself, which a round trip cannot do: a change made
    // alike in reader and writer would pass there.
    ExpectGolden(WriteBlock(s), "model/share-schemes.tax");
}

// ------------------------------------------------------------------ quirks

TEST(ShareSchemes, NewBlockHasNoEventsAndExportsOnlyItsHeading) {
    TShareSchemes s;
    EXPECT_FALSE(s.HasEvents());
    // The six starting events have no company, so they add no lines.
    EXPECT_EQ(ExportBlock(s), "SHARE SCHEMES DETAILS\r\n------------------\r\n\r\n");
    // Six lists of one event each, then the empty memo.
    std::string text = WriteBlock(s);
    // 20 characters are the header with its line end, 17, and the first list's count with its own,
    // 3.
    EXPECT_EQ(text.substr(0, 20), "[Share schemes]\r\n1\r\n");
    // The memo ends with a line that holds the single byte FF, and the file of the block ends with
    // that line.
    EXPECT_EQ(text.substr(text.size() - 3), std::string(1, '\xFF') + "\r\n");
    TShareSchemes back;
    TTextReader r(text);
    back.ReadText(r, 8.0);
    EXPECT_TRUE(r.Eof());
    EXPECT_EQ(back.ApprovedAllEmployeeEventList.Count(), 1);
}

// HasEvents looks at the name; the export and the scratch list at the company.
TEST(ShareSchemes, NameAndCompanyFiltersInEveryList) {
    struct Case {
        // The number picks the list in the switch below and is also the Kind that Fill must give
        // the copy, so the two numberings have to stay the same.
        int list;   // 1 approved ... 6 all-employee
        const char* name;
        const char* company;
        bool hasEvents;
        bool listed;   // exported and in the scratch list
    } cases[] = {
        {1, "Named", "", true, false},   {2, "", "Co", false, true},       {3, "Named", "Co", true, true},
        {4, "", "", false, false},       {5, "Named", "", true, false},    {6, "Named", "", true, false},
        {6, "", "Co", false, true},      {5, "", "Co", false, true},       {4, "Named", "Co", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "list " << c.list << " name '" << c.name << "' company '" << c.company << "'");
        TShareSchemes s;
        TShareSchemeEvent* e = nullptr;
        // The pointer is of the base class, as the name, the company and the class of share are
        // set in the same way whichever list the event comes from.
        switch (c.list) {
        case 1: e = s.ApprovedTaxableEventList[0]; break;
        case 2: e = s.DiscretionaryTaxableEventList[0]; break;
        case 3: e = s.UnapprovedTaxableEventList[0]; break;
        case 4: e = s.AcquiredTaxableEventList[0]; break;
        case 5: e = s.EnterpriseManagementIncentiveEventList[0]; break;
        default: e = s.ApprovedAllEmployeeEventList[0]; break;
        }
        e->EventName = c.name;
        e->Company = c.company;
        // The marker stands in a field that the cases do not vary, so the event can be found in
        // the text even when both its name and its company are empty.
        e->ClassOfShare = "marker class";
        EXPECT_EQ(s.HasEvents(), c.hasEvents);
        EXPECT_EQ(Has(ExportBlock(s), "marker class"), c.listed);
        TTmpTaxableEventList tmp;
        tmp.Fill(s);
        // A new scratch list starts with one empty event, so a count of 0 shows that Fill removes
        // it even when there is nothing to copy.
        EXPECT_EQ(tmp.Count(), c.listed ? 1 : 0);
        // An empty list has index -1, and Current then gives null, so a caller must check before
        // using it.
        EXPECT_EQ(tmp.CurrentIndex, c.listed ? 0 : -1);
        if (c.listed) {
            EXPECT_EQ(tmp.Current()->Kind, c.list);
            EXPECT_EQ(tmp.Current()->EventName, c.name);
        } else {
            EXPECT_EQ(tmp.Current(), nullptr);
        }
        // Every event is written and rendered, named or not.
        EXPECT_TRUE(Has(XmlOf(s), "marker class"));
    }
}

TEST(ShareSchemes, XmlLeavesOutOnlyTheApprovedCancellationTax) {
    TApprTaxableEvent appr;
    TDiscTaxableEvent disc;
    TUnapprTaxableEvent unappr;
    TEnterpriseManagementIncentiveEvent emi;
    // One value is set in all four, so a difference in the XML can come from the class alone.
    appr.TaxableAmountCancel = disc.TaxableAmountCancel = unappr.TaxableAmountCancel = emi.TaxableAmountCancel = 12;
    EXPECT_FALSE(Has(XmlOf(appr), "TaxableAmountCancel"));
    EXPECT_TRUE(Has(XmlOf(disc), "<TaxableAmountCancel>12.00</TaxableAmountCancel>"));
    EXPECT_TRUE(Has(XmlOf(unappr), "<TaxableAmountCancel>12.00</TaxableAmountCancel>"));
    // The EMI event is left out of the export check below because its export does print this
    // amount when the cancellation flag is 1.
    EXPECT_TRUE(Has(XmlOf(emi), "<TaxableAmountCancel>12.00</TaxableAmountCancel>"));
    // ... and no export has a line for it.
    for (TBlock* b : std::initializer_list<TBlock*>{&appr, &disc, &unappr}) EXPECT_FALSE(Has(ExportBlock(*b), "12.00"));
}

TEST(ShareSchemes, EmiExportFollowsOnlyTheCancellationFlag) {
    struct Case {
        // The exercise flag varies in the cases but has no effect: cancellation 0 gives the
        // exercise line with either value, 1 gives the cancellation lines, and 2 gives neither
        // even with exercise at 1.
        int cancellation, exercise;
        bool cancellationLines, exerciseLine;
    } cases[] = {{0, 0, false, true}, {0, 1, false, true}, {1, 1, true, false}, {1, 0, true, false}, {2, 1, false, false}};
    for (const Case& c : cases) {
        TEnterpriseManagementIncentiveEvent e;
        e.AroseOnCancellationRelease = c.cancellation;
        e.AroseOnExerciseOfOption = c.exercise;
        e.TaxableAmountCancel = 7.5;
        std::string text = ExportBlock(e);
        EXPECT_EQ(Has(text, "Arose on cancellation/release\r\n"), c.cancellationLines) << c.cancellation;
        EXPECT_EQ(Has(text, "Taxable amount                            : 7.50\r\n"), c.cancellationLines);
        EXPECT_EQ(Has(text, "Arose on exercise of option\r\n"), c.exerciseLine) << c.cancellation;
    }
}

TEST(ShareSchemes, ExportLayoutDetails) {
    // An empty Details memo still gives its heading, then the closing empty line.
    TAcqTaxableEvent acq;
    acq.Company = "Co";
    EXPECT_TRUE(Has(ExportBlock(acq), "Entered elsewhere   : 0.00\r\nDetails :-\r\n\r\n"));

    // The all-employee and EMI exports end without an empty line.
    TShareSchemes s;
    s.ApprovedAllEmployeeEventList[0]->Company = "First";
    s.ApprovedAllEmployeeEventList.AddNew()->Company = "Second";
    // The second heading must follow straight after the last line of the first event. An empty
    // line between them would break the match.
    EXPECT_TRUE(Has(ExportBlock(s), "Amount entered elsewhere : 0.00\r\nAll employee share plan event\r\n"));

    // Date lines are cut to 255 characters with their label.
    TApprTaxableEvent appr;
    // The label with its colon and blank takes 22 characters, which leaves 255 - 22 = 233 for the
    // date.
    appr.DateGranted = std::string(300, '9');
    std::string text = ExportBlock(appr);
    EXPECT_TRUE(Has(text, "Date granted        : " + std::string(233, '9') + "\r\n"));
    EXPECT_FALSE(Has(text, std::string(234, '9')));
}

// ---------------------------------------------------------------- scratch list

// A date opens its group once it holds a digit: a blank date (blanks and
// separators) does not.
TEST(ShareSchemes, ADateOpensItsGroupWhenItHoldsADigit) {
    const struct {
        // Any digit will do, wherever it stands: "x0" counts although it is no date, while
        // separators and blanks alone do not.
        const char* date;
        TShareEventState state;
    } cases[] = {
        {"", TShareEventState::None},          {"  /  /    ", TShareEventState::None},
        {"//", TShareEventState::None},        {"01/06/2001", TShareEventState::Exercise},
        {"  /  /   9", TShareEventState::Exercise}, {"x0", TShareEventState::Exercise},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        TApprTaxableEvent e;
        e.DateExercised = c.date;
        // Nothing else is set in the event, so the state follows from the date alone. The
        // unapproved event below keeps its exercise date in another field and must give the same
        // answers.
        EXPECT_EQ(EventState(e), c.state);
        TUnapprTaxableEvent u;
        u.ExDateExercised = c.date;
        EXPECT_EQ(EventState(u), c.state);
    }
}

TEST(ShareSchemes, ScratchEventTypeAndFigures) {
    struct Case {
        const char* what;
        int kind;
        double taxable, cancel, grantTaxable;   // kind 3: exercise, cancellation received, grant taxable
        // As the rows show, 0 is no type, 1 a grant, 2 an exercise and 3 a cancellation. Kinds 4
        // and 6 stay at 0 even with a taxable amount.
        int eventType;
        // The sources are given 10, 20, 30, 40, 50 and 60 shares, so the number in the copy tells
        // which group or event it was taken from.
        double shares;   // NumberOfShares copied
        const char* exercised;
    } cases[] = {
        // The exercise group holds shares and a date: an exercise, taxed or not.
        {"approved exercise without a taxable amount", 1, 0, 0, 0, 2, 10, "02/02/2002"},
        {"approved exercise", 1, 5, 0, 0, 2, 10, "02/02/2002"},
        {"approved cancelled wins", 1, 5, 3, 0, 3, 10, "02/02/2002"},
        {"discretionary cancelled", 2, 0, 3, 0, 3, 10, "02/02/2002"},
        {"unapproved, nothing entered", 3, 0, 0, 0, 0, 0, ""},
        {"unapproved exercise", 3, 5, 0, 0, 2, 20, "03/03/2003"},
        {"unapproved grant", 3, 0, 0, 5, 1, 30, ""},
        {"unapproved exercise wins over a grant", 3, 5, 0, 5, 2, 20, "03/03/2003"},
        {"unapproved cancelled clears figures", 3, 5, 3, 5, 3, 0, ""},
        {"EMI taxable", 5, 5, 0, 0, 2, 40, ""},
        {"EMI cancellation wins", 5, 5, 3, 0, 3, 40, ""},
        {"acquired never typed", 4, 5, 0, 0, 0, 50, ""},
        {"all-employee never typed", 6, 5, 0, 0, 0, 60, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TShareSchemes s;
        switch (c.kind) {
        case 1:
        case 2: {
            // A generic lambda, because the approved and the discretionary event are different
            // classes that share these field names.
            auto set = [&](auto* e) {
                // This is 0 in the first case, which must still come out as an exercise, because
                // the shares and the date set below are enough.
                e->TaxableAmount = c.taxable;
                e->AmtRecvCancel = c.cancel;
                e->NumberBought = 10;
                e->DateExercised = "02/02/2002";
                e->Company = "Co";
            };
            if (c.kind == 1) set(s.ApprovedTaxableEventList[0]); else set(s.DiscretionaryTaxableEventList[0]);
            break;
        }
        case 3: {
            TUnapprTaxableEvent* e = s.UnapprovedTaxableEventList[0];
            e->Company = "Co";
            // An amount above 0 here makes the event a cancellation whatever else is filled. For
            // this kind it also clears the shares and the exercise date in the copy: with 20 and
            // 30 shares entered, the expected number is 0.
            e->AmtRecvCancel = c.cancel;
            // Each group's figures only with its taxable amount.
            if (c.taxable > 0) {
                e->ExTaxableAmount = c.taxable;
                e->ExNumberBought = 20;
                e->ExDateExercised = "03/03/2003";
            }
            // When both groups are filled the exercise is preferred: the copy then holds 20 shares
            // and its date, not the 30 of the grant.
            if (c.grantTaxable > 0) {
                e->OptTaxableAmount = c.grantTaxable;
                e->OptNumberGranted = 30;
            }
            break;
        }
        case 4: {
            TAcqTaxableEvent* e = s.AcquiredTaxableEventList[0];
            e->Company = "Co";
            e->TaxableAmount = c.taxable;
            e->NumberOfShares = 50;
            break;
        }
        case 5: {
            TEnterpriseManagementIncentiveEvent* e = s.EnterpriseManagementIncentiveEventList[0];
            e->Company = "Co";
            e->TaxableAmount = c.taxable;
            // For this kind the cancellation is recognised by its taxable amount, where the option
            // events above use AmtRecvCancel. The shares are kept at 40 and not cleared.
            e->TaxableAmountCancel = c.cancel;
            e->NumberOfShares = 40;
            break;
        }
        default: {
            TApprovedAllEmployeeEvent* e = s.ApprovedAllEmployeeEventList[0];
            e->Company = "Co";
            e->TaxableAmount = c.taxable;
            e->NumberOfShares = 60;
            break;
        }
        }
        TTmpTaxableEventList tmp;
        tmp.Fill(s);
        // The five other lists still hold their empty starting event, but without a company those
        // are not copied.
        ASSERT_EQ(tmp.Count(), 1);
        EXPECT_EQ(tmp[0]->Kind, c.kind);
        EXPECT_EQ(tmp[0]->EventType, c.eventType);
        EXPECT_EQ(tmp[0]->NumberOfShares, c.shares);
        // A date is expected for the exercises of kinds 1 to 3 and for the cancelled events of
        // kinds 1 and 2; the other cases leave it empty.
        EXPECT_EQ(tmp[0]->DateExercised, c.exercised);
    }
}

TEST(ShareSchemes, ScratchListCopiesEachKindsFields) {
    TShareSchemes s;
    int seed = 1;
    FillList(s.ApprovedTaxableEventList, seed);
    FillList(s.UnapprovedTaxableEventList, seed);
    FillList(s.AcquiredTaxableEventList, seed);
    FillList(s.EnterpriseManagementIncentiveEventList, seed);
    FillList(s.ApprovedAllEmployeeEventList, seed);
    s.DiscretionaryTaxableEventList[0]->Company = "";   // left out
    TTmpTaxableEventList tmp;
    tmp.Fill(s);
    // Five lists of two events make 10. The discretionary list holds just its starting event,
    // which has no company.
    ASSERT_EQ(tmp.Count(), 10);
    EXPECT_EQ(tmp.CurrentIndex, 0);
    std::vector<int> kinds;
    // Fill keeps the order of the lists and, within a list, that of its events. The fixed indexes
    // used below rely on this: 0 and 1 are approved, 2 and 3 unapproved, 4 and 5 acquired, 6 and 7
    // EMI, 8 and 9 all-employee.
    for (int i = 0; i < tmp.Count(); ++i) kinds.push_back(tmp[i]->Kind);
    EXPECT_EQ(kinds, (std::vector<int>{1, 1, 3, 3, 4, 4, 5, 5, 6, 6}));

    // The second approved event stands at index 1 of both lists.
    const TApprTaxableEvent& a = *s.ApprovedTaxableEventList[1];
    const TTmpTaxableEvent& ta = *tmp[1];
    EXPECT_EQ(ta.EventName, a.EventName);
    EXPECT_EQ(ta.ClassOfShare, a.ClassOfShare);
    EXPECT_EQ(ta.DateGranted, a.DateGranted);
    EXPECT_EQ(ta.PricePerShare, a.PricePerShare);
    EXPECT_EQ(ta.MarketValue, a.MarketValue);
    EXPECT_EQ(ta.AmountPaidForOption, a.AmountPaidForOption);
    EXPECT_EQ(ta.AmountReceived, a.AmtRecvCancel);
    // The source has an amount here, but for this kind it is used to find the event type and not
    // carried over.
    EXPECT_EQ(ta.TaxableAmount, 0);   // not copied for kind 1

    const TUnapprTaxableEvent& u = *s.UnapprovedTaxableEventList[0];
    const TTmpTaxableEvent& tu = *tmp[2];
    EXPECT_EQ(tu.IncomeTaxAlreadyPaid, u.IncomeTaxAlreadyPaid);
    EXPECT_EQ(tu.AmountReceived, u.AmtRecvCancel);
    // FillList put an amount in each field, the cancellation one included, so this event is a
    // cancellation; the case table above has the other outcomes.
    EXPECT_EQ(tu.EventType, 3);
    EXPECT_EQ(tu.NumberOfShares, 0);   // cancellation clears the figures

    // The first acquired event comes after two approved and two unapproved ones, hence index 4 in
    // the scratch list.
    const TAcqTaxableEvent& q = *s.AcquiredTaxableEventList[0];
    const TTmpTaxableEvent& tq = *tmp[4];
    EXPECT_EQ(tq.DateAcquired, q.DateAcquired);
    EXPECT_EQ(tq.AmountPerShare, q.AmountPerShare);
    EXPECT_EQ(tq.MarketValue, q.MarketValue);
    EXPECT_EQ(tq.Details, q.Details);
    EXPECT_EQ(tq.AsPostAcquisition, q.AsPostAcquisition);
    EXPECT_EQ(tq.SharesUnlisted, 0);   // only kinds 5 and 6

    // The second EMI event: six copies stand before its list, so it is at 6 + 1 = 7.
    const TEnterpriseManagementIncentiveEvent& m = *s.EnterpriseManagementIncentiveEventList[1];
    const TTmpTaxableEvent& tm = *tmp[7];
    EXPECT_EQ(tm.DateOptionGranted, m.DateOptionGranted);
    EXPECT_EQ(tm.DateOfDisqualifyingEvent, m.DateOfDisqualifyingEvent);
    EXPECT_EQ(tm.AroseOnCancellationRelease, m.AroseOnCancellationRelease);
    EXPECT_EQ(tm.AroseOnExerciseOfOption, m.AroseOnExerciseOfOption);
    EXPECT_EQ(tm.AmountReceivedForCancellationRelease, m.AmountReceivedForCancellationRelease);
    EXPECT_EQ(tm.ExercisePriceOptionPerShare, m.ExercisePriceOptionPerShare);
    EXPECT_EQ(tm.MarketValueAtDateGranted, m.MarketValueAtDateGranted);
    EXPECT_EQ(tm.MarketValueAtDateOfDisqualifyingEvent, m.MarketValueAtDateOfDisqualifyingEvent);
    EXPECT_EQ(tm.MarketValueAtDateExercised, m.MarketValueAtDateExercised);
    EXPECT_EQ(tm.TaxableAmountCancel, m.TaxableAmountCancel);
    EXPECT_EQ(tm.TaxableAmount, m.TaxableAmount);
    EXPECT_EQ(tm.AmountEnteredElsewhere, m.AmountEnteredElsewhere);
    EXPECT_EQ(tm.SharesUnlisted, m.SharesUnlisted);

    const TApprovedAllEmployeeEvent& e = *s.ApprovedAllEmployeeEventList[1];
    const TTmpTaxableEvent& te = *tmp[9];
    EXPECT_EQ(te.DateCeasedToBeSubject, e.DateCeasedToBeSubject);
    EXPECT_EQ(te.MarketValueAtDate, e.MarketValueAtDate);
    EXPECT_EQ(te.NumberOfShares, e.NumberOfShares);
    EXPECT_EQ(te.AmountEnteredElsewhere, e.AmountEnteredElsewhere);

    // Refilling starts afresh; a scratch change never reaches the document.
    tmp[0]->Company = "changed";
    // A second Fill must replace the first result. If it added to it, the count below would be 20.
    tmp.Fill(s);
    EXPECT_EQ(tmp.Count(), 10);
    // The copy again has the company of the source event, so the change made to it above was lost
    // and did not reach the source.
    EXPECT_EQ(s.ApprovedTaxableEventList[0]->Company, tmp[0]->Company);
}

TEST(ShareSchemes, NewScratchListHoldsOneEmptyEvent) {
    TTmpTaxableEventList tmp;
    ASSERT_EQ(tmp.Count(), 1);
    EXPECT_EQ(tmp.CurrentIndex, 0);
    // 0 is none of the six kinds that Fill gives, so an event not yet filled can be told from a
    // copied one.
    EXPECT_EQ(tmp.Current()->Kind, 0);
    EXPECT_TRUE(tmp.Current()->Company.empty());
    // Index 1 is the first one past the end, and Items checks the range and throws.
    EXPECT_THROW(tmp.Items(1), rtl::EListError);
}
