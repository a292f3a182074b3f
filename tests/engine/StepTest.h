// A fixture for the tests of the computation steps: an engine on the
// installed rate table, bound to one empty return that each test fills.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Brenmor.h"
#include "model/TaxDoc.h"
#include "rtl/IniFiles.h"

namespace steptest {

inline const rtl::TIniFile& InstalledIni() {
    static rtl::TIniFile ini(std::string(BM_DATA_DIR) + "/BM2002.INI", false);
    return ini;
}

// Money compares to a thousandth of a penny: grossing up by the rate
// table's divisors leaves binary crumbs.
inline void ExpectMoney(double actual, double expected, const char* what) {
    EXPECT_NEAR(actual, expected, 1e-5) << what;
}

class StepTest : public ::testing::Test {
protected:
    engine::TBrenmor E{InstalledIni()};
    TTaxDocument Doc;

    StepTest() {
        E.Bind(&Doc, nullptr);
        E.Reset();
    }

    // The parts of the return the steps read, for filling.
    TJobList& Jobs() { return Doc.Income.Employment.JobList; }
    // Job i of the list, adding fresh jobs up to it (the list starts with one).
    TJob& Job(int i) {
        while (Jobs().Count() <= i) Jobs().AddNew();
        return *Jobs()[i];
    }
    TMinistersOfReligion& Ministers() { return Doc.Income.Employment.MinistersOfReligion; }
    TSavings& Savings() { return Doc.Income.Savings; }
    TPensions& Pensions() { return Doc.Income.Pension; }
    TBenefits& Benefits() { return Doc.Income.Benefits; }
    TOutPension& OutPension() { return Doc.Outgoings.PensionContributions; }
};

}  // namespace steptest
