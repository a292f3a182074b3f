// One rule decides how a share option event arose, from its stored figures,
// and everything follows it: the screen shows that answer, the engine taxes
// only the amounts of the group it opens, SA102 prints that group alone and
// the filing body files it alone. Figures left in the other groups stay in
// the return untouched.
#include <gtest/gtest.h>

#include <QPixmap>
#include <cstdlib>
#include <functional>

#include "PageScreenFixture.h"
#include "engine/driver/Brenmor.h"
#include "filing/core/SA100Body.h"
#include "filing/core/Utils.h"
#include "model/ShareEventState.h"
#include "model/TaxDoc.h"
#include "pages/PageValues.h"
#include "pages/SA102.h"
#include "rtl/FileUtils.h"
#include "rtl/TextFile.h"
#include "screens/personal/ShareSchemeScreens.h"
#include "tests/QtTestEnv.h"

namespace {

using TState = TShareEventState;

// Selects which of the four event lists a case uses. StateOf and OpenScreen switch on it, and the
// filing check uses it to tell the EMI element from the shared one, so a new kind needs a branch
// in both switches.
enum TKind { ASR, AD, EMI, UNAP };

// One row of the table: Fill puts figures into a fresh document, and the other fields are what
// each later stage must make of them. A -1 never equals a line or box number, so such a row
// expects every line and box to be blank.
struct TEventCase {
    const char* Name;
    TKind Kind;
    std::function<void(TShareSchemes&)> Fill;
    TState State;
    // The numbering depends on the kind: for unapproved options 0 is grant, 1 cancellation and 2
    // exercise, while the other kinds use 0 for cancellation and 1 for exercise.
    int Choice;                 // the screen's answer
    double Taxed;               // TSHARESCHEMES.TaxableAmount
    int Line;                   // the SA102 page 1 line holding the company (-1: none)
    int DateBox;                // the SA102 page 2 box showing the date granted (-1: none)
    const char* FiledBox;       // below ShareSchemes/ShareOptions ("" none)
    const char* FiledEvent;     // the child of the filed event after ClassOfShare ("" none)
};

// Works for any event type with these two fields. The company must be set because the SA102 check
// finds the open line by that text.
template <class Event>
Event& Named(Event& E) {
    E.EventName = "Event 1";
    E.Company = "Acme plc";
    return E;
}

TApprTaxableEvent& Savings(TShareSchemes& S) { return Named(*S.ApprovedTaxableEventList.Current()); }
TDiscTaxableEvent& Disc(TShareSchemes& S) { return Named(*S.DiscretionaryTaxableEventList.Current()); }
TEnterpriseManagementIncentiveEvent& Emi(TShareSchemes& S) {
    return Named(*S.EnterpriseManagementIncentiveEventList.Current());
}
TUnapprTaxableEvent& Unap(TShareSchemes& S) { return Named(*S.UnapprovedTaxableEventList.Current()); }

// Every case stores this date, even the one with no event, so a date printed in the wrong page 2
// box is caught.
constexpr const char* kGranted = "01/05/1999";

// Built once and returned by reference, so the address of a row stays valid and can be turned into
// its index.
const std::vector<TEventCase>& Cases() {
    static const std::vector<TEventCase> cases = {
        {"savings exercise", ASR,
         [](TShareSchemes& s) {
             auto& e = Savings(s);
             e.DateGranted = kGranted;
             e.NumberBought = 10;
             e.TaxableAmount = 100;
         },
         TState::Exercise, 1, 100, 0, 3, "ApprovedSavingsRelatedOptions/Exercise", "Exercised"},
        // Only the taxable amount of the cancellation, with exercise figures left behind.
        {"savings cancellation over an exercise", ASR,
         [](TShareSchemes& s) {
             auto& e = Savings(s);
             e.DateGranted = kGranted;
             e.TaxableAmountCancel = 40;
             e.DateExercised = "01/06/2001";
             e.TaxableAmount = 100;
         },
         TState::Cancellation, 0, 40, 1, 4, "ApprovedSavingsRelatedOptions/Cancellation", "Cancelled"},
        {"discretionary with nothing entered", AD,
         [](TShareSchemes& s) {
             // A grant date and a price paid for the option do not make an event. The state is
             // None and nothing is taxed, yet the screen still answers 1.
             auto& e = Disc(s);
             e.DateGranted = kGranted;
             e.AmountPaidForOption = 5;
         },
         TState::None, 1, 0, -1, -1, "", ""},
        {"discretionary cancellation over an exercise", AD,
         [](TShareSchemes& s) {
             auto& e = Disc(s);
             e.DateGranted = kGranted;
             // A cancellation outranks an exercise even when only a penny was received: 30 is
             // taxed, not 75 and not 105.
             e.AmtRecvCancel = 0.01;
             e.TaxableAmountCancel = 30;
             e.TaxableAmount = 75;
         },
         TState::Cancellation, 0, 30, 3, 4, "ApprovedDiscretionaryOptions/Cancellation", "Cancelled"},
        {"EMI exercise", EMI,
         [](TShareSchemes& s) {
             auto& e = Emi(s);
             e.DateOptionGranted = kGranted;
             e.MarketValueAtDateExercised = 3;
             e.TaxableAmount = 60;
         },
         TState::Exercise, 1, 60, 4, 18, "EnterpriseManagementIncentives/Exercise", "Exercised"},
        {"EMI cancellation over an exercise", EMI,
         [](TShareSchemes& s) {
             auto& e = Emi(s);
             e.DateOptionGranted = kGranted;
             e.AmountReceivedForCancellationRelease = 10;
             e.TaxableAmountCancel = 8;
             e.TaxableAmount = 60;
         },
         TState::Cancellation, 0, 8, 5, 19, "EnterpriseManagementIncentives/Cancellation", "Cancelled"},
        {"unapproved grant", UNAP,
         [](TShareSchemes& s) {
             auto& e = Unap(s);
             e.DateGranted = kGranted;
             e.OptNumberGranted = 5;
             e.OptTaxableAmount = 20;
             // Tax already paid does not reduce the taxable amount, which stays 20 rather than 16.
             e.IncomeTaxAlreadyPaid = 4;
         },
         TState::Grant, 0, 20, 6, 2, "UnapprovedShareOptions/Grant", "Granted"},
        // Saved as an exercise with no shares: once shown as a grant and taxed all the same.
        {"unapproved exercise without shares", UNAP,
         [](TShareSchemes& s) {
             auto& e = Unap(s);
             e.DateGranted = kGranted;
             e.ExDateExercised = "02/02/2002";
             e.ExTaxableAmount = 500;
         },
         TState::Exercise, 2, 500, 7, 3, "UnapprovedShareOptions/Exercise", "Exercised"},
        {"unapproved exercise over a grant", UNAP,
         [](TShareSchemes& s) {
             auto& e = Unap(s);
             e.DateGranted = kGranted;
             e.OptNumberGranted = 5;
             e.OptTaxableAmount = 20;
             // Exercise figures outrank grant figures, so the result is 500 and not 520.
             e.ExNumberBought = 7;
             e.ExTaxableAmount = 500;
         },
         TState::Exercise, 2, 500, 7, 3, "UnapprovedShareOptions/Exercise", "Exercised"},
        {"unapproved cancellation over a grant and an exercise", UNAP,
         [](TShareSchemes& s) {
             auto& e = Unap(s);
             e.DateGranted = kGranted;
             // All three groups hold amounts here and cancellation wins, giving 25 rather than
             // 545.
             e.AmtRecvCancel = 30;
             e.TaxableAmountCancel = 25;
             e.OptTaxableAmount = 20;
             e.ExNumberBought = 7;
             e.ExTaxableAmount = 500;
         },
         TState::Cancellation, 1, 25, 8, 4, "UnapprovedShareOptions/Cancellation", "Cancelled"},
    };
    return cases;
}

// Asks the model's rule directly, with no screen or engine involved, so a failure here points to
// the rule itself.
TState StateOf(TShareSchemes& S, TKind K) {
    switch (K) {
    case ASR: return EventState(*S.ApprovedTaxableEventList.Current());
    case AD: return EventState(*S.DiscretionaryTaxableEventList.Current());
    case EMI: return EventState(*S.EnterpriseManagementIncentiveEventList.Current());
    case UNAP: return EventState(*S.UnapprovedTaxableEventList.Current());
    }
    return TState::None;
}

// The four screens are returned through their common base, which is enough for the test to read
// the answer and store the controls. The caller owns the screen.
std::unique_ptr<TfShareSchemeScreen> OpenScreen(TFakeHost& Host, TKind K) {
    switch (K) {
    case ASR: return std::unique_ptr<TfShareSchemeScreen>(CreateScreen<TfEmpShareASR>(Host, nullptr));
    case AD: return std::unique_ptr<TfShareSchemeScreen>(CreateScreen<TfEmpShareAD>(Host, nullptr));
    case EMI: return std::unique_ptr<TfShareSchemeScreen>(CreateScreen<TfEmpShareEMI>(Host, nullptr));
    case UNAP: return std::unique_ptr<TfShareSchemeScreen>(CreateScreen<TfEmpShareUNAP>(Host, nullptr));
    }
    return nullptr;
}

// Returns the first direct child with that name, or null. A null node is accepted, so lookups can
// be chained.
const TXMLObject* Child(const TXMLObject* N, const std::string& Name) {
    if (!N) return nullptr;
    for (const auto& c : N->Children)
        if (c && c->Name == Name) return c;
    return nullptr;
}

// Walks a slash-separated path one child at a time and gives null as soon as a step is missing.
// For "ShareSchemes/ShareOptions" the slash is at 12, so the first step takes 12 characters, start
// becomes 13, and the second step takes the rest and ends the loop.
const TXMLObject* At(const TXMLObject* N, const std::string& Path) {
    size_t start = 0;
    while (N && start <= Path.size()) {
        const size_t slash = Path.find('/', start);
        N = Child(N, Path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return N;
}

using ShareEventStateTest = TPageScreenFixture;

TEST_F(ShareEventStateTest, OnlyTheGroupTheStateOpensIsShownTaxedPrintedAndFiled) {
    const TFormIRForm* layout = Layouts->FindForm("SA102");
    ASSERT_NE(layout, nullptr);
    for (const TEventCase& c : Cases()) {
        SCOPED_TRACE(c.Name);
        TFakeHost host;
        host.Doc.PersonalDetails.SurName = "Smith";
        TShareSchemes& s = host.Doc.Income.Employment.Shareschemes;
        c.Fill(s);
        EXPECT_EQ(StateOf(s, c.Kind), c.State);
        // The baseline is taken after Fill and before a screen exists, so any later difference
        // comes from opening and storing the screen.
        const std::string before = [&] {
            rtl::TTextWriter w;
            host.Doc.WriteText(w);
            return w.Text();
        }();

        // The screen shows the state, and leaving it stores every figure as it was.
        {
            auto screen = OpenScreen(host, c.Kind);
            EXPECT_EQ(screen->Choice(), c.Choice);
            // Pictures and the matching document text are written only when this variable is set;
            // the checks do not depend on it.
            if (const char* dir = std::getenv("BM_PNG_DIR")) {
                screen->resize(760, 820);
                // c refers into the static table, so subtracting the table's start gives the row
                // index used in the file name.
                screen->grab().save(QString("%1/share-event-%2.png").arg(dir).arg(&c - Cases().data()));
                rtl::SaveFileAtomic(QString("%1/share-event-%2.tax").arg(dir).arg(&c - Cases().data()).toStdString(),
                                    before);
            }
            // Nothing has been edited, yet the controls are stored all the same, because figures
            // in groups the screen does not open must survive this step.
            screen->SaveControls();
            screen->CommitRecordName();
        }
        rtl::TTextWriter after;
        host.Doc.WriteText(after);
        // A date field left empty stores the blank mask, which reads as no date.
        const auto blankDates = [](std::string t) {
            // Skips the two line-break characters and removes the 10 of the mask, leaving an empty
            // line. The position is not advanced, because the closing break may also open the next
            // mask when two blank dates follow each other.
            for (size_t at = 0; (at = t.find("\r\n  /  /    \r\n", at)) != std::string::npos;)
                t.erase(at + 2, 10);
            return t;
        };
        EXPECT_EQ(blankDates(after.Text()), blankDates(before));

        // The engine taxes the open group's amount alone.
        engine::TBrenmor& E = engine::Engine();
        // The host is new for every case, so the engine must be bound to its document and reset
        // before any amount is read.
        E.Bind(&host.Doc, nullptr);
        E.Reset();
        EXPECT_DOUBLE_EQ(E.TSHARESCHEMES.TaxableAmount(), c.Taxed);
        EXPECT_DOUBLE_EQ(E.TSHARESCHEMES.TotalTaxableAmount(), c.Taxed);

        // SA102: the company on the line of the open group; page 2 in its row.
        TSA102Pages pages(host.Doc, E);
        TPageValues p1(*FindPage(layout->Pages, 1));
        pages.FillPage(1, p1);
        for (int line = 0; line < TSA102Pages::LineCount; ++line)
            EXPECT_EQ(p1.Text(2 + 3 * line), line == c.Line ? "Acme plc" : "") << "line " << line;
        EXPECT_EQ(p1.Text(41), pagefmt::MB(c.Taxed));
        TPageValues p2(*FindPage(layout->Pages, 2));
        pages.FillPage(2, p2);
        // These are all the boxes the cases expect a grant date in. Savings, discretionary and
        // unapproved events share 3 and 4, so the line check on page 1 is what tells them apart.
        for (int box : {2, 3, 4, 18, 19}) EXPECT_EQ(p2.Text(box), box == c.DateBox ? kGranted : "") << "box " << box;

        // The filing body: the open group's box and event shape alone.
        TStringList scratch;
        // The body takes its amounts from the engine as well as the document, so this must follow
        // the Bind and Reset above.
        fbi::body::TCtx ctx{host.Doc, E, scratch};
        TXMLObject sa100("SA100");
        fbi::body::BuildSA100(sa100, ctx);
        const TXMLObject* options = At(&sa100, "ShareSchemes/ShareOptions");
        ASSERT_NE(options, nullptr);
        int boxes = 0;
        for (const auto& group : options->Children)
            for (const auto& box : group->Children) {
                // Counted because the checks inside the loop prove nothing when no box was filed;
                // the count afterwards catches a missing box as well as an extra one.
                ++boxes;
                EXPECT_EQ(group->Name + "/" + box->Name, c.FiledBox);
                EXPECT_EQ(Child(box, "Gross")->Value, fbi::FormatMoneyXML(c.Taxed));
            }
        EXPECT_EQ(boxes, *c.FiledBox ? 1 : 0);
        // The total is expected even when no event is filed, as a formatted zero.
        EXPECT_EQ(At(&sa100, "ShareSchemes/SharesAcquired/TotalTaxableAmount")->Value, fbi::FormatMoneyXML(c.Taxed));
        const TXMLObject* event =
            At(&sa100, c.Kind == EMI ? "ShareSchemes/TaxableEvent/EMIevent" : "ShareSchemes/TaxableEvent/ShareOptionEvent");
        ASSERT_NE(event, nullptr);
        // Index 2 is the child that names what happened. An event with two children or fewer
        // counts as having none, which is what the case without an event expects.
        EXPECT_EQ(event->Children.Count() > 2 ? event->Children[2]->Name : "", c.FiledEvent);
    }
}

}  // namespace
