// A fixture for the tests of the computation steps: an engine on the
// installed rate table, bound to an empty return built with the document
// builder, which each test fills.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DocBuilder.h"
#include "engine/driver/Brenmor.h"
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

    StepTest() { Bind(); }

    docbuilder::TDocBuilder& Builder() { return *FBuilder; }
    TTaxDocument& Doc() { return FBuilder->Doc(); }
    // A fresh, empty return bound (and the engine reset) in place of the last.
    docbuilder::TDocBuilder& NewReturn() {
        FBuilder = std::make_unique<docbuilder::TDocBuilder>();
        Bind();
        return *FBuilder;
    }

    // The parts of the return the steps read, for filling.
    TJobList& Jobs() { return Doc().Income.Employment.JobList; }
    TMinistersOfReligion& Ministers() { return Doc().Income.Employment.MinistersOfReligion; }
    TSavings& Savings() { return Doc().Income.Savings; }
    TPensions& Pensions() { return Doc().Income.Pension; }
    TBenefits& Benefits() { return Doc().Income.Benefits; }
    TOutPension& OutPension() { return Doc().Outgoings.PensionContributions; }

private:
    std::unique_ptr<docbuilder::TDocBuilder> FBuilder = std::make_unique<docbuilder::TDocBuilder>();

    void Bind() {
        E.Bind(&FBuilder->Doc(), nullptr);
        E.Reset();
    }
};

}  // namespace steptest
