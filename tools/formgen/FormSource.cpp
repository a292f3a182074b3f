/*
 * Turns the text of one form source into a TForm whose pages hold placed boxes and the shapes
 * drawn around them. Run splits the text into lines and tokens and acts on one statement at a
 * time, drawing on the page at page_ and moving y_ down it. A row or table is only gathered at
 * first: its boxes or columns collect until another kind of statement, or the end of the page, has
 * it laid out. A page is checked as a whole when the next one starts or the source ends. The first
 * error throws ESourceError, so no partial form is returned.
 */
#include "FormSource.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace formgen {

namespace {

// Page geometry, in units of 1/96 inch.
constexpr int kMargin = 38;          // paper edge to the page frame
// Content starts 38 + 8 = 46 units from the left and right paper edges, so on a portrait page it
// runs from x 46 to 748, and from 46 to 1077 on a landscape one.
constexpr int kInset = 8;            // frame to the content
constexpr int kHeaderHeight = 62;    // form name, title and page number
constexpr int kFooterHeight = 24;
constexpr int kDefaultLabels = 260;
constexpr int kGapX = 10;

// Text sizes in units (points x 96 / 72).
constexpr double kLabelSize = 10.5;
constexpr double kLabelLine = 12.5;
constexpr double kCaptionSize = 8.5;
constexpr double kCaptionLine = 10;
constexpr double kNoteSize = 9.5;
constexpr double kNoteLine = 11.5;

// Box heights.
constexpr int kBoxHeight = 20;
constexpr int kTickSize = 16;
// LayRow multiplies this by the number of lines and adds 6 units of padding, so three lines make a
// box 3 x 13 + 6 = 45 units high.
constexpr double kLineHeight = 13.0;  // one line of a multi-line box (8 pt text, as Qt spaces it)

// Widths by class.
constexpr int kSmall = 90;
constexpr int kMedium = 180;
constexpr int kMoney = 120;
constexpr int kCount = 56;
constexpr int kPound = 11;           // the pound sign before a money box

// A text's width estimated from its length: the generator draws the
// picture without a font engine, so it allows a little more than the
// widest common sans-serif needs.
int TextWidth(const std::string& S, double Size) {
    size_t chars = 0;
    for (unsigned char c : S)
        if ((c & 0xC0) != 0x80) ++chars;   // count UTF-8 characters, not bytes
    return static_cast<int>(chars * Size * 0.56 + 0.5);
}

// Fills lines greedily, breaking at white space only, so runs of spaces shrink to one. A single
// word wider than Width is kept whole on a line of its own. An empty or blank text gives no lines
// at all, which callers rely on to draw nothing for a missing label or heading.
std::vector<std::string> Wrap(const std::string& S, double Size, int Width) {
    std::vector<std::string> lines;
    std::istringstream words(S);
    std::string word, line;
    while (words >> word) {
        const std::string tried = line.empty() ? word : line + " " + word;
        if (!line.empty() && TextWidth(tried, Size) > Width) {
            lines.push_back(line);
            line = word;
        } else {
            line = tried;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

struct TToken {
    std::string Text;
    // Tells a text from a keyword with the same spelling: on a page line, landscape turns the page
    // while "landscape" in quotes is its title.
    bool Quoted = false;
};

class TLayout;

// One item of a row: a box with its caption.
struct TItem {
    TBox Box;
    std::string WidthClass;   // "s", "m", "l", "f", a number, or empty for the kind's default
    // Set when at= gave the rectangle: Box.Rect is then final, and LayRow must not move it.
    // Otherwise Box.Rect stays empty until LayRow fills it.
    bool Explicit = false;
};

struct TColumn {
    TBoxKind Kind = TBoxKind::Text;
    std::string Heading;
    // 0 means no width was given; LayTable then puts in the default for the kind.
    int Width = 0;
};

// Holds the state of one reading: the form so far, the page being filled, and the row or table
// still open. At most one of those two is open, because both statements go through CloseOpen
// first.
class TLayout {
public:
    TLayout(const std::string& SourceName) : source_(SourceName) {}

    TForm Run(const std::string& Text);

private:
    std::string source_;
    // The line that Fail reports. Run counts it up from 1, and LayRow sets it back for a while to
    // the line of the box it is placing.
    int line_ = 0;
    TForm form_;
    // Points into form_.Pages, whose elements may move when a page is added. It is therefore null
    // while StartPage appends and is set again afterwards; nothing else may add or reorder pages
    // while it is in use.
    TPage* page_ = nullptr;
    // Top of the free space on the page. A layout step starts here and leaves it below what it
    // drew.
    int y_ = 0;
    int labels_ = kDefaultLabels;
    // The open row or table.
    bool rowOpen_ = false;
    std::string rowLabel_;
    std::vector<TItem> items_;
    bool tableOpen_ = false;
    std::string tableLabel_;
    int tableFirst_ = 0, tableRows_ = 0;
    std::vector<TColumn> columns_;

    [[noreturn]] void Fail(const std::string& Message) const {
        throw ESourceError(source_ + ":" + std::to_string(line_) + ": " + Message);
    }
    [[noreturn]] void FailAt(int Line, const std::string& Message) const {
        throw ESourceError(source_ + ":" + std::to_string(Line) + ": " + Message);
    }

    std::vector<TToken> Tokens(const std::string& Line) const;
    int Integer(const std::string& S, const char* What) const;
    TBoxKind Kind(const std::string& S) const;

    int ContentLeft() const { return kMargin + kInset; }
    int ContentRight() const { return page_->Width - kMargin - kInset; }
    int ContentBottom() const { return page_->Height - kMargin - kFooterHeight; }
    // Left edge of the boxes in a row: 46 + 260 + 14 = 320 with the default label width. It
    // follows labels_, so a row must be laid out before that width changes.
    int BoxAreaLeft() const { return ContentLeft() + labels_ + 14; }

    void StartPage(const std::vector<TToken>& T);
    void FinishPage();
    void CloseOpen();
    void LayRow();
    void LayTable();
    void Need(int Bottom);
    void Text(int X, int Y, const std::string& S, double Size, bool Bold = false, TShape::TAnchor A = TShape::Start,
              const std::string& Colour = {});
    void CheckPage(TPage& Page) const;

    void Statement(const std::vector<TToken>& T);
    void BoxStatement(const std::vector<TToken>& T);
};

// A quote or # ends an unquoted word even without a space, so w=s"Name" gives two tokens. Inside
// quotes # is plain text, and there is no escape for a quote. The \r counts as a space because
// files are read in binary and may have Windows line ends. An empty pair of quotes still gives a
// token, with an empty text.
std::vector<TToken> TLayout::Tokens(const std::string& Line) const {
    std::vector<TToken> out;
    size_t i = 0;
    while (i < Line.size()) {
        const char c = Line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            const size_t end = Line.find('"', i + 1);
            if (end == std::string::npos) Fail("a text has no closing quote");
            out.push_back({Line.substr(i + 1, end - i - 1), true});
            i = end + 1;
        } else {
            size_t end = i;
            while (end < Line.size() && Line[end] != ' ' && Line[end] != '\t' && Line[end] != '\r' &&
                   Line[end] != '"' && Line[end] != '#')
                ++end;
            out.push_back({Line.substr(i, end - i), false});
            i = end;
        }
    }
    return out;
}

// The whole string has to be used up, so "12a", "+5", an empty string and a value too large for
// int all fail. A minus sign is accepted; callers check the range where it matters to them.
int TLayout::Integer(const std::string& S, const char* What) const {
    int v = 0;
    auto [p, ec] = std::from_chars(S.data(), S.data() + S.size(), v);
    if (S.empty() || ec != std::errc() || p != S.data() + S.size()) Fail(std::string("not a whole number for ") + What + ": \"" + S + "\"");
    return v;
}

TBoxKind TLayout::Kind(const std::string& S) const {
    static const std::map<std::string, TBoxKind> kinds = {
        {"text", TBoxKind::Text},   {"lines", TBoxKind::Lines}, {"money", TBoxKind::Money},
        {"tick", TBoxKind::Tick},   {"count", TBoxKind::Count}, {"user", TBoxKind::User},
    };
    auto it = kinds.find(S);
    if (it == kinds.end()) Fail("unknown box kind \"" + S + "\"");
    return it->second;
}

// Y is the baseline, not the top of the letters, which is why callers add about a text height to
// the top of their area. Needs an open page.
void TLayout::Text(int X, int Y, const std::string& S, double Size, bool Bold, TShape::TAnchor A,
                   const std::string& Colour) {
    TShape t;
    t.Type = TShape::Text;
    t.Rect = {X, Y, 0, 0};
    t.Str = S;
    t.Size = Size;
    t.Bold = Bold;
    t.Anchor = A;
    t.Colour = Colour;
    page_->Shapes.push_back(t);
}

// Takes the lowest y that the content reaches and only checks it. Nothing flows over to a new
// page: a source that needs more room has to start one itself. The limit is 1123 - 38 - 24 = 1061
// on a portrait page.
void TLayout::Need(int Bottom) {
    if (Bottom > ContentBottom())
        Fail("page " + std::to_string(page_->Number) + " is full: the content runs " +
             std::to_string(Bottom - ContentBottom()) + " units past the foot of the page");
}

void TLayout::StartPage(const std::vector<TToken>& T) {
    // Comes first because a row or table still open belongs to the page before and has to be laid
    // out and checked there.
    FinishPage();
    if (form_.Name.empty()) Fail("\"page\" before \"form\"");
    if (T.size() < 2) Fail("\"page\" needs its number");
    TPage p;
    p.Number = Integer(T[1].Text, "the page number");
    if (p.Number < 1 || p.Number > 12) Fail("page numbers run from 1 to 12");
    // Pages may come in any order in the source, as Run sorts them at the end, but a number can be
    // used only once.
    for (const TPage& other : form_.Pages)
        if (other.Number == p.Number) Fail("page " + std::to_string(p.Number) + " appears twice");
    for (size_t i = 2; i < T.size(); ++i) {
        if (T[i].Quoted)
            p.Title = T[i].Text;
        else if (T[i].Text == "landscape")
            p.Landscape = true;
        else
            Fail("unknown word on a page line: \"" + T[i].Text + "\"");
    }
    // A new TPage has portrait measures, so landscape just exchanges them. This has to come before
    // the frame and the header, which are placed from Width and Height.
    if (p.Landscape) std::swap(p.Width, p.Height);
    form_.Pages.push_back(std::move(p));
    page_ = &form_.Pages.back();
    // A labels statement holds only to the end of its page.
    labels_ = kDefaultLabels;

    // The page frame and its header: form name, title, page number.
    TShape frame;
    frame.Type = TShape::Frame;
    frame.Rect = {kMargin, kMargin, page_->Width - 2 * kMargin, page_->Height - 2 * kMargin};
    page_->Shapes.push_back(frame);
    const int top = kMargin;
    TShape band;
    band.Type = TShape::Band;
    band.Rect = {kMargin, top, page_->Width - 2 * kMargin, 40};
    band.Colour = "#2f5f66";
    page_->Shapes.push_back(band);
    Text(ContentLeft(), top + 28, form_.Name, 22, true, TShape::Start, "#ffffff");
    Text(page_->Width / 2, top + 18, form_.Title, 13, true, TShape::Middle, "#ffffff");
    if (!page_->Title.empty()) Text(page_->Width / 2, top + 33, page_->Title, 10.5, false, TShape::Middle, "#ffffff");
    Text(ContentRight(), top + 26, "Page " + std::to_string(page_->Number), 13, true, TShape::End, "#ffffff");
    Text(ContentRight(), page_->Height - kMargin - 8,
         form_.Name + " page " + std::to_string(page_->Number) + " - drawn by Brenmor 2002", 8, false, TShape::End,
         "#5f7f84");
    // 38 + 62 - 12 = 88, ten units below the header band, which ends at 38 + 40 = 78.
    y_ = kMargin + kHeaderHeight - 12;
}

// Lays out what is open and then empties the lists, so that the next row or table does not inherit
// boxes or columns. With nothing open it draws nothing.
void TLayout::CloseOpen() {
    if (rowOpen_) LayRow();
    if (tableOpen_) LayTable();
    rowOpen_ = tableOpen_ = false;
    items_.clear();
    columns_.clear();
}

// Places boxes from left to right beside the label and starts a new line when one does not fit.
// With y_ at 88, a one-line label and one box without a caption, the box runs from 90 to 110, the
// rule is drawn at 115 and y_ ends at 118.
void TLayout::LayRow() {
    const int left = ContentLeft();
    const int right = ContentRight();
    const int areaLeft = BoxAreaLeft();
    const int top = y_;
    // The label, wrapped into the label column.
    const auto label = Wrap(rowLabel_, kLabelSize, labels_);
    for (size_t i = 0; i < label.size(); ++i)
        Text(left, top + 14 + static_cast<int>(i * kLabelLine), label[i], kLabelSize);
    const int labelBottom = top + 4 + static_cast<int>(label.size() * kLabelLine);

    // x and lineTop are where the next box goes, lineHeight is the tallest item on the current
    // line, and bottom is the lowest point reached so far, starting with the label so that a long
    // label also pushes the rule down.
    int x = areaLeft;
    int lineTop = top + 2;
    int lineHeight = 0;
    int bottom = labelBottom;
    // Moves down only if something stands on the current line, so two calls in a row do not leave
    // a double gap.
    auto newLine = [&](int From) {
        if (lineHeight > 0) lineTop += lineHeight + 6;
        lineHeight = 0;
        x = From;
    };
    for (TItem& item : items_) {
        TBox& box = item.Box;
        const int oldLine = line_;
        // A failure while placing this box should name the box's own line, not that of the later
        // statement which closed the row. The old value is put back on both ways out of the loop
        // body.
        line_ = box.SourceLine;
        const std::string caption =
            box.Number.empty() ? box.Caption : box.Caption.empty() ? box.Number : box.Number + " " + box.Caption;
        // A box with its own rectangle takes no room in the flow: neither x nor bottom changes.
        // CheckPage still tests it against the page edges and the other boxes.
        if (item.Explicit) {
            if (!caption.empty()) Text(box.Rect.Left, box.Rect.Top - 3, caption, kCaptionSize);
            page_->Boxes.push_back(box);
            line_ = oldLine;
            continue;
        }
        const bool full = item.WidthClass == "f";
        if (box.Kind == TBoxKind::Tick) {
            // The caption stands before the square.
            const int captionWidth = caption.empty() ? 0 : TextWidth(caption, kCaptionSize + 1) + 5;
            const int width = captionWidth + kTickSize;
            // The second condition leaves an item that starts a line where it is, since a new line
            // would give it no more room.
            if (x + width > right && x > areaLeft) newLine(areaLeft);
            // Two units down centres the 16-unit square on a 20-unit box standing on the same line
            // without a caption.
            const int boxTop = lineTop + 2;
            box.Rect = {x + captionWidth, boxTop, kTickSize, kTickSize};
            if (!caption.empty())
                Text(x + captionWidth - 5, boxTop + 12, caption, kCaptionSize + 1, false, TShape::End);
            lineHeight = std::max(lineHeight, kTickSize + 4);
            x += width + kGapX + 6;
        } else {
            // Adding 0.999 before the cut rounds a fractional height up, so the last line of text
            // is not clipped should kLineHeight stop being a whole number.
            const int height = box.Kind == TBoxKind::Lines ? static_cast<int>(box.Lines * kLineHeight + 0.999) + 6 : kBoxHeight;
            const int pound = box.Kind == TBoxKind::Money ? kPound : 0;
            int width = 0;
            const std::string& w = item.WidthClass;
            if (full) {
                // A whole-width box goes under the label and everything before it.
                newLine(left);
                // Without this the box could cover the label. For a one-line label in a row
                // starting at 100, the label ends at 116, so the box starts at 118 instead of 102.
                lineTop = std::max(lineTop, bottom + 2);
                x = left;
                width = right - left;
            } else if (w == "l") {
                // With less than a small box's width left, the rest of the line is not worth
                // using, so the box takes the next line. After one small box x is 320 + 90 + 10 =
                // 420, and the width becomes 748 - 420 = 328.
                if (right - x < kSmall) newLine(areaLeft);
                width = right - x - pound;
            } else if (w == "s") {
                width = kSmall;
            } else if (w == "m") {
                width = kMedium;
            } else if (!w.empty()) {
                width = Integer(w, "a box width");
            } else {
                switch (box.Kind) {
                case TBoxKind::Money: width = kMoney; break;
                case TBoxKind::Count: width = kCount; break;
                case TBoxKind::Lines: width = right - x; break;
                default: width = kMedium; break;
                }
            }
            if (!full && x + pound + width > right && x > areaLeft) {
                newLine(areaLeft);
                if (w == "l" || (w.empty() && box.Kind == TBoxKind::Lines)) width = right - x - pound;
            }
            const int captionHeight = caption.empty() ? 0 : static_cast<int>(kCaptionLine) + 1;
            // A captioned box sits 11 units lower than a neighbour without a caption, because the
            // caption takes that room at the top of the line.
            const int boxTop = lineTop + captionHeight;
            box.Rect = {x + pound, boxTop, width, height};
            // The caption includes the box number. A count box 56 units wide allows 56 + 10 - 2 =
            // 64 units: 13 characters are estimated at 62 and fit, 14 at 67 and fail.
            if (!caption.empty()) {
                // A caption stands on one line over its box: a longer one would run into the next box.
                if (TextWidth(caption, kCaptionSize) > std::max(width + pound, 40) + kGapX - 2)
                    Fail("the caption \"" + caption + "\" is too long for its box");
                Text(x, boxTop - 3, caption, kCaptionSize);
            }
            if (pound) Text(x + 1, boxTop + 14, "\xC2\xA3", 11, true);
            lineHeight = std::max(lineHeight, captionHeight + height);
            x += pound + width + kGapX;
            // Later boxes continue below the wide one, back in the box column.
            if (full) newLine(areaLeft);
        }
        bottom = std::max(bottom, box.Rect.Bottom());
        page_->Boxes.push_back(box);
        line_ = oldLine;
    }
    // The line can reach lower than its boxes: a tick reserves 20 units but its square ends 2
    // units higher.
    if (lineHeight > 0) bottom = std::max(bottom, lineTop + lineHeight);
    bottom += 5;
    Need(bottom);
    TShape rule;
    rule.Type = TShape::Rule;
    rule.Rect = {left, bottom, right - left, 0};
    page_->Shapes.push_back(rule);
    y_ = bottom + 3;
}

// Turns the columns into tableRows_ rows of boxes. The label runs over the whole content width
// above them, so labels_ plays no part here.
void TLayout::LayTable() {
    const int left = ContentLeft();
    const int right = ContentRight();
    int y = y_;
    if (!tableLabel_.empty()) {
        for (const std::string& l : Wrap(tableLabel_, kLabelSize, right - left)) {
            Text(left, y + 14, l, kLabelSize, true);
            y += static_cast<int>(kLabelLine);
        }
        y += 4;
    }
    // Column positions after a narrow column of row numbers.
    std::vector<int> xs;
    // The first 24 units hold the row numbers. For a text and a money column without widths, the
    // boxes start at 70 and 219: 70 + 130 + 8 = 208, plus 11 for the pound sign.
    int x = left + 24;
    for (TColumn& c : columns_) {
        if (c.Width == 0)
            c.Width = c.Kind == TBoxKind::Tick    ? kTickSize
                      : c.Kind == TBoxKind::Money ? 100
                      : c.Kind == TBoxKind::Count ? kCount
                                                  : 130;
        if (c.Kind == TBoxKind::Money) x += kPound;
        xs.push_back(x);
        x += c.Width + 8;
    }
    // x already includes the gap after the last column, so 8 is taken off again before comparing.
    if (x - 8 > right) Fail("the columns of this table are " + std::to_string(x - 8 - right) + " units too wide for the page");
    // Headings, up to two lines each, over their columns.
    int headingLines = 0;
    // Lines after the second are dropped. The tallest heading sets the height for all columns, so
    // that the first row of boxes starts level.
    for (size_t c = 0; c < columns_.size(); ++c) {
        const auto lines = Wrap(columns_[c].Heading, kCaptionSize, std::max(columns_[c].Width + 6, 40));
        for (size_t i = 0; i < lines.size() && i < 2; ++i)
            Text(xs[c], y + 10 + static_cast<int>(i * kCaptionLine), lines[i], kCaptionSize);
        headingLines = std::max(headingLines, static_cast<int>(std::min<size_t>(lines.size(), 2)));
    }
    y += headingLines * static_cast<int>(kCaptionLine) + 4;
    const int rowHeight = kBoxHeight + 4;
    // Runs on across columns and then rows: with first=4 and three columns, the second row starts
    // at box 7. Adding or removing a column therefore renumbers the boxes of the later rows.
    int index = tableFirst_;
    for (int r = 0; r < tableRows_; ++r) {
        Text(left + 16, y + 14, std::to_string(r + 1), kCaptionSize, false, TShape::End);
        for (size_t c = 0; c < columns_.size(); ++c) {
            TBox box;
            box.Index = index++;
            box.Kind = columns_[c].Kind;
            box.SourceLine = line_;
            const int h = box.Kind == TBoxKind::Tick ? kTickSize : kBoxHeight;
            box.Rect = {xs[c], y + (kBoxHeight - h) / 2, columns_[c].Width, h};
            if (box.Kind == TBoxKind::Money) Text(xs[c] - kPound + 1, y + 14, "\xC2\xA3", 11, true);
            page_->Boxes.push_back(box);
        }
        y += rowHeight;
    }
    Need(y);
    TShape rule;
    rule.Type = TShape::Rule;
    rule.Rect = {left, y + 2, right - left, 0};
    page_->Shapes.push_back(rule);
    y_ = y + 5;
}

// After the index and kind the words may come in any order, and a repeated caption, w=, lines= or
// at= replaces the one before. The box is only stored here; LayRow gives it a place, unless at=
// did.
void TLayout::BoxStatement(const std::vector<TToken>& T) {
    if (T.size() < 3) Fail("\"box\" needs an index and a kind");
    TItem item;
    item.Box.Index = Integer(T[1].Text, "the box index");
    if (item.Box.Index < 0) Fail("box indices start at 0");
    item.Box.Kind = Kind(T[2].Text);
    item.Box.SourceLine = line_;
    for (size_t i = 3; i < T.size(); ++i) {
        const std::string& t = T[i].Text;
        if (T[i].Quoted) {
            item.Box.Caption = t;
        } else if (t.rfind("w=", 0) == 0) {
            item.WidthClass = t.substr(2);
        } else if (t.rfind("lines=", 0) == 0) {
            item.Box.Lines = Integer(t.substr(6), "the number of lines");
            if (item.Box.Lines < 1) Fail("a box has at least one line");
        } else if (t.rfind("at=", 0) == 0) {
            int v[4];
            std::string rest = t.substr(3);
            // The first three values must be followed by a comma and the fourth must not, which
            // rejects both too few and too many. Negative or zero values pass here and are caught
            // by CheckPage.
            for (int k = 0; k < 4; ++k) {
                const size_t comma = rest.find(',');
                if ((comma == std::string::npos) != (k == 3)) Fail("at= takes left,top,width,height");
                v[k] = Integer(rest.substr(0, comma), "a rectangle");
                rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
            }
            item.Box.Rect = {v[0], v[1], v[2], v[3]};
            // Kept as text, since a number such as "5.36A" is not numeric. Only one is taken: a
            // second word starting with a digit falls through to the error.
            item.Explicit = true;
        } else if (item.Box.Number.empty() && !t.empty() && (std::isdigit(static_cast<unsigned char>(t[0])) || t[0] == '-')) {
            item.Box.Number = t;
        } else {
            Fail("unknown word on a box line: \"" + t + "\"");
        }
    }
    // A count of 1 on a multi-line box in the flow is treated as not set and becomes 3. With at=
    // the rectangle already fixes the height, so the count is left alone.
    if (item.Box.Kind == TBoxKind::Lines && item.Box.Lines == 1 && !item.Explicit) item.Box.Lines = 3;
    // The value is thrown away: this only rejects a bad width at once, and LayRow parses it again
    // when it needs the number.
    if (!item.WidthClass.empty() && item.WidthClass != "s" && item.WidthClass != "m" && item.WidthClass != "l" &&
        item.WidthClass != "f")
        Integer(item.WidthClass, "a box width");
    // Outside a row there is nothing to wait for, so the box goes straight onto the page. Inside
    // one it is queued with the others, and LayRow draws its caption.
    if (item.Explicit && !rowOpen_) {
        page_->Boxes.push_back(item.Box);
        return;
    }
    if (!rowOpen_) Fail("a box outside a row (start one with \"row\")");
    items_.push_back(std::move(item));
}

// The order of the tests carries the grammar: form comes first, then page, and the rest needs an
// open page. T must not be empty, which Run makes sure of.
void TLayout::Statement(const std::vector<TToken>& T) {
    const std::string& word = T[0].Text;
    if (T[0].Quoted) Fail("a line starts with a text");
    if (word == "form") {
        if (!form_.Name.empty()) Fail("a second \"form\"");
        if (T.size() < 2 || T[1].Quoted) Fail("\"form\" needs the form's name");
        form_.Name = T[1].Text;
        if (T.size() > 2) form_.Title = T[2].Text;
        return;
    }
    if (form_.Name.empty()) Fail("the source must start with \"form\"");
    if (word == "page") return StartPage(T);
    if (!page_) Fail("\"" + word + "\" before the first \"page\"");
    auto text = [&]() -> std::string {
        if (T.size() < 2 || !T[1].Quoted) Fail("\"" + word + "\" needs a text in quotes");
        return T[1].Text;
    };
    // box and col add to what is open, so they are handled before CloseOpen. A new statement that
    // extends a row or table belongs up here too.
    if (word == "box") return BoxStatement(T);
    if (word == "col") {
        if (!tableOpen_) Fail("a column outside a table");
        if (T.size() < 2) Fail("\"col\" needs a kind");
        TColumn c;
        c.Kind = Kind(T[1].Text);
        for (size_t i = 2; i < T.size(); ++i) {
            if (T[i].Quoted)
                c.Heading = T[i].Text;
            else if (T[i].Text.rfind("w=", 0) == 0)
                c.Width = Integer(T[i].Text.substr(2), "a column width");
            else
                Fail("unknown word on a column line: \"" + T[i].Text + "\"");
        }
        columns_.push_back(c);
        return;
    }
    // Has to run before the new statement touches y_ or labels_, as the row or table just ended is
    // laid out with the values that held while it was written.
    CloseOpen();
    if (word == "heading") {
        const std::string s = text();
        const int top = y_ + 4;
        Need(top + 22);
        TShape band;
        band.Type = TShape::Band;
        band.Rect = {ContentLeft() - 4, top, ContentRight() - ContentLeft() + 8, 20};
        band.Colour = "#d5e5e7";
        page_->Shapes.push_back(band);
        Text(ContentLeft(), top + 15, s, 11.5, true, TShape::Start, "#1f4a50");
        y_ = top + 24;
    } else if (word == "note") {
        const auto lines = Wrap(text(), kNoteSize, ContentRight() - ContentLeft());
        for (const std::string& l : lines) {
            // Moved down before drawing because y_ is used as the baseline. The step is 11 units,
            // 11.5 cut to int.
            y_ += static_cast<int>(kNoteLine);
            page_->Shapes.push_back({});
            TShape& t = page_->Shapes.back();
            t.Type = TShape::Text;
            t.Rect = {ContentLeft(), y_, 0, 0};
            t.Str = l;
            t.Size = kNoteSize;
            t.Italic = true;
            t.Colour = "#3f5f64";
        }
        y_ += 5;
        Need(y_);
    } else if (word == "gap") {
        if (T.size() < 2) Fail("\"gap\" needs a size");
        y_ += Integer(T[1].Text, "the gap");
        Need(y_);
    } else if (word == "labels") {
        if (T.size() < 2) Fail("\"labels\" needs a width");
        labels_ = Integer(T[1].Text, "the label width");
        // On a portrait page this allows 40 to 598: 46 + 598 + 14 = 658, which leaves just the 90
        // units of a small box.
        if (labels_ < 40 || BoxAreaLeft() > ContentRight() - kSmall) Fail("the label column must leave room for boxes");
    } else if (word == "row") {
        rowOpen_ = true;
        rowLabel_ = T.size() > 1 && T[1].Quoted ? T[1].Text : "";
        for (size_t i = 2; i < T.size(); ++i) Fail("unknown word on a row line: \"" + T[i].Text + "\"");
    } else if (word == "table") {
        tableOpen_ = true;
        tableLabel_.clear();
        // -1 marks first= as missing, since 0 is a valid box index. The test after the loop relies
        // on it.
        tableFirst_ = -1;
        tableRows_ = 0;
        for (size_t i = 1; i < T.size(); ++i) {
            const std::string& t = T[i].Text;
            if (T[i].Quoted)
                tableLabel_ = t;
            else if (t.rfind("first=", 0) == 0)
                tableFirst_ = Integer(t.substr(6), "the first box");
            else if (t.rfind("rows=", 0) == 0)
                tableRows_ = Integer(t.substr(5), "the number of rows");
            else
                Fail("unknown word on a table line: \"" + t + "\"");
        }
        if (tableFirst_ < 0 || tableRows_ < 1) Fail("a table needs first=<box> and rows=<n>");
    } else {
        Fail("unknown statement \"" + word + "\"");
    }
}

// Runs once the page is complete, because only then can gaps and overlaps be told. The checks stop
// at the first fault and name the line of the box concerned.
void TLayout::CheckPage(TPage& Page) const {
    const std::string where = "page " + std::to_string(Page.Number) + ": ";
    // Indices 0 .. n-1, each once.
    std::map<int, const TBox*> byIndex;
    for (const TBox& b : Page.Boxes) {
        // emplace keeps the entry already there, so the message can name both lines. The map holds
        // pointers into Page.Boxes, which must not be reordered until the checks are over.
        auto [it, fresh] = byIndex.emplace(b.Index, &b);
        if (!fresh)
            FailAt(b.SourceLine, where + "box " + std::to_string(b.Index) + " appears twice (also line " +
                                     std::to_string(it->second->SourceLine) + ")");
    }
    int expected = 0;
    // The map goes through the indices in rising order, so the first mismatch is the lowest
    // missing one: with 0, 1 and 3, box 2 is reported.
    for (const auto& [index, box] : byIndex) {
        if (index != expected)
            FailAt(box->SourceLine, where + "box " + std::to_string(expected) + " is missing (the boxes jump from " +
                                        std::to_string(expected - 1) + " to " + std::to_string(index) + ")");
        ++expected;
    }
    // The limit is the paper edge, not the frame, so a box placed with at= may stand in the
    // margin.
    for (const TBox& b : Page.Boxes) {
        const TRect& r = b.Rect;
        if (r.Width <= 0 || r.Height <= 0 || r.Left < 0 || r.Top < 0 || r.Right() > Page.Width ||
            r.Bottom() > Page.Height)
            FailAt(b.SourceLine, where + "box " + std::to_string(b.Index) + " lies off the page");
    }
    // Compares each pair once. Boxes that only share an edge pass, as Overlaps uses strict
    // comparisons.
    for (size_t i = 0; i < Page.Boxes.size(); ++i)
        for (size_t j = i + 1; j < Page.Boxes.size(); ++j)
            if (Page.Boxes[i].Rect.Overlaps(Page.Boxes[j].Rect))
                FailAt(Page.Boxes[j].SourceLine, where + "box " + std::to_string(Page.Boxes[j].Index) +
                                                      " overlaps box " + std::to_string(Page.Boxes[i].Index));
    std::sort(Page.Boxes.begin(), Page.Boxes.end(), [](const TBox& a, const TBox& b) { return a.Index < b.Index; });
}

void TLayout::FinishPage() {
    if (!page_) return;
    // CloseOpen may still add boxes and needs page_, so it comes before both the check and the
    // reset.
    CloseOpen();
    CheckPage(*page_);
    page_ = nullptr;
}

TForm TLayout::Run(const std::string& Text) {
    form_.SourceName = source_;
    std::istringstream in(Text);
    std::string lineText;
    while (std::getline(in, lineText)) {
        ++line_;
        // Blank and comment lines give no tokens but are still counted, which keeps reported line
        // numbers in step with the file.
        const auto tokens = Tokens(lineText);
        if (!tokens.empty()) Statement(tokens);
    }
    // No later page statement closes the last page, so it is laid out and checked here. This also
    // clears page_ before the sort below moves the pages.
    FinishPage();
    if (form_.Name.empty()) Fail("the source names no form");
    if (form_.Pages.empty()) Fail("form " + form_.Name + " has no pages");
    std::sort(form_.Pages.begin(), form_.Pages.end(), [](const TPage& a, const TPage& b) { return a.Number < b.Number; });
    // form_ is a member, so it would be copied without the explicit move. The object is spent
    // afterwards: Run is meant for one call.
    return std::move(form_);
}

}  // namespace

// The reverse of the table in TLayout::Kind. A new kind has to be added to both, with the same
// word.
const char* KindName(TBoxKind Kind) {
    switch (Kind) {
    case TBoxKind::Text: return "text";
    case TBoxKind::Lines: return "lines";
    case TBoxKind::Money: return "money";
    case TBoxKind::Tick: return "tick";
    case TBoxKind::Count: return "count";
    case TBoxKind::User: return "user";
    }
    return "text";
}

int TForm::BoxCount() const {
    int n = 0;
    for (const TPage& p : Pages) n += static_cast<int>(p.Boxes.size());
    return n;
}

// A fresh TLayout for each source, so no state passes from one form to the next.
TForm ReadForm(const std::string& Text, const std::string& SourceName) { return TLayout(SourceName).Run(Text); }

// Compares upper-case copies, so "Abc" and "ABC" clash; the names themselves stay as written. The
// error names the source of the later form in the list.
void CheckForms(const std::vector<TForm>& Forms) {
    std::set<std::string> names;
    for (const TForm& f : Forms) {
        std::string upper = f.Name;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (!names.insert(upper).second) throw ESourceError(f.SourceName + ": form " + f.Name + " is defined twice");
    }
}

}  // namespace formgen
