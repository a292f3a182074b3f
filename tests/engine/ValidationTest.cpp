// The five validation tests: each passes and fails on a small return, and
// every failure sets AnyError, which only the review clears.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "IncomeChain.h"

using chain::TChain;

namespace {

// Married throughout, both 65 to 74, all of the allowance to the husband.
void MarriedCouple(TChain& c) {
    // The user, born 1932, is the elder of the couple. Cases that need a younger couple must
    // replace this date, since the spouse's 1936 already falls after 05/04/1935.
    c.B.Person("01/06/1932");
    TPersonalDetails& p = c.Doc.PersonalDetails;
    p.SpouseDateOfBirth = "01/01/1936";
    // Status 1 at both ends of the year stands for married throughout. Cases overwrite one end or
    // both to move or remove the marriage.
    p.StartOfYearStatus = 1;
    p.EndOfYearStatus = 1;
    TMarriedAll& m = c.Doc.Allowances.MarriedCouplesAllowance;
    m.None = 0;
    m.AllToYou = 1;
    c.Doc.Income.Pension.StatePension = 10000;
    c.Recompute();
}

// Set edits the return that MarriedCouple has filled in, so a case states only its difference from
// a valid return. Fires is the expected result and also the expected state of AnyError afterwards.
struct TCase {
    const char* What;
    std::function<void(TChain&)> Set;
    bool Fires;
};

// The test comes in as a member pointer, so one loop serves them all. Each case gets a fresh
// chain, and an edit or a raised flag cannot leak into the next.
void RunCases(bool (engine::TVALID::*test)(), const std::vector<TCase>& cases) {
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.What);
        TChain c;
        MarriedCouple(c);
        k.Set(c);
        // MarriedCouple computed the return before Set changed it, so it is computed again before
        // the test reads it.
        c.Recompute();
        engine::TVALID& v = c.E.TVALID;
        // Recompute leaves AnyError alone, so it is cleared by hand. After that, only the call
        // below can raise it, and the second check shows whether it did.
        v.AnyError = false;
        EXPECT_EQ((v.*test)(), k.Fires);
        EXPECT_EQ(v.AnyError, k.Fires);
    }
}

}  // namespace

TEST(Validation, UserDateOfBirthMissing) {
    // Missing means more than empty: a mask holding only its slashes and a day that does not
    // exist, 31/02/1970, must fire too.
    RunCases(&engine::TVALID::UserDateOfBirthMissing,
        {{"valid", [](TChain&) {}, false},
         {"empty", [](TChain& c) { c.Doc.PersonalDetails.DateOfBirth = ""; }, true},
         {"blank mask", [](TChain& c) { c.Doc.PersonalDetails.DateOfBirth = "  /  /    "; }, true},
         {"no such day", [](TChain& c) { c.Doc.PersonalDetails.DateOfBirth = "31/02/1970"; }, true}});
}

TEST(Validation, DateOfMarriageMissing) {
    // Only the start status changes. The end status stays 1 from MarriedCouple, which places the
    // wedding within the year.
    auto marriedInYear = [](TChain& c) { c.Doc.PersonalDetails.StartOfYearStatus = 0; };
    // Some cases capture marriedInYear by reference. That holds because RunCases calls them before
    // this body ends.
    RunCases(&engine::TVALID::DateOfMarriageMissing,
        {{"married throughout", [](TChain&) {}, false},
         {"married in the year without a date", marriedInYear, true},
         {"married in the year with a date",
          [&](TChain& c) {
              marriedInYear(c);
              c.Doc.Allowances.MarriedCouplesAllowance.DateOfMarriage = "20/09/2001";
          },
          false},
         {"too young for the allowance",
          [&](TChain& c) {
              marriedInYear(c);
              // With both born after 05/04/1935 the allowance is out of reach, so a wedding in the
              // year needs no date.
              c.Doc.PersonalDetails.DateOfBirth = "01/01/1950";
              c.Doc.PersonalDetails.SpouseDateOfBirth = "01/01/1952";
          },
          false},
         {"elder born on C21",
          [&](TChain& c) {
              marriedInYear(c);
              // The boundary day itself still qualifies. The spouse is far too young, so the
              // elder's date alone makes this case fire.
              c.Doc.PersonalDetails.DateOfBirth = "05/04/1935";
              c.Doc.PersonalDetails.SpouseDateOfBirth = "01/01/1952";
          },
          true},
         {"not married at the end",
          [&](TChain& c) {
              marriedInYear(c);
              c.Doc.PersonalDetails.EndOfYearStatus = 2;
          },
          false}});
}

TEST(Validation, PreviousMarriageDateMissing) {
    auto previousWife = [](TChain& c) {
        c.Doc.Allowances.MarriedCouplesAllowance.DateOfBirthOfPreviousWife = "01/03/1926";
    };
    // The previous wife's birth date calls for the earlier marriage date only while the start
    // status is 1. The last case leaves the same gap but sets that status to 0, and nothing fires.
    RunCases(&engine::TVALID::PreviousMarriageDateMissing,
        {{"no previous wife", [](TChain&) {}, false},
         {"previous wife without the marriage date", previousWife, true},
         {"previous wife with the marriage date",
          [&](TChain& c) {
              previousWife(c);
              c.Doc.Allowances.MarriedCouplesAllowance.DateOfMarriageToPreviousSpouse = "01/06/1950";
          },
          false},
         {"married only at the end",
          [&](TChain& c) {
              previousWife(c);
              c.Doc.PersonalDetails.StartOfYearStatus = 0;
          },
          false}});
}

TEST(Validation, MarriedCouplesAllowanceWithChildrensTaxCredit) {
    auto child = [](TChain& c) {
        c.Doc.Allowances.AllowancesTaxCredits.DateOfBirthOfChildClaimedFor = "01/01/1995";
    };
    RunCases(&engine::TVALID::MCAWithChildrensTaxCredit,
        {{"allowance only", [](TChain&) {}, false},
         {"allowance and credit", child, true},
         {"credit only",
          [&](TChain& c) {
              child(c);
              // MarriedCouple claims the allowance, so both flags are swapped to withdraw it,
              // leaving the credit on its own.
              c.Doc.Allowances.MarriedCouplesAllowance.AllToYou = 0;
              c.Doc.Allowances.MarriedCouplesAllowance.None = 1;
          },
          false}});
}

TEST(Validation, SpouseDateOfBirthMissing) {
    // Being married at the end of the year is enough to require the date. A blank one passes only
    // in the last case, where both statuses are 0.
    RunCases(&engine::TVALID::SpouseDateOfBirthMissing,
        {{"given", [](TChain&) {}, false},
         {"missing", [](TChain& c) { c.Doc.PersonalDetails.SpouseDateOfBirth = ""; }, true},
         {"missing, married only at the end",
          [](TChain& c) {
              c.Doc.PersonalDetails.StartOfYearStatus = 0;
              c.Doc.PersonalDetails.SpouseDateOfBirth = "";
          },
          true},
         {"missing, not married",
          [](TChain& c) {
              c.Doc.PersonalDetails.StartOfYearStatus = 0;
              c.Doc.PersonalDetails.EndOfYearStatus = 0;
              c.Doc.PersonalDetails.SpouseDateOfBirth = "";
          },
          false}});
}

TEST(Validation, SpouseDateOfBirthWithTheSpousesReturnOpen) {
    // The spouse's return gives its own record of the field; this return's
    // field, which the allowances are worked out from, must be valid too.
    struct Case {
        const char* Own;
        const char* OnSpouseReturn;
        bool Fires;
    };
    // A blank on either return fires, so a valid date on one cannot cover for the other.
    const Case cases[] = {
        {"01/01/1936", "01/06/1932", false},
        {"01/01/1936", "", true},
        {"", "01/06/1932", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.Own << " / " << k.OnSpouseReturn);
        TChain c;
        MarriedCouple(c);
        TTaxDocument spouse;
        spouse.PersonalDetails.SpouseDateOfBirth = k.OnSpouseReturn;
        c.Doc.PersonalDetails.SpouseDateOfBirth = k.Own;
        c.E.Bind(&c.Doc, &spouse);
        // The own date and the binding both change after MarriedCouple has computed, so the reset
        // follows them and precedes the check.
        c.E.Reset();
        c.E.TVALID.AnyError = false;
        EXPECT_EQ(c.E.TVALID.SpouseDateOfBirthMissing(), k.Fires);
    }
}

TEST(Validation, AnyErrorStaysSetAcrossTestsAndResets) {
    TChain c;
    MarriedCouple(c);
    c.Doc.PersonalDetails.DateOfBirth = "";
    engine::TVALID& v = c.E.TVALID;
    v.AnyError = false;
    EXPECT_TRUE(v.UserDateOfBirthMissing());
    // A test that passes must not lower the flag raised by the one before it. This one passes
    // because the couple is married throughout.
    EXPECT_FALSE(v.DateOfMarriageMissing());
    EXPECT_TRUE(v.AnyError);
    c.Recompute();
    EXPECT_TRUE(v.AnyError);
}
