// The screen table, the navigator built from it, Prev/Next/Up at both ends,
// links to screens, the factory (every screen id opens) and the review gate.
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <set>
#include <string>

#include "rtl/SysUtils.h"
#include "screens/framework/EntryForm.h"
#include "screens/framework/ScreenRegistry.h"
#include "screens/framework/ScreenTable.h"
#include "screens/framework/SectionHeader.h"
#include "screens/framework/SectionList.h"
#include "shell/Navigator.h"
#include "shell/ScreenFactory.h"
#include "controls/HtmlView.h"
#include "tests/shell/ShellTestEnv.h"
#include "tests/WaitUntil.h"

namespace {

TEST(ScreenTable, Invariants) {
    std::set<std::string> idds, texts;
    for (int i = 0; i < ScreenCount; ++i) {
        const TScreenInfo& row = ScreenTable[static_cast<size_t>(i)];
        SCOPED_TRACE(row.IDD);
        EXPECT_EQ(row.Id, (i + 1) * 100);
        EXPECT_EQ(ScreenIndexOfId(row.Id), i);
        EXPECT_EQ(std::string(row.IDD).rfind("IDD_", 0), 0u);
        EXPECT_TRUE(idds.insert(row.IDD).second) << "IDD names are unique";
        EXPECT_TRUE(texts.insert(row.NodeText).second) << "node texts are unique";
        EXPECT_STREQ(lbSectionList[static_cast<size_t>(i)], row.IDD);
        EXPECT_EQ(ScreenIndexOfLink(std::string(row.IDD) + ".html"), i);
        // A node is one level below its parent; only the two documents are at the top.
        const int parent = ParentScreenIndex(i);
        if (row.Level == 0) {
            EXPECT_EQ(parent, -1);
        } else {
            ASSERT_GE(parent, 0);
            EXPECT_EQ(ScreenTable[static_cast<size_t>(parent)].Level, row.Level - 1);
        }
        // Section pages open a group of screens.
        EXPECT_TRUE(!row.SectionPage || ScreenHasChildren(i));
    }
    EXPECT_EQ(ScreenTable[0].Level, 0);
    EXPECT_EQ(ScreenTable[118].Level, 0);   // 11900, the partnership tax document
    EXPECT_EQ(ScreenIndexOfId(0), -1);
    EXPECT_EQ(ScreenIndexOfId(15200), -1);
    EXPECT_EQ(ScreenIndexOfId(150), -1);
    // Element names repeat; the first in tree order is found, in any case.
    EXPECT_EQ(ScreenIndexOfElement("foreign"), ScreenIndexOfId(4500));
    EXPECT_EQ(ScreenIndexOfElement("Messages"), ScreenIndexOfId(9700));
    EXPECT_EQ(ScreenIndexOfElement("TaxReturnSA100"), ScreenIndexOfId(10200));
}

// Every section screen has its installed page, and every screen link of the
// installed pages names a screen.
TEST(InstalledPages, SectionPagesAndTheirLinks) {
    const QString folder = BM_DATA_DIR "/HTML/";
    for (const TScreenInfo& row : ScreenTable)
        EXPECT_TRUE(!row.SectionPage || QFileInfo(folder + row.IDD + ".html").isFile()) << row.IDD;
    EXPECT_TRUE(QFileInfo(folder + "startup.html").isFile());
    EXPECT_TRUE(QFileInfo(folder + "goback.jpg").isFile());
    const QRegularExpression href(R"re(href="([^"]*)")re");
    const QRegularExpression src(R"re(src="([^"]*)")re");
    QDirIterator it(folder, {"*.html"});
    int links = 0;
    while (it.hasNext()) {
        const QString file = it.next();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        for (auto m = href.globalMatch(html); m.hasNext();) {
            const QString link = m.next().captured(1);
            if (!link.contains("IDD_", Qt::CaseInsensitive)) continue;
            ++links;
            EXPECT_GE(ScreenIndexOfLink(link.toStdString()), 0) << file.toStdString() << ": " << link.toStdString();
        }
        for (auto m = src.globalMatch(html); m.hasNext();)
            EXPECT_TRUE(QFileInfo(folder + m.next().captured(1)).isFile()) << file.toStdString();
    }
    EXPECT_GT(links, 100);
}

class TNavigatorTest : public TShellTest {
protected:
    TMDIChild* W = nullptr;
    void SetUp() override {
        TShellTest::SetUp();
        Main->FileNew();
        W = Main->ActiveChild();
        ASSERT_NE(W, nullptr);
    }
    void Select(int Id) {
        W->GoToScreen(ScreenIndexOfId(Id));
        Settle();
    }
    QString Hint(QToolButton* B) const { return B->toolTip(); }
};

TEST_F(TNavigatorTest, TreeFollowsTheTable) {
    TNavigatorTree& tree = *W->TreeView1;
    ASSERT_EQ(tree.NodeCount(), ScreenCount);
    EXPECT_EQ(tree.topLevelItemCount(), 2);
    for (int i = 0; i < ScreenCount; ++i) {
        QTreeWidgetItem* node = tree.Node(i);
        EXPECT_EQ(node->text(0), ScreenTable[static_cast<size_t>(i)].NodeText);
        EXPECT_EQ(TNavigatorTree::ScreenId(node), ScreenTable[static_cast<size_t>(i)].Id);
        EXPECT_EQ(tree.IndexOf(node), i);
        const int parent = ParentScreenIndex(i);
        EXPECT_EQ(node->parent(), parent < 0 ? nullptr : tree.Node(parent));
    }
    // The window opens on the first screen, its first node opened one level.
    EXPECT_EQ(W->CurrentScreenId(), 100);
    EXPECT_EQ(W->lblDataEntryScreen->text(), "Personal tax document");
    EXPECT_TRUE(tree.Node(0)->isExpanded());
    EXPECT_FALSE(tree.Node(1)->isExpanded());
}

TEST_F(TNavigatorTest, CollapsedAndExpandedSectionsLookDifferentAndCutLabelsShowInFull) {
    TNavigatorTree& tree = *W->TreeView1;
    // Images 0, 1 and 2 are three different pictures.
    const QImage page = TNavigatorTree::NodeIcon(0).pixmap(16, 16).toImage();
    const QImage closed = TNavigatorTree::NodeIcon(1).pixmap(16, 16).toImage();
    const QImage open = TNavigatorTree::NodeIcon(2).pixmap(16, 16).toImage();
    EXPECT_NE(closed, open);
    EXPECT_NE(closed, page);
    EXPECT_NE(open, page);

    QTreeWidgetItem* income = tree.Node(ScreenIndexOfId(1100));
    QTreeWidgetItem* employer = tree.Node(ScreenIndexOfId(1300));
    EXPECT_EQ(TNavigatorTree::NodeImage(employer), 0);
    income->setExpanded(false);
    EXPECT_EQ(TNavigatorTree::NodeImage(income), 1);
    EXPECT_EQ(income->icon(0).pixmap(16, 16).toImage(), closed);
    income->setExpanded(true);
    EXPECT_EQ(TNavigatorTree::NodeImage(income), 2);
    EXPECT_EQ(income->icon(0).pixmap(16, 16).toImage(), open);

    // At the start width a long label deep in the tree is cut; a short one is not.
    Main->resize(1200, 800);
    Main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Main.get(), testwait::kDeadlineMs));
    Settle();
    EXPECT_EQ(W->OvcSplitter1->sizes().value(0), 200) << "the navigator starts 200 wide";
    W->GoToScreen(ScreenIndexOfId(4300));   // "Shares and unit trusts (Lloyd's)", four levels down
    Settle();
    EXPECT_TRUE(tree.LabelIsCut(tree.Node(ScreenIndexOfId(4300))));
    EXPECT_FALSE(tree.LabelIsCut(tree.Node(ScreenIndexOfId(1100))));

    // The width the user drags to stays when the window changes size.
    W->OvcSplitter1->setSizes({420, 600});
    Settle();
    EXPECT_FALSE(tree.LabelIsCut(tree.Node(ScreenIndexOfId(4300))));
    Main->resize(1000, 700);
    Settle();
    EXPECT_EQ(W->OvcSplitter1->sizes().value(0), 420);
    Main->resize(1400, 900);
    Settle();
    EXPECT_EQ(W->OvcSplitter1->sizes().value(0), 420);
}

TEST_F(TNavigatorTest, PrevNextAndUpAtBothEnds) {
    // At the first node nothing is before or above.
    W->vbPrevPageClick();
    W->vbUpPageClick();
    EXPECT_EQ(W->TreeView1->SelectedIndex(), 0);
    EXPECT_EQ(W->CurrentScreenId(), 100);

    W->vbNextPageClick();
    EXPECT_EQ(W->CurrentScreenId(), 200);
    EXPECT_EQ(Hint(W->vbPrevPage), "Personal tax document");
    EXPECT_EQ(Hint(W->vbUpPage), "Personal tax document");
    EXPECT_EQ(Hint(W->vbNextPage), "Personal details");

    // Next walks the fully expanded order, whatever is collapsed.
    Select(11800);
    W->vbNextPageClick();
    EXPECT_EQ(W->CurrentScreenId(), 11900);
    EXPECT_EQ(W->lblDataEntryScreen->text(), "Partnership tax document");
    EXPECT_EQ(Hint(W->vbUpPage), "You are at the beginning of the document");
    W->vbUpPageClick();
    EXPECT_EQ(W->CurrentScreenId(), 11900) << "Up from a top-level node does nothing";
    W->vbPrevPageClick();
    EXPECT_EQ(W->CurrentScreenId(), 11800);
    W->vbUpPageClick();
    EXPECT_EQ(W->CurrentScreenId(), 10100);

    Select(15100);
    EXPECT_EQ(Hint(W->vbNextPage), "You are at the end of the document");
    EXPECT_EQ(Hint(W->vbPrevPage), "Partnership chargeable assets (SA803)");
    W->vbNextPageClick();
    EXPECT_EQ(W->CurrentScreenId(), 15100);
    EXPECT_EQ(W->TreeView1->SelectedIndex(), ScreenCount - 1);

    Select(200);
    W->vbPrevPageClick();
    EXPECT_EQ(W->CurrentScreenId(), 100);
    EXPECT_EQ(Hint(W->vbPrevPage), "You are at the beginning of the document");
}

TEST_F(TNavigatorTest, EveryScreenOpensWithItsTitleAndHelpContext) {
    const TScreenRegistry& registry = ScreenRegistry();
    for (int i = ScreenCount - 1; i >= 0; --i) {
        const TScreenInfo& row = ScreenTable[static_cast<size_t>(i)];
        SCOPED_TRACE(row.IDD);
        W->GoToScreen(i);
        ASSERT_NE(W->CurrentScreen(), nullptr);
        EXPECT_EQ(W->CurrentScreenId(), row.Id);
        EXPECT_EQ(W->HelpContext(), row.Id);
        EXPECT_EQ(W->CurrentScreen()->HelpContext, row.Id);
        EXPECT_EQ(W->lblDataEntryScreen->text(), row.NodeText);
        EXPECT_EQ(W->CurrentScreen()->Document, W->Document());
        // Every section row opens its page, in the partnership return too.
        // The message pages are section pages filled from a template of their own.
        const bool messagePage = row.Id == 9700 || row.Id == 9800 || row.Id == 14000;
        auto* page = qobject_cast<TfSectionHeader*>(W->CurrentScreen());
        EXPECT_EQ(page != nullptr, row.SectionPage || messagePage);
        if (page && !messagePage) {
            EXPECT_NE(registry.Find(row.ClassName), nullptr);
            // A page with check boxes is drawn from its text, the others from their file.
            if (page->FormControls.empty()) {
                EXPECT_EQ(page->FrameViewer1->source().fileName(), QString(row.IDD) + ".html");
            }
            EXPECT_TRUE(page->FrameViewer1->toPlainText().contains(QString::fromLatin1(row.NodeText)));
        }
    }
    Settle();
    EXPECT_EQ(W->pnlFormDisplay->findChildren<TfEntryForm*>().size(), 1) << "one live screen";
    size_t registered = 0;
    for (const TScreenInfo& row : ScreenTable) registered += registry.Find(row.ClassName) != nullptr;
    EXPECT_EQ(registry.Size(), registered) << "every registered class is a screen of the table";
}

TEST_F(TNavigatorTest, LinksSelectTheirNodeAndReselectingKeepsTheScreen) {
    TfEntryForm* first = W->CurrentScreen();
    ASSERT_TRUE(first->GoToScreenLink("IDD_SA804.html"));
    EXPECT_EQ(W->CurrentScreenId(), 100) << "the link is followed after the event";
    Settle();
    EXPECT_EQ(W->CurrentScreenId(), 15100);
    EXPECT_EQ(W->TreeView1->SelectedIndex(), ScreenCount - 1);
    EXPECT_TRUE(W->TreeView1->Node(ScreenIndexOfId(14400))->isExpanded()) << "the node is made visible";

    TfEntryForm* shown = W->CurrentScreen();
    W->TreeView1Change(W->TreeView1->currentItem());
    EXPECT_EQ(W->CurrentScreen(), shown);

    W->GoToScreen(ScreenCount);
    W->GoToScreen(-1);
    EXPECT_EQ(W->CurrentScreenId(), 15100);
}

TEST_F(TNavigatorTest, FailedValidationShowsTheMessagesWithTheAskedHelpContext) {
    int builds = 0;
    TMDIChild::ReviewMessagesBuilder = [&builds](TMDIChild&) {
        ++builds;
        return false;
    };
    Select(10200);
    EXPECT_EQ(W->CurrentScreenId(), 9700);
    EXPECT_EQ(W->HelpContext(), 10200);
    EXPECT_EQ(W->CurrentScreen()->HelpContext, 10200);
    EXPECT_EQ(W->lblDataEntryScreen->text(), "Messages") << "the title names what is shown";
    EXPECT_EQ(W->TreeView1->SelectedIndex(), ScreenIndexOfId(9700));
    EXPECT_EQ(Hint(W->vbNextPage), QString::fromLatin1(ScreenTable[static_cast<size_t>(ScreenIndexOfId(9800))].NodeText));

    // Not gated: the repayment claim and the partnership pages.
    Select(11600);
    EXPECT_EQ(W->CurrentScreenId(), 11600);
    Select(14500);
    EXPECT_EQ(W->CurrentScreenId(), 14500);

    // Passing the review shows the page; the node asked for before opens now.
    TMDIChild::ReviewMessagesBuilder = [](TMDIChild&) { return true; };
    Select(9900);
    EXPECT_EQ(W->CurrentScreenId(), 9900);
    Select(10200);
    EXPECT_EQ(W->CurrentScreenId(), 10200);
}

TEST_F(TNavigatorTest, PrintingTheReturnFormsNamesTheirScreenAndTheNodeLeftStillOpens) {
    const QString pictures = qEnvironmentVariable("BM_PNG_DIR");
    if (!pictures.isEmpty()) {
        Main->resize(1100, 760);
        Main->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Main.get(), testwait::kDeadlineMs));
    }
    TMDIChild::ReviewMessagesBuilder = [](TMDIChild&) { return true; };
    Select(9900);
    W->PrintReturnForms();   // no print selection dialog here: nothing prints
    Settle();
    if (!pictures.isEmpty()) Main->grab().save(pictures + "/print-return-forms.png");
    EXPECT_EQ(W->CurrentScreenId(), 10200);
    EXPECT_EQ(W->lblDataEntryScreen->text(), "Tax Return (SA100)");
    EXPECT_EQ(W->TreeView1->SelectedIndex(), ScreenIndexOfId(10200));
    EXPECT_EQ(Hint(W->vbPrevPage), QString::fromLatin1(ScreenTable[static_cast<size_t>(ScreenIndexOfId(10200) - 1)].NodeText));
    Select(9900);
    EXPECT_EQ(W->CurrentScreenId(), 9900) << "the tax summary's node opens it again";
    EXPECT_EQ(W->lblDataEntryScreen->text(), "Tax summary");

    // Shown in place of the pages, the messages are named, and a click on
    // the pages' node, with the return mended, opens them.
    TMDIChild::ReviewMessagesBuilder = [](TMDIChild&) { return false; };
    W->PrintReturnForms();
    Settle();
    EXPECT_EQ(W->CurrentScreenId(), 9700);
    EXPECT_EQ(W->lblDataEntryScreen->text(), "Messages");
    EXPECT_EQ(W->TreeView1->SelectedIndex(), ScreenIndexOfId(9700));
    if (!pictures.isEmpty()) Main->grab().save(pictures + "/print-return-forms-gated.png");
    TMDIChild::ReviewMessagesBuilder = [](TMDIChild&) { return true; };
    Select(10200);
    EXPECT_EQ(W->CurrentScreenId(), 10200);
}

}  // namespace
