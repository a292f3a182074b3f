#include "engine/review/TVALID.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"
#include "model/Utils.h"

namespace engine {

bool TVALID::MarriedAtStart() const { return Doc().PersonalDetails.StartOfYearStatus == 1; }

bool TVALID::MarriedAtEnd() const { return Doc().PersonalDetails.EndOfYearStatus == 1; }

bool TVALID::OldEnoughForMCA() const { return !(Engine.TMarried.ElderDateOfBirth() > Engine.TVaria.C21); }

bool TVALID::UserDateOfBirthMissing() { return Fire(!IsValidDate(Doc().PersonalDetails.DateOfBirth)); }

bool TVALID::DateOfMarriageMissing() {
    return Fire(!MarriedAtStart() && MarriedAtEnd() && OldEnoughForMCA() &&
                !IsValidDate(parts::Married(Doc()).DateOfMarriage));
}

bool TVALID::PreviousMarriageDateMissing() {
    const TMarriedAll& m = parts::Married(Doc());
    return Fire(MarriedAtStart() && MarriedAtEnd() && OldEnoughForMCA() && IsValidDate(m.DateOfBirthOfPreviousWife) &&
                !IsValidDate(m.DateOfMarriageToPreviousSpouse));
}

bool TVALID::MCAWithChildrensTaxCredit() {
    return Fire(Engine.TRRALLOWS.MarriedCouplesAllowance() > 0 && Engine.TRRALLOWS.ChildrensTaxCredit() > 0);
}

// The allowances are worked out from this return's spouse's date of birth,
// so it must be valid whether or not the spouse's return is open; with the
// spouse's return open, the same field of that return is checked as well.
bool TVALID::SpouseDateOfBirthMissing() {
    if (!MarriedAtStart() && !MarriedAtEnd()) return Fire(false);
    bool missing = !IsValidDate(Doc().PersonalDetails.SpouseDateOfBirth);
    if (SpouseDocument) missing = missing || !IsValidDate(SpouseDocument->PersonalDetails.SpouseDateOfBirth);
    return Fire(missing);
}

}  // namespace engine
