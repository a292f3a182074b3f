/*
 * Gathers the self-employment, Lloyd's and partnership groups behind three calls, so that a caller
 * need not know the groups one by one. The two Add functions keep nothing themselves: they hand
 * the caller's vector to one group after another. The purpose texts are held here in a table
 * looked up by screen number, apart from the registration of the screens. Registration and lookup
 * share no state, so they can be called in any order.
 */
#include "screens/personal/BusinessScreens.h"

#include <map>

#include "screens/personal/LloydsScreens.h"
#include "screens/personal/PartnershipScreens.h"
#include "screens/personal/SelfEmploymentScreens.h"

// The caller's vector is passed straight through and is not cleared here, so a second call with
// the same vector runs the three groups on it again. The calls follow the rising screen numbers
// used in the purpose texts: self-employment from 3100, Lloyd's from 4300, partnerships from 5000.
// A further business group needs its own call here, and its texts need entries in the table below.
void AddBusinessScreens(std::vector<TTableScreenInfo>& Screens) {
    AddSelfEmploymentScreens(Screens);
    AddLloydsScreens(Screens);
    AddPartnershipScreens(Screens);
}

// The vector takes pointers, not copies, so each calculator description put into it must live at
// least as long as the vector is used. Two groups are asked here, against three for the screens.
void AddBusinessCalculators(std::vector<const TGridCalcInfo*>& Calcs) {
    AddSelfEmploymentCalculators(Calcs);
    AddLloydsCalculators(Calcs);
}

// The text returned is a string literal, which lasts as long as the program: the caller may keep
// the pointer and must not free it. The caller has to test for nullptr before using the text.
const char* BusinessScreenPurpose(int Id) {
    // The table is built on the first call and then reused; C++ makes that first set-up happen
    // once even if two threads arrive together. Each number may appear only once, since a map
    // keeps a single text for a key. The texts are HTML, so a pound sign is written as an entity
    // and a bare ampersand or angle bracket would have to be escaped too. Adjacent pieces of a
    // literal are joined without a space, which is why a piece that breaks between words ends with
    // one. Tax years and limits are typed into the words and change only by hand.
    static const std::map<int, const char*> purposes = {
        {3100,
         "One business you carry on on your own at a time. Choose a business in the box at the top, or type a new "
         "name there and leave the box to rename the business shown; the Add and Delete buttons add a further "
         "business or remove the one shown. The business you choose here is the one shown on every other "
         "self-employment screen. Give the dates of the accounts and of the basis period: for a business that "
         "has run for some years the basis period is normally the twelve months of accounts ending in 2001-02. "
         "Tick the boxes that apply; additional information goes on the return as it is."},
        {3300,
         "The takings of the business chosen at the top for the basis period, and the adjustments to its net "
         "profit. If the business is registered for VAT, tick the box and say whether the figures on this screen "
         "and the expenses screen include or exclude VAT; if it is not registered the two answers stay closed. "
         "Choosing another business here counts as a change of the return."},
        {3400,
         "The expenses of the business chosen at the top. If the annual turnover is below &pound;15,000 you need "
         "only give total expenses in the first box. Otherwise give each kind of expense in the first column and, "
         "in the second, the part that is not allowable for tax (private use, entertaining, depreciation and the "
         "like). A credit, such as a profit on the sale of an asset, can be entered as a minus figure."},
        {3600,
         "Capital allowances and balancing charges of the business chosen at the top, for cars, other plant and "
         "machinery, agricultural or industrial buildings and other capital expenditure. Saving the screen also "
         "keeps the total of the allowances and the total of the charges."},
        {3700,
         "The adjustments from the profit or loss of the accounts to the taxable profit of the basis period: the "
         "basis period adjustment, overlap profit and relief, farmers' and literary averaging (a minus figure "
         "where the averaging reduces the profit) and the adjustment on leaving cash accounting. The last three "
         "boxes adjust the profit only for Class 4 National Insurance."},
        {3800,
         "What to do with a loss of the business chosen at the top: set it against other income of 2001-02, carry "
         "it back, or carry it forward; and losses brought forward from earlier years. Once every earlier "
         "self-employment screen of the business is complete, tick the box to see the loss Brenmor works out; no "
         "figure shows when the business made no loss."},
        {3900,
         "Other business income not in the accounts and tax already taken off the business's income: deductions "
         "made by contractors under the construction industry scheme (the calculator button lists your C1S25 "
         "vouchers and totals them) and any other tax deducted."},
        {4000,
         "A summary of the balance sheet of the business chosen at the top at the end of the accounting period, "
         "if you have one. The totals under each part are worked out for you when you leave a box. The balance "
         "at the start and the net profit can be minus figures."},
        {4300,
         "Dividends and unit trust income from the personal funds you hold at Lloyd's. Each calculator button "
         "lists the companies or trusts and puts the total into the box beside it; you can also type a total "
         "straight into the box."},
        {4400,
         "Interest and other savings income from your personal funds at Lloyd's: interest taxed at source (the "
         "amount actually received), other investment income with tax deducted, interest paid gross, and the "
         "accrued income scheme. The calculator buttons list the accounts or sources and total them."},
        {4500, "Foreign income of your personal funds at Lloyd's: the amount received and the foreign and UK tax taken off, "
               "for non-UK interest, overseas dividends and other foreign income, in sterling."},
        {4600,
         "Lloyd's receipts that are not syndicate results of the year: refunds of special contributions, "
         "compensation, other non-syndicate income, and the syndicate profits, foreign tax, Special Reserve Fund "
         "withdrawals and stop loss recoveries shown on your Lloyd's statements."},
        {4700,
         "Lloyd's expenses that qualify for tax relief: stop loss and quota share premiums, bank guarantee fees, "
         "syndicate losses, members' association and agents' charges, accountancy fees and transfers to a "
         "Special Reserve Fund."},
        {4800,
         "Foreign tax paid through Lloyd's and whether you claim relief for it by deduction rather than as a "
         "credit; Lloyd's losses and their use; and the details needed for Class 4 National Insurance on Lloyd's "
         "profits. The additional information button adds notes to these pages."},
        {5000,
         "One partnership at a time. Choose a partnership in the box at the top, or type a new name there and "
         "leave the box to rename the partnership shown; Add and Delete add a further partnership or remove the "
         "one shown. The partnership you choose here is the one shown on every other partnership screen. Most "
         "figures come from the partnership statement the partnership gave you."},
        {5200,
         "Your share of the trading profits of the partnership chosen at the top, and the adjustments to it for "
         "your basis period, averaging and overlap relief (adjustments that reduce the profit as minus figures). "
         "The last three boxes adjust the profit only for Class 4 National Insurance."},
        {5300,
         "Your share of a trading loss of the partnership chosen at the top and what to do with it, and your "
         "share of tax deducted from the trading income, including deductions by contractors."},
        {5400,
         "Your share of the partnership's taxed income: dividends, taxed interest and other taxed income, foreign "
         "tax on them for which you do not claim credit relief, and your share of the tax already paid."},
        {5600,
         "Your share of the partnership's income and losses from UK land and property and from furnished holiday "
         "lettings. The basis period of the untaxed income is shared with the foreign and other untaxed income "
         "screens."},
        {5700,
         "Your share of the partnership's untaxed foreign income: savings, offshore funds and other foreign "
         "income, with the adjustments for your basis period (minus figures where they reduce the income)."},
        {5800,
         "Your share of the partnership's other untaxed income: UK savings and other UK income, with their "
         "adjustments, losses and overlap relief."},
    };
    // The lookup needs the exact number, with no rounding to a nearby screen: 3400 finds the
    // expenses text, while 3500 has no entry and ends at the end of the map. It uses find because
    // the map is const and operator[], which inserts missing keys, cannot be called on it.
    auto it = purposes.find(Id);
    // The end test must come before the iterator is read, as the end of a map has no entry behind
    // it. With 3500 the answer is nullptr, the same as for a screen of another group.
    return it == purposes.end() ? nullptr : it->second;
}
