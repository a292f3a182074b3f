// The form generator: the rules it refuses sources for, and a layout it
// writes read back by the program's own reader.
#include <gtest/gtest.h>

#include "FormOutput.h"
#include "FormSource.h"
#include "pages/formrec.h"
#include "rtl/TextFile.h"

namespace {

const std::string kHead = "form TEST \"A test form\"\npage 1\n";

TEST(FormGen, RefusesBrokenSources) {
    struct TCase {
        const char* Name;
        std::string Source;
        const char* Message;
    };
    // Message is only a piece of the expected error. An at= gives left, top, width and height: box
    // 0 at 100,100,50,20 ends at 150 by 120, so box 1 at 140,110 covers its last 10 by 10. In "off
    // the page" 760 + 50 is 810, past the 794 across a portrait page, and the two table columns
    // make 800.
    const TCase cases[] = {
        {"a gap", kHead + "row \"a\"\n  box 0 money\n  box 2 money\n", "box 1 is missing"},
        {"a duplicate", kHead + "row \"a\"\n  box 0 money\n  box 0 tick\n", "box 0 appears twice"},
        {"an overlap", kHead + "box 0 text at=100,100,50,20\nbox 1 text at=140,110,50,20\n", "box 1 overlaps box 0"},
        {"off the page", kHead + "box 0 text at=760,100,50,20\n", "box 0 lies off the page"},
        {"a full page", kHead + "row \"a\"\n  box 0 lines lines=100 w=f\n", "page 1 is full"},
        {"a table past the edge", kHead + "table \"t\" first=0 rows=2\n  col text w=400\n  col text w=400\n",
         "too wide"},
        {"an unknown kind", kHead + "row \"a\"\n  box 0 amount\n", "unknown box kind"},
        {"a box outside a row", kHead + "box 0 money\n", "outside a row"},
        {"a caption too long", kHead + "row \"a\"\n  box 0 count 1.1 \"A caption far too long for a count\"\n",
         "too long for its box"},
        {"a page twice", kHead + "page 1\n", "page 1 appears twice"},
        {"no form line", "page 1\n", "must start with \"form\""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            formgen::ReadForm(c.Source, "TEST.txt");
            // ADD_FAILURE records the failure without throwing, so the remaining cases still run.
            // An exception of another type is not caught here and fails the whole test.
            ADD_FAILURE() << "accepted";
        } catch (const formgen::ESourceError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).rfind("TEST.txt:", 0), 0u) << "names the file and line";
        }
    }
    // Both sources must be read without complaint, outside the EXPECT_THROW; that both declare the
    // form TEST shows only when CheckForms sees them together.
    std::vector<formgen::TForm> twice = {formgen::ReadForm(kHead + "note \"x\"\n", "A.txt"),
                                         formgen::ReadForm(kHead + "note \"x\"\n", "B.txt")};
    EXPECT_THROW(formgen::CheckForms(twice), formgen::ESourceError);
}

TEST(FormGen, WritesALayoutTheProgramReads) {
    // Page 1 numbers its boxes 0 to 11: six from the rows, then three table rows of two columns
    // from first=6. Page 2 starts again at 0, which makes the 13 counted below. Box 1 is written
    // before box 0, so source order and number order differ.
    const std::string source = kHead +
                               "row \"Did you?\"\n  box 1 tick 1.1 \"No\"\n  box 0 tick 1.1 \"Yes\"\n"
                               "row \"Amounts\"\n  box 2 money 1.2 \"Net\"\n  box 3 count 1.3 \"Years\"\n"
                               "row \"Notes\"\n  box 4 lines 1.4 \"Notes\" lines=4 w=f\n"
                               "row \"Yours\"\n  box 5 user 1.5 \"Signature\"\n"
                               "table \"Rows\" first=6 rows=3\n  col text \"Date\"\n  col money \"Amount\"\n"
                               "page 2 landscape \"Wide\"\nrow \"x\"\n  box 0 text\n";
    const formgen::TForm form = formgen::ReadForm(source, "TEST.txt");
    ASSERT_EQ(form.BoxCount(), 13);
    rtl::TTextReader reader(formgen::LayoutFileText({form}));
    TFormIRFormList list;
    list.ReadText(reader);
    // False means the reader asked for no line beyond the end, so it expects no more lines than
    // the generator wrote.
    EXPECT_FALSE(reader.ReadPastEnd());
    // Lower case finds the form TEST too. The ASSERT stops the test before the next line could
    // dereference a null pointer.
    ASSERT_NE(list.FindForm("test"), nullptr);
    const TFormIRForm& f = *list.FindForm("TEST");
    ASSERT_EQ(f.Pages.Count(), 2);
    const TFormPage& p1 = f.Pages[0];
    EXPECT_EQ(p1.MetafileName, "TEST-1.svg");
    ASSERT_EQ(p1.Boxes.Count(), 12);
    // A box's place in the layout is its number, not its place in the source, and i picks the same
    // box in the generator's own form.
    for (int i = 0; i < p1.Boxes.Count(); ++i) {
        EXPECT_EQ(p1.Boxes[i].Id, i) << "the index";
        const formgen::TRect& r = form.Pages[0].Boxes[static_cast<size_t>(i)].Rect;
        EXPECT_EQ(p1.Boxes[i].Left, r.Left);
        EXPECT_EQ(p1.Boxes[i].Bottom, r.Bottom());
    }
    EXPECT_EQ(p1.Boxes[0].FontName, "Ticks");
    EXPECT_LT(p1.Boxes[1].Left, p1.Boxes[0].Left) << "box 1 stands first in its row";
    EXPECT_EQ(p1.Boxes[2].RightAlign, 1);
    EXPECT_EQ(p1.Boxes[2].Reserved, "money");
    EXPECT_EQ(p1.Boxes[3].RightAlign, 1);
    EXPECT_TRUE(p1.Boxes[4].MultiLine());
    EXPECT_EQ(p1.Boxes[4].Value, "\r\n\r\n\r\n\r\n\r\n\r\n");
    EXPECT_EQ(p1.Boxes[5].Reserved, "user");
    // Table rows: first box 6, two boxes per row.
    EXPECT_EQ(p1.Boxes[8].Left, p1.Boxes[6].Left);
    EXPECT_GT(p1.Boxes[8].Top, p1.Boxes[6].Top);
    // The last box: 6 + 2 rows * 2 columns + 1 is 11, the amount column of the third row.
    EXPECT_EQ(p1.Boxes[11].Reserved, "money");
    EXPECT_EQ(f.Pages[1].Landscape, 1);

    const std::string svg = formgen::PictureText(form, form.Pages[1]);
    EXPECT_NE(svg.find("viewBox=\"0 0 1123 794\""), std::string::npos) << "a landscape page";
    const std::string svg1 = formgen::PictureText(form, form.Pages[0]);
    EXPECT_NE(svg1.find(">Did you?</text>"), std::string::npos);
}

}  // namespace
