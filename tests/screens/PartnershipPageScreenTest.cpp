// The partnership return's page screen: its trade selector, the sheets
// printing the form makes (pages 6 and 7 per trade and partner pair), the
// cancel button stopping the run, and the trade shown kept after printing.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>

#include "FakeHost.h"
#include "PageScreenFixture.h"
#include "controls/Dlgprsel.h"
#include "controls/FakePrompts.h"
#include "controls/ThemeValues.h"
#include "engine/driver/Brenmor.h"
#include "model/BM2001Cons.h"
#include "pages/SA800.h"
#include "pages/formrec.h"
#include "rtl/IniFiles.h"
#include "screens/pages/KesTaxFormWindow.h"
#include "screens/pages/SheetSink.h"
#include "screens/pages/f_SA800.h"
#include "tests/QtTestEnv.h"

namespace {

// Records the titles; presses Cancel in the progress dialog once the sheet
// titled CancelAt has printed.
struct TCancellingSink : ISheetSink {
    // Borrowed from the fixture, which has to outlive the sink.
    std::vector<QString>* Titles;
    QString CancelAt;
    TCancellingSink(std::vector<QString>* T, QString C) : Titles(T), CancelAt(std::move(C)) {}
    bool PrintSheet(const QString& Title, bool, const QSizeF&, const TSheetPainter&) override {
        Titles->push_back(Title);
        // The title is recorded before the flag is set, and the sheet still reports success. The
        // run must therefore stop because of the flag, not because a sheet failed.
        if (Title == CancelAt) PrintAborted = true;
        return true;
    }
};

class PartnershipPageScreenTest : public TPageScreenFixture {
protected:
    // Copied into the sink when a print run makes one, so a test has to set it before calling
    // PrintScreen.
    QString CancelAt;

    std::unique_ptr<ISheetSink> MakeSink() override { return std::make_unique<TCancellingSink>(&Titles, CancelAt); }
};

// Fills a return with two trades and three partners. The adjustments 11 and 22 tell the trades
// apart on the printed page.
void Partnership(TTaxDocument& D) {
    TPartnership& p = D.Partnership;
    p.PartnershipName = "Miller & Webb";
    p.TradeList[0]->TradeDescription = "Joinery";
    p.TradeList[0]->AdjustmentOnTransFromCashAcc = 11;
    TTrade& second = *p.TradeList.AddNew();
    second.TradeDescription = "Fitting";
    second.AdjustmentOnTransFromCashAcc = 22;
    for (const char* name : {"A", "B", "C"}) {
        // The list starts with one unnamed partner, who takes the name "A". From then on the first
        // place has a name, so "B" and "C" are added.
        TPartner& q = p.PartnershipPartnerList[0]->PartnerName.empty() ? *p.PartnershipPartnerList[0]
                                                                       : *p.PartnershipPartnerList.AddNew();
        q.PartnerName = name;
        q.PartnershipStatementItemList.AddNew();
    }
}

TEST_F(PartnershipPageScreenTest, PrintsEveryTradeAndPairAndKeepsTheTradeShown) {
    TFakeHost host;
    Partnership(host.Doc);
    // The engine is bound to this document before the screen is created, the same order as in the
    // fixture's Open.
    engine::Engine().Bind(&host.Doc, nullptr);
    std::unique_ptr<TfSA800> screen(CreateScreen<TfSA800>(host, nullptr));
    ASSERT_EQ(screen->cbItemList->count(), 2);
    EXPECT_EQ(screen->cbItemList->itemText(1), "Fitting");
    screen->cbItemList->setCurrentIndex(1);
    EXPECT_EQ(host.Doc.Partnership.TradeList.CurrentIndex, 1);
    screen->ShowPage(5, screen->KESTaxFormWindow1);
    // The literal is split because a hex escape takes in every hex digit that follows, and would
    // swallow the 22. The figure is the second trade's adjustment.
    EXPECT_EQ(screen->KESTaxFormWindow1->DisplayArea()->Values().at(0), "\xA3" "22.00");

    PrintCurrentForm();
    screen->PrintScreen();
    const QString t = "SA800 - Smith 2002.tax - Page ";
    EXPECT_EQ(Titles, (std::vector<QString>{t + "1", t + "2", t + "3", t + "4", t + "5", t + "6 - Copy 1",
                                            t + "6 - Copy 2", t + "7 - Copy 1", t + "7 - Copy 2", t + "8"}));
    // Printing goes through other pages and copies, so the screen has to return to the trade shown
    // before, both in its selector and in the document. Drawing the page again proves that the
    // figures came back too.
    EXPECT_EQ(screen->ItemPages()->ShownItem(), 1);
    EXPECT_EQ(host.Doc.Partnership.TradeList.CurrentIndex, 1);
    screen->ShowPage(5, screen->KESTaxFormWindow1);
    EXPECT_EQ(screen->KESTaxFormWindow1->DisplayArea()->Values().at(0), "\xA3" "22.00");

    // Cancel during page 6: nothing prints after the sheet in hand.
    Titles.clear();
    CancelAt = t + "6 - Copy 1";
    PrintCurrentForm();
    screen->PrintScreen();
    ASSERT_FALSE(Titles.empty());
    EXPECT_EQ(Titles.back(), CancelAt);
    // The flag is cleared by the end of the run, so a cancelled run does not stop the next one.
    EXPECT_FALSE(PrintAborted);
}

TEST_F(PartnershipPageScreenTest, TheSelectionPrintsEveryFurtherTradeAndTheCurrentFormTheTradeOnShow) {
    TFakeHost host;
    Partnership(host.Doc);
    host.Doc.Partnership.TradeList.AddNew()->TradeDescription = "Repairs";
    engine::Engine().Bind(&host.Doc, nullptr);
    std::unique_ptr<TfSA800TP> screen(CreateScreen<TfSA800TP>(host, nullptr));
    // Three trades but two entries: the first trade is not on this form. Entry 1 is therefore
    // trade 2, as the last two checks confirm.
    ASSERT_EQ(screen->cbItemList->count(), 2);
    screen->cbItemList->setCurrentIndex(1);
    const QString t = "SA800TP - Smith 2002.tax - Page ";

    PrintCurrentForm();
    screen->PrintScreen();
    // One trade gives one set of four pages, with no copy number in the titles.
    EXPECT_EQ(Titles, (std::vector<QString>{t + "1", t + "2", t + "3", t + "4"}));

    Titles.clear();
    ChooseForms({pfSA800TP});
    screen->PrintScreen();
    std::vector<QString> sets;
    // The copy is the outer loop: the four pages of one trade come out together before the next
    // trade starts, eight sheets in all.
    for (const char* copy : {" - Copy 1", " - Copy 2"})
        for (int page = 1; page <= 4; ++page) sets.push_back(t + QString::number(page) + copy);
    EXPECT_EQ(Titles, sets);
    // The trade on show stays as it was.
    EXPECT_EQ(screen->ItemPages()->ShownItem(), 2);
    EXPECT_EQ(host.Doc.Partnership.TradeList.CurrentIndex, 2);
}

}  // namespace
