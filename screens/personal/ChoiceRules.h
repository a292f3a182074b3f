// The enabling rules of the allowances, tax credit, reconciliation and
// repayment screens: pure functions from the taxpayer's choices to the state
// of the controls. The screens apply the result to their widgets.
#pragma once

class TTaxRefund;

// ---- Children's tax credit

struct TChildCreditChoices {
    bool Single = false;              // a single or lone claimant throughout the year
    bool PartnerThroughout = false;   // living with a partner throughout the year
    bool PartnerPartYear = false;     // separated or started living together during the year
    bool PartnerHigherRate = false;   // the partner was liable to higher-rate tax
    bool ChildThroughout = false;     // the child lived with the taxpayer throughout the year
};

struct TChildCreditControls {
    // The partner's surname and NI number, the higher-income choice and the
    // higher-rate box. Off: the two texts emptied, the box unticked, all
    // four disabled with grey texts.
    bool PartnerDetails = true;
    bool PartnerHigherRate = false;   // the box's tick after the rule
    // The four allocation buttons (the chosen one stays chosen).
    bool Allocation = true;
    // The share when the child lived with the taxpayer for part of the
    // year, and the share when the taxpayer lived with a partner for part of
    // the year. Off: disabled, grey and 0.
    bool ShareChildPartYear = true;
    bool SharePartnerPartYear = true;
    // The three transfer buttons and the surplus amount. Off: disabled, grey
    // and the amount 0; on, the amount keeps its value.
    bool Transfer = true;

    bool operator==(const TChildCreditControls&) const = default;
};

TChildCreditControls CalculateEnabledControls(const TChildCreditChoices& Choices);

// ---- Married couple's allowance

// The previous wife's dates of birth and marriage: enabled and filled from
// the return unless the taxpayer is a woman (Female 1), whose screen shows
// them disabled and empty.
bool PreviousWifeDatesEnabled(int Female);

// ---- Tax reconciliation

// The student loan amount: enabled when repayments are due; otherwise grey,
// disabled and 0.
bool StudentLoanAmountEnabled(bool NeedToMakeRepayments);

// ---- Repayment

enum class TRefundDestination { None = -1, You = 0, Bank = 1, Nominee = 2, NomineeAccount = 3 };

// What the repayment screen shows. The defaults are the screen's design:
// the claim ticked, the cheque to the taxpayer chosen, the agent box ticked
// and every control enabled.
struct TRefundControls {
    bool Claim = true;
    TRefundDestination Destination = TRefundDestination::You;
    bool Agent = true;
    bool Destinations = true;     // the label and the four destination buttons
    bool Bank = true;             // the five bank labels and boxes
    bool NomineeDetails = true;   // the three nominee labels; name, address and postcode
    bool AgentEnabled = true;     // the agent box

    bool operator==(const TRefundControls&) const = default;
};

enum class TRefundClick {
    ClaimTicked,
    ClaimUnticked,
    ToYou,            // "you, by cheque"
    ToBank,           // "your bank or building society account"
    ToNominee,        // "a nominee, by cheque"
    ToNomineeAccount, // "your nominee's bank or building society account"
    AgentTicked,
    AgentUnticked
};

// A click: the control takes its new state, then its steps run. Disabling
// never empties a control.
void RefundClick(TRefundControls& S, TRefundClick Click);

// The screen after loading Refund: from the design state, each stored choice
// in the loading order (nominee by cheque, agent, claim, cheque to you, bank,
// nominee's account); a step that changes a check box, or chooses a button
// that was not chosen, runs that control's click; a flag that is not 1 only
// unchooses its button.
TRefundControls LoadRefundControls(const TTaxRefund& Refund);
