/*
 * Checks that a helper's first call on a list reuses the item a new document starts with, that a
 * second call appends, and that the lists stay independent of each other.
 */
#include <gtest/gtest.h>

#include "DocBuilder.h"

using docbuilder::TDocBuilder;

TEST(DocBuilder, ItemHelpersFillTheFreshItemThenAppend) {
    TDocBuilder b;
    b.Person("12/03/1950", false);
    TJob& first = b.Job("Acme Ltd", 20000, 4000);
    b.Job("Bloggs & Co");
    b.Business("Joinery").BusinessIncome.Turnover = 12000;
    b.Disposal("Shares", 15000, -200);
    TTaxDocument& d = b.Doc();
    EXPECT_EQ(d.PersonalDetails.Male, 0);
    EXPECT_EQ(d.PersonalDetails.Female, 1);
    ASSERT_EQ(d.Income.Employment.JobList.Count(), 2);
    // Comparing addresses shows that the first job is the list's original item and that adding the
    // second job did not move it.
    EXPECT_EQ(&first, d.Income.Employment.JobList[0]);
    EXPECT_EQ(first.JobGrossIncome, 20000);
    EXPECT_EQ(d.Income.Employment.JobList[1]->JobEmployer, "Bloggs & Co");
    ASSERT_EQ(d.Income.SelfEmployment.BusinessList.Count(), 1);
    EXPECT_EQ(d.Income.SelfEmployment.BusinessList[0]->BusinessIncome.Turnover, 12000);
    ASSERT_EQ(d.CapitalGains.CGTAssetList.Count(), 1);
    EXPECT_EQ(d.CapitalGains.CGTAssetList[0]->GainLoss, -200);
    // Lists no helper touched keep their one fresh item.
    EXPECT_EQ(d.Income.PartnershipIncomeList.Count(), 1);
    EXPECT_EQ(d.Income.PartnershipIncomeList[0]->Name, "");
}
