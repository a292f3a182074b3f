// The form generator's reading of one form source ("data/forms-src/<FORM>.txt")
// and its page layout: the boxes of each page with their rectangles, and
// everything else the page picture shows.
//
// A source is a flow of statements, one per line; "#" starts a comment
// outside quotes, texts are in double quotes (UTF-8):
//
//   form <NAME> "<title>"                 first statement
//   page <n> [landscape] ["<title>"]      starts page n (1 to 12)
//   heading "<text>"                      a section band across the page
//   note "<text>"                         a paragraph of small print
//   gap <units>                           vertical space
//   labels <units>                        width of the label column from here on (default 260)
//   row "<label>"                         a row: the label on the left, its boxes on the right
//   box <index> <kind> [<number>] ["<caption>"] [w=s|m|l|f|<units>] [lines=<n>] [at=<l>,<t>,<w>,<h>]
//   table "<label>" first=<index> rows=<n>   repeated rows; the col lines give one row's boxes
//   col <kind> ["<heading>"] [w=<units>]
//
// Kinds: text, lines (multi-line), money, tick, count, user (a box the
// taxpayer writes on paper; no fill writes it). A box's number is the
// form's own box number ("3.1"): the question number the screens give the
// field the box shows, and the label the filing program's box table gives
// its figure (the screens' tests tie them together); a box neither names
// takes the next number in the order the page fills its boxes, with a
// letter ("5.36A") where the next is taken. Its caption is a short label.
// Widths: s, m, l (to the right edge), f (the whole width, under the
// label). A box with at= is placed at that rectangle instead of in the
// flow. Units are 1/96 inch: an A4 page is 794 x 1123 (landscape 1123 x
// 794).
//
// The box indices of a page must run 0, 1, 2 ... without gaps or
// duplicates (table boxes count from first, row by row); boxes must not
// overlap and must lie on the page.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace formgen {

// A source that cannot become a layout: the message names the file and line.
class ESourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class TBoxKind { Text, Lines, Money, Tick, Count, User };

const char* KindName(TBoxKind Kind);

struct TRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }
    bool Overlaps(const TRect& O) const {
        return Left < O.Right() && O.Left < Right() && Top < O.Bottom() && O.Top < Bottom();
    }
};

struct TBox {
    int Index = 0;
    TBoxKind Kind = TBoxKind::Text;
    std::string Number;
    std::string Caption;
    int Lines = 1;
    TRect Rect;
    int SourceLine = 0;
};

// What the picture draws besides the boxes.
struct TShape {
    enum TType { Band, Rule, Text, Frame } Type = Text;
    TRect Rect;             // Band, Frame: the area; Rule: from (Left, Top) to (Right, Top)
    std::string Str;        // Text: the text (baseline at Rect.Top, from Rect.Left)
    double Size = 10;       // Text: font size in units
    bool Bold = false;
    bool Italic = false;
    enum TAnchor { Start, Middle, End } Anchor = Start;
    std::string Colour;     // fill or stroke; empty: the default of the type
};

struct TPage {
    int Number = 0;
    bool Landscape = false;
    std::string Title;
    int Width = 794;
    int Height = 1123;
    std::vector<TBox> Boxes;     // in box index order once checked
    std::vector<TShape> Shapes;
};

struct TForm {
    std::string Name;
    std::string Title;
    std::string SourceName;      // file name of the source
    std::vector<TPage> Pages;
    int BoxCount() const;
};

// Reads and lays out a form source; ESourceError when the source is
// malformed or a page breaks the rules above.
TForm ReadForm(const std::string& Text, const std::string& SourceName);

// Checks a set of forms together: form names unique (case ignored).
void CheckForms(const std::vector<TForm>& Forms);

}  // namespace formgen
