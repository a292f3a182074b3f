// The table by which the model names where an amount of a ".tax" file is
// entered says what the screens, their grids and the calculators do.
#include <gtest/gtest.h>

#include "model/AmountPlaces.h"
#include "model/TaxDoc.h"
#include "screens/AmountPlacesOfScreens.h"

TEST(AmountPlaces, TheModelsTableIsWhatTheScreensShow) {
    const std::vector<TScreenAmountPlace> screens = ScreenAmountPlaces();
    const std::span<const TAmountPlace> model = AmountPlaces();
    EXPECT_GT(screens.size(), 700u) << "every amount of every screen, grid and calculator";
    // Out of date: build/bin/make_amount_places model/AmountPlacesTable.cpp
    ASSERT_EQ(model.size(), screens.size());
    for (size_t i = 0; i < model.size(); ++i) {
        SCOPED_TRACE(screens[i].Path);
        EXPECT_EQ(model[i].Path, screens[i].Path);
        EXPECT_EQ(model[i].Screen, screens[i].Screen);
        EXPECT_EQ(model[i].Calculator, screens[i].Calculator);
        EXPECT_EQ(model[i].Entry, screens[i].Entry);
        EXPECT_EQ(model[i].Record, screens[i].Record);
        EXPECT_FALSE(screens[i].Screen.empty());
        EXPECT_FALSE(screens[i].Entry.empty());
    }
}

// An amount is found where the reader puts it, in a list's later item too.
TEST(AmountPlaces, AnAmountIsNamedByItsScreenEntryAndRecord) {
    TTaxDocument d;
    TJob& second = *d.Income.Employment.JobList.AddNew();
    EXPECT_EQ(AmountPlaceWords(d, &second.JobGrossIncome, "JobGrossIncome"),
              "\"Taxable income (Q1.8)\" on the screen \"Income and tax paid\" (record 2)");
    EXPECT_EQ(AmountPlaceWords(d, &d.Outgoings.LoanList.TotalInterest, "TotalInterest"),
              "\"Qualifying loan interest paid (Q15.1)\" on the screen \"Other reliefs\"");
    // An item of a calculator's grid.
    TOutGiftAidDonation& gift = *d.Outgoings.OtherOutgoings.GiftAidDonationList.AddNew();
    EXPECT_EQ(AmountPlaceWords(d, &gift.NetAmount, "NetAmount"),
              "\"Amount paid\" of the calculator \"Gift aid and charitable covenants\" on the screen \"Charitable "
              "gifts\" (row 2)");
    double elsewhere = 0;
    EXPECT_EQ(AmountPlaceWords(d, &elsewhere, "Amount"), "Amount (an amount no screen shows)");
}
