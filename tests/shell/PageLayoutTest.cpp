// Opening a return lays its section page out once, and showing the tax
// summary lays its first page out once (the hidden print view not at all),
// whatever sizes the window passes through while it opens; each page is
// laid out over the room it has, with the scroll bar only when it scrolls.
#include <QScrollBar>
#include <QTextDocument>

#include "ShellTestEnv.h"
#include "controls/HtmlView.h"
#include "screens/framework/ScreenTable.h"
#include "screens/framework/SectionHeader.h"
#include "screens/review/TaxSummary.h"

namespace {

class TPageLayoutTest : public TShellTest {
protected:
    QString File;
    void SetUp() override {
        TShellTest::SetUp();
        CreateEngineOnInstalledRates();
        // The largest personal return of the fixtures whose review passes.
        File = Folder.filePath("Return 2002.tax");
        ASSERT_TRUE(QFile::copy(BM_FIXTURES "/model/documents/personal-v8-with-items.tax", File));
    }
    void TearDown() override {
        TShellTest::TearDown();
        engine::FreeEngine();
    }
    TMDIChild* Open(const QSize& Size) {
        Main->resize(Size);
        Main->show();
        Settle();
        Main->OpenDocument(File);
        Settle();
        return Main->ActiveChild();
    }
};

// The page as it looks: as wide as the view, and the scroll bar exactly when
// the page is taller than the view.
void ExpectLaidOverItsRoom(THtmlView& View) {
    EXPECT_EQ(View.document()->pageSize().width(), View.viewport()->width());
    const bool taller = View.document()->size().height() > View.viewport()->height();
    EXPECT_EQ(View.verticalScrollBar()->isVisible(), taller);
}

TEST_F(TPageLayoutTest, OpeningLaysTheSectionPageAndTheSummaryPageOutOnce) {
    // A window in which the pages scroll, and one in which they fit.
    const struct {
        QSize Size;
        bool SectionScrolls;
    } cases[] = {{{1000, 700}, true}, {{1600, 1200}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Size.width());
        TMDIChild* w = Open(c.Size);
        ASSERT_NE(w, nullptr);
        auto* section = qobject_cast<TfSectionHeader*>(w->CurrentScreen());
        ASSERT_NE(section, nullptr);
        THtmlView& page = *section->FrameViewer1;
        EXPECT_EQ(page.verticalScrollBar()->isVisible(), c.SectionScrolls);
        EXPECT_EQ(page.Layouts(), 1);
        ExpectLaidOverItsRoom(page);

        w->GoToScreen(ScreenIndexOfId(9900));
        Settle();
        auto* summary = qobject_cast<TfTaxSumm*>(w->CurrentScreen());
        ASSERT_NE(summary, nullptr);
        EXPECT_TRUE(summary->FrameViewer1->toPlainText().contains("Page 1 of 8"));
        EXPECT_EQ(summary->FrameViewer1->Layouts(), 1);
        ExpectLaidOverItsRoom(*summary->FrameViewer1);
        // The print view is filled only when printing.
        EXPECT_TRUE(summary->FrameViewer2->document()->isEmpty());
        EXPECT_EQ(summary->FrameViewer2->Layouts(), 0);

        // Each page turned and each change of width costs one layout.
        summary->ShowPage(2);
        Settle();
        EXPECT_EQ(summary->FrameViewer1->Layouts(), 2);
        Main->resize(c.Size.width() - 120, c.Size.height());
        Settle();
        EXPECT_EQ(summary->FrameViewer1->Layouts(), 3);
        ExpectLaidOverItsRoom(*summary->FrameViewer1);
        Main->FileClose();
        Settle();
    }
}

}  // namespace
