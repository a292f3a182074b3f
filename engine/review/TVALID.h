// Validation tests of the return: a return that fails any of them is not
// computed further and the messages page is shown instead. Each test ORs
// its result into AnyError and returns it; the review clears AnyError
// before it runs them (the engine's Reset leaves it alone).
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TVALID : public TStep {
public:
    using TStep::TStep;

    // Set by every test that fires; never cleared by a test.
    bool AnyError = false;

    // "VAL_USER_DOB": the date of birth is not a valid date.
    bool UserDateOfBirthMissing();
    // "VAL_USER_DATE_OF_MARRIAGE": married during the year (not at its
    // start, at its end), the elder spouse old enough for the married
    // couple's allowance, and no valid date of marriage.
    bool DateOfMarriageMissing();
    // "VAL_PREVIOUS_WIFE_DATE_OF_MARRIAGE": married throughout, old enough,
    // a previous wife's date of birth given but not the date of that marriage.
    bool PreviousMarriageDateMissing();
    // "VAL_CTC_MCA": both a married couple's allowance and a children's tax
    // credit.
    bool MCAWithChildrensTaxCredit();
    // "VAL_SPOUSE_DOB": married at the start or the end of the year without a
    // valid spouse's date of birth on this return, or, with the spouse's
    // return open, in the same field of that return.
    bool SpouseDateOfBirthMissing();

private:
    bool Fire(bool Result) {
        AnyError = AnyError || Result;
        return Result;
    }
    bool MarriedAtStart() const;
    bool MarriedAtEnd() const;
    // The elder birth date is not after "C21" (0 counts as not after).
    bool OldEnoughForMCA() const;
};

}  // namespace engine
