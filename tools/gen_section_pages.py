#!/usr/bin/env python3
"""Writes the section pages of bm2002, data/HTML/<IDD name>.html, one for
every row of the screen table (screens/framework/ScreenTable.h) marked as a section
page. A page holds the section's title, an introduction (below) and links to
the screens under it by their IDD names, which the section page turns into
navigator moves.

    tools/gen_section_pages.py            # from the repository's root
"""
import html
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE = os.path.join(ROOT, "screens", "framework", "ScreenTable.h")
OUT = os.path.join(ROOT, "data", "HTML")

ROW = re.compile(r'^\s*\{(\d+), "(IDD_[A-Z0-9_]+)", "([^"]*)", "([A-Za-z0-9]+)", (\d+), "(\w+)", (true|false)\},\s*$')

INTRO = {
    "IDD_PERSONAL_TAX_DOCUMENT":
        "This is your personal tax return for the year 6 April 2001 to 5 April 2002. Work through the sections "
        "below in the navigator's order: your personal details first, then your income, the reliefs and "
        "allowances you claim, any capital gains and the other information the Revenue asks for. The review "
        "section checks the return and shows the tax due before you print the forms.",
    "IDD_PERSONAL_SECTION":
        "Your name, address, date of birth and marital status, the details of your tax office and, if an agent "
        "acts for you, your agent's details. The Revenue uses these to match the return to your records, so "
        "copy your reference numbers exactly as they appear on your tax return or notice to complete.",
    "IDD_NON_RESIDENCE_SECTION":
        "Complete this section if you were not resident, not ordinarily resident or not domiciled in the United "
        "Kingdom, or were resident here and in another country, in the year to 5 April 2002. Each screen has a "
        "question calculator that helps you decide whether a claim applies to you.",
    "IDD_INCOME_SECTION":
        "All your income for the year: from employment, self-employment, partnerships, land and property, "
        "savings and investments, foreign sources, pensions and benefits, trusts and any other income. Open "
        "only the sections that apply to you; a section you leave empty is not printed.",
    "IDD_INC_EMP_SECTION":
        "One set of screens for each job or office you held in the year. Enter the employer's details first; "
        "the figures come from your P60 and P11D or the equivalent information from your employer. Use the "
        "Add button on the employer screen for a further job.",
    "IDD_MINISTERS_SECTION":
        "For ministers of religion: the stipend and other income from the office, the benefits and expenses "
        "that go with it and any lump sums. Other employments belong in the employment section.",
    "IDD_SHARE_SCHEMES_SECTION":
        "Taxable events under approved and unapproved share option schemes, enterprise management incentives, "
        "share incentive plans and shares acquired from your employer. Enter one event at a time; the reference "
        "you give each event names it in the list.",
    "IDD_SELF_EMP_SECTION":
        "One set of screens for each business you carried on alone. Start with the business details and its "
        "accounting period, then the income and expenses, the capital allowances and the adjustments that turn "
        "the accounts profit into the taxable profit. Use the Add button on the business details screen for a "
        "further business.",
    "IDD_SLF_INC_EXP":
        "The business's turnover and its expenses for the accounting period. If the turnover was under the "
        "limit for the year you may give the total expenses only.",
    "IDD_SLF_ADJUST":
        "Capital allowances and balancing charges, the adjustments to arrive at the taxable profit, and the use "
        "of losses.",
    "IDD_LLOYDS_SECTION":
        "For members of Lloyd's: the underwriting profits and losses for the year, the income from the personal "
        "funds held at Lloyd's, other receipts, outgoings and deductions.",
    "IDD_LLOYDS_PERSONAL_FUNDS_SECTION":
        "Dividends, interest and foreign income from the investments in your Lloyd's personal funds.",
    "IDD_PART_INC_SECTION":
        "Your share of the income of each partnership of which you were a member. The figures come from the "
        "partnership statement the partnership gives you. Use the Add button on the details screen for a "
        "further partnership.",
    "IDD_PART_TRADING_INCOME_SECTION":
        "Your share of the partnership's trading profits, and the losses and deductions that apply to it.",
    "IDD_PART_UNTAXED_INC_SECTION":
        "Your share of the partnership's untaxed income: land and property, foreign income and other untaxed "
        "income.",
    "IDD_SI_SECTION":
        "Interest, dividends and other income from your savings and investments in the United Kingdom, "
        "including National Savings and gains on life insurance policies. The calculators on these screens "
        "total lists of accounts and holdings for you.",
    "IDD_FOREIGN_SECTION":
        "Income from abroad: savings and investments, property, trusts and other income, and foreign income "
        "entered elsewhere on the return for which you claim credit for foreign tax.",
    "IDD_BEN_PEN_SECTION":
        "State benefits and pensions, other pensions and retirement annuities received in the year.",
    "IDD_PROPERTY_SECTION":
        "Income from land and property in the United Kingdom: furnished holiday lettings and other rents, with "
        "the expenses and allowances that go with them.",
    "IDD_INCOME_OTHER_SECTION":
        "Income from trusts, settlements and the estates of deceased persons, and any other income not entered "
        "elsewhere.",
    "IDD_RELIEFS_SECTION":
        "Reliefs that reduce your tax: pension contributions, gifts to charity and other reliefs such as "
        "interest on qualifying loans and maintenance payments.",
    "IDD_ALLOWANCES_SECTION":
        "The allowances and tax credits you claim: the age-related married couple's allowance, blind person's "
        "allowance, the children's tax credit and other tax credits.",
    "IDD_CGT_SECTION":
        "Capital gains and losses on the assets you disposed of in the year, gains from trusts and the losses "
        "you can set against them.",
    "IDD_OTHER_INFO_SECTION":
        "Tax already paid or repaid for the year, and how you would like any repayment made.",
    "IDD_REVIEW_SECTION":
        "The review checks the return for missing or inconsistent entries and lists what it finds; when the "
        "return passes, it shows the tax summary and the tax credit reports.",
    "IDD_PERSONAL_TAX_RETURN_SECTION":
        "The official forms, filled in with your figures, ready to view and print: the tax return and the "
        "supplementary pages it needs.",
    "IDD_R40_SECTION":
        "Forms you may use instead of the full return: the repayment claim and the capital gains notice.",
    "IDD_PARTRET_SECTION":
        "The partnership's own return for the year 6 April 2001 to 5 April 2002: its details, trading income, "
        "property, foreign income, savings and other income, the partnership statement that allocates the "
        "profits among the partners, and the official forms.",
    "IDD_PARTRET_DETAILS_SECTION":
        "The partnership's name, address and references, and the chargeable assets it disposed of.",
    "IDD_PARTRET_TRADING_SECTION":
        "The partnership's trade or profession: its details, income and expenses, allowances and deductions, "
        "and balance sheet.",
    "IDD_PARTRET_INCEXP_SECTION":
        "The partnership's turnover and expenses for the accounting period.",
    "IDD_PARTRET_PROPERTY_SECTION":
        "The partnership's income from land and property in the United Kingdom.",
    "IDD_PARTRET_FOREIGN_SECTION":
        "The partnership's foreign income and foreign property.",
    "IDD_PARTRET_SI_SECTION":
        "The partnership's savings and investments: dividends from shares and unit trusts, and interest.",
    "IDD_PARTRET_STATE_SECTION":
        "The partnership statement: how the partnership's income is shared among the partners.",
    "IDD_PARTRET_FORMS_SECTION":
        "The partnership's official forms, filled in with its figures, ready to view and print.",
}

PAGE = """<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<title>{title}</title>
</head>
<body bgcolor="#FFFFFF" text="#800080" link="#008080" vlink="#008000">
<!-- Generated by tools/gen_section_pages.py from the screen table; edit the generator, not this page. -->
<table width="100%" cellspacing="0" cellpadding="6" background="sectionbar.jpg" bgcolor="#800080">
<tr><td><font color="#FFFFFF" size="+1"><b>{title}</b></font></td></tr>
</table>
<p>{intro}</p>
{links}
<p><font size="-1">For news of updates to Brenmor 2002, <a href="visit_web_site">visit our web site</a>.</font></p>
</body>
</html>
"""


# Check boxes a page holds after its links: the section page shows each
# "checkbox:" link as a box that the user ticks or clears.
EXTRA = {
    "IDD_CGT_SECTION":
        '<p><a href="checkbox:DisposedOfOnlyOrMainHome?onclick=DisposedOfOnlyOrMainHome">[ ]</a> '
        'Tick here if you disposed of your only or main home in the year. A gain on it is usually exempt '
        'under private residence relief; if that covers the whole gain, you need not enter the disposal on '
        'the other screens of this section.</p>',
}


def read_table():
    rows = []
    with open(TABLE, encoding="utf-8") as f:
        for line in f:
            m = ROW.match(line)
            if m:
                rows.append({"id": int(m[1]), "idd": m[2], "text": m[3], "level": int(m[5]),
                             "section": m[7] == "true"})
    if len(rows) != 151:
        sys.exit(f"expected 151 screens in {TABLE}, found {len(rows)}")
    return rows


def children(rows, i):
    """The rows directly under row i."""
    level = rows[i]["level"]
    out = []
    for j in range(i + 1, len(rows)):
        if rows[j]["level"] <= level:
            break
        if rows[j]["level"] == level + 1:
            out.append(j)
    return out


def link_list(rows, i, depth):
    items = []
    for j in children(rows, i):
        r = rows[j]
        item = f'<li><a href="{r["idd"]}.html">{html.escape(r["text"], quote=False)}</a>'
        if depth > 1 and children(rows, j):
            item += "\n" + link_list(rows, j, depth - 1)
        items.append(item + "</li>")
    if not items:
        return ""
    # The page viewer gives a list's closing margin to its last item's own
    # line, above a list nested in that item: with no closing margin there
    # is no blank line under the item (the paragraph below keeps its own).
    last_nested = "\n<ul>" in items[-1]
    return ("<ul style=\"margin-bottom: 0\">" if last_nested else "<ul>") + "\n" + "\n".join(items) + "\n</ul>"


def main():
    rows = read_table()
    os.makedirs(OUT, exist_ok=True)
    missing = [r["idd"] for r in rows if r["section"] and r["idd"] not in INTRO]
    if missing:
        sys.exit("no introduction for: " + ", ".join(missing))
    for i, r in enumerate(rows):
        if not r["section"]:
            continue
        links = link_list(rows, i, 2)
        if links:
            links = "<p>This section has these screens; click one to go to it.</p>\n" + links
        if r["idd"] in EXTRA:
            links += "\n" + EXTRA[r["idd"]]
        text = PAGE.format(title=html.escape(r["text"], quote=False), intro=html.escape(INTRO[r["idd"]], quote=False), links=links)
        with open(os.path.join(OUT, r["idd"] + ".html"), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    print(f"{sum(r['section'] for r in rows)} section pages written to {OUT}")


if __name__ == "__main__":
    main()
