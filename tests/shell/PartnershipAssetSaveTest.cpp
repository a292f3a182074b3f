// A description typed into the chargeable assets selector of a partnership
// return and not yet left is in the file that Save writes.
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "model/DocumentLoad.h"
#include "screens/framework/EntryForm.h"
#include "screens/framework/ScreenTable.h"
#include "shell/childwin.h"
#include "tests/shell/ShellTestEnv.h"

namespace {

// Writes a partnership return with two chargeable assets, opens it, types over the first
// description in the asset combo box and saves while the focus is still there. The saved file is
// then loaded back, so the checks follow the unfinished edit from the combo box through the record
// to the text on disk.
class TPartnershipAssetSaveTest : public TShellTest {};

TEST_F(TPartnershipAssetSaveTest, ATypedDescriptionIsSavedWhileTheSelectorHasTheFocus) {
    const QString path = WriteReturn("Miller & Webb 2002.tax", [](TTaxDocument& D) {
        D.PersonalDetails.Header = "[Personal Details+]";
        D.PartnershipDocument = true;
        D.Partnership.PartnershipName = "Miller & Webb";
        // A new list already has a current record, so this fills index 0 and AddNew() below makes
        // index 1, the order checked at the end.
        D.Partnership.PartnershipCGTAssetList.Current()->Description = "Shop lease";
        D.Partnership.PartnershipCGTAssetList.AddNew()->Description = "Van";
    });
    Main->OpenDocument(path);
    TMDIChild* w = Main->ActiveChild();
    ASSERT_NE(w, nullptr);
    w->GoToScreen(ScreenIndexOfId(12200));
    Settle();
    auto* selector = w->CurrentScreen() ? w->CurrentScreen()->findChild<QComboBox*>("cbAsset") : nullptr;
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->currentText(), "Shop lease");
    // With everything selected, the first key replaces "Shop lease" instead of being inserted into
    // it.
    selector->lineEdit()->selectAll();
    QTest::keyClicks(selector->lineEdit(), "Lease of 3 High St");
    EXPECT_TRUE(w->Modified());
    Main->FileSave();
    EXPECT_FALSE(w->Modified());

    TLoadResult read = LoadTaxDocumentText(FileText(path));
    ASSERT_TRUE(read.Ok()) << read.Message;
    ASSERT_TRUE(read.Document->PartnershipDocument);
    const TPCGTAssetList& assets = read.Document->Partnership.PartnershipCGTAssetList;
    ASSERT_EQ(assets.Count(), 2);
    EXPECT_EQ(assets.Items(0)->Description, "Lease of 3 High St");
    EXPECT_EQ(assets.Items(1)->Description, "Van");
    EXPECT_TRUE(Prompted->Asked.empty());
}

}  // namespace
