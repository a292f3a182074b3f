// Writes the help topics of the screens built from field tables, of the
// grid calculators and of the residence calculators into
// data/HTML/help/<help context>.html: what the screen is for (written
// below) and every box of its table in the table's order, with its label,
// the box of the paper return and its hint, and the columns of its grid; a
// calculator's purpose, columns and the boxes its totals fill. Run by hand
// after a table changes; the topics are committed.
//     make_screen_help <data/HTML/help folder>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTextStream>
#include <cstdio>
#include <map>

#include "screens/BusinessScreens.h"
#include "screens/GridCalculator.h"
#include "screens/QuestionCalcs.h"
#include "screens/ScreenTable.h"
#include "screens/TableScreen.h"

namespace {

// What each screen is for, in the words of a taxpayer's guide for 2001-02.
const std::map<int, const char*> kPurpose = {
    {300,
     "Your name, address, sex, date of birth and marital status as the Revenue should hold them, and two choices "
     "about the return: whether Brenmor works out your tax (if you want the Revenue to work it out "
     "instead, send the return by 30 September 2002) and whether tax you owe of less than &pound;2,000 should "
     "be collected through your PAYE tax code (the return must then reach the Revenue by 30 September 2002). Your marital status at the start and end of the "
     "year and your spouse's date of birth decide the married couple's allowance for those born before 6 April "
     "1935."},
    {400,
     "The references printed on the front of the return you were sent, your tax office, and how the Revenue can "
     "reach you. Copy the tax reference and the unique taxpayer reference exactly. If someone else signs the "
     "return for you (for example as executor, receiver or attorney) give their details at the foot of the "
     "screen. The Additional information button opens the notes you want to send with the return."},
    {500,
     "If a tax adviser or accountant deals with your tax affairs, their name and address here let the Revenue "
     "contact them. Leave the screen empty if you deal with your tax yourself."},
    {700,
     "Use this screen if you claim that you were not resident in the UK for 2001-02, or that you were resident "
     "but the year should be split because you came to live here or left during it. Tick the claim first: the "
     "boxes that depend on it open only then. The calculator buttons ask you the residence questions and tick "
     "or clear the claim for you. Someone who is not resident can still claim UK personal allowances as a "
     "Commonwealth citizen (British citizens included) or a national of a European Economic Area state; a "
     "present or former Crown employee, or the widow or widower of one; a resident of the Isle of Man or the "
     "Channel Islands; a person employed by a missionary society; a former UK resident living abroad for their "
     "own health or that of a member of their family living with them; or a person entitled to allowances "
     "under a double taxation agreement."},
    {800,
     "Ordinary residence is where you habitually live, year after year. Claim to be not ordinarily resident "
     "if, for example, you came to the UK for less than three years and have no home here, or you left to live "
     "abroad for at least three years. Tick the claim, then answer the two questions about your intentions; the "
     "calculator button walks you through the rules."},
    {900,
     "Your domicile is the country you regard as your permanent home, normally your father's country when you "
     "were born unless you have since settled for good somewhere else. Claim to be not domiciled only if it "
     "makes a difference to your tax, for example for foreign income you did not bring into the UK. The "
     "calculator button walks you through the rules."},
    {1000,
     "If a double taxation agreement treats you as resident both in the UK and in another country, tick the "
     "claim, name the other country, and give any relief from UK tax you claim under the agreement with the "
     "income it relates to."},
    {1300,
     "One job or office at a time. Choose a job in the Employer box at the top, or type a new employer's name "
     "there and leave the box to rename the job shown; the Add and Delete buttons add a further job or remove "
     "the one shown. The job you choose here is the job shown on the income, benefits, expenses and lump sums "
     "screens too. Your employer's details are on your P60 or P45."},
    {1400,
     "The pay and tax of the job chosen at the top, from your P60 (or P45 if you left during the year). Tax "
     "deducted can be a minus figure if your employer refunded tax. Tips and other payments not on your P60 "
     "count as pay too. The work abroad boxes are for earnings from duties abroad that are not taxable here, "
     "the deduction for seafarers and foreign tax you do not claim as a credit."},
    {1500,
     "Benefits in kind of the job chosen at the top, from the form P11D your employer gave you by 6 July 2002. "
     "Enter the cash equivalents the P11D shows. Company cars and car fuel can be worked out with the car "
     "calculator button."},
    {1600,
     "Expenses of the job chosen at the top: in the first column the expenses you claim as deductions because "
     "you had to spend them wholly, exclusively and necessarily in doing the job (or business travel); in the "
     "second the expense payments and allowances your employer made to you, which count as pay. Mileage "
     "allowance above the tax-free rates of the Fixed Profit Car Scheme is taxable."},
    {1700,
     "Lump sums and compensation payments of the job chosen at the top, such as redundancy pay or payments on "
     "leaving. Enter the full amounts first, then the parts that are not taxable: the first &pound;30,000 of "
     "most payments on leaving a job is exempt, as are payments on death or disability and some payments for "
     "foreign service."},
    {1900,
     "The income of a minister of religion from the main post: stipend or salary and the tax taken off it, "
     "fees, offerings, gifts and grants, expenses paid for you and other income of the post, then other income "
     "as a minister (chaplaincies, other posts, clergy pension) and earnings from abroad. Excluded items apply "
     "only to ministers paid at a rate of &pound;8,500 a year or more, counting benefits and expenses."},
    {2100,
     "The expenses of your ministry: in the first column the tax relief you claim, in the second the amounts "
     "your church or employer paid or allowed to you for them, such as a share of the running costs "
     "of a vicarage or manse used for your work."},
    {2200,
     "Lump sums and compensation payments received as a minister: enter the full amounts first, then the parts "
     "that are not taxable, as for any other employment."},
    {7100,
     "Taxable state benefits you received in the year to 5 April 2002. Enter the amounts you were paid, not the "
     "weekly rates: your benefit office or the Department for Work and Pensions can tell you the totals. Income "
     "support, child benefit, the non-taxable part of incapacity benefit and most other benefits are not taxable "
     "and are not entered anywhere on the return. Incapacity benefit is taxable only after the first 28 weeks of "
     "a claim that began after 12 April 1995; if tax was taken off it, enter that too."},
    {7200,
     "Pensions you were entitled to in the year to 5 April 2002. For the state retirement pension enter the "
     "total of the weekly amounts you were entitled to in the year, whether or not you drew them; do not include "
     "any Christmas bonus or winter fuel payment. In the grid list every other pension, retirement annuity and "
     "occupational pension, one row for each payer, with the amount before tax and the tax taken off (from your "
     "P60 or the payer's statement; a minus figure if tax was refunded). A row needs the payer's name to be kept. "
     "Overseas deduction is the tenth of a foreign pension that is not taxed. Refunds of surplus additional "
     "voluntary contributions are entered with the notional tax the pension scheme shows."},
    {7400,
     "Three questions about your lettings before you enter the figures. If all the rent you received came from "
     "letting furnished rooms in your only or main home and the gross rents were no more than &pound;4,250 (half "
     "that if someone else also received rent from the same home), tick the first box: the income is exempt "
     "under the Rent a Room scheme and you need not fill in the other property screens."},
    {7500,
     "Income and expenses of furnished holiday lettings in the UK: furnished accommodation available for letting "
     "to the public for at least 140 days in the year, actually let for at least 70 days, and not normally let "
     "to the same person for more than 31 days at a time. If your income from them was under &pound;15,000 you "
     "may give the total of the expenses only; otherwise give them under their headings. Losses can be set "
     "against your other income of the year, carried back, or set against other property income. The "
     "Additional information button opens the notes that go with the return (box 23.5)."},
    {7600,
     "Rents and other income from land and property in the UK other than furnished holiday lettings. If the "
     "income was under &pound;15,000 you may give the total of the expenses only. Tax deducted is the tax a "
     "letting agent or tenant took off the rent for a landlord living abroad; it may be a minus figure if tax was "
     "refunded. The wear and tear allowance for furnished lettings is 10% of the rent less council tax and water "
     "rates you paid for the tenant."},
    {7800,
     "Income you are entitled to from trusts and settlements, and from the estates of people who have died, as "
     "the certificates (form R185) from the trustees or personal representatives show it. Enter the gross "
     "amounts, before tax. Each box has a calculator button: list the items there, one row for each trust or "
     "estate, and OK puts their total into the box. A total typed straight into a box stays until that box's "
     "calculator is confirmed. The Additional information button opens the notes about this income (box "
     "7.32)."},
    {7900,
     "Any other income that has no place elsewhere on the return, such as casual earnings, commission, income "
     "from furnished lettings in a home you did not own, royalties or receipts after a business stopped. List "
     "each source in the grid with the amount after tax, the tax taken off and the amount before tax; a row needs "
     "its source to be kept. Losses from such income brought forward from earlier years can be set against this "
     "year's other income."},
    {8100,
     "Payments you made to pension plans in the year. Personal pension and stakeholder payments are made net of "
     "basic rate tax: enter what you actually paid. The calculator button lists your plans and totals the "
     "payments for the first box. Retirement annuity contract payments are made gross. Payments can be carried "
     "back to 2000-01, or payments made after 5 April 2002 brought back to 2001-02, if you ask by the dates the "
     "rules allow."},
    {8200,
     "Gifts to charity that give you tax relief: payments under Gift Aid and under charitable covenants (enter "
     "the amounts you actually paid; the charity reclaims the tax), with the one-off payments among them, and "
     "gifts of shares, securities and land to charity, whose relief is the value of the gift plus the costs of "
     "giving it, less any benefit you received. The calculator button lists each payment and fills the first "
     "two boxes."},
    {8300,
     "Other reliefs you claim: interest on loans that qualify (to buy into a partnership or a close company, to "
     "buy plant or machinery, or to pay inheritance tax; the calculator button lists the loans), maintenance "
     "payments where you or your former spouse were born before 6 April 1935, subscriptions for Venture Capital "
     "Trust and Enterprise Investment Scheme shares, losses and expenses after a business ceased, annual "
     "payments, and payments for death benefits."},
};

// What each calculator does.
const std::map<int, const char*> kCalculator = {
    {hcMCNonResidence,
     "asks whether you spent 183 days or more in the UK in 2001-02, whether your visits averaged 91 days or more "
     "a year, and whether your home is abroad, and tells you whether you can claim to be not resident."},
    {hcMCSplitYear,
     "asks whether you came to live in the UK or left it during 2001-02, and why, and tells you whether the year "
     "can be split for your income, and for your capital gains as well."},
    {hcMCNotOrdRes,
     "asks whether you came to the UK from abroad or left it, how long you meant to stay or stay away, how "
     "often you visit and whether you have a home here, and tells you whether you can claim to be not "
     "ordinarily resident."},
    {hcMCNonDom,
     "asks where your father's permanent home was when you were born and whether you have made a permanent "
     "home in another country, and tells you whether you can claim to be not domiciled in the UK."},
};

QString Esc(const char* Text) { return QString::fromUtf8(Text).toHtmlEscaped(); }

QString Page(const QString& Title, const QString& Body) {
    return "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n<title>" + Title +
           "</title>\n</head>\n<body bgcolor=\"#FFFFFF\" text=\"#000000\">\n"
           "<!-- Generated by tools/make_screen_help.cpp; edit the generator, not this page. -->\n<h2>" +
           Title + "</h2>\n" + Body + "</body>\n</html>\n";
}

QString BoxesOf(const TFieldTable& Table) {
    QString rows;
    const auto all = Table.Rows;
    for (size_t i = 0; i < all.size(); ++i) {
        const TFieldRow& row = all[i];
        QString label = Esc(row.Label);
        const bool pairedNext = i + 1 < all.size() && all[i + 1].Beside && all[i + 1].Kind == TControlKind::Numeric;
        if (row.Beside && row.Kind == TControlKind::Numeric && !*row.Label) {
            label = Esc(all[i - 1].Label);
            if (Table.Headings[1]) label += " &ndash; " + Esc(Table.Headings[1]);
        } else if (pairedNext && Table.Headings[0]) {
            label += " &ndash; " + Esc(Table.Headings[0]);
        }
        QString what = Esc(row.Hint) + ".";
        if (row.Kind == TControlKind::RadioSet) {
            what += " Choose one of:";
            for (const TOption& o : row.Options) what += " &laquo;" + Esc(o.Caption) + "&raquo;";
            what += ".";
        }
        if (row.Kind == TControlKind::Date) what += " Type the date as dd/mm/yyyy.";
        if (row.Lo && row.Lo[0] == '-' && std::string(row.Lo) != "-0.0000001" && !what.contains("minus"))
            what += " A minus figure is accepted.";
        rows += "<tr><td valign=\"top\">" + label + "</td><td valign=\"top\">" + Esc(row.Question) +
                "</td><td valign=\"top\">" + what + "</td></tr>\n";
    }
    return "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">\n"
           "<tr><th align=\"left\">Box on the screen</th><th align=\"left\">Return</th>"
           "<th align=\"left\">What to enter</th></tr>\n" +
           rows + "</table>\n";
}

// The columns of a grid, with the box of the return each one fills.
QString ColumnsOf(const TItemGridConfig& Grid) {
    bool boxes = false;
    for (const TItemColumn& c : Grid.Columns) boxes = boxes || *c.Question;
    QString rows;
    for (const TItemColumn& c : Grid.Columns) {
        QString what = Esc(c.Help ? c.Help : c.Hint).trimmed() + ".";
        if (c.Kind == TColumnKind::Tick) what += " Tick the box with the mouse or the space bar.";
        if (c.Kind == TColumnKind::Date) what += " Type the date as dd/mm/yyyy.";
        if (c.Lo && c.Lo[0] == '-') what += " A minus figure is accepted.";
        rows += "<tr><td valign=\"top\">" + Esc(c.Heading) + "</td>" +
                (boxes ? "<td valign=\"top\">" + Esc(c.Question) + "</td>" : QString()) + "<td valign=\"top\">" +
                what + "</td></tr>\n";
    }
    return "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">\n<tr><th align=\"left\">Column</th>" +
           QString(boxes ? "<th align=\"left\">Return</th>" : "") + "<th align=\"left\">What to enter</th></tr>\n" +
           rows + "</table>\n";
}

const char* const kGridUse =
    "<p>Type in a cell and move on with Tab, Enter or the arrow keys; Tab at the end of a row goes on to the "
    "first cell of the next row. A row is kept only when its first column is filled in: a row without it is "
    "left out, whatever amounts it holds.</p>\n";

// The label of the field of Table named Control.
QString LabelOf(const TFieldTable& Table, const char* Control) {
    const TFieldRow* row = Table.Find(Control);
    if (!row) return Esc(Control);
    QString text = "&laquo;" + Esc(row->Label).trimmed() + "&raquo;";
    if (*row->Question) text += " (" + Esc(row->Question) + ")";
    return text;
}

// The table screen whose field Control a calculator fills.
const TFieldTable* OpenerOf(const TGridCalcInfo& Calc) {
    for (const TTableScreenInfo& s : TableScreens())
        if (s.Table->Find(Calc.Totals.front().Opener)) return s.Table;
    return nullptr;
}

QString CalculatorTopic(const TGridCalcInfo& Calc) {
    QString body = "<p>This calculator " + QString::fromUtf8(Calc.Purpose) + "</p>\n";
    body += "<p>Its columns:</p>\n" + ColumnsOf(Calc.Grid) + kGridUse;
    const TFieldTable* opener = OpenerOf(Calc);
    body += "<p>The totals under the grid add up the items you have listed:</p>\n<ul>\n";
    for (const TGridTotal& t : Calc.Totals)
        body += "<li>" + Esc(t.Caption) + ": goes into " +
                (opener ? LabelOf(*opener, t.Opener) : Esc(t.Opener)) + " on the screen when you press OK.</li>\n";
    body += "</ul>\n";
    body += "<p>Each row is kept in the return as soon as you leave its cell, and the totals are shown again. "
            "<b>OK</b> puts the totals into the screen's boxes. <b>Cancel</b> closes the calculator and leaves "
            "the boxes as they were, but the rows you have entered stay in the return, to be seen the next time "
            "you open it. <b>Print</b> shows the list, without the rows that have no name, ready to print.</p>\n";
    return body;
}

bool Write(const QString& Folder, int Context, const QString& Text) {
    QFile f(Folder + "/" + QString::number(Context) + ".html");
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    f.write(Text.toUtf8());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <help folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    for (const TTableScreenInfo& s : TableScreens()) {
        const TScreenInfo* info = FindScreenById(s.Id);
        const QString title = Esc(info ? info->NodeText : s.ClassName);
        const char* purpose = kPurpose.count(s.Id) ? kPurpose.at(s.Id) : BusinessScreenPurpose(s.Id);
        QString body = "<p>" + QString::fromUtf8(purpose ? purpose : "") + "</p>\n";
        body += "<p>The boxes of this screen, with the box of the paper return each one fills (the question "
                "number also shows in the status line when you are in the box):</p>\n";
        body += BoxesOf(*s.Table);
        if (s.Grid) body += "<p>The grid on this screen lists the items:</p>\n" + ColumnsOf(*s.Grid) + kGridUse;
        body += "<p>Every change you make is kept in the return when you leave the screen; save the return from "
                "the File menu.</p>\n";
        if (!Write(folder, s.Id, Page(title, body))) return 1;
    }
    for (const TGridCalcInfo* c : GridCalculators())
        if (!Write(folder, c->HelpContext, Page(Esc(c->Title), CalculatorTopic(*c)))) return 1;
    for (const TQuestionCalcInfo* c : QuestionCalculators()) {
        QString body = "<p>This calculator " + QString::fromUtf8(kCalculator.at(c->HelpContext)) + "</p>\n";
        body += "<p>Click the answer that fits you on each page; <b>Back to the previous page</b> takes you back a "
                "question. When a page gives you the answer, press <b>OK</b>: the claim box on the screen is "
                "ticked if you can make the claim and cleared if you cannot. Pressing OK before you reach an "
                "answer, or pressing <b>Cancel</b>, leaves the claim box as it was.</p>\n";
        body += "<p>The questions follow the Inland Revenue's residence rules for 2001-02. They cover the usual "
                "cases; if your circumstances are unusual, ask your tax office or an adviser.</p>\n";
        if (!Write(folder, c->HelpContext, Page(Esc(c->Title), body))) return 1;
    }
    return 0;
}
