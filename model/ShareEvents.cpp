/*
 * Describes, clears and exports the six kinds of taxable share scheme event. Each kind's
 * DescribeFields names its stored values to a field visitor in file order, beginning with the
 * shared lines from DescribeCommon. Each ExportText likewise begins with ExportCommon and then
 * prints its own figures through a TExportWriter on the same output. The approved and
 * discretionary options share their middle part through two templates in the header, and the
 * unapproved option reuses the same exercise and cancellation printers with an indent. The
 * explicit instantiations at the end supply the list code that the header declares extern.
 */
#include "model/ShareEvents.h"

#include "model/ExportWriter.h"

// The dates described here must keep the same pivot as those in DescribeOptionLines, which uses
// the header's constant directly; with 20, a stored year 05 is read as 2005.
static constexpr int kPivot = kShareEventPivot;

// ------------------------------------------------------------ TShareSchemeEvent

void TShareSchemeEvent::DescribeCommon(TFieldVisitor& f) {
    // These calls set the order of the opening lines for all six kinds, so a field added, dropped
    // or moved here changes the stored layout of every event, not of one.
    f.Int("ID", ID);
    f.Text("EventName", EventName);
    f.Text("Company", Company);
    f.Text("ClassOfShare", ClassOfShare);
    f.Int("SharesUnlisted", SharesUnlisted);
}

// The heading must be a zero-terminated string, because its length is measured for the underline:
// "Approved taxable event" has 22 characters and gets 22 dashes.
void TShareSchemeEvent::ExportCommon(TTextWriter& F, const char* heading) {
    TExportWriter w(F);
    w.Line(heading);
    w.Underline(static_cast<int>(std::string_view(heading).size()), '-');
    w.Label("Event               : ", EventName);
    w.Label("Company             : ", Company);
    w.Label("Class of share      : ", ClassOfShare);
    // Only the exact value 1 prints as unlisted; 0 and any other number print as listed.
    w.Line(SharesUnlisted == 1 ? "Shares unlisted" : "Shares listed");
}

// Static and fed with plain numbers because the event classes name these members differently: the
// approved and discretionary options pass NumberBought and its neighbours, the unapproved option
// ExNumberBought and the rest of its Ex group.
void TShareSchemeEvent::ExportExercise(TExportWriter& w, const char* indent, double number, double price,
                                       double market, double taxable) {
    // The indent written ahead of each label: the same line, no joined string.
    auto amount = [&](const char* label, double v) {
        // The indent has to go out before Amount, which writes the label and figure after it. With
        // an indent of four spaces the label starts in the fifth column; with an empty one it
        // starts at the margin.
        w.File().Write(indent);
        w.Amount(label, v);
    };
    amount("Number bought       : ", number);
    amount("Price per share     : ", price);
    amount("Market value        : ", market);
    amount("Taxable amount      : ", taxable);
}

// One caption spread over two lines: the first carries words only, and the figure stands on the
// second, so the indent is applied twice.
void TShareSchemeEvent::ExportCancellation(TExportWriter& w, const char* indent, double amount) {
    w.Label(indent, "Amount received for");
    w.File().Write(indent);
    w.Amount("cancellation/release: ", amount);
}

// ------------------------------------------------------------ TApprTaxableEvent

void TApprTaxableEvent::Clear() {
    // The constructor calls this too, and there the virtual call resolves to this class, so a new
    // event has this header from the start. The header is set after ClearFields so that it is what
    // remains when Clear ends.
    ClearFields();
    Header = "[Approved taxable event]";
}

void TApprTaxableEvent::DescribeFields(TFieldVisitor& f) {
    DescribeCommon(f);
    // The options passed here reach only TaxableAmountCancel, the last line of the shared block;
    // the other seven lines are described without any.
    DescribeOptionLines(f, *this, Since(7).NoXml());
    // These last two lines stand in the opposite order in the discretionary event, which is why
    // they are kept out of the shared template. Swapping them would exchange the two amounts when
    // an existing file is read.
    f.Real("ExElsewhere", ExElsewhere);
    f.Real("AmountPaidForOption", AmountPaidForOption, Since(7));
}

void TApprTaxableEvent::ExportText(TTextWriter& F) {
    ExportCommon(F, "Approved taxable event");
    TExportWriter w(F);
    w.ShortLine("Date granted        : " + DateGranted);
    w.Amount("Amount paid for grant  : ", AmountPaidForOption);
    w.ShortLine("Date exercised      : " + DateExercised);
    // Prints the rest of the event, including its closing empty line, so nothing should be written
    // after it.
    ExportOptionFigures(w, *this);
}

// ------------------------------------------------------------ TDiscTaxableEvent

void TDiscTaxableEvent::Clear() {
    ClearFields();
    Header = "[Discretionary taxable event]";
}

void TDiscTaxableEvent::DescribeFields(TFieldVisitor& f) {
    DescribeCommon(f);
    // Unlike the approved event, this one leaves the taxable amount on cancellation in the XML.
    DescribeOptionLines(f, *this, Since(7));
    f.Real("AmountPaidForOption", AmountPaidForOption);
    f.Real("ExElsewhere", ExElsewhere);
}

void TDiscTaxableEvent::ExportText(TTextWriter& F) {
    ExportCommon(F, "Discretionary taxable event");
    TExportWriter w(F);
    w.Amount("Amount paid for opt.: ", AmountPaidForOption);
    w.ShortLine("Date granted        : " + DateGranted);
    w.ShortLine("Date exercised      : " + DateExercised);
    ExportOptionFigures(w, *this);
}

// ---------------------------------------------------------- TUnapprTaxableEvent

void TUnapprTaxableEvent::Clear() {
    ClearFields();
    Header = "[Unapproved taxable event]";
}

void TUnapprTaxableEvent::DescribeFields(TFieldVisitor& f) {
    DescribeCommon(f);
    f.ShortDate("DateGranted", DateGranted, kPivot);
    f.Real("AmountPaidForOption", AmountPaidForOption);
    f.Real("TaxCreditRelief", TaxCreditRelief);
    // The Opt, Ex and cancellation figures are three separate groups, and EventState picks one by
    // looking for entered values. ExElsewhere is stored among them but does not count as an entry
    // there.
    f.Real("OptNumberGranted", OptNumberGranted);
    f.Real("OptExercisePrice", OptExercisePrice);
    f.Real("OptMarketValue", OptMarketValue);
    f.Real("OptTaxableAmount", OptTaxableAmount);
    f.ShortDate("ExDateExercised", ExDateExercised, kPivot);
    f.Real("ExNumberBought", ExNumberBought);
    f.Real("ExPricePerShare", ExPricePerShare);
    f.Real("ExMarketValue", ExMarketValue);
    f.Real("ExTaxableAmount", ExTaxableAmount);
    f.Real("ExElsewhere", ExElsewhere);
    f.Real("AmtRecvCancel", AmtRecvCancel);
    f.Real("TaxableAmountCancel", TaxableAmountCancel, Since(7));
    f.Real("IncomeTaxAlreadyPaid", IncomeTaxAlreadyPaid, Since(7));
}

void TUnapprTaxableEvent::ExportText(TTextWriter& F) {
    ExportCommon(F, "Unapproved taxable event");
    TExportWriter w(F);
    w.ShortLine("Date granted        : " + DateGranted);
    w.Amount("Amount paid for opt.: ", AmountPaidForOption);
    w.Amount("Tax credit relief   : ", TaxCreditRelief);
    // The export does not choose between the groups: all three are printed under "If event"
    // captions, with zeros or blanks where nothing was entered.
    w.Line("If event grant of an option - ");
    w.Amount("    Number granted       : ", OptNumberGranted);
    w.Amount("    Exercise price       : ", OptExercisePrice);
    w.Amount("    Market value         : ", OptMarketValue);
    w.Amount("    Taxable amount       : ", OptTaxableAmount);
    w.Blank();
    w.Line("If event on exercise of an option - ");
    w.ShortLine("    Date exercised      : " + ExDateExercised);
    // The four spaces match those typed into the neighbouring labels, so the shared lines align
    // with the rest of the group.
    ExportExercise(w, "    ", ExNumberBought, ExPricePerShare, ExMarketValue, ExTaxableAmount);
    w.Amount("    Entered elsewhere   : ", ExElsewhere);
    w.Blank();
    w.Line("If event on cancellation/release of an option - ");
    ExportCancellation(w, "    ", AmtRecvCancel);
    w.Amount("Income tax already paid : ", IncomeTaxAlreadyPaid);
    w.Blank();
}

// ------------------------------------------------------------- TAcqTaxableEvent

void TAcqTaxableEvent::Clear() {
    ClearFields();
    Header = "[Acquired taxable event]";
}

void TAcqTaxableEvent::DescribeFields(TFieldVisitor& f) {
    DescribeCommon(f);
    f.Int("AsPaymentFromJob", AsPaymentFromJob);
    f.Int("AsBenefitFromJob", AsBenefitFromJob);
    f.Int("AsPostAcquisition", AsPostAcquisition);
    f.ShortDate("DateAcquired", DateAcquired, kPivot);
    f.Real("NumberOfShares", NumberOfShares);
    f.Real("AmountPerShare", AmountPerShare);
    f.Real("MarketValue", MarketValue);
    f.Real("TaxableAmount", TaxableAmount);
    f.Real("Elsewhere", Elsewhere);
    f.Memo("Details", Details);
}

void TAcqTaxableEvent::ExportText(TTextWriter& F) {
    ExportCommon(F, "Acquired taxable event");
    TExportWriter w(F);
    // The three flags are tested independently, so an event may print several of these lines or
    // none.
    if (AsPaymentFromJob == 1) w.Line("Acquired as payment from job");
    if (AsBenefitFromJob == 1) w.Line("Acquired as benefit from job");
    if (AsPostAcquisition == 1) w.Line("Arising from shares already owned");
    w.ShortLine("Date acquired       : " + DateAcquired);
    w.Amount("Number of shares    : ", NumberOfShares);
    w.Amount("Amount per share    : ", AmountPerShare);
    w.Amount("Market value        : ", MarketValue);
    w.Amount("Taxable amount      : ", TaxableAmount);
    w.Amount("Entered elsewhere   : ", Elsewhere);
    w.Line("Details :-");
    // Each line of the free text becomes its own export line; with no details, the caption is
    // followed directly by the empty line.
    for (const std::string& line : Details) w.Line(line);
    w.Blank();
}

// ------------------------------------------ TEnterpriseManagementIncentiveEvent

void TEnterpriseManagementIncentiveEvent::Clear() {
    ClearFields();
    Header = "[Enterprise Management Incentive Event]";
}

void TEnterpriseManagementIncentiveEvent::DescribeFields(TFieldVisitor& f) {
    DescribeCommon(f);
    f.ShortDate("DateOptionGranted", DateOptionGranted, kPivot);
    f.Real("AmountPaidForOption", AmountPaidForOption);
    f.Int("AroseOnCancellationRelease", AroseOnCancellationRelease);
    f.Real("AmountReceivedForCancellationRelease", AmountReceivedForCancellationRelease);
    f.Real("TaxableAmountCancel", TaxableAmountCancel);
    // Stored only for the file's sake as far as this class goes: ExportText decides by
    // AroseOnCancellationRelease, and EventState reads neither flag but the amounts and the date.
    f.Int("AroseOnExerciseOfOption", AroseOnExerciseOfOption);
    f.Date("DateOfDisqualifyingEvent", DateOfDisqualifyingEvent, kPivot);
    f.Real("NumberOfShares", NumberOfShares);
    f.Real("ExercisePriceOptionPerShare", ExercisePriceOptionPerShare);
    f.Real("MarketValueAtDateGranted", MarketValueAtDateGranted);
    f.Real("MarketValueAtDateOfDisqualifyingEvent", MarketValueAtDateOfDisqualifyingEvent);
    f.Real("MarketValueAtDateExercised", MarketValueAtDateExercised);
    f.Real("TaxableAmount", TaxableAmount);
    f.Real("AmountEnteredElsewhere", AmountEnteredElsewhere);
}

void TEnterpriseManagementIncentiveEvent::ExportText(TTextWriter& F) {
    ExportCommon(F, "Enterprise managment incentive event");
    TExportWriter w(F);
    w.Amount("Amount paid for option  : ", AmountPaidForOption);
    // Only the cancellation flag decides; any value but 0 and 1 shows neither.
    if (AroseOnCancellationRelease == 1) {
        w.Line("Arose on cancellation/release");
        w.Amount("Amount received for cancellation release  : ", AmountReceivedForCancellationRelease);
        w.Amount("Taxable amount                            : ", TaxableAmountCancel);
    }
    if (AroseOnCancellationRelease == 0) w.Line("Arose on exercise of option");
    // From here on the figures are printed whichever way the event arose, so a cancellation shows
    // both its own taxable amount above and TaxableAmount below.
    w.Label("Date of disqualifying event : ", DateOfDisqualifyingEvent);
    w.Amount("Number of shares : ", NumberOfShares);
    w.Amount("Exercise price/option per share : ", ExercisePriceOptionPerShare);
    w.Amount("Market value at date option granted : ", MarketValueAtDateGranted);
    w.Amount("Market value at date of disqualifying event : ", MarketValueAtDateOfDisqualifyingEvent);
    w.Amount("Market value at date exercised : ", MarketValueAtDateExercised);
    w.Amount("Taxable amount : ", TaxableAmount);
    w.Amount("Amount entered elsewhere : ", AmountEnteredElsewhere);
}

// -------------------------------------------------- TApprovedAllEmployeeEvent

void TApprovedAllEmployeeEvent::Clear() {
    ClearFields();
    Header = "[All Employee Event]";
}

void TApprovedAllEmployeeEvent::DescribeFields(TFieldVisitor& f) {
    DescribeCommon(f);
    f.ShortDate("DateCeasedToBeSubject", DateCeasedToBeSubject, kPivot);
    // The file holds the market value before the number of shares, while the export prints them
    // the other way round; the two orders are independent, and only this one affects stored files.
    f.Real("MarketValueAtDate", MarketValueAtDate);
    f.Real("NumberOfShares", NumberOfShares);
    f.Real("TaxableAmount", TaxableAmount);
    f.Real("AmountEnteredElsewhere", AmountEnteredElsewhere);
}

void TApprovedAllEmployeeEvent::ExportText(TTextWriter& F) {
    ExportCommon(F, "All employee share plan event");
    TExportWriter w(F);
    w.Label("Date ceased to be subject to plan : ", DateCeasedToBeSubject);
    w.Amount("Number of shares : ", NumberOfShares);
    w.Amount("Market value at date ceased to be subject : ", MarketValueAtDate);
    w.Amount("Taxable amount : ", TaxableAmount);
    w.Amount("Amount entered elsewhere : ", AmountEnteredElsewhere);
}

// The item lists of this file are instantiated here once, not in every file that uses them.
template class TItemList<TApprTaxableEvent>;
// Each line here pairs with an extern template declaration in the header. A new event kind needs
// both: with the extern declaration alone, the list's members would be left undefined at link
// time.
template class TItemList<TDiscTaxableEvent>;
template class TItemList<TUnapprTaxableEvent>;
template class TItemList<TAcqTaxableEvent>;
template class TItemList<TEnterpriseManagementIncentiveEvent>;
template class TItemList<TApprovedAllEmployeeEvent>;
