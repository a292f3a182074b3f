#!/usr/bin/env python3
"""Writes the question pages of the four residence calculators of bm2002 into
data/HTML/<page>.html. A calculator starts at its start page; each question
page links to the next pages by name; the answer pages carry the names that
the calculator reads as its decision ("nrnonresident", "synotentitled" ...).
Every page offers "goback". The wording follows the residence, ordinary
residence and domicile rules for 2001-02.

    tools/gen_question_pages.py            # from the repository's root
"""
import html
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "data", "HTML")

DAYS = ("Count a day only if you were in the UK at the end of it (at midnight); the days you arrive and "
        "leave are normally left out. The tax year 2001-02 runs from 6 April 2001 to 5 April 2002.")

# A question page: (title, question, explanation, [(link text, page)]).
QUESTIONS = {
    # Non-residence.
    "nonresidencestart": (
        "Claiming non-residence",
        "Were you in the UK for 183 days or more in 2001-02?",
        "This calculator asks up to three questions about the time you spent in the UK and tells you whether "
        "you can claim to be not resident for 2001-02. Anyone present in the UK for 183 days or more in a tax "
        "year is resident for that year, whatever the reason for being here. " + DAYS,
        [("Yes, 183 days or more", "nrresident"), ("No, fewer than 183 days", "nrvisits")]),
    "nrvisits": (
        "Claiming non-residence",
        "Have your visits to the UK averaged 91 days or more a tax year?",
        "Work out the average over the tax years since you left the UK or since you first came here, up to "
        "four tax years including 2001-02: add up the days and divide by the number of years. Days spent here "
        "because of exceptional circumstances beyond your control, such as your own illness, are left out. "
        "Visits that average 91 days or more a year make you resident.",
        [("Yes, 91 days or more on average", "nrresident"), ("No, fewer than 91 days", "nrhome")]),
    "nrhome": (
        "Claiming non-residence",
        "Is your home outside the UK?",
        "Answer Yes if one of these describes you: you left the UK to work full-time abroad under a contract "
        "of employment that covers at least one whole tax year; you left the UK to live abroad permanently or "
        "for at least three years and can show it (for example you sold or let your home here and set up home "
        "abroad); or you have always lived abroad, came to the UK only on visits, and did not come here to "
        "stay for two years or more.",
        [("Yes", "nrnonresident"), ("No", "nrresident")]),
    # Split-year treatment.
    "splityearstart": (
        "Claiming split-year treatment",
        "Did you come to live in the UK, or leave the UK, during 2001-02?",
        "When you are resident for a tax year in which you arrive or leave, the year can be split into a "
        "resident part and a not-resident part, so that income from abroad in the not-resident part is not "
        "taxed here. This is a concession: it applies only in the cases these questions go through.",
        [("Yes, I came to the UK to live", "syarrived"), ("Yes, I left the UK", "syleft"),
         ("No, neither", "synotentitled")]),
    "syleft": (
        "Claiming split-year treatment",
        "Did you leave to work full-time abroad?",
        "Answer Yes if you left under a contract of employment for full-time work abroad covering at least "
        "one whole tax year, with your visits back to the UK staying below 183 days in any tax year and "
        "averaging below 91 days a year, or if you went abroad to join a husband or wife who did so.",
        [("Yes", "syukincome"), ("No", "sylivingabroad")]),
    "sylivingabroad": (
        "Claiming split-year treatment",
        "Did you leave the UK to live abroad permanently or for at least three years?",
        "The year is split for someone who leaves to live abroad only when they are not ordinarily resident "
        "from the day after leaving: their intention to stay away for at least three years, or for good, must "
        "be borne out by what they do (for example selling or letting their UK home).",
        [("Yes", "sygainsleft"), ("No", "synotentitled")]),
    "sygainsleft": (
        "Claiming split-year treatment",
        "Were you resident or ordinarily resident in the UK in four or more of the seven tax years before "
        "2001-02?",
        "Capital gains are split only for someone who was not resident and not ordinarily resident in the UK "
        "for at least four of the seven tax years before the year of leaving. Most people who have lived here "
        "answer Yes.",
        [("Yes", "syincomeonly"), ("No", "syincomeandgains")]),
    "syarrived": (
        "Claiming split-year treatment",
        "Did you come to the UK to live here permanently or to stay for at least two years?",
        "Someone who comes to live here permanently, or to stay for two years or more (for example to work "
        "under a contract of that length), is resident from the day of arrival, and the part of the year "
        "before that day is not taxed as resident.",
        [("Yes", "sygainsarrived"), ("No", "synotentitled")]),
    "sygainsarrived": (
        "Claiming split-year treatment",
        "Were you resident or ordinarily resident in the UK at any time in the five tax years before "
        "2001-02?",
        "Capital gains made before you arrived are left out only if you were neither resident nor ordinarily "
        "resident in the UK at any time in the five tax years before the year you arrived.",
        [("Yes", "syincomeonly"), ("No", "syincomeandgains")]),
    # Not ordinarily resident.
    "notordresstart": (
        "Claiming to be not ordinarily resident",
        "Did you come to the UK from abroad?",
        "Ordinary residence is your habitual residence: the country where you normally live year after year. "
        "Answer Yes if you came to live or work in the UK from abroad; answer No if you lived in the UK and "
        "have left.",
        [("Yes, I came to the UK from abroad", "norcame"), ("No, I lived in the UK and have left", "norleft")]),
    "norleft": (
        "Claiming to be not ordinarily resident",
        "Did you leave the UK to live abroad for at least three years, or to work full-time abroad for at "
        "least one whole tax year?",
        "If you left to live abroad permanently or for three years or more, or to work full-time abroad under "
        "a contract covering at least one whole tax year, you are normally not ordinarily resident from the "
        "day after you left, as long as your visits back average fewer than 91 days a tax year.",
        [("Yes", "norcanclaim"), ("No", "norcannotclaim")]),
    "norcame": (
        "Claiming to be not ordinarily resident",
        "When you came to the UK, did you intend to stay here for at least three years?",
        "Someone who comes to the UK meaning to stay for three years or more is ordinarily resident from the "
        "day of arrival.",
        [("Yes", "norcannotclaim"), ("No", "norvisits")]),
    "norvisits": (
        "Claiming to be not ordinarily resident",
        "Is 2001-02 the fourth (or a later) tax year of regular visits, or did you decide before 6 April 2002 "
        "to stay for three years or more?",
        "Visits averaging 91 days or more a tax year make you ordinarily resident from the start of the fourth "
        "tax year of visits, or from the start of the tax year in which you decide to keep coming or to stay "
        "for three years or more, if that is sooner.",
        [("Yes", "norcannotclaim"), ("No", "norhome")]),
    "norhome": (
        "Claiming to be not ordinarily resident",
        "Did you buy a home in the UK, or take a lease of three years or more on one?",
        "Someone who came here meaning to stay less than three years is treated as ordinarily resident from "
        "the start of the tax year in which they buy accommodation here, or lease it for three years or more.",
        [("Yes", "norcannotclaim"), ("No", "norcanclaim")]),
    # Domicile.
    "nondomstart": (
        "Claiming non-domiciled status",
        "When you were born, was your father's permanent home in the UK?",
        "Your domicile is the country you regard as your permanent home. You take a domicile of origin at "
        "birth, normally your father's domicile then (your mother's if your parents were not married). You "
        "keep it until you settle in another country meaning to stay there for good. Domicile is not the same "
        "as nationality or residence.",
        [("Yes", "ndukorigin"), ("No", "ndforeignorigin")]),
    "ndukorigin": (
        "Claiming non-domiciled status",
        "Have you left the UK and settled in another country, meaning to live there for the rest of your "
        "life?",
        "A domicile of origin in the UK is hard to lose: you must have settled abroad with the intention of "
        "staying there permanently or indefinitely, and your way of life must show it.",
        [("Yes", "nondomcanclaim"), ("No", "nondomcannotclaim")]),
    "ndforeignorigin": (
        "Claiming non-domiciled status",
        "Have you made the UK your permanent home, meaning to live here for the rest of your life?",
        "However long you have lived here, you keep a domicile of origin abroad unless you decide to make the "
        "UK your permanent home. An intention to leave one day, for example when you retire or when your work "
        "here ends, points to a domicile abroad.",
        [("Yes", "nondomcannotclaim"), ("No", "nondomcanclaim")]),
}

# An answer page: (title, heading, text, box effect).
ANSWERS = {
    "nrnonresident": (
        "Claiming non-residence", "You can claim to be not resident for 2001-02",
        "Tick the non-residence claim on the screen and enter the days you spent in the UK. You are taxed in "
        "the UK only on income that arises here, and personal allowances are given only if you can claim them "
        "(for example as a Commonwealth or European Economic Area citizen). Keep your visits below 183 days in "
        "any tax year and below an average of 91 days a year, or you will become resident again.",
        "Press OK to tick the claim box."),
    "nrresident": (
        "Claiming non-residence", "You are resident in the UK for 2001-02",
        "You cannot claim non-residence for the year. If you came to live here or left during the year, you "
        "may still be able to have the year split: use the split-year calculator on the same screen.",
        "Press OK to clear the claim box."),
    "syukincome": (
        "Claiming split-year treatment", "You can claim split-year treatment",
        "From the day after you left, only income arising in the UK is taxed here: your earnings from the work "
        "abroad after that day are not taxed in the UK. Enter the date you left. Capital gains follow their "
        "own rule: if you were resident here in four or more of the seven years before 2001-02, your gains "
        "are taxed for the whole year.",
        "Press OK to tick the split-year box."),
    "syincomeonly": (
        "Claiming split-year treatment", "You can claim split-year treatment for your income",
        "Income from abroad in the part of the year when you were not resident is not taxed in the UK. Enter "
        "the date you came or left. Your capital gains are taxed for the whole year.",
        "Press OK to tick the split-year box."),
    "syincomeandgains": (
        "Claiming split-year treatment", "You can claim split-year treatment for your income and gains",
        "Income from abroad, and gains you made, in the part of the year when you were not resident are not "
        "taxed in the UK. Enter the date you came or left.",
        "Press OK to tick the split-year box."),
    "synotentitled": (
        "Claiming split-year treatment", "You cannot claim split-year treatment",
        "You are taxed as resident for the whole of 2001-02. If you were not resident at all in the year, use "
        "the non-residence calculator instead.",
        "Press OK to clear the split-year box."),
    "norcanclaim": (
        "Claiming to be not ordinarily resident", "You can claim to be not ordinarily resident",
        "Tick the claim on the screen and answer its two questions about your intentions. Your claim may "
        "affect how your foreign income and your gains are taxed; the Revenue may ask you for the facts.",
        "Press OK to tick the claim box."),
    "norcannotclaim": (
        "Claiming to be not ordinarily resident", "You are ordinarily resident in the UK",
        "You cannot claim to be not ordinarily resident for 2001-02.",
        "Press OK to clear the claim box."),
    "nondomcanclaim": (
        "Claiming non-domiciled status", "You can claim to be not domiciled in the UK",
        "Tick the claim on the screen if it makes a difference to your tax (for example for income from "
        "abroad that you do not bring into the UK), and say whether you have already given the Revenue the "
        "full facts about your domicile.",
        "Press OK to tick the claim box."),
    "nondomcannotclaim": (
        "Claiming non-domiciled status", "You are domiciled in the UK",
        "You cannot claim to be not domiciled in the UK.",
        "Press OK to clear the claim box."),
}

HEAD = """<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<title>{title}</title>
</head>
<body bgcolor="#FFFFFF" text="#800080" link="#008080" vlink="#008080">
<!-- Generated by tools/gen_question_pages.py; edit the generator, not this page. -->
<table width="100%" cellspacing="0" cellpadding="6" bgcolor="#800080">
<tr><td><font color="#FFFFFF" size="+1"><b>{title}</b></font></td></tr>
</table>
"""

BACK = ('<p><a href="goback"><img src="goback.jpg" alt="Back to the previous page" border="0"></a> '
        '<a href="goback">Back to the previous page</a></p>\n')


def page(title, body):
    return HEAD.format(title=html.escape(title)) + body + BACK + "</body>\n</html>\n"


def main():
    for name, (title, question, text, links) in QUESTIONS.items():
        body = "<p>{}</p>\n<p><b>{}</b></p>\n<ul>\n".format(html.escape(text), html.escape(question))
        for label, target in links:
            body += '<li><a href="{}.html">{}</a></li>\n'.format(target, html.escape(label))
        body += "</ul>\n"
        write(name, page(title, body))
    for name, (title, heading, text, effect) in ANSWERS.items():
        body = "<p><b>{}</b></p>\n<p>{}</p>\n<p><i>{}</i></p>\n".format(
            html.escape(heading), html.escape(text), html.escape(effect))
        write(name, page(title, body))


def write(name, text):
    with open(os.path.join(OUT, name + ".html"), "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


if __name__ == "__main__":
    main()
