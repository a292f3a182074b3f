/*
 * Fills the two non-residence pages from the claims and answers in the personal details; the
 * relief on page 2 is the one figure taken from the engine. The flag of a claim decides whether
 * its group of follow-up boxes is filled or emptied. The small helpers turn an answer into one
 * tick among two or three boxes, so a question is not left without a tick once its claim is made.
 */
#include "pages/SA109.h"

#include "engine/driver/Brenmor.h"
#include "model/TaxDoc.h"
#include "rtl/SysUtils.h"

using namespace pagefmt;

namespace {

// A yes/no question: flag 1 ticks B, anything else ticks A.
void Pair(TPageValues& V, int Flag, int A, int B) {
    V.SetBoxText(A, Tick(Flag != 1));
    V.SetBoxText(B, Tick(Flag == 1));
}

// The same with the yes box first.
void YesNo(TPageValues& V, int Flag, int Yes, int No) { Pair(V, Flag, No, Yes); }

// Three answers: 1 ticks A, 0 ticks B, anything else ticks C.
void Triple(TPageValues& V, int Choice, int A, int B, int C) {
    V.SetBoxText(A, Tick(Choice == 1));
    V.SetBoxText(B, Tick(Choice == 0));
    V.SetBoxText(C, Tick(Choice != 1 && Choice != 0));
}

void Empty(TPageValues& V, int First, int Last) {
    // Writes empty text over the boxes, since a value left from an earlier fill would otherwise
    // stay.
    for (int i = First; i <= Last; ++i) V.SetBoxText(i, {});
}

}  // namespace

TSA109Pages::TSA109Pages(TTaxDocument& Document, engine::TBrenmor& Engine) : TReturnPages(Document, Engine) {
    FormName = "SA109";
    PageCount = 2;
}

// The page is not cleared first, so both fills must write their boxes on every path: a box added
// to a claim's branch has to be covered by the Empty range in its else. Other page numbers change
// nothing.
void TSA109Pages::FillPage(int Number, TPageValues& V) {
    if (Number == 1) FillPage1(V);
    if (Number == 2) FillPage2(V);
}

void TSA109Pages::FillPage1(TPageValues& V) {
    const TPersonalDetails& p = Document.PersonalDetails;
    const TNonResidence& n = p.NonResidence;
    V.SetBoxText(24, p.Title + " " + p.FirstNames + " " + p.SurName);
    V.SetBoxText(25, TaxpayerReference());
    Pair(V, n.ClaimingNonRes, 0, 1);
    Pair(V, n.ClaimingNotOrd, 2, 3);
    V.SetBoxText(4, Tick(n.ClaimingNonDom == 1));
    V.SetBoxText(5, Tick(n.ClaimingSplitYear == 1));
    V.SetBoxText(6, Tick(n.ClaimingUKAllowances == 1 || n.ClaimingUKAllowancesOther == 1));
    V.SetBoxText(7, Tick(n.ClaimingResidentOutsideUK == 1));
    if (n.ClaimingNonRes == 1) {
        // Here the yes box comes before the no box, unlike the two claims at the top of the page.
        YesNo(V, n.ClaimingUKAllowances, 8, 9);
        V.SetBoxText(10, rtl::IntToStr(n.DaysInUKInTaxYear));
        YesNo(V, n.ResidentLastYear, 11, 12);
        V.SetBoxText(13, rtl::IntToStr(n.DaysInUKSince95));
        V.SetBoxText(14, n.CountryNationality);
        V.SetBoxText(15, n.CountryResidence);
    } else {
        Empty(V, 8, 15);
    }
    if (n.ClaimingNotOrd == 1) {
        Pair(V, n.NotOrdLastYear, 16, 17);
        Triple(V, n.IntendToStay, 18, 19, 20);
        Triple(V, n.IntendToLiveOutside, 21, 22, 23);
    } else {
        Empty(V, 16, 23);
    }
}

void TSA109Pages::FillPage2(TPageValues& V) {
    const TNonResidence& n = Document.PersonalDetails.NonResidence;
    V.SetBoxText(0, Date(n.DateOfArrival));
    V.SetBoxText(1, Date(n.DateOfDeparture));
    // The claim itself is ticked on page 1, in box 4; this page holds its follow-up questions.
    if (n.ClaimingNonDom == 1) {
        YesNo(V, n.GivenFullFacts, 2, 3);
        Triple(V, n.BeenRelevantChange, 4, 5, 6);
    } else {
        Empty(V, 2, 6);
    }
    if (n.ClaimingResidentOutsideUK == 1) {
        V.SetBoxText(7, n.ResidentCountry);
        YesNo(V, n.RegardedAsResident, 8, 9);
    } else {
        Empty(V, 7, 9);
    }
    // Written whichever claims are made.
    V.SetBoxText(10, MB(Engine.TTaxPaid.NonResidenceRelief()));
    V.SetBoxText(11, Lines(n.AddInfo));
}
