#!/usr/bin/env python3
"""Writes the help topics of bm2002's section pages, data/HTML/help/<id>.html,
one for every row of the screen table (screens/framework/ScreenTable.h) marked as a
section page. A help context is the screen id, so the topic of a screen is
"<screen id>.html". A topic holds the section's introduction (shared with
the section page, tools/gen_section_pages.py), the advice below, and the
screens of the section with links to their topics.

Topics of single screens and calculators, the guide to the return (1.html)
and the main window's topic (14.html) are written by hand; the help
window's contents lists whatever topics the folder holds.

    tools/gen_help_topics.py            # from the repository's root
"""
import html
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_section_pages import INTRO, ROOT, children, read_table  # noqa: E402

OUT = os.path.join(ROOT, "data", "HTML", "help")

# What the user should know before filling the section: the papers to have
# at hand, the choices the section asks for, and where its figures go.
ADVICE = {
    "IDD_PERSONAL_TAX_DOCUMENT":
        "Fill the return from the top of the navigator down. Sections that do not apply to you can stay empty: "
        "the program prints only the supplementary pages your entries need. Save often (Ctrl+S); the file is "
        "written whole each time, so a failed save leaves the last good copy on disk.",
    "IDD_PERSONAL_SECTION":
        "Have your tax return or notice to complete a return, and your last tax calculation, at hand. The "
        "tax reference has ten digits and the National Insurance number two letters, six digits and a letter. "
        "Your marital status at the start and at the end of the year decides which allowances you can claim "
        "and pairs your return with your spouse's when both are open.",
    "IDD_NON_RESIDENCE_SECTION":
        "The four screens each ask whether a claim applies and give a question calculator that leads you "
        "through the tests. A claim you make here brings the non-residence pages (SA109) into the return.",
    "IDD_INCOME_SECTION":
        "Each kind of income has its own section below. Enter amounts in pounds and pence as your papers show "
        "them; the program works out the gross amounts, the tax credits and the totals for the return's boxes.",
    "IDD_INC_EMP_SECTION":
        "You need the P60 (pay and tax for the year), the P11D or P9D (benefits and expenses) and a P45 for a "
        "job that ended. The employer's name identifies the job in the list at the top of each employment "
        "screen; choose a job there to see or change its figures.",
    "IDD_MINISTERS_SECTION":
        "Enter the stipend, fees and other income of the office, the benefits such as living accommodation, "
        "the expenses of the ministry and any lump sums. The figures go to the ministers' pages (SA101M).",
    "IDD_SHARE_SCHEMES_SECTION":
        "Each taxable event is a grant, exercise, cancellation or release of options, or an acquisition or "
        "disposal of shares. Have the scheme's papers with the dates, numbers of shares and prices at hand. "
        "The figures go to the share schemes pages (SA102).",
    "IDD_SELF_EMP_SECTION":
        "Have the business accounts for the accounting period that ends in the year, with last year's "
        "figures for the capital allowances and losses brought forward. The business name identifies the "
        "business in the list at the top of each screen. The figures go to the self-employment pages (SA103) "
        "and to the Class 4 National Insurance calculation.",
    "IDD_SLF_INC_EXP":
        "The turnover and the expenses from the accounts, with the part of each expense that is not allowable "
        "for tax shown separately.",
    "IDD_SLF_ADJUST":
        "Capital allowances come from the pool balances brought forward and the year's additions and "
        "disposals. Adjustments and losses turn the accounts profit into the profit the tax is charged on.",
    "IDD_LLOYDS_SECTION":
        "Enter the figures from the statements your members' agent sends you. The calculators on the personal "
        "funds screens total lists of dividends and interest for you.",
    "IDD_LLOYDS_PERSONAL_FUNDS_SECTION":
        "Each screen opens a calculator for a list of holdings; its totals come back to the screen when you "
        "press OK.",
    "IDD_PART_INC_SECTION":
        "Enter each partnership's name and reference as they appear on the partnership statement, then your "
        "share of its profits and income. The figures go to the partnership pages (SA104).",
    "IDD_PART_TRADING_INCOME_SECTION":
        "Your share of the profit or loss for the accounting period, the adjustments and the losses you use.",
    "IDD_PART_UNTAXED_INC_SECTION":
        "Income the partnership received without tax taken off, as your share.",
    "IDD_SI_SECTION":
        "Use the calculators for lists of bank and building society accounts, dividends and unit trust "
        "distributions: enter each item once and the program totals the net amounts, the tax taken off and the "
        "gross amounts.",
    "IDD_FOREIGN_SECTION":
        "Enter foreign amounts in sterling at the exchange rate of the date you received them, with the "
        "foreign tax paid. Where you claim foreign tax credit relief the program works out the relief item by "
        "item. The figures go to the foreign pages (SA106).",
    "IDD_BEN_PEN_SECTION":
        "Have the P60 of each pension and the statements of state pension and taxable benefits at hand.",
    "IDD_PROPERTY_SECTION":
        "Enter the rents and the allowable expenses of the year. Furnished holiday lettings are kept apart "
        "from other property income. The figures go to the land and property pages (SA105).",
    "IDD_INCOME_OTHER_SECTION":
        "Income from trusts and estates comes with the statements of the trustees or personal "
        "representatives. Other income is anything taxable not entered in another section.",
    "IDD_RELIEFS_SECTION":
        "Enter payments as you made them; the program grosses up payments made net of basic rate tax and "
        "extends your basic rate band where the relief is given that way.",
    "IDD_ALLOWANCES_SECTION":
        "The personal allowance is given without a claim. The married couple's allowance applies only where "
        "you or your spouse were born before 6 April 1935. The children's tax credit needs a child living with "
        "you who was under 16 at the start of the year.",
    "IDD_CGT_SECTION":
        "Enter each disposal with its dates, proceeds and costs. The program applies the taper, the losses "
        "and the annual exempt amount. The figures go to the capital gains pages (SA108).",
    "IDD_OTHER_INFO_SECTION":
        "Tax you have already paid or had repaid for the year, and your bank or building society details "
        "for a repayment.",
    "IDD_REVIEW_SECTION":
        "The review runs the program's checks. While one of them fails, the messages page is shown in place "
        "of the tax summary and the forms; correct the entries it names and look again.",
    "IDD_PERSONAL_TAX_RETURN_SECTION":
        "Each form shows its pages as the official form is laid out, filled with your figures. Use File, "
        "Print tax return forms to print the return and the supplementary pages it needs; with no printer "
        "installed the pages print to a PDF file.",
    "IDD_R40_SECTION":
        "These forms are for people who do not need to complete a full return, for example to claim back "
        "tax taken off savings income.",
    "IDD_PARTRET_SECTION":
        "A partnership's return is a document of its own: save it in its own file. The partnership statement "
        "shares each kind of income among the partners.",
    "IDD_PARTRET_DETAILS_SECTION":
        "The partnership's name, address and tax reference, and the chargeable assets it disposed of.",
    "IDD_PARTRET_TRADING_SECTION":
        "Have the partnership's accounts for the period at hand. Use the trade list at the top of each screen "
        "for a partnership with more than one trade.",
    "IDD_PARTRET_INCEXP_SECTION":
        "The turnover and the expenses from the partnership's accounts.",
    "IDD_PARTRET_PROPERTY_SECTION":
        "Rents and expenses of the partnership's property in the United Kingdom; furnished holiday lettings "
        "apart from other property.",
    "IDD_PARTRET_FOREIGN_SECTION":
        "Foreign income in sterling, with the foreign tax paid, and the foreign property the partnership lets.",
    "IDD_PARTRET_SI_SECTION":
        "Dividends and interest the partnership received, with the tax taken off.",
    "IDD_PARTRET_STATE_SECTION":
        "Each partner's share of each kind of income, as the partnership agreement sets it.",
    "IDD_PARTRET_FORMS_SECTION":
        "The partnership return, the partnership statement and the supplementary pages, filled with the "
        "partnership's figures, ready to view and print.",
}

PAGE = """<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<title>{title}</title>
</head>
<body>
<!-- Generated by tools/gen_help_topics.py from the screen table; edit the generator, not this page. -->
<h2>{title}</h2>
<p>{intro}</p>
<p>{advice}</p>
{screens}<h3>Moving around</h3>
<p>Choose a screen in the navigator on the left or click its name on the section page. The arrows at the
top right of the window go to the previous screen, to the section above and to the next screen.
File, Print prints the section page.</p>
<p>See also: <a href="contents">Help contents</a> &middot; <a href="1.html">Guide to the 2001-02 return</a></p>
</body>
</html>
"""


def screen_list(rows, i):
    items = []
    for j in children(rows, i):
        r = rows[j]
        items.append(f'<li><a href="{r["id"]}.html">{html.escape(r["text"], quote=False)}</a></li>')
    if not items:
        return ""
    return "<h3>The screens of this section</h3>\n<ul>\n" + "\n".join(items) + "\n</ul>\n"


def main():
    rows = read_table()
    os.makedirs(OUT, exist_ok=True)
    missing = [r["idd"] for r in rows if r["section"] and r["idd"] not in ADVICE]
    if missing:
        sys.exit("no advice for: " + ", ".join(missing))
    count = 0
    for i, r in enumerate(rows):
        if not r["section"]:
            continue
        text = PAGE.format(title=html.escape(r["text"], quote=False),
                           intro=html.escape(INTRO[r["idd"]], quote=False),
                           advice=html.escape(ADVICE[r["idd"]], quote=False),
                           screens=screen_list(rows, i))
        with open(os.path.join(OUT, f'{r["id"]}.html'), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
        count += 1
    print(f"{count} section topics written to {OUT}")


if __name__ == "__main__":
    main()
