/*
 * Gathers what the topic folders offer into two lists, table screens and grid calculators, by
 * passing one vector through each folder's Add function. Each list is built at its first use and
 * stays unchanged until the program ends. RegisterScreenClasses reads the screen list, so a table
 * screen put there by an Add function is registered without a line of its own.
 */
#include "screens/Catalogue.h"

#include "screens/framework/SectionHeader.h"
#include "screens/pages/f_TaxReturnForm.h"
#include "screens/partnership/PRDetailsScreens.h"
#include "screens/partnership/PRPropertyScreens.h"
#include "screens/partnership/PRSavingsScreens.h"
#include "screens/partnership/PRStatementScreens.h"
#include "screens/partnership/PRTradeScreens.h"
#include "screens/personal/AllowanceScreens.h"
#include "screens/personal/BusinessScreens.h"
#include "screens/personal/CGTScreens.h"
#include "screens/personal/EmploymentScreens.h"
#include "screens/personal/ForeignScreens.h"
#include "screens/personal/MinisterScreens.h"
#include "screens/personal/NonResScreens.h"
#include "screens/personal/OtherIncomeScreens.h"
#include "screens/personal/OtherInfoScreens.h"
#include "screens/personal/PensionScreens.h"
#include "screens/personal/PersonalScreens.h"
#include "screens/personal/PropertyScreens.h"
#include "screens/personal/ReliefScreens.h"
#include "screens/personal/SavingsScreens.h"
#include "screens/personal/ShareSchemeScreens.h"
#include "screens/review/ReviewMessagePages.h"
#include "screens/review/TaxReviewWFTCDPTC.h"
#include "screens/review/TaxSummary.h"

// The order of the calls counts: ScreenAmountPlaces names an amount after the first screen found
// to hold it, so moving a call can change that name.
const std::vector<TTableScreenInfo>& TableScreens() {
    static const std::vector<TTableScreenInfo> all = [] {
        std::vector<TTableScreenInfo> v;
        AddPersonalScreens(v);
        AddNonResidenceScreens(v);
        AddEmploymentScreens(v);
        AddMinisterScreens(v);
        AddShareSchemeScreens(v);
        AddBusinessScreens(v);
        AddPensionScreens(v);
        AddPropertyScreens(v);
        AddOtherIncomeScreens(v);
        AddReliefScreens(v);
        AddSavingsAndForeignScreens(v);
        AddCapitalGainsScreens(v);
        AddAllowanceScreens(v);
        AddOtherInfoScreens(v);
        AddPartnershipDetailsScreens(v);
        AddPartnershipPropertyScreens(v);
        AddPRSavingsScreens(v);
        AddPRTradeScreens(v);
        AddPRStatementScreens(v);
        return v;
    }();
    return all;
}

// The list holds pointers and owns nothing: the descriptions added must live as long as the
// program. Here too the order shows, since ScreenAmountPlaces goes through the calculators from
// first to last.
const std::vector<const TGridCalcInfo*>& GridCalculators() {
    static const std::vector<const TGridCalcInfo*> all = [] {
        std::vector<const TGridCalcInfo*> v;
        AddTrustCalculators(v);
        AddReliefCalculators(v);
        AddSavingsCalculators(v);
        AddBusinessCalculators(v);
        AddPRTradeCalculators(v);
        AddPRSavingsCalculators(v);
        return v;
    }();
    return all;
}

void RegisterScreenClasses(TScreenRegistry& Registry) {
    RegisterSectionPages(Registry);
    RegisterReturnPageScreens(Registry);
    // The call to TableScreens builds the list if nothing has asked for it yet.
    for (const TTableScreenInfo& s : TableScreens()) Registry.Register(s.ClassName, s.Make);
    RegisterTaxSummary(Registry);
    RegisterTaxCreditReview(Registry);
    RegisterMessagePages(Registry);
}
