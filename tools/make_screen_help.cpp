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

#include "screens/Catalogue.h"
#include "screens/personal/BusinessScreens.h"
#include "screens/framework/GridCalculator.h"
#include "screens/partnership/PRSavingsScreens.h"
#include "screens/partnership/PRStatementScreens.h"
#include "screens/partnership/PRTradeScreens.h"
#include "screens/calculators/QuestionCalcs.h"
#include "screens/framework/ScreenTable.h"
#include "screens/framework/TableScreen.h"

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
    {6000,
     "Interest from National Savings accounts and bonds in 2001-02. Interest from an Ordinary Account is "
     "taxable only above &pound;70 (&pound;140 for a joint account): enter the whole interest here and the "
     "exempt part is worked out. Capital, Income, Deposit and Pensioners Bonds and the Investment Account pay "
     "interest without tax taken off (box 10.8). First Option Bonds and Fixed Rate Savings Bonds have tax taken "
     "off: enter the amount you actually received (box 10.9)."},
    {6100,
     "Dividends from UK companies and distributions from UK authorised unit trusts and open-ended investment "
     "companies (OEICs), from the tax vouchers you were sent. Enter the amounts actually paid to you: the tax "
     "credits are worked out. Each calculator button beside a box lists the payments one by one and puts their "
     "total into the box. Scrip dividends are shares taken instead of cash: enter the cash equivalent and the "
     "notional tax. Non-qualifying distributions and loans to participators in a close company that were "
     "written off are entered at the amount received."},
    {6200,
     "Gains on UK life insurance policies, life annuities and capital redemption policies that came to an end, "
     "were surrendered or assigned in 2001-02, as the insurer's chargeable event certificate shows them. List "
     "each policy in the grid that fits it: gains treated as having had tax at the lower rate paid (most UK "
     "policies), gains with no tax treated as paid (for example some offshore policies), and gains on a life "
     "insurance ISA that became void. The number of years is the complete years for which you held the policy, "
     "which top slicing relief uses. Deficiency relief is for a loss on a policy on which you had earlier "
     "gains. A row is kept only when its policy has a name or reference."},
    {6300,
     "Interest from UK banks, building societies and other deposit takers, and other UK savings income. Enter "
     "the interest actually credited in 2001-02: after tax where tax was taken off (box 10.2) and the whole "
     "interest where it was paid gross (box 10.1), for example because you registered to be paid gross. The "
     "calculator buttons list your accounts one by one and total them. Other investment income covers, for "
     "example, interest on gilts and corporate bonds, purchased life annuities and discounted securities: "
     "give the amount after tax, the tax deducted and the amount before tax."},
    {6500,
     "Interest, other savings income and dividends from abroad, one row for each country, with the amounts in "
     "sterling. The amount before tax is the income before any foreign tax was taken off. Tick Unremittable "
     "income if you could not bring the income into the UK. The amount chargeable is needed only where it is "
     "not the amount before tax. The claim tick is set for every new row: it asks for foreign tax credit relief "
     "on the item; clear it if you would rather deduct the foreign tax from the income. The last grid is for "
     "income taxed on the remittance basis, that is only when you bring it into the UK (if you are not "
     "domiciled or not ordinarily resident here). A row is kept only when it names a country."},
    {6600,
     "Income from land and property overseas, one property (or group of properties) at a time. Type a name "
     "for the property in the Property box, or choose one to change; Add starts another property and Delete "
     "removes the one shown. Enter the rents and other receipts of 2001-02 in sterling, the foreign tax paid "
     "and, if your property income is &pound;15,000 or more, the expenses by kind (otherwise only the total "
     "in Other expenses). The tax adjustments include private use, balancing charges, capital allowances, the "
     "10% wear and tear allowance for furnished lettings and losses from earlier years. Tick Claiming tax "
     "credit relief to set the foreign tax against the UK tax on the income."},
    {6700,
     "Income and gains of overseas trusts and companies that are taxed as yours under the anti-avoidance "
     "rules, for example because you transferred assets abroad or are a settlor or beneficiary of an offshore "
     "trust. List dividends and other income received by the trust or company by country. Gains on disposals "
     "of offshore funds and other income or benefits go in the box below the grids. Tick the box under it if "
     "you have left out such income because you are satisfied you are not caught by the anti-avoidance "
     "rules. A row is kept only when it names a country."},
    {6800,
     "Pensions and annuities from abroad, foreign social security benefits and gains on foreign life insurance "
     "policies. Enter each pension or benefit by country, in sterling, before any UK or foreign tax; UK tax "
     "applies only where a UK paying agent took tax off. For each foreign life insurance gain give the policy, "
     "the gain, any tax treated as paid and the number of complete years you held the policy (up to 127). A "
     "row is kept only when it names a country or, for life insurance, a policy."},
    {6900,
     "Foreign tax credit relief on income or gains entered on other screens. The first grid is for foreign "
     "income already entered elsewhere (for example foreign earnings in an employment, or foreign income of a "
     "self-employment or partnership): give the country, the foreign tax and the amount chargeable in the UK. "
     "The second grid is for capital gains that were also taxed abroad: the gain and the period over which it "
     "accrued under UK rules and under the foreign rules, the foreign tax and the relief you claim. A capital "
     "gains row is kept only when it has an amount of gain under the foreign rules; a row in the first grid "
     "only when it names a country."},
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
    {2000,
     "Benefits in kind a minister of religion received in 2001-02 from the church or other employer: a car and "
     "the fuel for it, the services of the vicarage or manse (heating, lighting, cleaning, gardening), cheap or "
     "interest-free loans, and any other benefits. The calculator button beside the car boxes works out the car "
     "and car fuel benefit of each car you had and puts the totals into the first two boxes."},
    {2400,
     "Each taxable event of an Inland Revenue approved savings-related (SAYE, 'Sharesave') share option scheme: "
     "usually none arises, but tax is due if you exercised an option within three years of its grant or were "
     "paid for giving one up. Name each event in the 'Taxable event' box; Add and Delete keep a list of them. "
     "Click whether the event arose on the cancellation or release of the option or on its exercise: the boxes "
     "of the other kind are greyed, and emptied when you click."},
    {2500,
     "Each taxable event of an approved discretionary (company) share option scheme, for example an option "
     "exercised within three years of the last one on which you had relief, or an amount received for giving "
     "an option up. Name each event; click whether it arose on cancellation or release or on exercise, and "
     "fill in the boxes that open."},
    {2600,
     "Each taxable event of an enterprise management incentive (EMI) option: a disqualifying event followed by "
     "the exercise of the option, or an amount received for its cancellation or release. Give the company and "
     "the option's unique reference, then click how the event arose."},
    {2700,
     "Each taxable event of a share option that is not approved by the Inland Revenue: the grant of an option "
     "that can be exercised more than ten years later, its exercise, or its cancellation or release. Click which "
     "of the three it was; the income tax paid on a grant stays open whatever you choose, so that the tax paid "
     "on grant can be set against the charge on exercise."},
    {2800,
     "Shares that left an approved share incentive plan (all-employee plan) within five years, which makes "
     "their value taxable. Give the date they ceased to be subject to the plan, their market value then and the "
     "number of shares."},
    {2900,
     "Shares you acquired as pay or as a benefit of your job, and charges on shares you already own (post-"
     "acquisition charges, for example when restrictions are lifted). Tick what the event was, give the figures "
     "and, for a post-acquisition charge, describe how it arose."},
    {9000,
     "Each chargeable asset you disposed of in 2001-02: sold, given away, exchanged or lost. Name the asset in "
     "the 'Asset' box; Add and Delete keep a list of them. Give the kind of asset, the dates, the proceeds and "
     "the gain or loss after indexation allowance (a loss as a minus figure). The calculator button works the "
     "gain out from what the asset cost, your allowable expenses and the retail prices index, which is frozen "
     "at April 1998; taper relief is applied by the program afterwards. On the capital gains pages (SA108) "
     "each asset takes a line of its own, with its dates, proceeds and gain or loss in that line's columns."},
    {9100,
     "Gains of trusts that are treated as yours: gains of a UK trust you set up and from which you or your "
     "family can benefit, gains of a non-resident trust attributed to you, and the additional tax charged "
     "when gains of a non-resident or dual resident trust reach you late."},
    {9200,
     "Your capital losses: losses of earlier years not yet used, how this year's losses were used, trading "
     "losses set against your gains, and clogged losses (losses on disposals to a connected person, usable "
     "only against gains on disposals to the same person) in the grid."},
    {8300,
     "Other reliefs you claim: interest on loans that qualify (to buy into a partnership or a close company, to "
     "buy plant or machinery, or to pay inheritance tax; the calculator button lists the loans), maintenance "
     "payments where you or your former spouse were born before 6 April 1935, subscriptions for Venture Capital "
     "Trust and Enterprise Investment Scheme shares, losses and expenses after a business ceased, annual "
     "payments, and payments for death benefits. For compulsory payments to your employer for widow's, "
     "widower's or orphan's benefits, enter what you paid: the relief is tax at the basic rate on the "
     "payments, on no more than \xC2\xA3" "100 of them, and is taken off your tax (box 15.11 of the return "
     "shows that relief)."},
    {8500,
     "The married couple's allowance for 2001-02 is given only where you or your spouse were born before 6 April "
     "1935, and is given to the husband unless the couple elect otherwise. Choose how the allowance is "
     "allocated: not claimed, all to you, all of the part that can be moved to your spouse, or that part "
     "shared equally (an election normally had to be made before the year began). If the allowance is more "
     "than your spouse's income can use, the surplus can be moved between you: say which way, and the "
     "amount your spouse has told you is spare. A man whose previous wife, with whom he lived during the "
     "year, was born before 6 April 1935 gives her date of birth and the date of that marriage; those two "
     "boxes are greyed on a woman's return and are left empty."},
    {8600,
     "Claim the blind person's allowance if you were registered blind on a local authority register. Give the "
     "date of registration only if this is the first year you claim, and the name of the authority. If you "
     "live in Scotland or Northern Ireland, where there are no registers, give the name of the authority "
     "that issued your certificate or say that you could not perform any work for which eyesight is "
     "essential. If your income is too small to use the whole allowance, the surplus can go to your "
     "husband or wife: say which way it goes and, if your spouse's surplus comes to you, how much."},
    {8700,
     "The children's tax credit for a child born after 5 April 1985 who lived with you during 2001-02. Give "
     "the date of birth of the child you claim for (usually your youngest), whether the child is your own or "
     "one you looked after at your own expense, and whether the child lived with you all year. Then say "
     "whether you were single or a lone parent all year, lived with a partner all year, or separated from or "
     "began living with a partner during the year. The boxes follow your answers: the partner's surname, "
     "National Insurance number, higher income and higher-rate boxes are open only for a couple together "
     "all year (for anyone else they are emptied); the allocation of the credit is open only for such a "
     "couple where the partner is not liable to higher-rate tax; the share when the child lived with you for "
     "part of the year is greyed when the child lived with you all year or you lived with a partner for "
     "part of it; the share when you lived with a partner for part of the year is greyed when you were "
     "single or together all year; and the transfer of surplus credit is greyed for a single claimant. A "
     "greyed amount is 0. The Additional information button opens the notes that go with the return (box "
     "23.5)."},
    {8800,
     "The household details that the tax credit review (working families' tax credit and disabled person's "
     "tax credit) works from. Tick each description that fits you; give the hours you and your partner "
     "normally work each week (whole hours, at most 32767), what you pay each week for registered or "
     "approved child care, how many children qualify for the disabled child's and the enhanced disability "
     "credits, the capital and the weekly income after tax that you and your partner have together, and the "
     "date of your claim. In the grid, list each child aged 18 or under who lives with you and whom you "
     "support. A row is kept only with a name and a date of birth; a child read from your return whose "
     "date of birth is not a real date keeps what was stored, unless you clear the name. The number of "
     "children in paid child care is counted from the ticks when you leave the screen."},
    {9400,
     "Tax you have already paid for 2001-02 and tax of other years. Enter the payments on account you made "
     "on 31 January and 31 July 2002, any 2001-02 tax already repaid to you, unpaid tax of earlier years "
     "that is being collected through your 2001-02 tax code, and any 2001-02 tax already included in your "
     "2002-03 code. Tick the student loan box if you must repay an income-contingent student loan through "
     "your return: the amount box opens only then (leave it blank to have the repayment worked out); "
     "without the tick the amount is 0. The 2002-03 boxes are for a claim to reduce your payments on "
     "account and for 2002-03 tax relief you claim now. The Additional information button opens the notes "
     "that go with the return (box 23.5)."},
    {9500,
     "If you have paid too much tax, tick the first box to have it repaid rather than set against tax you "
     "will owe, then choose where the repayment goes: a cheque to you, your bank or building society "
     "account, a cheque to a nominee, or your nominee's account. The boxes follow your choices: the bank "
     "details open for a payment into an account, the nominee's name and address for a nominee who is not "
     "your agent (tick the agent box and the agent's details come from the Agent details screen). Text in "
     "a greyed box stays there and is kept in the return, so clear it yourself if it no longer applies."},
    {12100,
     "The partnership's own details for the front page of the partnership return: its name, address and "
     "telephone number, the number of partners, the agent who deals with its tax affairs (if any), the "
     "capacity in which the return is signed (for example nominated partner), the tax reference, the tax "
     "office and the date the return was issued, all as printed on the return you were sent. Then tick "
     "each kind of member the partnership had at any time in the return period (a company, a partner not "
     "resident in the UK, a partner in a business controlled and managed abroad), and the boxes that say "
     "the return is made for a European Economic Interest Grouping, that some figures are provisional (to "
     "be replaced later by final figures) or that the details printed on the front of the return are "
     "wrong."},
    {12200,
     "Chargeable assets the partnership disposed of in the return period, one asset at a time. Type a "
     "description of the asset in the Asset description box, or choose one there to change it; leaving the "
     "box (or saving the return) stores the description you typed. Add starts another asset and Delete "
     "removes the one shown. For each asset tick whether it was quoted shares or securities, give the "
     "disposal proceeds and any further information about it (for example the dates of acquisition and "
     "disposal and how the gain is shared between the partners). The Additional information button opens "
     "the notes about the chargeable assets as a whole."},
    {13100,
     "The partnership's income from furnished holiday lettings in the UK: furnished accommodation available "
     "for letting to the public for at least 140 days in the year, actually let for at least 70 days, and "
     "not normally let to the same person for more than 31 days at a time. Give the return period, the "
     "total income and, if the income was under &pound;15,000 a year, only the total of the expenses; "
     "otherwise the expenses under their headings. The return period is shared with the other property "
     "income screen."},
    {13200,
     "The partnership's rents and other income from land and property in the UK other than furnished "
     "holiday lettings. Give the return period (the same as on the furnished holiday lettings screen), the "
     "rents, any chargeable and reverse premiums and the tax taken off the rents. If the rental income was "
     "under &pound;15,000 a year give only the total of the expenses; otherwise the expenses under their "
     "headings. The tax adjustments include private use, balancing charges, capital allowances (tick the box "
     "if they cover flats over shops) and the 10% wear and tear allowance for furnished lettings."},
    {13400,
     "The partnership's foreign savings income and dividends from which no UK tax was taken off, one row "
     "for each country, with the amounts in sterling: the amount before any foreign tax and the foreign tax "
     "paid. Tick Unremittable if the partnership could not bring the income into the UK. The rows are kept "
     "in the return when you leave the screen; a row without a country is left out. Below the grids give "
     "any chargeable premiums from land abroad, the gains on disposals of offshore funds and the return "
     "period of the foreign income. The Additional information button opens the notes of the foreign pages "
     "(box 2.35)."},
    {13500,
     "The partnership's income from land and property abroad, one property (or group of properties) at a "
     "time. Type a name for the property in the Property box, or choose one to change; leaving the box (or "
     "saving the return) stores the name. Add starts another property and Delete removes the one shown. Give "
     "the country, address and post code, the return period, the rents and other receipts in sterling and "
     "the foreign tax paid; the expenses by kind and the tax adjustments, with any losses of the year on "
     "other foreign property set against this one. The Additional information button opens the notes about "
     "the foreign properties (box 2.35)."},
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


// The car and gain calculators, which are not grid calculators.
const char* const kTaxCreditReviewTopic =
    "<p>The tax credit review tells you whether the answers in your return meet the conditions for the Working "
    "Families' Tax Credit (WFTC) or the Disabled Person's Tax Credit (DPTC), and shows how each of them and the "
    "children's tax credit are worked out from your answers. Brenmor shows the review only when your return "
    "passes its checks; otherwise the Messages screen opens and lists what to put right first. The figures are "
    "worked out when you open the review: if you change an answer, open the review again to see the effect.</p>\n"
    "<h3>Page 1: which credits, and the children's tax credit</h3>\n"
    "<p>The first line says which of the two weekly credits you meet the conditions for. You can be paid only "
    "one of them; where you meet the conditions for both, page 2 shows the figures of each so that you can "
    "compare them. The table below works out the children's tax credit you claim from box 16.14 of the "
    "return (the screen <i>Children's tax credit</i>): the date of birth of the child you claim for, the credit "
    "you claim, your income taxed at the higher rate and the &pound;2 by which the credit is reduced for every "
    "whole &pound;3 of that income, the credit due to you, any credit your tax is too small to use, and "
    "unused credit your partner passes to you. The link <i>see how they are worked out</i> shows page 2.</p>\n"
    "<h3>Page 2: the working sheet of WFTC and DPTC</h3>\n"
    "<p>The two credits side by side, in amounts a week: the basic credit, the credit for working 30 hours or "
    "more a week, the enhanced disability credits, a credit for each child you named on the screen <i>Other "
    "tax credits</i> (a different amount for a child of 16 or over), the disabled child credits and the child "
    "care credit (70% of the child care costs that count, up to a limit). Together they are the most you could "
    "get. That is reduced by 55% of your net weekly income above the threshold of each credit; what is left is "
    "the credit you might be paid each week. A column left empty does not apply to you. <i>Back to page "
    "1</i> returns to the first page; the links naming a screen take you to that screen to change your "
    "answers.</p>\n"
    "<h3>The conditions, in short</h3>\n"
    "<ul>\n"
    "<li><b>Working Families' Tax Credit</b>: you, or your partner, look after at least one child under 16 (or "
    "under 19 and in full-time education up to A level or its equal); you or your partner work at least 16 "
    "hours a week; you live in the UK; and your savings and other capital are not more than &pound;8,000 "
    "(above &pound;3,000 every &pound;250 or part of it counts as &pound;1 a week of income).</li>\n"
    "<li><b>Disabled Person's Tax Credit</b>: you are 16 or over and work at least 16 hours a week; you have an "
    "illness or disability that puts you at a disadvantage in getting a job; you receive, or have recently "
    "received, a qualifying disability benefit; you live in the UK; and your capital is not more than "
    "&pound;16,000.</li>\n"
    "<li><b>Children's tax credit</b>: a child born after 5 April 1985 lived with you for at least part of "
    "the year. Where you live with a partner, one of you claims, or you share the credit; the one with the "
    "higher income claims if either of you pays tax at the higher rate.</li>\n"
    "</ul>\n"
    "<p>The weekly credits are claimed from the Inland Revenue on their own claim form, not on the tax return; "
    "the review helps you see whether a claim is worth making. <b>Print</b> on the File menu prints page 1 of "
    "the review.</p>\n";

// Body of the page written as 10001.html. It is finished HTML with tags and entities, so main
// hands it to Page without Esc, which would turn the markup into visible text. The rates, mileage
// limits and the price limit are plain words here, not read from the calculator, so a change to
// the rules has to be typed in by hand. Read as written, a list price of 10,000 pounds and 20,000
// business miles give 15%, or 1,500 pounds, and 1,125 pounds after the quarter off for a car of
// four years or more.
const char* const kCarTopic =
    "<p>This calculator works out the taxable value of each car your employer (or, for a minister of religion, "
    "the church) made available for your private use in 2001-02, and of the fuel provided for it, and puts "
    "the totals of all the cars into the car benefit and car fuel benefit boxes of the screen.</p>\n"
    "<p>Choose a car by its registration number, or type a new number to rename it; <b>Add</b> starts "
    "another car and <b>Delete</b> removes the one shown. For each car give its list price (including "
    "accessories, up to &pound;80,000), what you paid for private use, the business miles you drove in the "
    "year (whole miles), the dates it was first and last available if those fall inside the year, and the "
    "days it could not be used in periods of 30 days or more.</p>\n"
    "<p>The charge is 35% of the price for fewer than 2,500 business miles a year, 25% up to 18,000 miles "
    "and 15% above that (a second car at the same time pays 35%, or 25% above 18,000 miles); the miles of a "
    "car available for only part of the year are scaled up to a full year first. A car four or more years "
    "old at the end of the year is reduced by a quarter. The result is cut to the part of the year the car "
    "was available, less what you paid for private use.</p>\n"
    "<p>For fuel, tick <b>Fuel for private use</b>, then choose the fuel and the engine size: the fuel scale "
    "charge for that size is cut to the part of the year available. Clearing the box clears the fuel "
    "type.</p>\n"
    "<p><b>OK</b> puts the totals into the screen. <b>Cancel</b> leaves the screen's boxes as they were, but "
    "the cars you added, changed or deleted stay in the return. <b>Print</b> shows the breakdown of the car "
    "shown.</p>\n";

// Body of the page written as 10028.html, again ready HTML that must not go through Esc. It states
// the rule on indexation that a reader can check by hand: proceeds of 10,000 pounds, a cost of
// 8,000 and an indexation allowance of 3,000 give nil, not a loss of 1,000. The months named,
// March 1982 and April 1998, are fixed text and do not follow any table in the program.
const char* const kGainTopic =
    "<p>This calculator works out the chargeable gain or loss on an asset after the indexation allowance, "
    "and puts it into the chargeable gain/loss box of the disposals screen.</p>\n"
    "<p>Choose the asset, give its initial value (what it cost you, or its value at 31 March 1982 if you "
    "held it then) and list your allowable expenses in the grid: each with the date you paid it and the "
    "amount (the costs of buying and selling, and of improvements still reflected in the asset). A row "
    "without a date is left out.</p>\n"
    "<p>The cost and each expense are indexed by the rise in the retail prices index from the month of "
    "acquisition or expenditure (March 1982 for anything earlier) to the month of disposal, but no later "
    "than April 1998, when indexation was frozen. Indexation can reduce a gain to nil but cannot make or "
    "increase a loss.</p>\n"
    "<p><b>OK</b> puts the result into the screen. <b>Cancel</b> leaves the screen's box as it was, but the "
    "initial value and expenses you entered stay in the return. <b>Print</b> shows the asset's initial value "
    "and expenses.</p>\n";

// The tax summary of the review section.
const char* const kSummaryTopic =
    "<p>The tax summary shows how Brenmor worked out your tax for 2001-02 from everything you have entered, "
    "on eight pages. It is shown only when the review finds no errors in the return; otherwise the messages "
    "page lists what to put right first. The summary changes nothing in your return: to change a figure, go "
    "back to the screen where you entered it, and the summary shows the new figures the next time you open "
    "it.</p>\n"
    "<ol>\n"
    "<li><b>The calculation in brief</b>: your total income, the deductions and allowances, the tax on each "
    "band, the reductions, the tax already deducted, capital gains tax, the total due and what to pay by "
    "31 January 2003 and 31 July 2003.</li>\n"
    "<li><b>Your income</b>: each source of income on the return, and the same income sorted into the kinds "
    "that are taxed differently (savings, dividends, lump sums and gains, and the rest).</li>\n"
    "<li><b>Deductions and allowances</b>: pension contributions, loan interest, annual payments, gifts to "
    "charity, losses, and the personal and blind person's allowances.</li>\n"
    "<li><b>Your income against the tax bands</b>: the basic rate band with its extensions, how the "
    "deductions are set against each kind of income, and how much of each falls in the starting, basic and "
    "higher bands.</li>\n"
    "<li><b>Reductions of tax</b>: the married couple's allowance, maintenance and children's tax credit at "
    "10%, venture capital trust and enterprise investment scheme relief, notional tax, foreign tax credit "
    "relief and the other reliefs.</li>\n"
    "<li><b>The tax charged and the tax already deducted</b>: Class 4 National Insurance, the student loan "
    "repayment, and the tax deducted from each kind of income.</li>\n"
    "<li><b>Capital gains tax and what you pay</b>: the tax on your gains, earlier years, payments on "
    "account you have made, the balance due or the repayment, and the payments on account for 2002-03.</li>\n"
    "<li><b>Student loan repayment</b>: the income counted for the repayment, the threshold and the 9% due; "
    "it shows figures only when you said you have to make repayments.</li>\n"
    "</ol>\n"
    "<p>Amounts in brackets are minus figures (for example tax overpaid). Turn the pages with <b>Page Up</b> "
    "and <b>Page Down</b>, go to the first or last page with <b>Ctrl+Home</b> and <b>Ctrl+End</b>, or click "
    "the page links at the foot of each page; <b>Back to the page before</b> returns to the page you came "
    "from.</p>\n"
    "<p>To print, choose Print from the File menu: the print dialog lets you print all eight pages or a range "
    "of them. Each page prints on its own, with today's date. Printed to a PDF file, a range of pages gives "
    "one file per page, numbered after the name you choose (for example summary-3.pdf).</p>\n";
// The message pages, which have no boxes: what each lists and how to use it.
const std::map<int, const char*> kMessagePages = {
    {9700,
     "<p>This page lists what the review of your return found when you opened it. The review runs every "
     "check of the return: first the errors, entries that are missing or do not fit together (for example a "
     "missing date of birth); while there is an error the tax summary, the tax credit reports and the forms "
     "cannot be shown, and choosing one of them brings you to this page instead. When there is no error the "
     "page lists the warnings: entries that are allowed but worth a second look, such as an amount that "
     "seems high for its box.</p>\n"
     "<p>Each message names the screen where the entry can be changed; choose that screen in the navigator, "
     "correct the entry and open this page again: the list is worked out afresh each time. A return with "
     "neither errors nor warnings says so.</p>\n"
     "<p>The page is also saved as a file beside the return, named after it with &laquo;_val.html&raquo; "
     "in place of &laquo;.tax&raquo; (a return not yet saved keeps it in your own cache folder), so it can "
     "be kept or opened in a web browser; it is replaced at the next visit. Print it with the Print command "
     "of the File menu.</p>\n"},
    {9800,
     "<p>This page lists what in your return the Inland Revenue's Internet filing service would not accept "
     "as it stands: the service takes only returns that pass its own checks, such as a tax reference of the "
     "right form or a description for every asset disposed of. Each message names the screen where the entry "
     "can be changed. A return the service will not take can still be printed and sent on paper.</p>\n"
     "<p>The list is worked out afresh each time you open the page. Look also at the review messages and the "
     "tax summary before you file; the links at the foot of the page take you there.</p>\n"
     "<p>The page is also saved as a file beside the return, named after it with &laquo;_val_fbi.html&raquo; "
     "in place of &laquo;.tax&raquo; (a return not yet saved keeps it in your own cache folder); it is "
     "replaced at the next visit. Print it with the Print command of the File menu.</p>\n"},
    {14000,
     "<p>This page lists what the checks of the partnership return found when you opened it: entries of the "
     "partnership tax document that look wrong or are worth a second look, each with the screen where it can be "
     "changed. None of them stops the partnership pages from being shown or printed. Correct an entry and "
     "open the page again: the list is worked out afresh each time.</p>\n"
     "<p>The page shows the partnership's name and is also saved as a file beside the return, named after it "
     "with &laquo;_val.html&raquo; in place of &laquo;.tax&raquo;; it is the same file as the personal "
     "review messages of the return, so whichever page you opened last is the one kept. Print the page with "
     "the Print command of the File menu.</p>\n"},
};

// For plain text from the tables: labels, hints, captions, headings and box numbers. It turns &,
// <, > and double quotes into entities, so a label with "&" arrives in the page as "&amp;". Text
// must pass through it once only, as a second pass would show the entity itself to the reader.
// Strings that already hold markup or entities such as &pound; (the purposes and the fixed topics)
// are converted with fromUtf8 or passed as they are instead.
QString Esc(const char* Text) { return QString::fromUtf8(Text).toHtmlEscaped(); }

// Wraps a finished body in the frame shared by the topics. Both arguments go in as they stand, so
// the caller escapes the title beforehand and supplies the body as valid HTML. The title is used
// twice, for the window title and for the heading of the page.
QString Page(const QString& Title, const QString& Body) {
    // The declared charset has to agree with Write, which encodes the text as UTF-8; if one
    // changes without the other, characters outside ASCII show wrongly. The remark put into the
    // page tells anyone who opens the HTML that a change made there is lost at the next run.
    return "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n<title>" + Title +
           "</title>\n</head>\n<body bgcolor=\"#FFFFFF\" text=\"#000000\">\n"
           "<!-- Generated by tools/make_screen_help.cpp; edit the generator, not this page. -->\n<h2>" +
           Title + "</h2>\n" + Body + "</body>\n</html>\n";
}

// Whether some box of the screen names the box of the paper return it fills.
bool NamesReturnBoxes(const TFieldTable& Table) {
    // Question is dereferenced without a test for null, so a row that fills no box of the return
    // must carry an empty string, not a null pointer. One row with a box number is enough to
    // answer yes for the whole table.
    for (const TFieldRow& row : Table.Rows)
        if (*row.Question) return true;
    // Reached when no row has a box number, and also for a table without rows. main does not ask
    // about an empty table, since it tests Rows first.
    return false;
}

// Builds the HTML table of a screen's boxes, one line per field row in the table's order. Each
// line is a label, an optional box number and the advice made from the hint, the kind of control
// and the lower limit. Whether the box number column exists is decided once at the start, because
// the heading line and the lines below it must have the same number of cells.
QString BoxesOf(const TFieldTable& Table) {
    // A screen none of whose boxes has a box of its own on the return (the
    // disposals, one line of the pages per asset) has no "Return" column.
    const bool boxes = NamesReturnBoxes(Table);
    // Collects the table lines first; the heading goes in front of them in the return statement at
    // the end.
    QString rows;
    const auto all = Table.Rows;
    // Walks by index and not by element, because the label of a row can depend on the row before
    // it and on the row after it.
    for (size_t i = 0; i < all.size(); ++i) {
        const TFieldRow& row = all[i];
        // Starts from the row's own label, already escaped. The pieces added below are either
        // escaped one by one or are entities written here, so label must not be escaped again when
        // the line is put together.
        QString label = Esc(row.Label);
        // True when the next row is a number box placed beside this one, which makes this row the
        // left half of a pair. The size test comes first so that the last row of the table never
        // looks past the end. The kind of the present row does not matter here, only that of its
        // neighbour.
        const bool pairedNext = i + 1 < all.size() && all[i + 1].Beside && all[i + 1].Kind == TControlKind::Numeric;
        // The right half of a pair has no label of its own, so it borrows one. With the label
        // "Travel" and the headings "Claimed" and "Paid", the two rows come out as "Travel –
        // Claimed" and "Travel – Paid". A box that stands beside another but has its own label is
        // not caught here and keeps that label.
        if (row.Beside && row.Kind == TControlKind::Numeric && !*row.Label) {
            // Looks exactly one row back. An unlabelled box marked Beside therefore needs a
            // labelled row directly before it and can't be the first row of a table; a third box
            // in the same line would find only the empty label of the second.
            label = Esc(all[i - 1].Label);
            // A heading may be null, which means the table has no column headings; the borrowed
            // label then stands alone, and both halves of the pair read the same.
            if (Table.Headings[1]) label += " &ndash; " + Esc(Table.Headings[1]);
        } else if (pairedNext && Table.Headings[0]) {
            // Names the first column on the left half, so the reader can tell it from the box
            // beside it. A row without a number box next to it gets no heading, even in a table
            // that has headings for its other rows.
            label += " &ndash; " + Esc(Table.Headings[0]);
        }
        // The full stop is added here, so a hint in the table is written without one; otherwise
        // the page shows two. The sentences added below each begin with a space for the same
        // reason: they follow directly on this stop.
        QString what = Esc(row.Hint) + ".";
        // The hint alone doesn't say what the choices are, so a set of radio buttons has its
        // captions listed. Two options "Yes" and "No" give " Choose one of: «Yes» «No»." after the
        // hint.
        if (row.Kind == TControlKind::RadioSet) {
            what += " Choose one of:";
            // Each caption brings its own leading space and quotation marks, which is why no
            // separator is needed and the list reads properly with one option or with many. The
            // captions are escaped singly, as the quotation mark entities around them must stay
            // markup.
            for (const TOption& o : row.Options) what += " &laquo;" + Esc(o.Caption) + "&raquo;";
            what += ".";
        }
        // Keep this wording in step with the same sentence in ColumnsOf, so that a date box and a
        // date column are described alike.
        if (row.Kind == TControlKind::Date) what += " Type the date as dd/mm/yyyy.";
        // Lo is the lower limit as text and may be null, meaning there is nothing to say. A limit
        // such as "-99999" adds the sentence; "0" does not. The limit "-0.0000001" is left out by
        // comparing its exact spelling, so the same value written with other digits would get the
        // sentence. The test comes last so that it sees the whole text built so far: if "minus" in
        // small letters is already there, the reader isn't told twice.
        if (row.Lo && row.Lo[0] == '-' && std::string(row.Lo) != "-0.0000001" && !what.contains("minus"))
            what += " A minus figure is accepted.";
        // label and what already contain entities and go in as they are, while Question is still
        // raw and is escaped here. When the table has a Return column, a row without a box number
        // still gets its cell, left empty; dropping the cell would move the advice under the wrong
        // heading.
        rows += "<tr><td valign=\"top\">" + label + "</td>" +
                (boxes ? "<td valign=\"top\">" + Esc(row.Question) + "</td>" : QString()) + "<td valign=\"top\">" +
                what + "</td></tr>\n";
    }
    // The heading for the box number follows the same flag as the cells in the loop: three cells
    // in both places or two in both. The QString around the choice is needed because two plain C
    // strings can't be joined with +.
    return "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">\n"
           "<tr><th align=\"left\">Box on the screen</th>" +
           QString(boxes ? "<th align=\"left\">Return</th>" : "") + "<th align=\"left\">What to enter</th></tr>\n" +
           rows + "</table>\n";
}

// The columns of a grid, with the box of the return each one fills.
QString ColumnsOf(const TItemGridConfig& Grid) {
    // Works out whether the grid has a Return column before any line is built, as BoxesOf does for
    // a table of fields. With the box numbers "", "10.2" and "" the answer is yes, and the first
    // and third column get an empty cell.
    bool boxes = false;
    // As in a field table, a column that fills no box must hold an empty string in Question and
    // not null, since the first character is read directly.
    for (const TItemColumn& c : Grid.Columns) boxes = boxes || *c.Question;
    QString rows;
    // One line of the help table for each column of the grid, from left to right as the
    // configuration lists them.
    for (const TItemColumn& c : Grid.Columns) {
        // A column can carry a longer text just for the help; where Help is null the short Hint
        // serves instead. An empty Help is not null, so it would be taken and leave only the full
        // stop. Trimming comes before the stop is added, so a text ending in a space doesn't give
        // "Amount ." with a gap.
        QString what = Esc(c.Help ? c.Help : c.Hint).trimmed() + ".";
        // A tick column takes no typing, unlike the cells the general advice under the grid speaks
        // of, so the way to set it is explained at the column itself.
        if (c.Kind == TColumnKind::Tick) what += " Tick the box with the mouse or the space bar.";
        if (c.Kind == TColumnKind::Date) what += " Type the date as dd/mm/yyyy.";
        // Here the sign of the limit alone decides. Unlike BoxesOf, this doesn't look for the word
        // "minus" in the text, so a Help or Hint that already speaks of minus figures has this
        // sentence added as well.
        if (c.Lo && c.Lo[0] == '-') what += " A minus figure is accepted.";
        // The same cell order as in BoxesOf: name, box number where the grid has any, then the
        // advice. what is already escaped and carries added sentences, so only the heading and the
        // box number pass through Esc at this point.
        rows += "<tr><td valign=\"top\">" + Esc(c.Heading) + "</td>" +
                (boxes ? "<td valign=\"top\">" + Esc(c.Question) + "</td>" : QString()) + "<td valign=\"top\">" +
                what + "</td></tr>\n";
    }
    // Must offer the same number of headings as the lines above have cells, which is why it tests
    // the same flag. The heading "Column" in place of "Box on the screen" tells the grid's table
    // from the table of single boxes when both stand on one page.
    return "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">\n<tr><th align=\"left\">Column</th>" +
           QString(boxes ? "<th align=\"left\">Return</th>" : "") + "<th align=\"left\">What to enter</th></tr>\n" +
           rows + "</table>\n";
}

// Goes under the column table of a calculator, of a screen's single grid, and of those grids in a
// screen's list that have no Keep. It promises that the first column decides whether a row is
// kept, so it is right only for grids that work that way. It is ready HTML and is joined to the
// body without escaping.
const char* const kGridUse =
    "<p>Type in a cell and move on with Tab, Enter or the arrow keys; Tab at the end of a row goes on to the "
    "first cell of the next row. A row is kept only when its first column is filled in: a row without it is "
    "left out, whatever amounts it holds.</p>\n";

// Used for a grid in a screen's list whose Keep is set, where something other than the first
// column decides. It doesn't name the amount but points to the top of the page, so the purpose
// text of such a screen has to state the rule. The text for 6900 does so: a capital gains row
// stays only with an amount of gain under the foreign rules.
const char* const kOwnKeepRule =
    "<p>Type in a cell and move on with Tab, Enter or the arrow keys; Tab at the end of a row goes on to the "
    "first cell of the next row. A row is kept only when the amount that identifies it is filled in, as "
    "described at the top of this page.</p>\n";

// The label of the field of Table named Control.
QString LabelOf(const TFieldTable& Table, const char* Control) {
    // Find looks a field up by the name of its control and gives null when the table has no such
    // field, a case dealt with on the next line.
    const TFieldRow* row = Table.Find(Control);
    // Falls back to the bare control name, so the topic is still written when a calculator names a
    // field that the table doesn't hold. Such a name showing up in a page is the sign that the
    // calculator's Opener and the table no longer match.
    if (!row) return Esc(Control);
    // The quotation marks are entities added after escaping, so they survive as markup. Trimming
    // keeps a label that ends in a space from leaving a gap before the closing mark.
    QString text = "&laquo;" + Esc(row->Label).trimmed() + "&raquo;";
    // Adds the box of the return only where there is one. A field labelled "Interest" with the box
    // "10.2" becomes «Interest» (10.2), and without a box just «Interest».
    if (*row->Question) text += " (" + Esc(row->Question) + ")";
    return text;
}

// The table screen whose field Control a calculator fills.
const TFieldTable* OpenerOf(const TGridCalcInfo& Calc) {
    // A calculator whose Screen is zero is matched by field name alone, and the first screen in
    // the order of TableScreens() that has the field is taken; a Screen that is set limits the
    // search to that screen, which matters when two tables use the same control name. Only the
    // first total is looked up, so a calculator must have at least one, and its other totals are
    // expected in the same table.
    for (const TTableScreenInfo& s : TableScreens())
        if ((!Calc.Screen || s.Id == Calc.Screen) && s.Table->Find(Calc.Totals.front().Opener)) return s.Table;
    // Null means that no table screen holds the field. CalculatorTopic accepts this and prints the
    // control names in place of labels.
    return nullptr;
}

// Builds the body for one grid calculator: purpose, columns, where each total goes, and what the
// buttons do. It returns a fragment and not a whole page, because main may join several of them
// under one title.
QString CalculatorTopic(const TGridCalcInfo& Calc) {
    // Purpose continues the sentence "This calculator ...", so it starts with a verb in small
    // letters and brings its own full stop. It is not escaped, which lets it hold entities such as
    // &pound; but also means that a bare & or < in it reaches the page as it is.
    QString body = "<p>This calculator " + QString::fromUtf8(Calc.Purpose) + "</p>\n";
    // Calculators get the general advice on rows whatever their grid's Keep says; the choice
    // between the two texts is made only for the grids in a screen's list.
    body += "<p>Its columns:</p>\n" + ColumnsOf(Calc.Grid) + kGridUse;
    // Looked up once for the calculator and used for its whole list of totals. It may be null, so
    // it is tested before each use below.
    const TFieldTable* opener = OpenerOf(Calc);
    body += "<p>The totals under the grid add up the items you have listed:</p>\n<ul>\n";
    // One list item for each total, tying the caption under the grid to the box it fills. A total
    // captioned "Total interest" whose field is labelled "Interest" with box 10.2 reads "Total
    // interest: goes into «Interest» (10.2) on the screen when you press OK."
    for (const TGridTotal& t : Calc.Totals)
        body += "<li>" + Esc(t.Caption) + ": goes into " +
                (opener ? LabelOf(*opener, t.Opener) : Esc(t.Opener)) + " on the screen when you press OK.</li>\n";
    body += "</ul>\n";
    // The same words serve for the whole of GridCalculators(), so they describe behaviour that
    // each of those calculators must share: rows are stored while typing, and Cancel holds back
    // only the totals. If one calculator is changed to drop its rows on Cancel, this paragraph can
    // no longer be common to them.
    body += "<p>Each row is kept in the return as soon as you leave its cell, and the totals are shown again. "
            "<b>OK</b> puts the totals into the screen's boxes. <b>Cancel</b> closes the calculator and leaves "
            "the boxes as they were, but the rows you have entered stay in the return, to be seen the next time "
            "you open it. <b>Print</b> shows the list, without the rows that have no name, ready to print.</p>\n";
    return body;
}

bool Write(const QString& Folder, int Context, const QString& Text) {
    QFile f(Folder + "/" + QString::number(Context) + ".html");
    // Truncate empties a page left by an earlier run, so a shorter new text leaves no remains of
    // the old one at the end. It also means that two topics with the same number don't join up:
    // the one written later replaces the first.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // Encodes as UTF-8 to match the charset that Page declares in the head. Text is not opened in
    // text mode, so line ends are written as "\n" on each platform and the committed pages don't
    // differ by the system they were made on.
    f.write(Text.toUtf8());
    return true;
}

}  // namespace

// Writes the topics in groups: table screens, grid calculators, question calculators, then the
// fixed topics and message pages. The groups share one folder and one range of numbers, so a
// number may be used in one group only. The exit code is 0 when it has run through, 1 at the first
// page that can't be opened for writing, and 2 for a wrong call. After a stop with 1 the pages
// written before it stay, so the folder can hold a mixture of new and old topics.
int main(int argc, char** argv) {
    // argc counts the program's own name, so 2 means exactly one argument. Nothing has been
    // created or changed when the call is refused here.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <help folder>\n", argv[0]);
        return 2;
    }
    // The argument comes in the encoding of the system and not necessarily in UTF-8, unlike the
    // strings in the source; reading it as UTF-8 could spoil a folder name with accented letters.
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // Creates missing parent folders too and does no harm when the folder is there. The result
    // isn't tested here: without a folder the first Write can't open its file, and the program
    // ends with 1.
    QDir().mkpath(folder);
    // One page for each screen built from a field table. The body grows in a fixed order: purpose,
    // boxes, single grid, list of grids, closing advice; parts that a screen doesn't have are left
    // out.
    for (const TTableScreenInfo& s : TableScreens()) {
        // The catalogue holds the name the user sees in the navigator. A screen may be absent from
        // it, so the result is tested before use.
        const TScreenInfo* info = FindScreenById(s.Id);
        // Without a catalogue entry the class name stands in as the title, so the page is still
        // made and the gap is easy to spot. The title is escaped here because Page doesn't do it.
        const QString title = Esc(info ? info->NodeText : s.ClassName);
        // The texts of this file come first, so an entry in kPurpose wins over one for the same
        // number elsewhere. count is asked before at because at throws for a missing key. For 300
        // the map answers; for a number not in the map the question goes on to
        // BusinessScreenPurpose, and from there down the chain below.
        const char* purpose = kPurpose.count(s.Id) ? kPurpose.at(s.Id) : BusinessScreenPurpose(s.Id);
        // The lookups that follow run only while nothing has been found, a null pointer being the
        // sign for "not mine". The first one with a text ends the search, so their order matters
        // only if two of them know the same number.
        if (!purpose) purpose = PRSavingsScreenPurpose(s.Id);
        if (!purpose) purpose = PRTradeScreenPurpose(s.Id);
        if (!purpose) purpose = PRStatementScreenPurpose(s.Id);
        // A screen for which no text was found gets an empty paragraph and its boxes are still
        // listed, so a missing purpose doesn't stop the run and shows only in the page. The text
        // goes in unescaped because it uses entities. It is read as UTF-8 since the text for 8300
        // writes a pound sign as its two UTF-8 bytes.
        QString body = "<p>" + QString::fromUtf8(purpose ? purpose : "") + "</p>\n";
        // A screen may consist of grids alone. Without this test its page would show an
        // introduction and a table with headings but no lines.
        if (!s.Table->Rows.empty()) {
            // Asks the same question as BoxesOf, so the introduction speaks of the boxes of the
            // paper return exactly when the table below has the column for them.
            body += NamesReturnBoxes(*s.Table)
                        ? "<p>The boxes of this screen, with the box of the paper return each one fills (the question "
                          "number also shows in the status line when you are in the box):</p>\n"
                        : "<p>The boxes of this screen:</p>\n";
            body += BoxesOf(*s.Table);
        }
        // For a screen with one grid, which has no caption to print. This and the list of grids
        // below are tested separately, so a screen that sets both pointers gets both parts, the
        // single grid first.
        if (s.Grid) body += "<p>The grid on this screen lists the items:</p>\n" + ColumnsOf(*s.Grid) + kGridUse;
        // For a screen with several grids, each introduced by its caption so the reader can tell
        // them apart. Here Keep picks the advice on which rows are kept: set, the text that points
        // to the top of the page; not set, the rule of the first column.
        if (s.Grids)
            for (const TScreenGrid& g : *s.Grids)
                body += "<p>The grid &laquo;" + Esc(g.Caption) + "&raquo;:</p>\n" + ColumnsOf(*g.Grid) +
                        (g.Grid->Keep ? kOwnKeepRule : kGridUse);
        // Closes the page of each table screen with the same words, so a screen that stores its
        // changes at another moment than on leaving would need a text of its own.
        body += "<p>Every change you make is kept in the return when you leave the screen; save the return from "
                "the File menu.</p>\n";
        // The screen's Id serves as the file name, which makes it the help context as well. A
        // failure ends the whole run at once.
        if (!Write(folder, s.Id, Page(title, body))) return 1;
    }
    // Calculators that share a help context share one topic, a part for each.
    std::map<int, std::vector<const TGridCalcInfo*>> byContext;
    // Grouping comes before writing because each Write replaces the file of that number: written
    // one by one, calculators with a common context would leave only the last. The map sorts by
    // context, while each list keeps the order of GridCalculators(). The pointers refer to that
    // list's own entries and are only read here.
    for (const TGridCalcInfo* c : GridCalculators()) byContext[c->HelpContext].push_back(c);
    // A list is never empty, since a context enters the map only together with its first
    // calculator.
    for (const auto& [context, calcs] : byContext) {
        // A calculator with a context to itself needs no part headings: its title becomes that of
        // the page, and the topic follows directly.
        if (calcs.size() == 1) {
            if (!Write(folder, context, Page(Esc(calcs[0]->Title), CalculatorTopic(*calcs[0])))) return 1;
            continue;
        }
        // Both start empty for each context and grow together, one part for each calculator that
        // shares the page.
        QString title, body;
        for (const TGridCalcInfo* c : calcs) {
            // Escaped once here and then used in the title and in the part heading. Trimming
            // matters because the title is joined to others, where a trailing space would show as
            // a double gap before "and".
            const QString t = Esc(c->Title).trimmed();
            // Joins the names in the order of the list: "Dividends" and "Unit trusts" give
            // "Dividends and Unit trusts", and a third name would follow with another "and". The
            // test for an empty title keeps the joining word away from the front.
            title += (title.isEmpty() ? "" : " and ") + t;
            // The heading lets the reader find the part for the calculator that was opened, since
            // help brings up the same page for the others of this context. It is one level below
            // the page title set by Page.
            body += "<h3>" + t + "</h3>\n" + CalculatorTopic(*c);
        }
        // The title is already escaped piece by piece, so it goes to Page as it is, unlike the
        // single title above.
        if (!Write(folder, context, Page(title, body))) return 1;
    }
    // These calculators ask questions and have no grid, so they share none of the text of
    // CalculatorTopic. They are not grouped, which means that each needs a help context of its
    // own.
    for (const TQuestionCalcInfo* c : QuestionCalculators()) {
        // at throws when the context has no entry in kCalculator, so a new question calculator
        // needs its text there before the tool can run through. As with the grid calculators, the
        // entry continues "This calculator ...", starting with a verb and ending with its own full
        // stop.
        QString body = "<p>This calculator " + QString::fromUtf8(kCalculator.at(c->HelpContext)) + "</p>\n";
        // Common to the question calculators, so it holds as long as each of them ends by ticking
        // or clearing a claim box. It also tells the user that OK without an answer changes
        // nothing, which the button's name doesn't suggest.
        body += "<p>Click the answer that fits you on each page; <b>Back to the previous page</b> takes you back a "
                "question. When a page gives you the answer, press <b>OK</b>: the claim box on the screen is "
                "ticked if you can make the claim and cleared if you cannot. Pressing OK before you reach an "
                "answer, or pressing <b>Cancel</b>, leaves the claim box as it was.</p>\n";
        // This caution is tied to one tax year in plain words; the year here and in the
        // kCalculator entries has to be changed together.
        body += "<p>The questions follow the Inland Revenue's residence rules for 2001-02. They cover the usual "
                "cases; if your circumstances are unusual, ask your tax office or an adviser.</p>\n";
        // The title comes from the calculator's own table and is escaped here; the body is already
        // HTML.
        if (!Write(folder, c->HelpContext, Page(Esc(c->Title), body))) return 1;
    }
    // The topics with a fixed number follow. Number and title are written out here and not looked
    // up, so they have to be changed by hand if the program's help context changes. These titles
    // hold no characters that need escaping, and the bodies are complete HTML.
    if (!Write(folder, 10000, Page("Tax credit reports", kTaxCreditReviewTopic))) return 1;
    if (!Write(folder, 10001, Page("Company car and fuel benefit", kCarTopic))) return 1;
    // The title comes from the catalogue so that it agrees with the navigator. Unlike in the loop
    // over the table screens, the entry is used without a test for null, so each number in
    // kMessagePages must be a screen that the catalogue knows.
    for (const auto& [id, body] : kMessagePages)
        if (!Write(folder, id, Page(Esc(FindScreenById(id)->NodeText), QString::fromUtf8(body)))) return 1;
    // The gain calculator's topic; like the car calculator's it is fixed text, because neither is
    // in the list of grid calculators from which topics are built.
    if (!Write(folder, 10028, Page("Calculate chargeable gain/loss", kGainTopic))) return 1;
    if (!Write(folder, 9900, Page("Tax summary", kSummaryTopic))) return 1;
    // Reached only after each Write has returned true, so 0 means that no page was skipped for
    // want of opening its file.
    return 0;
}
