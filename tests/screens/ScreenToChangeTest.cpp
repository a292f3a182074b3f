// A review or filing message names, as its "Screen to change", the screen
// that holds the field its test reads.
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <map>
#include <set>
#include <variant>

#include "engine/review/ReviewLists.h"
#include "model/TaxDoc.h"
#include "screens/Catalogue.h"
#include "screens/framework/ItemGrid.h"
#include "screens/framework/ScreenTable.h"
#include "screens/framework/TableScreen.h"
#include "tests/QtTestEnv.h"

namespace {

// A file that is missing or cannot be read gives a null string, not an error. NamedScreens finds
// no label in that and returns an empty list, so for a key in kCases the first test stops at its
// assertion, while EveryKeyIsWalked passes over the key as one that names no screen.
QString MessageText(const std::string& Key) {
    QFile f(QString(BM_DATA_DIR "/Messages/") + QString::fromStdString(Key) + ".msg");
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The screens a message names in its "Screen to change" line.
QStringList NamedScreens(const QString& Message) {
    // The label has to be present exactly as spelt here, colon included. A message without it
    // counts as naming no screen, which the tests below treat as a legitimate answer for keys
    // outside kCases.
    const qsizetype at = Message.indexOf("Screen to change:");
    if (at < 0) return {};
    // The text is cut from the label to the next closing paragraph tag, so italics used earlier in
    // the message or in a later paragraph are not taken for screen names.
    const QString line = Message.mid(at, Message.indexOf("</p>", at) - at);
    QStringList names;
    // The captured text may not contain another tag: a name with markup inside its italics does
    // not match at all. The expression is static so that it is compiled once for the many messages
    // read.
    static const QRegularExpression italic("<i>([^<]*)</i>");
    // Names come out in the order written, and a name written twice is kept twice. A line that
    // names two screens in separate italics gives a list of two, and a field on either of them
    // satisfies the first test.
    for (auto m = italic.globalMatch(line); m.hasNext();) names << m.next().captured(1);
    return names;
}

// Turns a screen's Id into the NodeText of its row in ScreenTable. The result is compared whole
// with the italic text of the messages, so renaming a screen there makes the messages that name it
// fail until their text is changed too.
QString ScreenCaption(int Id) {
    for (const TScreenInfo& s : ScreenTable)
        if (s.Id == Id) return QString::fromUtf8(s.NodeText);
    // An Id with no row gives a null caption. Bindings would still record the field under it, but
    // a message can hardly match it, so the field would show up as held by a screen with an empty
    // name.
    return {};
}

// Reduces a reference to a field of whatever type to its bare address, which is the field's
// identity in these tests. The generic lambda accepts each pointer type the variant can hold, so a
// date, an amount and a tick can share one map.
const void* Address(const TValueRef& Ref) {
    return std::visit([](auto* p) -> const void* { return p; }, Ref);
}

// Every field the screens bind in Doc (each list holding its one fresh
// item), with the captions of the screens that bind it: the field tables'
// rows and the item grids' columns.
std::map<const void*, QStringList> Bindings(TTaxDocument& Doc) {
    // The keys are addresses inside Doc, so the map is good for that one document and only while
    // its list items stay where they are. A caller must keep the document alive, must not rebuild
    // its lists, and must look up fields of the same document.
    std::map<const void*, QStringList> holders;
    // Indexing the map creates an empty list when a field is first seen. The check before
    // appending keeps a caption single when one screen binds the same field twice, for instance in
    // a row and in a grid column; two different screens give two captions.
    auto add = [&](const void* Field, const QString& Caption) {
        QStringList& h = holders[Field];
        if (!h.contains(Caption)) h << Caption;
    };
    // A screen may have a field table, one grid, a set of grids, or a mixture, and the pointers
    // for those it lacks are null. Each is therefore tested on its own and not as alternatives.
    for (const TTableScreenInfo& s : TableScreens()) {
        const QString caption = ScreenCaption(s.Id);
        // FieldIn returns an empty optional for a row that has no field in this document; such a
        // row adds nothing to the map.
        if (s.Table)
            for (const TFieldRow& row : s.Table->Rows)
                if (std::optional<TValueRef> f = s.Table->FieldIn(Doc, row)) add(Address(*f), caption);
        // The single grid and the set of grids are gathered into one vector so that both kinds go
        // through the same walk below.
        std::vector<const TItemGridConfig*> grids;
        if (s.Grid) grids.push_back(s.Grid);
        if (s.Grids)
            for (const TScreenGrid& g : *s.Grids) grids.push_back(g.Grid);
        for (const TItemGridConfig* g : grids) {
            // A null list means that the grid's list cannot be reached in this document, and the
            // grid is passed over. Its columns then have no addresses to record.
            TListBase* list = g->List.Reach(Doc);
            if (!list) continue;
            // Addresses exist only for items that are there, so a list without items would bind
            // none of its columns. That is why the tests need lists that start with one item, and
            // why the field functions below ask for Items(0).
            for (int i = 0; i < list->Count(); ++i) {
                // The columns take their field from a root object, not from the list item itself,
                // so each item is first turned into its root by the same list description that
                // reached it.
                void* root = g->List.RootOf(g->List.At(*list, i));
                for (const TItemColumn& c : g->Columns) add(Address(c.Field.Get(root)), caption);
            }
        }
    }
    return holders;
}

// Collects the addresses of its arguments. They are taken by const reference so that each address
// is that of the document's own member; a value copied into a local first would give an address
// that Bindings has not recorded, and one that dies with the local. The order of the arguments
// matters to the reader, since a failure gives a field by its position, counted from 1.
template <class... T>
std::vector<const void*> Fields(const T&... F) {
    return {static_cast<const void*>(&F)...};
}

// The names and countries a record with figures is told to be given.
std::vector<const void*> NamesAndCountries(TTaxDocument& d) {
    // The locals here and in the functions below are references for the same reason: making one of
    // them a copy would change every address taken through it, and its fields would be reported as
    // bound on no screen.
    const TMORIncome& m = d.Income.Employment.MinistersOfReligion.MORIncome;
    const TForeign& f = d.Income.Foreign;
    // For reading a failure: fields 1 and 2 are the minister's appointment and church, fields 3 to
    // 7 the countries of savings, property, trust income, pensions and tax credit, in that order.
    return Fields(m.NatureOfAppointment, m.NameOfChurch, f.ForeignSavingsList.Items(0)->Country,
                  f.ForeignPropertyList.Items(0)->Country, f.ForeignTrustIncomeList.Items(0)->Country,
                  f.ForeignOtherIncome.ForeignOtherIncomePensionList.Items(0)->Country,
                  f.ForeignTaxCreditList.Items(0)->Country);
}

// The taxes, and the incomes beside them, that may be told above their
// income.
std::vector<const void*> TaxesBesideIncome(TTaxDocument& d) {
    // The list is shared by WARN_TAX_BEYOND_INCOME and WARN_TAX_WITHOUT_INCOME, so a field added
    // here must be on a screen that both messages name. It relies on the first item of eight or so
    // lists being present in the document.
    const TCurrentPension& p = *d.Income.Pension.CurrentPensionList.Items(0);
    const TBenefits& b = d.Income.Benefits;
    const TLifeInsuranceISA& isa = *d.Income.Savings.LifeInsurance.LifeInsuranceISAs.Items(0);
    const TOtherIncomeItem& o = *d.Income.OtherIncome.OtherIncomeItemList.Items(0);
    const TOtherSavings& s = d.Income.Savings.OtherSavingsList;
    const TUnitTrusts& u = d.Income.Savings.UnitTrusts;
    const TLloydsPersonalFunds& lf = d.Income.Lloyds.LloydsPersonalFunds;
    const TLloydsInterest& l = lf.LloydsInterest;
    const TLloydsSharesAndUnitTrusts& ls = lf.LloydsSharesAndUnitTrusts;
    const TLloydsForeign& lx = lf.LloydsForeign;
    const TBusiness& bu = *d.Income.SelfEmployment.BusinessList.Items(0);
    const TIndPartner& pp = *d.Income.PartnershipIncomeList.Items(0);
    const TProperty& pr = d.Income.Property;
    const TForeignOtherIncomePension& fp = *d.Income.Foreign.ForeignOtherIncome.ForeignOtherIncomePensionList.Items(0);
    const TForeignProperty& fl = *d.Income.Foreign.ForeignPropertyList.Items(0);
    // The list has 47 fields. Counting from 1, the pension is 1 and 2, benefits 3 and 4, the ISA
    // gain 5 and 6, other income 7 to 9, other savings 10 to 12, and the nine amounts of lx are 20
    // to 28. New fields are best put at the end of their group, as that shifts the numbers of
    // those after them.
    return Fields(p.TaxDeducted, p.GrossAmount, b.TaxDeducted, b.IncGross, isa.ISAGainTaxDeducted, isa.ISAGainAmount,
                  o.NetAmount, o.TaxDeducted, o.GrossAmount, s.OtherNetAmount, s.OtherTaxDeducted, s.OtherGrossAmount,
                  u.InterestIncomeTotalValue, u.InterestIncomeTotalTax, l.AmountAfterTax, l.TaxDeducted,
                  l.AmountBeforeTax, ls.TotalLloydsUTInterestDividendsNet, ls.TotalLloydsUTInterestDividendsTax,
                  lx.NonUKInterestAmountReceived, lx.NonUKInterestForeignTaxDeducted, lx.NonUKInterestUKTaxDeducted,
                  lx.OverseasDividendsAmountReceived, lx.OverseasDividendsForeignTaxDeducted,
                  lx.OverseasDividendsUKTaxDeducted, lx.OtherForeignIncomeAmountReceived,
                  lx.OtherForeignIncomeForeignTaxDeducted, lx.OtherForeignIncomeUKTaxDeducted,
                  bu.BusinessIncome.Turnover, bu.BusinessTaxableProfit.AnyOtherIncome,
                  bu.BusinessTaxableProfit.DeductionsMadeByContractors, bu.BusinessTaxableProfit.AnyOtherTaxDeducted,
                  pp.SIShare, pp.OTIShare, pp.TAPShareOtherTaxDeducted, pr.OPIncome, pr.OPChargeablePremiums,
                  pr.OPReversePremiums, pr.OPTaxDeducted, fp.UKTax, fp.AmountBeforeTax, fl.UKTax, fl.TotalRentsEtAlia,
                  d.Income.Employment.JobList.Items(0)->LumpSum.TaxDeducted,
                  d.Income.Employment.JobList.Items(0)->LumpSum.TermsOfEmployment,
                  d.Income.Employment.MinistersOfReligion.MORLumpSums.TaxDeducted,
                  d.Income.Employment.MinistersOfReligion.MORLumpSums.TermsOfEmployment);
}

// The partnership return's taxes and the incomes beside them.
std::vector<const void*> PartnershipTaxesBesideIncome(TTaxDocument& d) {
    // Sixteen fields serve two keys unchanged. The last six, 11 to 16, are the net, tax and gross
    // totals of interest and of other income, and WARN_PART_TAX_NOT_ADDING_UP reads just those.
    const TTrade& t = *d.Partnership.TradeList.Items(0);
    const TPartnershipProperty& p = d.Partnership.PartnershipProperty;
    const TPSavings& s = d.Partnership.PartnershipSavings;
    const TPInterest& i = s.PartnershipInterest;
    const TPOtherIncome& o = s.PartnershipSavingsOtherIncome;
    return Fields(t.Turnover, t.OtherIncomeProfits, t.DeductionsMadeByContractors, t.AnyOtherTaxDeducted, p.OPIncome,
                  p.OPChargeablePremiums, p.OPReversePremiums, p.OPTaxDeducted,
                  s.PartnershipUnitTrusts.InterestIncomeTotalValue, s.PartnershipUnitTrusts.InterestIncomeTotalTax,
                  i.OIAmountAfterTaxTotal, i.OITaxDeductedTotal, i.OIGrossTotal, o.OIINetTotal, o.OIITaxTotal,
                  o.OIIGrossTotal);
}

// A key, and the entered fields its test reads (in a document whose lists
// hold one item each).
struct TCase {
    // The key is used three ways: as the stem of the message's file name, as the trace shown with
    // a failure, and as the entry compared with the engine's keys in EveryKeyIsWalked. It must
    // match in all three.
    const char* Key;
    // A function and not a ready list, because field addresses exist only once there is a
    // document. It is a plain function pointer, so a lambda used here may not capture anything.
    std::vector<const void*> (*Reads)(TTaxDocument&);
};

// For each row, every field returned has to be bound on some screen, and at least one of the
// screens binding it has to be named by the message. A key belongs here or in one of the two
// arrays further down, not in both, and appears here once; EveryKeyIsWalked fails otherwise.
const TCase kCases[] = {
    {"VAL_USER_DOB", [](TTaxDocument& d) { return Fields(d.PersonalDetails.DateOfBirth); }},
    {"VAL_USER_DATE_OF_MARRIAGE",
     [](TTaxDocument& d) { return Fields(d.Allowances.MarriedCouplesAllowance.DateOfMarriage); }},
    {"VAL_PREVIOUS_WIFE_DATE_OF_MARRIAGE",
     [](TTaxDocument& d) {
         const TMarriedAll& m = d.Allowances.MarriedCouplesAllowance;
         return Fields(m.DateOfBirthOfPreviousWife, m.DateOfMarriageToPreviousSpouse);
     }},
    {"VAL_SPOUSE_DOB", [](TTaxDocument& d) { return Fields(d.PersonalDetails.SpouseDateOfBirth); }},

    {"WARN_ALLOC_MCA", [](TTaxDocument& d) { return Fields(d.Allowances.MarriedCouplesAllowance.None); }},
    {"WARN_BOTH_MCA", [](TTaxDocument& d) { return Fields(d.Allowances.MarriedCouplesAllowance.AllToYou); }},
    {"WARN_NEITHER_MCA", [](TTaxDocument& d) { return Fields(d.Allowances.MarriedCouplesAllowance.AllToSpouse); }},
    {"WARN_HALF_MCA", [](TTaxDocument& d) { return Fields(d.Allowances.MarriedCouplesAllowance.DivideEqually); }},
    {"WARN_SPOUSE_HALF_MCA",
     [](TTaxDocument& d) {
         const TMarriedAll& m = d.Allowances.MarriedCouplesAllowance;
         return Fields(m.AllToYou, m.AllToSpouse);
     }},
    {"WARN_TAX_AS_COUPLE",
     [](TTaxDocument& d) { return Fields(d.PersonalDetails.StartOfYearStatus, d.PersonalDetails.EndOfYearStatus); }},
    {"WARN_RECENTLY_WIDOWED",
     [](TTaxDocument& d) { return Fields(d.PersonalDetails.StartOfYearStatus, d.PersonalDetails.EndOfYearStatus); }},
    {"WARN_NO_MAINT_DEDUCT",
     [](TTaxDocument& d) {
         // These two fields come from different parts of the return. Each is checked separately,
         // so the message must either name a screen that holds both or name a screen for each of
         // them.
         return Fields(d.PersonalDetails.DateOfBirth, d.Outgoings.OtherOutgoings.QualifyingMaintenancePayments);
     }},
    {"WARN_NAT_SAVINGS", [](TTaxDocument& d) { return Fields(d.Income.Savings.NationalSavings.OrdinaryAccount); }},
    {"WARN_TRANSFER_TO",
     [](TTaxDocument& d) {
         const TMarriedAll& m = d.Allowances.MarriedCouplesAllowance;
         return Fields(m.AllToSpouse, m.AmountOfSurplus);
     }},
    {"WARN_TRANSFER_FROM",
     [](TTaxDocument& d) { return Fields(d.Allowances.MarriedCouplesAllowance.SpouseHasSurplus); }},
    {"WARN_TRANS_BLIND_TO", [](TTaxDocument& d) { return Fields(d.Allowances.BlindAllowance.SurplusAmount); }},
    {"WARN_TRANS_MCA_TO",
     [](TTaxDocument& d) {
         const TMarriedAll& m = d.Allowances.MarriedCouplesAllowance;
         return Fields(m.AllToSpouse, m.AmountOfSurplus);
     }},
    {"WARN_TRANS_BLIND_FROM2", [](TTaxDocument& d) { return Fields(d.Allowances.BlindAllowance.SurpToSpouse); }},
    {"WARN_TRANS_BLIND_FROM1",
     [](TTaxDocument& d) {
         // The fields are those of MarriedCouplesAllowance, not of BlindAllowance as the key might
         // suggest, so it is the screen binding the former that the message has to name.
         const TMarriedAll& m = d.Allowances.MarriedCouplesAllowance;
         return Fields(m.AllToYou, m.SpouseHasSurplus);
     }},
    {"WARN_TRANS_MCA_FROM",
     [](TTaxDocument& d) { return Fields(d.Allowances.MarriedCouplesAllowance.SpouseHasSurplus); }},
    {"WARN_PAYE", [](TTaxDocument& d) { return Fields(d.OtherInformation.OtherTaxMatters.CollectPAYE); }},
    {"WARN_QUERY_RAR", [](TTaxDocument& d) { return Fields(d.Income.Property.QualifyRAR); }},
    {"WARN_MOR_EXCLUDE",
     [](TTaxDocument& d) {
         const TMORIncome& i = d.Income.Employment.MinistersOfReligion.MORIncome;
         return Fields(i.PaidAtRateOfXPerYear, i.ExcludedItems);
     }},
    {"WARN_FURN_LOSSES",
     [](TTaxDocument& d) {
         const TIndPartner& p = *d.Income.PartnershipIncomeList.Items(0);
         return Fields(p.LossSetAgainstOtherProperty, p.LossSetAgainstOtherIncome, p.LandAndPropertyLossToCarryBack,
                       p.LandAndPropertyAllowableLoss);
     }},
    {"WARN_CLOGGED_LOSSES",
     [](TTaxDocument& d) {
         // One field belongs to the losses record itself and the other to an item of its clogged
         // losses list, so the second is found through the columns of a grid or through a table
         // reaching that item.
         const TCGTLoss& l = d.CapitalGains.CapitalLosses;
         return Fields(l.UsedAgainstIncome, l.CGTCloggedLossesList.Items(0)->UsedThisYear);
     }},
    {"WARN_MOR_EXPENSES",
     [](TTaxDocument& d) { return Fields(d.Income.Employment.MinistersOfReligion.MORIncome.PaidAtRateOfXPerYear); }},
    {"WARN_FULL_DETAILS_NOT_REQUIRED",
     [](TTaxDocument& d) {
         return Fields(d.Income.SelfEmployment.BusinessList.Items(0)->BusinessDetails.FullDetailsNotRequired);
     }},
    {"WARN_BUSINESS_EXPENSES",
     [](TTaxDocument& d) { return Fields(d.Income.SelfEmployment.BusinessList.Items(0)->BusinessIncome.Expenses); }},
    {"WARN_SELF_QUERY_OVERLAP",
     [](TTaxDocument& d) {
         const TBusiness& b = *d.Income.SelfEmployment.BusinessList.Items(0);
         return Fields(b.BusinessAllowance.OverlapReliefUsed);
     }},
    {"WARN_LETTING_JOINTLY", [](TTaxDocument& d) { return Fields(d.Income.Property.PropertiesLetJointly); }},
    {"WARN_RENTAL_EXPENSES",
     [](TTaxDocument& d) {
         const TProperty& p = d.Income.Property;
         return Fields(p.OPTotal, p.OPRentRates, p.OPRepairs, p.OPFinanceCharges, p.OPLegalCosts, p.OPServicesCosts,
                       p.OPOtherExpenses);
     }},
    {"WARN_MAX_VCT", [](TTaxDocument& d) { return Fields(d.Outgoings.OtherOutgoings.TotalVentureCapitalTrust); }},
    {"WARN_MAX_EIS", [](TTaxDocument& d) { return Fields(d.Outgoings.OtherOutgoings.EnterpriseAmount); }},
    {"WARN_DIRECTOR_NO_PAY",
     [](TTaxDocument& d) { return Fields(d.Income.Employment.JobList.Items(0)->JobDirector); }},
    {"WARN_CTC_USER_CALCULATED",
     [](TTaxDocument& d) {
         const TTaxCreditsAll& t = d.Allowances.AllowancesTaxCredits;
         return Fields(t.AmountOfCreditYouAreClaiming, t.YourShareOfClaim);
     }},
    {"WARN_CTC_NO_ELIGIBLE_CHILDREN",
     [](TTaxDocument& d) {
         const TTaxCreditsAll& t = d.Allowances.AllowancesTaxCredits;
         return Fields(t.DateOfBirthOfChildClaimedFor, t.OwnChild, t.ChildLookedAfterAtOwnExpense);
     }},
    {"WARN_CTC_SEPARATED_IN_YEAR",
     [](TTaxDocument& d) { return Fields(d.Allowances.AllowancesTaxCredits.LivingWithPartnerForPartOfTaxYear); }},
    {"WARN_CTC_LOWEST_INCOME_ALLOCATION",
     [](TTaxDocument& d) { return Fields(d.Allowances.AllowancesTaxCredits.CreditAllToPartner); }},
    {"WARN_CTC_CHILD_TIP",
     [](TTaxDocument& d) { return Fields(d.Allowances.AllowancesTaxCredits.ChildLivedWithYouThroughOutTaxYear); }},
    {"WARN_CTC_SURPLUS",
     [](TTaxDocument& d) {
         const TTaxCreditsAll& t = d.Allowances.AllowancesTaxCredits;
         return Fields(t.LivingWithPartnerThroughoutTaxYear, t.PartnerToHaveSurplus);
     }},
    {"WARN_LIFE_INSURANCE_GAINS_NUMBER_OF_YEARS",
     [](TTaxDocument& d) {
         // One message answers for the number of years in three separate lists. If the lists are
         // bound on different screens, the message has to name enough of them to cover all three.
         const TLifeInsurance& l = d.Income.Savings.LifeInsurance;
         return Fields(l.LifeInsuranceGainsNoTax.Items(0)->Duration, l.LifeInsuranceGains.Items(0)->Duration,
                       l.LifeInsuranceISAs.Items(0)->ISAGainNumYears);
     }},
    {"WARN_TAX_BEYOND_INCOME", TaxesBesideIncome},
    {"WARN_TAX_WITHOUT_INCOME",
     [](TTaxDocument& d) {
         // Starts from the 47 shared fields and appends 20 more, giving 67. In a failure, field 48
         // is JobTaxDeducted, 50 to 63 are the minister's incomes and taxes, and 64 to 67 belong
         // to the partnership share.
         std::vector<const void*> f = TaxesBesideIncome(d);
         const TJob& j = *d.Income.Employment.JobList.Items(0);
         const TMinistersOfReligion& m = d.Income.Employment.MinistersOfReligion;
         const TIndPartner& p = *d.Income.PartnershipIncomeList.Items(0);
         const TMORIncome& mi = m.MORIncome;
         for (const void* x :
              Fields(j.JobTaxDeducted, j.JobGrossIncome, mi.SalaryStipendAmount, mi.SalaryStipendTaxPaid, mi.GiftsAndGrantsAmount, mi.GiftsAndGrantsTaxPaid,
                     mi.RoundSumExpensesAmount, mi.RoundSumExpensesTaxPaid, mi.OtherIncomeThisPostAmount,
                     mi.OtherIncomeThisPostTaxPaid, mi.ChaplaincyIncomeAmount, mi.ChaplaincyIncomeTaxPaid,
                     mi.OtherIncomeAmount, mi.OtherIncomeTaxPaid, mi.ClergyPensionAmount, mi.ClergyPensionTaxPaid,
                     p.ShareOfSC60, p.OtherTaxDeducted, p.ShareOfProfit, p.AllowableLoss))
             f.push_back(x);
         return f;
     }},
    {"WARN_TAX_NOT_ADDING_UP",
     [](TTaxDocument& d) {
         // These nine fields are the three sets in which a net amount, a tax and a gross amount
         // are all entered, which is what can fail to add up. They also appear in
         // TaxesBesideIncome.
         const TOtherIncomeItem& o = *d.Income.OtherIncome.OtherIncomeItemList.Items(0);
         const TOtherSavings& s = d.Income.Savings.OtherSavingsList;
         const TLloydsInterest& l = d.Income.Lloyds.LloydsPersonalFunds.LloydsInterest;
         return Fields(o.NetAmount, o.TaxDeducted, o.GrossAmount, s.OtherNetAmount, s.OtherTaxDeducted,
                       s.OtherGrossAmount, l.AmountAfterTax, l.TaxDeducted, l.AmountBeforeTax);
     }},
    {"WARN_NAME_MISSING", NamesAndCountries},
    {"WARN_NO_AGENT_DETAILS",
     [](TTaxDocument& d) {
         // The tick is under the tax refund, while the agent's name and address are under the
         // personal details, so a screen that holds the tick alone does not satisfy the row.
         return Fields(d.OtherInformation.TaxRefund.NomineeIsAgent, d.PersonalDetails.AgentsName,
                       d.PersonalDetails.AgentsAddress);
     }},
    {"WARN_CGT_DISPOSAL_DATE",
     [](TTaxDocument& d) { return Fields(d.CapitalGains.CGTAssetList.Items(0)->DateOfDisposal); }},
    {"VAL_CTC_SHARE_OVER_LIMIT",
     [](TTaxDocument& d) { return Fields(d.Allowances.AllowancesTaxCredits.AmountOfSurplusYouCanHave); }},
    {"VAL_CTC_PARTNER_HIGHER_INCOME_HRT",
     [](TTaxDocument& d) {
         const TTaxCreditsAll& t = d.Allowances.AllowancesTaxCredits;
         return Fields(t.HigherIncomeHadBy, t.PartnerIsLiableToHigherRateTax);
     }},
    {"VAL_CTC_PARTNER_USER_HRT", [](TTaxDocument& d) { return Fields(d.Allowances.AllowancesTaxCredits.HigherIncomeHadBy); }},

    {"VAL_FBI_UTR", [](TTaxDocument& d) { return Fields(d.PersonalDetails.UTR); }},
    {"VAL_FBI_CTC",
     [](TTaxDocument& d) { return Fields(d.Allowances.AllowancesTaxCredits.ChildLivedWithYouThroughOutTaxYear); }},
    {"VAL_FBI_NINO", [](TTaxDocument& d) { return Fields(d.PersonalDetails.NINumber); }},
    {"VAL_FBI_SORTCODE", [](TTaxDocument& d) { return Fields(d.OtherInformation.TaxRefund.SortCode); }},
    {"VAL_FBI_PAYE_REFERENCE",
     [](TTaxDocument& d) {
         // Two separate PAYE references share this key: one on the job and one in the personal
         // details. Both have to be covered by the screens named.
         return Fields(d.Income.Employment.JobList.Items(0)->JobPAYERef, d.PersonalDetails.EmployersPAYERef);
     }},
    {"VAL_FBI_NAME_MISSING", NamesAndCountries},
    {"VAL_FBI_POSTACQ_DETAILS",
     [](TTaxDocument& d) {
         return Fields(d.Income.Employment.Shareschemes.AcquiredTaxableEventList.Items(0)->Details);
     }},
    {"VAL_FBI_ANY_OTHER_TAX_DEDUCTED",
     [](TTaxDocument& d) {
         return Fields(d.Income.SelfEmployment.BusinessList.Items(0)->BusinessTaxableProfit.AnyOtherTaxDeducted);
     }},
    {"VAL_FBI_PARTNER_ANY_OTHER_TAX_DEDUCTED",
     [](TTaxDocument& d) { return Fields(d.Income.PartnershipIncomeList.Items(0)->OtherTaxDeducted); }},
    {"VAL_FBI_CGT_NATURE_OF_CONNECTION",
     [](TTaxDocument& d) { return Fields(d.CapitalGains.CGTAssetList.Items(0)->NatureOfConnection); }},
    {"VAL_FBI_CGT_REASON_FOR_ESTIMATE",
     [](TTaxDocument& d) { return Fields(d.CapitalGains.CGTAssetList.Items(0)->ReasonForEstimate); }},

    {"WARN_PART_OVER15K", [](TTaxDocument& d) { return Fields(d.Partnership.TradeList.Items(0)->OverallTotalExpenses); }},
    {"WARN_PART_EXPENSES", [](TTaxDocument& d) { return Fields(d.Partnership.TradeList.Items(0)->OverallTotalExpenses); }},
    {"WARN_PART_RENTEXPENSES",
     [](TTaxDocument& d) {
         const TPartnershipProperty& p = d.Partnership.PartnershipProperty;
         // Fourteen fields in two runs of seven with the same order: 1 to 7 are the OP fields and
         // 8 to 14 the FH fields, so field 10 is FHRepairs as field 3 is OPRepairs.
         return Fields(p.OPTotal, p.OPRentRates, p.OPRepairs, p.OPFinanceCharges, p.OPLegalCosts, p.OPServicesCosts,
                       p.OPOtherExpenses, p.FHTotal, p.FHRentRates, p.FHRepairs, p.FHFinanceCharges, p.FHLegalCosts,
                       p.FHServicesCosts, p.FHOtherExpenses);
     }},
    {"WARN_PART_WEAR_AND_TEAR",
     [](TTaxDocument& d) {
         const TPartnershipProperty& p = d.Partnership.PartnershipProperty;
         return Fields(p.OPCapitalAllowances, p.OPWearAndTear);
     }},
    {"WARN_PART_CT", [](TTaxDocument& d) { return Fields(d.Partnership.IncludesACompany); }},
    {"WARN_PART_15MILLION",
     [](TTaxDocument& d) { return Fields(d.Partnership.IncludesACompany, d.Partnership.TradeList.Items(0)->Turnover); }},
    {"WARN_PART_TAX_BEYOND_INCOME", PartnershipTaxesBesideIncome},
    {"WARN_PART_TAX_WITHOUT_INCOME", PartnershipTaxesBesideIncome},
    {"WARN_PART_TAX_NOT_ADDING_UP",
     [](TTaxDocument& d) {
         const TPInterest& i = d.Partnership.PartnershipSavings.PartnershipInterest;
         const TPOtherIncome& o = d.Partnership.PartnershipSavings.PartnershipSavingsOtherIncome;
         return Fields(i.OIAmountAfterTaxTotal, i.OITaxDeductedTotal, i.OIGrossTotal, o.OIINetTotal, o.OIITaxTotal,
                       o.OIIGrossTotal);
     }},
};

// Keys whose tests read only figures the engine works out (or how many
// items a list holds, or nothing): no one field stands behind them, and
// their screens are the ones where the figures are entered.
const char* const kWorkedFigures[] = {
    "VAL_CTC_MCA", "WARN_PEN_CONT", "WARN_CGT_TAX_FREE", "WARN_INTEREST", "WARN_GIFT_AID", "WARN_HIGHER_CGT",
    "WARN_JOINT_INCOME", "WARN_NO_MCA", "WARN_DIVIDENDS", "WARN_LOSSES", "WARN_NIC_ADJUSTMENTS",
    "WARN_NIC_CARRY_FORWARD", "WARN_EXCESS_ADJUSTS", "WARN_PART_LOSSES_WRONG", "WARN_PART_OVERLAP",
    "WARN_CHARGEABLE_PREMIUMS", "WARN_BUSINESS_EXPENSES_BREAKDOWN", "WARN_NO_BUSINESS_EXPENSES_BREAKDOWN",
    "WARN_SELF_EXCESS_OVERLAP", "WARN_PART_EXCESS_OVERLAP", "WARN_RENTAL_EXPENSES_RAR", "WARN_ALLOWS_WEAR_AND_TEAR",
    "WARN_RAR_MAX", "WARN_ALLOTHINC_LOSSES", "WARN_PENCONT_CARRYBACK", "WARN_CGT_INCOME_LOSSES",
    "WARN_EXCESS_OUTGOINGS", "WARN_CTC_SURP_BLIND", "WARN_PERSONAL_ALLOWANCES_FOR_NONRES", "VAL_FBI_DEFAULT",
    "VAL_FBI_NAMES_OF_COMPANIES_AND_SHARE_SCHEMES", "VAL_FBI_MAX_MULTIPLE_SETS_OF_ACCOUNTS",
    "VAL_FBI_MULTIPLE_BUSINESSES", "VAL_FBI_MULTIPLE_FOREIGN_LETS", "VAL_FBI_CGT_NUMBER_OF_DISPOSALS",
    "WARN_PART_BELOW15K", "WARN_PART_SHARES", "VAL_FBI_MAX_SHARESCHEMES",
};

// Keys whose field is no row of a field table: the name of a disposal (its
// selector) and the additional information (the box its button opens).
const char* const kSelectorsAndBoxes[] = {
    "VAL_FBI_CGT_ASSET_DESCRIPTION", "VAL_FBI_CGT_ADDITIONAL_INFORMATION", "VAL_FBI_CGT_ADDITIONAL_INFORMATION_P7",
};

// Joins three sources for each key: the message's named screens, the fields its row returns, and
// the screens that bind those fields. A message that also names a screen holding none of the
// fields is not objected to; the test asks that the fields be covered, not that the names be
// minimal.
TEST(ScreenToChange, TheNamedScreenHoldsTheFieldsTheTestReads) {
    TTaxDocument doc;
    // Built once and used for all rows. The same doc is passed to Reads below, since addresses
    // from a second document would match nothing in this map.
    const std::map<const void*, QStringList> bindings = Bindings(doc);
    for (const TCase& c : kCases) {
        SCOPED_TRACE(c.Key);
        const QStringList named = NamedScreens(MessageText(c.Key));
        // This assertion ends the whole test, so the keys after one that names no screen are not
        // looked at in that run. The failures further down let the loop go on and report every
        // mismatch together.
        ASSERT_FALSE(named.isEmpty()) << "the message names a screen";
        int field = 0;
        for (const void* f : c.Reads(doc)) {
            ++field;
            // A field missing from the map has no captions to compare, and the iterator may not be
            // read, so the failure is recorded and the loop moves to the next field.
            const auto it = bindings.find(f);
            if (it == bindings.end()) {
                ADD_FAILURE() << "field " << field << " of the table is bound on no screen";
                continue;
            }
            // One match is enough. If a field is bound on screens A and B and the message names
            // only B, the field passes; if it names only C, the failure prints both lists.
            bool namedOne = false;
            for (const QString& h : it->second) namedOne = namedOne || named.contains(h);
            EXPECT_TRUE(namedOne) << "field " << field << " is on " << it->second.join(", ").toStdString()
                                  << " but the message names " << named.join(", ").toStdString();
        }
    }
}

// Every key whose message has a "Screen to change" is in one table or the
// other, so a new test cannot name a screen unchecked.
TEST(ScreenToChange, EveryKeyIsWalked) {
    // The two arrays go in first, so that the insertion from kCases reveals a clash: insert
    // reports false when the key is there already, whether from an array or from an earlier row of
    // kCases.
    std::set<std::string> listed(std::begin(kWorkedFigures), std::end(kWorkedFigures));
    listed.insert(std::begin(kSelectorsAndBoxes), std::end(kSelectorsAndBoxes));
    for (const TCase& c : kCases) EXPECT_TRUE(listed.insert(c.Key).second) << c.Key << " is listed twice";
    // The walk starts from the engine's own keys, so a message added there is picked up here
    // without being listed by hand.
    for (const engine::TMessageKey& k : engine::MessageKeys()) {
        // Keys without the label need no row in a table and are left out of the check.
        if (NamedScreens(MessageText(k.Key)).isEmpty()) continue;
        EXPECT_TRUE(listed.count(k.Key)) << k.Key << " is in neither table";
    }
}

// A message never sends the user to the list it is shown in.
TEST(ScreenToChange, NoMessageNamesTheListItIsShownIn) {
    // The comparison is with whole captions, not parts of them: "Partnership messages" would not
    // be caught by "Messages", which is why the three lists are spelt out. A key that names no
    // screen passes.
    for (const engine::TMessageKey& k : engine::MessageKeys()) {
        const QStringList named = NamedScreens(MessageText(k.Key));
        for (const char* list : {"Messages", "DOZ messages", "Partnership messages"})
            EXPECT_FALSE(named.contains(list)) << k.Key << " names " << list;
    }
}

// Summary page 8 says where the tick that fills it is: on the screen that
// holds it.
TEST(ScreenToChange, TheStudentLoanPageNamesTheScreenOfItsTick) {
    QFile f(QString(BM_DATA_DIR) + "/HTML/summ8.html");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Read as Latin-1, where each byte is one character, unlike the message files above, which are
    // UTF-8.
    const QString page = QString::fromLatin1(f.readAll());
    // The name may hold letters, spaces and apostrophes only, so a digit, a hyphen or a tag inside
    // it would stop the match. For "on the Other matters screen" the captured part is "Other
    // matters".
    static const QRegularExpression where("on the ([A-Za-z' ]+) screen");
    const QRegularExpressionMatch m = where.match(page);
    // The captured name is read below, so a page without the phrase has to stop the test here.
    ASSERT_TRUE(m.hasMatch());
    TTaxDocument doc;
    const std::map<const void*, QStringList> bindings = Bindings(doc);
    // The tick is looked up by its address in this test's own document, the one the map was built
    // from.
    const auto it = bindings.find(&doc.OtherInformation.NeedToMakeStudentLoanRepayments);
    ASSERT_NE(it, bindings.end());
    // The caption must equal the captured words exactly, capitals included, as the list is
    // searched for a whole string.
    EXPECT_TRUE(it->second.contains(m.captured(1))) << m.captured(1).toStdString();
}

}  // namespace
