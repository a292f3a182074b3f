// The engine driver: owns the rate table and every computation step, binds
// them to a return and the spouse's return, drops their cached values, and
// answers which pages the return needs.
//
// Computing is pulled: a page, screen or step asks a step's getter for a
// figure, and the getter computes from the bound documents, the rate table
// and other getters, reached through the driver that owns the step
// (Engine.TSORTINC.ForeignTotal(), Engine.TVaria.C57). Cached figures stay
// as computed until the next Reset, whatever changes in the documents.
//
// How a figure flows from the document to the amount due, folder by folder
// (each asks the folders above it):
//
//   the bound return and the spouse's return (model/), the rate table (driver/TVaria)
//     |
//   employment/  pay, benefits, expenses, lump sums; ministers; share schemes
//   savings/     interest, dividends, National Savings, pensions, benefits,
//                pension contributions
//   property/    UK property, holiday lettings, trusts, estates, life policies,
//                other income and outgoings
//   trading/     self-employment, Lloyd's, a partner's share (the partnership
//                pages), Class 4 National Insurance (TNICS)
//   foreign/     foreign savings, property, life gains and other income
//   capitalgains/  the gains working list, losses, taper, capital gains tax
//     |
//   income/      TSORTINC sorts every page's income into six kinds; TTOTINC
//                takes off the deductions and the allowances given as
//                deductions (allowances/TALLOWS, TOthouts); TSETOFFDEDS sets
//                them off kind by kind; TTAXBANDS taxes each kind by bands
//     |
//   allowances/  the reductions at the restricted rate (married couple's,
//                children's tax credit: TRRALLOWS)
//   foreign/     foreign tax credit relief (TTotTCR), the tax with and
//                without each foreign source
//     |
//   liability/   TTOTTAX: tax by bands less the reductions, notional tax
//                (TNOTTAX) and dividend credits, plus Class 4; TTaxPaid: tax
//                deducted at source; TSUM: the tax due with capital gains tax
//                and the student loan, less tax paid and payments on
//                account, giving the balance due or the repayment; TPAY:
//                the payments on account for next year; TCarryBack
//     |
//   review/      the validation, warning and filing tests read all of these
//
//   partnership/ a partnership return's own figures and statement totals,
//                computed from the partnership's document.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/driver/TaxBase.h"
#include "engine/driver/Varia.h"
#include "model/BM2001Cons.h"

#include "engine/review/TFBIVALID.h"
#include "engine/review/TPARTVALID.h"
#include "engine/review/TPARTWARN.h"
#include "engine/review/TVALID.h"
#include "engine/review/TWARN.h"
#include "engine/employment/TAJOB.h"
#include "engine/property/TAllOthInc.h"
#include "engine/allowances/TALLOWS.h"
#include "engine/property/TANNUITIES.h"
#include "engine/allowances/TApa.h"
#include "engine/allowances/TApaOpt.h"
#include "engine/foreign/TBANDS.h"
#include "engine/savings/TBENEFITS.h"
#include "engine/allowances/TBlind.h"
#include "engine/trading/TBUSEXP.h"
#include "engine/trading/TCAPITAL.h"
#include "engine/liability/TCarryBack.h"
#include "engine/capitalgains/TCGADJUST.h"
#include "engine/capitalgains/TCGT.h"
#include "engine/capitalgains/TCGTAX.h"
#include "engine/capitalgains/TCGTLOSSES.h"
#include "engine/allowances/TCTC.h"
#include "engine/savings/TDIVIDENDS.h"
#include "engine/property/TEstates.h"
#include "engine/employment/TExpenses.h"
#include "engine/foreign/TForElse.h"
#include "engine/foreign/TFORLIFE.h"
#include "engine/foreign/TForOthr.h"
#include "engine/foreign/TForProp.h"
#include "engine/foreign/TForRem.h"
#include "engine/foreign/TForSandI.h"
#include "engine/property/THOLLETS.h"
#include "engine/savings/TINTEREST.h"
#include "engine/property/TLifeIns.h"
#include "engine/trading/TLIFOREIGN.h"
#include "engine/trading/TLIINTEREST.h"
#include "engine/trading/TLISHARES.h"
#include "engine/trading/TLLOYDS.h"
#include "engine/property/TLoans.h"
#include "engine/employment/Tlumpsum.h"
#include "engine/property/TMaintIn.h"
#include "engine/allowances/TMarrAll.h"
#include "engine/allowances/TMarried.h"
#include "engine/foreign/TMCA.h"
#include "engine/allowances/TMntOut.h"
#include "engine/employment/TMOR.h"
#include "engine/employment/TMORBEN.h"
#include "engine/employment/TMOREXP.h"
#include "engine/employment/TMORLUMP.h"
#include "engine/savings/TNATSAV.h"
#include "engine/trading/TNICS.h"
#include "engine/foreign/TNONRES.h"
#include "engine/liability/TNOTTAX.h"
#include "engine/property/TOtherRentals.h"
#include "engine/allowances/TOthouts.h"
#include "engine/employment/TOTHSHARES.h"
#include "engine/capitalgains/TP1CGT.h"
#include "engine/partnership/TPARTCAPT.h"
#include "engine/partnership/TPARTDIVIDENDS.h"
#include "engine/partnership/TPARTEXP.h"
#include "engine/trading/TPARTFOREIGN.h"
#include "engine/partnership/TPARTFOREIGNNOUKTAX.h"
#include "engine/partnership/TPARTFOREIGNPROPERTY.h"
#include "engine/partnership/TPARTHOLLETS.h"
#include "engine/trading/TPARTINT.h"
#include "engine/partnership/TPARTINTEREST.h"
#include "engine/partnership/TPARTOTHERRENTALS.h"
#include "engine/trading/TPARTPROFIT.h"
#include "engine/trading/TPARTPROP.h"
#include "engine/partnership/TPARTRETURN.h"
#include "engine/trading/TPARTTAXED.h"
#include "engine/partnership/TPARTTOTALS.h"
#include "engine/partnership/TPARTTRADE.h"
#include "engine/partnership/TPARTTURN.h"
#include "engine/trading/TPARTUNTAXED.h"
#include "engine/liability/TPAY.h"
#include "engine/savings/TPenCont.h"
#include "engine/savings/TPENSIONS.h"
#include "engine/employment/Tperks.h"
#include "engine/allowances/TPersonal.h"
#include "engine/foreign/TPersonal2.h"
#include "engine/property/TPROPRTY.h"
#include "engine/property/TRAROPT.h"
#include "engine/allowances/TRRALLOWS.h"
#include "engine/savings/TSANDI.h"
#include "engine/trading/TSELF.h"
#include "engine/income/TSETOFFDEDS.h"
#include "engine/employment/TSHARESCHEMES.h"
#include "engine/income/TSORTINC.h"
#include "engine/liability/TSTUDENTS.h"
#include "engine/liability/TSUM.h"
#include "engine/allowances/TSurpOpt.h"
#include "engine/income/TTAXBANDS.h"
#include "engine/foreign/TTAXINC.h"
#include "engine/liability/TTaxPaid.h"
#include "engine/foreign/TTCRCTC.h"
#include "engine/foreign/TTCRTOP.h"
#include "engine/liability/TTopopt.h"
#include "engine/income/TTOTINC.h"
#include "engine/liability/TTOTTAX.h"
#include "engine/foreign/TTotTCR.h"
#include "engine/allowances/TTrans.h"
#include "engine/property/TTRUSTS.h"
#include "engine/liability/TTST.h"
#include "engine/trading/TTURNOVER.h"
#include "engine/allowances/TWba.h"
#include "engine/allowances/TWFTCDPTC.h"
#include "engine/employment/Twrkabrd.h"

namespace rtl { class TIniFile; }

namespace engine {

// One candidate for bearing Class 4, in the order the candidates are tried.
struct TClass4Candidate {
    std::string Name;
    double Profit = 0;
    bool IsPartnership = false;
    bool IsLloyds = false;
    int Index = -1;
    bool FullPartnershipPages = false;
};

// The first candidate whose profit is strictly greater than that of every
// earlier one and than 0; a record with Index -1 and an empty name when none
// has a profit. Ties keep the earlier candidate.
TBusinessNIC ChooseClass4Business(const std::vector<TClass4Candidate>& Candidates);

class TBrenmor : public TTaxBase {
public:
    // The rate table, loaded when the driver is created.
    engine::TVaria TVaria;

    // The steps, in declaration order. Each is the field named after its
    // class (Engine.TSORTINC); inside the driver the field hides the class
    // name, so the type is written engine::TSORTINC there.
    engine::TTOTTAX TTOTTAX{*this};
    engine::TTOTINC TTOTINC{*this};
    engine::TAJOB TAJOB{*this};
    engine::Tperks Tperks{*this};
    engine::Tlumpsum Tlumpsum{*this};
    engine::TExpenses TExpenses{*this};
    engine::Twrkabrd Twrkabrd{*this};
    engine::TOthouts TOthouts{*this};
    engine::TALLOWS TALLOWS{*this};
    engine::TPersonal TPersonal{*this};
    engine::TBlind TBlind{*this};
    engine::TMarried TMarried{*this};
    engine::TTrans TTrans{*this};
    engine::TMarrAll TMarrAll{*this};
    engine::TApa TApa{*this};
    engine::TWba TWba{*this};
    engine::TRRALLOWS TRRALLOWS{*this};
    engine::TApaOpt TApaOpt{*this};
    engine::TMntOut TMntOut{*this};
    engine::TLifeIns TLifeIns{*this};
    engine::TEstates TEstates{*this};
    engine::TCGT TCGT{*this};
    engine::TLoans TLoans{*this};
    engine::TDIVIDENDS TDIVIDENDS{*this};
    engine::TTotTCR TTotTCR{*this};
    engine::TNICS TNICS{*this};
    engine::TTopopt TTopopt{*this};
    engine::TSUM TSUM{*this};
    engine::TTaxPaid TTaxPaid{*this};
    engine::TPAY TPAY{*this};
    engine::TSELF TSELF{*this};
    engine::TTURNOVER TTURNOVER{*this};
    engine::TBUSEXP TBUSEXP{*this};
    engine::TCAPITAL TCAPITAL{*this};
    engine::TPARTPROFIT TPARTPROFIT{*this};
    engine::TPARTINT TPARTINT{*this};
    engine::TPARTTURN TPARTTURN{*this};
    engine::TPARTRETURN TPARTRETURN{*this};
    engine::TPARTEXP TPARTEXP{*this};
    engine::TPARTCAPT TPARTCAPT{*this};
    engine::TPARTTRADE TPARTTRADE{*this};
    engine::TPARTHOLLETS TPARTHOLLETS{*this};
    engine::TPARTOTHERRENTALS TPARTOTHERRENTALS{*this};
    engine::TPARTFOREIGNNOUKTAX TPARTFOREIGNNOUKTAX{*this};
    engine::TPARTFOREIGNPROPERTY TPARTFOREIGNPROPERTY{*this};
    engine::TPARTINTEREST TPARTINTEREST{*this};
    engine::TPARTDIVIDENDS TPARTDIVIDENDS{*this};
    engine::TPARTTOTALS TPARTTOTALS{*this};
    engine::TPARTVALID TPARTVALID{*this};
    engine::TPARTWARN TPARTWARN{*this};
    engine::TBENEFITS TBENEFITS{*this};
    engine::TPENSIONS TPENSIONS{*this};
    engine::TPenCont TPenCont{*this};
    engine::TSANDI TSANDI{*this};
    engine::TNATSAV TNATSAV{*this};
    engine::TINTEREST TINTEREST{*this};
    engine::TTRUSTS TTRUSTS{*this};
    engine::TForSandI TForSandI{*this};
    engine::TForProp TForProp{*this};
    engine::TForOthr TForOthr{*this};
    engine::TForElse TForElse{*this};
    engine::TTST TTST{*this};
    engine::TCarryBack TCarryBack{*this};
    engine::TPROPRTY TPROPRTY{*this};
    engine::TOtherRentals TOtherRentals{*this};
    engine::THOLLETS THOLLETS{*this};
    engine::TRAROPT TRAROPT{*this};
    engine::TMaintIn TMaintIn{*this};
    engine::TAllOthInc TAllOthInc{*this};
    engine::TSurpOpt TSurpOpt{*this};
    engine::TSHARESCHEMES TSHARESCHEMES{*this};
    engine::TWARN TWARN{*this};
    engine::TVALID TVALID{*this};
    engine::TFBIVALID TFBIVALID{*this};
    engine::TNONRES TNONRES{*this};
    engine::TForRem TForRem{*this};
    engine::TTAXBANDS TTAXBANDS{*this};
    engine::TSETOFFDEDS TSETOFFDEDS{*this};
    engine::TSORTINC TSORTINC{*this};
    engine::TNOTTAX TNOTTAX{*this};
    engine::TCGTAX TCGTAX{*this};
    engine::TCGADJUST TCGADJUST{*this};
    engine::TFORLIFE TFORLIFE{*this};
    engine::TBANDS TBANDS{*this};
    engine::TTAXINC TTAXINC{*this};
    engine::TMCA TMCA{*this};
    engine::TTCRCTC TTCRCTC{*this};
    engine::TPersonal2 TPersonal2{*this};
    engine::TTCRTOP TTCRTOP{*this};
    engine::TMOR TMOR{*this};
    engine::TMORBEN TMORBEN{*this};
    engine::TMOREXP TMOREXP{*this};
    engine::TMORLUMP TMORLUMP{*this};
    engine::TSTUDENTS TSTUDENTS{*this};
    engine::TPARTTAXED TPARTTAXED{*this};
    engine::TPARTUNTAXED TPARTUNTAXED{*this};
    engine::TPARTPROP TPARTPROP{*this};
    engine::TPARTFOREIGN TPARTFOREIGN{*this};
    engine::TOTHSHARES TOTHSHARES{*this};
    engine::TANNUITIES TANNUITIES{*this};
    engine::TWFTCDPTC TWFTCDPTC{*this};
    engine::TCTC TCTC{*this};
    engine::TLLOYDS TLLOYDS{*this};
    engine::TLISHARES TLISHARES{*this};
    engine::TLIINTEREST TLIINTEREST{*this};
    engine::TLIFOREIGN TLIFOREIGN{*this};
    engine::TCGTLOSSES TCGTLOSSES{*this};
    engine::TP1CGT TP1CGT{*this};

    // Loads the rate table from Ini (ERateTableError when it cannot), then
    // the steps are ready; nothing is bound.
    explicit TBrenmor(const rtl::TIniFile& Ini);
    // The same from the program's configuration file AppIniFile
    // (ERateTableError when none is open).
    TBrenmor();
    // A driver on a copy of an already loaded table (for a second context
    // that must compute with the same rates).
    explicit TBrenmor(const engine::TVaria& Rates);
    ~TBrenmor() override;

    // Stores the pair and binds every step to it, in declaration order;
    // the rate table is not bound. Computes nothing. SpouseDocument may be
    // nullptr.
    void Bind(TTaxDocument* Document, TTaxDocument* SpouseDocument) override;
    // Clears the page predicates' answered flags, then resets the steps
    // that cache, in the fixed reset order. The rate table is kept.
    void Reset() override;
    // In a what-if engine of credit relief whose set of sources left out
    // grew since its last Reset: resets only the page predicates and the
    // steps whose figures those sources can move (income sorting, the
    // deductions and allowances, the bands and the tax), so that the sums
    // over the return's lists are not worked out again for every source.
    // Every figure comes out as after a Reset.
    void ResetPosition() override;

    // Until the next Reset, the figures of the pages that the carry-back
    // switch does not move (the kinds of income as the pages give them, the
    // tax deducted, Class 4) are Source's when it is bound to the same
    // returns: a second engine that computes the same return with the
    // switch moved need not work them out again. nullptr ends it.
    void TakePagesOf(const TBrenmor* Source) { FPagesOf = Source == this ? nullptr : Source; }
    // That engine while it is bound to the same returns; else nullptr.
    const TBrenmor* PagesOf() const {
        return FPagesOf && FPagesOf->Document == Document && FPagesOf->SpouseDocument == SpouseDocument ? FPagesOf
                                                                                                        : nullptr;
    }

    // Names the business whose profit bears Class 4 in the global
    // BusinessNIC (and returns it): the self-employed businesses in list
    // order, then the partnership pages, then Lloyd's, each winning only
    // with a profit strictly greater than the best so far (start 0).
    const TBusinessNIC& FindClass4Business();

    // Page predicates, cached until the next Reset.
    bool NeedEmploymentPages();
    bool NeedShareSchemePages();
    bool NeedSelfEmploymentPages();
    bool NeedPartnershipPages();
    bool NeedLandPropertyPages();
    bool HasTaxableIncomeFromOverseas();
    bool HasTransferOfAssets();
    bool ClaimsTaxCreditRelief();
    bool NeedTrustsPages();
    bool DisposedOfOnlyMainResidence();
    bool DisposalsOverLimit();
    bool GainsOverExemption();
    bool NeedNonResidencePages();
    bool HasUKSavingsIncome();
    bool HasPensionsOrBenefits();
    bool HasGainsOrRefunds();
    bool HasOtherIncome();
    bool ClaimsPensionRelief();
    bool ClaimsOtherReliefs();
    bool ClaimsAllowances();
    bool StudentLoanLiable();
    bool CalculateTaxRequested();
    bool ClaimsRepayment();
    bool HasTaxRefunded();
    bool PersonalDetailsIncorrect();
    bool NeedPartnershipLandPropertyPages();
    bool NeedPartnershipForeignPages();
    bool PartnershipHasTrade();
    bool NeedPartnershipDisposalPages();
    bool PartnershipIncludesCompany();
    bool PartnershipIncludesNonResident();
    bool PartnershipIncludesControlledAbroad();
    bool PartnershipForEEIG();

    // Page predicates computed on every call from the cached ones.
    // The Lloyd's pages: the account has a result (TLLOYDS.SummaryTotal above
    // 0), or tax taken from the personal funds is credited, which is declared
    // with them even when the account comes to nothing.
    bool NeedLloydsPages();
    bool NeedForeignPages();
    bool NeedCapitalGainsPages();
    // The first true answer of the supplementary-page predicates ends the
    // test; the Lloyd's pages are among them.
    bool NeedSupplementaryPages();
    bool NeedPartnershipStatementPages();

    // Every step in declaration order (108).
    const std::vector<TTaxBase*>& Steps() const { return FSteps; }
    // The steps Reset resets, in its order (62).
    const std::vector<TTaxBase*>& ResetSteps() const { return FResetSteps; }
    // The steps ResetPosition resets: those of the reset list that read,
    // directly or through other steps, what a what-if engine leaves out.
    const std::vector<TTaxBase*>& PositionSteps() const { return FPositionSteps; }

private:
    enum TPage {
        pgEmployment, pgShareSchemes, pgSelfEmployment, pgPartnership, pgLandProperty,
        pgTaxableIncomeFromOverseas, pgTransferOfAssets, pgTaxCreditRelief, pgTrusts,
        pgOnlyMainResidence, pgDisposalsOverLimit, pgGainsOverExemption, pgNonResidence,
        pgUKSavingsIncome, pgPensionsOrBenefits, pgGainsOrRefunds, pgOtherIncome,
        pgPensionRelief, pgOtherReliefs, pgAllowances, pgStudentLoan, pgCalculateTax,
        pgRepayment, pgTaxRefunded, pgDetailsIncorrect, pgPartnershipLandProperty,
        pgPartnershipForeign, pgPartnershipTrade, pgPartnershipDisposals,
        pgPartnershipCompany, pgPartnershipNonResident, pgPartnershipControlledAbroad,
        pgPartnershipEEIG, pgCount
    };
    TMemo<bool> FPages[pgCount];
    const TBrenmor* FPagesOf = nullptr;
    std::vector<TTaxBase*> FSteps;
    std::vector<TTaxBase*> FResetSteps;
    std::vector<TTaxBase*> FPositionSteps;

    void ListSteps();
    // The bound document; std::logic_error when nothing is bound.
    TTaxDocument& Doc() const;
};

// The process-wide engine of bm2002 and bm2002fbi. Engine() raises
// std::logic_error when none has been created.
TBrenmor& Engine();
bool EngineCreated();
// Creates the process-wide engine from AppIniFile, replacing any earlier
// one; ERateTableError leaves no engine.
TBrenmor& CreateEngine();
void FreeEngine();

}  // namespace engine
