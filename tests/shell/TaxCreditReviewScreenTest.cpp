// The tax credit review in the document window: the navigator node opens it
// through the screen factory once the return passes the review, and showing
// it leaves the return unmodified; its help topic is its own.
#include <gtest/gtest.h>

#include <QFile>

#include "ShellTestEnv.h"
#include "controls/HtmlView.h"
#include "engine/driver/Brenmor.h"
#include "screens/framework/ScreenRegistry.h"
#include "screens/framework/ScreenTable.h"
#include "screens/review/TaxReviewWFTCDPTC.h"
#include "shell/ScreenFactory.h"

namespace {

class TTaxCreditReviewScreenTest : public TShellTest {
protected:
    TMDIChild* W = nullptr;
    void SetUp() override {
        TShellTest::SetUp();
        CreateEngineOnInstalledRates();
        Main->FileNew();
        W = Main->ActiveChild();
        ASSERT_NE(W, nullptr);
    }
    void TearDown() override {
        W = nullptr;
        TShellTest::TearDown();
        engine::FreeEngine();
    }
};

TEST_F(TTaxCreditReviewScreenTest, OpensByTheFactoryAndLeavesTheReturnUnmodified) {
    EXPECT_NE(ScreenRegistry().Find("TfTaxReviewWFTCDPTC"), nullptr);
    W->Document()->PersonalDetails.DateOfBirth = "01/06/1961";   // passes the review
    W->SetModified(false);
    W->GoToScreen(ScreenIndexOfId(10000));
    Settle();
    ASSERT_EQ(W->CurrentScreenId(), 10000);
    auto* review = qobject_cast<TfTaxReviewWFTCDPTC*>(W->CurrentScreen());
    ASSERT_NE(review, nullptr);
    EXPECT_TRUE(review->HTMLViewer1->toPlainText().contains("do not meet the conditions"));
    EXPECT_FALSE(W->Modified());
    EXPECT_FALSE(W->Document()->Modified);
    EXPECT_TRUE(Main->FilePrintItem->isEnabled());

    // Its help topic is the review's, not the car calculators'.
    QFile topic(QString(BM_DATA_DIR "/HTML/help/10000.html"));
    ASSERT_TRUE(topic.open(QIODevice::ReadOnly));
    EXPECT_TRUE(topic.readAll().contains("Working Families' Tax Credit"));
    QFile cars(QString(BM_DATA_DIR "/HTML/help/10001.html"));
    ASSERT_TRUE(cars.open(QIODevice::ReadOnly));
    EXPECT_TRUE(cars.readAll().contains("Company car and fuel benefit"));
}

}  // namespace
