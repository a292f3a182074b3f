/*
 * Holds the rules that decide which controls are open, as plain functions on small structures with
 * no widgets. The child credit, wife's dates and student loan rules work from their arguments
 * alone. The refund rules instead change a TRefundControls step by step, one click at a time, and
 * loading a saved refund replays its flags through the same clicks, so their order affects the
 * result.
 */
#include "screens/personal/ChoiceRules.h"

#include "model/OtherInformation.h"

TChildCreditControls CalculateEnabledControls(const TChildCreditChoices& C) {
    TChildCreditControls r;
    // Partner details apply only to a couple together for the whole year.
    r.PartnerDetails = !(C.Single || C.PartnerPartYear);
    // A tick counts only while partner details apply: with Single and PartnerHigherRate both set,
    // the result is false.
    r.PartnerHigherRate = r.PartnerDetails && C.PartnerHigherRate;
    // An election needs a couple together all year, neither paying higher-rate tax.
    r.Allocation = r.PartnerDetails && !r.PartnerHigherRate;
    // PartnerPartYear closes this share but not the next: with it set and the other choices clear,
    // this is false and SharePartnerPartYear is true.
    r.ShareChildPartYear = !(C.ChildThroughout || C.PartnerPartYear);
    r.SharePartnerPartYear = !(C.Single || C.PartnerThroughout);
    r.Transfer = !C.Single;
    return r;
}

bool PreviousWifeDatesEnabled(int Female) { return Female != 1; }

bool StudentLoanAmountEnabled(bool NeedToMakeRepayments) { return NeedToMakeRepayments; }

namespace {

// Does nothing if the agent is not ticked. Otherwise it opens the nominee details, so callers that
// want them closed must call NomineeOff afterwards.
void UntickAgent(TRefundControls& S) {
    if (!S.Agent) return;
    S.Agent = false;
    // Its own rule: nominee details on.
    S.NomineeDetails = true;
    S.AgentEnabled = true;
}

void NomineeOff(TRefundControls& S) {
    S.NomineeDetails = false;
    S.AgentEnabled = false;
}

// A ticked agent closes the details but leaves AgentEnabled as it was.
void NomineeDetailsByAgent(TRefundControls& S) {
    if (S.Agent) {
        S.NomineeDetails = false;
    } else {
        S.NomineeDetails = true;
        S.AgentEnabled = true;
    }
}

}  // namespace

void RefundClick(TRefundControls& S, TRefundClick Click) {
    switch (Click) {
    case TRefundClick::ClaimTicked:
    case TRefundClick::ClaimUnticked:
        S.Claim = Click == TRefundClick::ClaimTicked;
        UntickAgent(S);
        S.Destinations = S.Claim;
        S.Bank = false;
        NomineeOff(S);
        break;
    case TRefundClick::ToYou:
        S.Destination = TRefundDestination::You;
        UntickAgent(S);
        S.Bank = false;
        NomineeOff(S);
        break;
    case TRefundClick::ToBank:
        S.Destination = TRefundDestination::Bank;
        UntickAgent(S);
        S.Bank = true;
        NomineeOff(S);
        break;
    case TRefundClick::ToNominee:
        S.Destination = TRefundDestination::Nominee;
        S.Bank = false;
        NomineeDetailsByAgent(S);
        break;
    case TRefundClick::ToNomineeAccount:
        S.Destination = TRefundDestination::NomineeAccount;
        S.Bank = true;
        NomineeDetailsByAgent(S);
        break;
    case TRefundClick::AgentTicked:
        S.Agent = true;
        S.NomineeDetails = false;
        break;
    case TRefundClick::AgentUnticked:
        S.Agent = false;
        S.NomineeDetails = true;
        S.AgentEnabled = true;
        break;
    }
}

// Flags other than 1 count as not set. Later destinations win: with SentToYou and SentToOther both
// 1, the result is Bank.
TRefundControls LoadRefundControls(const TTaxRefund& R) {
    TRefundControls s;
    auto choose = [&s](int Flag, TRefundDestination Button, TRefundClick Click) {
        if (Flag == 1) {
            if (s.Destination != Button) RefundClick(s, Click);
        } else if (s.Destination == Button) {
            // Clears the choice directly, without a click, so the other controls stay as they are.
            s.Destination = TRefundDestination::None;
        }
    };
    auto tick = [&s](bool Now, bool& Box, TRefundClick On, TRefundClick Off) {
        // Only a difference counts as a click; an unchanged box triggers no rule.
        if (Now != Box) RefundClick(s, Now ? On : Off);
    };
    choose(R.SentToNominee, TRefundDestination::Nominee, TRefundClick::ToNominee);
    tick(R.NomineeIsAgent == 1, s.Agent, TRefundClick::AgentTicked, TRefundClick::AgentUnticked);
    tick(R.ClaimRepayment == 1, s.Claim, TRefundClick::ClaimTicked, TRefundClick::ClaimUnticked);
    choose(R.SentToYou, TRefundDestination::You, TRefundClick::ToYou);
    choose(R.SentToOther, TRefundDestination::Bank, TRefundClick::ToBank);
    choose(R.SentToNomineeAccount, TRefundDestination::NomineeAccount, TRefundClick::ToNomineeAccount);
    return s;
}
