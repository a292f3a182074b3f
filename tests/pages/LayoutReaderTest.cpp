// Reading "irforms.frm": counts, the integer rule, multi-line values, the
// lookups, and damaged files.
#include <gtest/gtest.h>

#include "pages/PageValues.h"
#include "pages/formrec.h"
#include "rtl/SysUtils.h"
#include "rtl/TextFile.h"

namespace {

// Parses a layout held in memory, so a test can place each line end and each missing line exactly.
// What ReadText() throws passes through to the caller, and the damaged-file test relies on that.
TFormIRFormList Read(const std::string& Text) {
    TFormIRFormList list;
    rtl::TTextReader reader(Text);
    list.ReadText(reader);
    return list;
}

// One form, one page, with the given box lines.
std::string OneForm(const std::string& Name, const std::string& Pages) {
    // The leading 1 is the count of forms, so Pages must open with its own page count.
    return "1\r\n" + Name + "\r\nreserved one\r\nreserved two\r\n" + Pages;
}

// The value takes six lines here and a single one in kMoneyBox; the number after it is read as
// RightAlign.
const std::string kMultiBox =
    "0\r\nm\r\nArial\r\n8\r\n8388608\r\n0\r\nlines\r\n10\r\n20\r\n110\r\n220\r\n"
    "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix\r\n0\r\n";
// The literal is split after \xA3 because a hex escape takes every hex digit that follows it, and
// the 1 would be read as part of the character.
const std::string kMoneyBox =
    "1\r\nS\r\nArial\r\n9\r\n0\r\n1\r\nmoney\r\n30\r\n40\r\n50\r\n160\r\n\xA3" "1.00\r\n1\r\n";

TEST(LayoutReader, CountsAndTheIntegerRule) {
    struct TCase {
        const char* Name;
        std::string Text;
        int Forms;
    };
    const TCase cases[] = {
        {"a count of 0", "0\r\nSA100\r\n", 0},
        {"a negative count", "-3\r\nSA100\r\n", 0},
        {"an empty file", "", 0},
        {"blank lines before the count", "\r\n  \r\n\t1\r\nSA100\r\n\r\n\r\n0\r\n", 1},
        {"junk after the integer on its line", "1 forms follow\r\nSA100\r\nx\r\ny\r\n0 pages\r\n", 1},
        {"the file ends where the page count stands", "1\r\nSA100\r\nx\r\ny\r\n", 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TFormIRFormList list = Read(c.Text);
        EXPECT_EQ(list.Count(), c.Forms);
        if (c.Forms) {
            // A form with no pages is still a form: the last three cases expect one form, and its
            // page count reads as 0 even where the text stops before it.
            EXPECT_EQ(list[0].Pages.Count(), 0) << "a count at the end of the file reads as 0";
        }
    }
}

TEST(LayoutReader, DamagedFilesAreErrors) {
    // A number that is not a number, and a count running past the end of the
    // file (which must not become a flood of empty items).
    EXPECT_THROW(Read("forms\r\n"), rtl::EInOutError);
    // Letters joined to the digits spoil the number, while in "1 forms follow" the blank ends it
    // and the rest of the line is skipped.
    EXPECT_THROW(Read("12abc\r\n"), rtl::EInOutError);
    // Two billion still fits a 32-bit int, so the count itself is readable and the error has to
    // come from the records that run out after the first box.
    EXPECT_THROW(Read(OneForm("SA100", "1\r\n1\r\n0\r\nSA100-1.svg\r\n2000000000\r\n" + kMoneyBox)), rtl::EInOutError);
}

TEST(LayoutReader, BoxesPagesAndLookups) {
    // Each page gives its number, the landscape flag, the picture and the box count. The numbers
    // 2, 2 and 5 leave 3 free for the failed lookup, and the count of -1 has to give an empty
    // page.
    const std::string pages = "3\r\n"
                              "2\r\n0\r\nfirst.svg\r\n2\r\n" + kMultiBox + kMoneyBox +
                              "2\r\n1\r\nsecond.svg\r\n0\r\n"
                              "5\r\n0\r\nfifth.svg\r\n-1\r\n";
    const TFormIRFormList list = Read(OneForm("SA100", pages));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.CurrentIndex, 0);
    EXPECT_EQ(list.FindForm("sa100"), &list[0]);
    EXPECT_EQ(list.FindForm("SA101"), nullptr);
    const TFormIRForm& form = list[0];
    EXPECT_EQ(form.Reserved1, "reserved one");
    ASSERT_EQ(form.Pages.Count(), 3);
    // Addresses are compared because both pages carry the number 2, so the number could not tell
    // which one was found.
    EXPECT_EQ(FindPage(form.Pages, 2), &form.Pages[0]) << "the first of two pages numbered 2";
    EXPECT_EQ(FindPage(form.Pages, 5)->Boxes.Count(), 0);
    EXPECT_EQ(FindPage(form.Pages, 3), nullptr);
    EXPECT_EQ(form.Pages[1].Landscape, 1);

    const TFormRecord& multi = form.Pages[0].Boxes[0];
    EXPECT_TRUE(multi.MultiLine());
    EXPECT_EQ(multi.Value, "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix\r\n") << "ends with a line break after the sixth";
    EXPECT_EQ(multi.FontColor, 8388608);
    EXPECT_EQ(multi.Reserved, "lines");
    EXPECT_EQ(multi.RightAlign, 0);
    const TFormRecord& money = form.Pages[0].Boxes[1];
    EXPECT_FALSE(money.MultiLine());
    EXPECT_EQ(money.Value, "\xA3" "1.00");
    EXPECT_EQ(money.FontStyle, 1);
    EXPECT_EQ((std::array<int, 4>{money.Top, money.Left, money.Bottom, money.Right}), (std::array<int, 4>{30, 40, 50, 160}));
    EXPECT_EQ(money.RightAlign, 1);
}

TEST(LayoutReader, APageScreensOwnTexts) {
    const TFormIRFormList list = Read(OneForm("SA100", "1\r\n1\r\n0\r\np.svg\r\n2\r\n" + kMultiBox + kMoneyBox));
    const TFormPage& page = list[0].Pages[0];
    TPageValues v(page);
    EXPECT_EQ(v.Text(1), "\xA3" "1.00") << "starts from the file's values";
    v.Clear();
    v.SetBoxText(1, "x");
    // An empty text does not make a box written, so Written() below holds box 1 alone.
    v.SetBoxText(0, "");
    // The page has boxes 0 and 1, so 2 is the first index past the end; it is recorded as missing
    // instead of failing.
    v.SetBoxText(2, "beyond");
    v.SetBoxText(-1, "before");
    EXPECT_EQ(v.Text(1), "x");
    EXPECT_EQ(page.Boxes[1].Value, "\xA3" "1.00") << "the layout keeps its own value";
    EXPECT_EQ(v.Written(), (std::set<int>{1}));
    EXPECT_EQ(v.MissingBoxes(), (std::set<int>{-1, 2}));
}

TEST(PageFormats, MoneyTicksCountsAndLines) {
    using namespace pagefmt;
    EXPECT_EQ(MB(0), " ");
    // Less than half a penny rounds to nothing and must print as zero does: a single space from
    // MB(), an empty text from M0().
    EXPECT_EQ(MB(0.004), " ");
    EXPECT_EQ(MB(1234.5), "\xA3" "1,234.50");
    EXPECT_EQ(MB(-12.5), "\xA3(12.50)");
    EXPECT_EQ(M0(0), "");
    EXPECT_EQ(M0(-0.001), "");
    EXPECT_EQ(M0(10000000), "\xA3" "10,000,000.00");
    EXPECT_EQ(Tick(true), "\xFC");
    EXPECT_EQ(Tick(false), "");
    EXPECT_EQ(Count(0), "");
    EXPECT_EQ(Count(3), "3");
    EXPECT_EQ(Lines({"a", "b"}), "a\r\nb\r\n");
    EXPECT_EQ(Lines({}), "");
}

}  // namespace
