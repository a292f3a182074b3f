/*
 * Turns laid-out forms into two kinds of text: one layout file for all forms and an SVG picture
 * for each page. Both take their box positions from the same TBox rectangles, which is what keeps
 * a field in the layout over its outline in the picture. The layout names each picture through
 * PictureName, so a caller saving pictures should use that function for the file name. The
 * functions only build and return strings; writing them to disk is left to the caller.
 */
#include "FormOutput.h"

#include <cstdio>

namespace formgen {

namespace {

// The box fonts, as the page window draws them: a point size is the text's
// size on paper. "Ticks" is the program's own tick font (character 252).
struct TBoxStyle {
    // The first letter also sets the length of a box's record in the layout file: 'm' is followed
    // by six blank lines, anything else by one.
    const char* Kind;
    const char* FontName;
    int FontSize;
    int RightAlign;
};

// Text and User leave the switch and share the plain style at the end. There is no default label,
// so a compiler that warns about unhandled enum values can point out a new kind, which would
// otherwise get that plain style.
TBoxStyle StyleOf(TBoxKind K) {
    switch (K) {
    case TBoxKind::Lines: return {"m", "Arial", 8, 0};
    case TBoxKind::Money: return {"S", "Arial", 9, 1};
    case TBoxKind::Count: return {"S", "Arial", 9, 1};
    case TBoxKind::Tick: return {"S", "Ticks", 10, 0};
    case TBoxKind::Text:
    case TBoxKind::User: break;
    }
    return {"S", "Arial", 9, 0};
}

// Navy, as a Windows colour value ($00BBGGRR).
constexpr int kFigureColour = 0x800000;

// Works in one pass over the input, so the ampersands it writes are not escaped again: A<B & C
// becomes A&lt;B &amp; C. Other bytes, those of UTF-8 text included, go through unchanged.
std::string Escape(const std::string& S) {
    std::string out;
    for (char c : S) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// %g drops trailing zeros, so 9.0 gives 9 and 7.5 gives 7.5, where std::to_string would give
// 9.000000. It keeps six significant digits, which fit easily in the buffer.
std::string Num(double V) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", V);
    return buf;
}

}  // namespace

std::string PictureName(const TForm& Form, const TPage& Page) {
    return Form.Name + "-" + std::to_string(Page.Number) + ".svg";
}

// The format has no keys: a line's meaning comes from its place, and each list of forms, pages or
// boxes is preceded by its count. Adding, dropping or moving a line here shifts all that follows
// for whatever reads the file.
std::string LayoutFileText(const std::vector<TForm>& Forms) {
    std::string out;
    // Ends every line itself with CR LF, so the text should be saved in binary mode; text mode on
    // Windows would turn the LF into a second CR LF.
    auto line = [&](const std::string& S) {
        out += S;
        out += "\r\n";
    };
    line(std::to_string(Forms.size()));
    for (const TForm& f : Forms) {
        line(f.Name);
        line(f.Title);
        line("generated from forms-src/" + f.SourceName);
        line(std::to_string(f.Pages.size()));
        for (const TPage& p : f.Pages) {
            line(std::to_string(p.Number));
            line(p.Landscape ? "1" : "0");
            line(PictureName(f, p));
            line(std::to_string(p.Boxes.size()));
            for (const TBox& b : p.Boxes) {
                const TBoxStyle s = StyleOf(b.Kind);
                line(std::to_string(b.Index));
                line(s.Kind);
                line(s.FontName);
                line(std::to_string(s.FontSize));
                // Written in decimal: 0x800000 becomes 8388608.
                line(std::to_string(kFigureColour));
                line("0");
                line(KindName(b.Kind));
                // Edges follow in the order top, left, bottom, right, where the picture uses a
                // corner with width and height.
                line(std::to_string(b.Rect.Top));
                line(std::to_string(b.Rect.Left));
                line(std::to_string(b.Rect.Bottom()));
                line(std::to_string(b.Rect.Right()));
                // With the 11 lines before and the alignment after, a box takes 18 lines when its
                // style is 'm' and 13 otherwise.
                for (int i = 0; i < (s.Kind[0] == 'm' ? 6 : 1); ++i) line("");
                line(std::to_string(s.RightAlign));
            }
        }
    }
    return out;
}

// SVG paints in document order, so the white page comes first, then the shapes in their given
// order, then the boxes on top. The viewBox equals the width and height, so coordinates are used
// as they are, without scaling.
std::string PictureText(const TForm& Form, const TPage& Page) {
    std::string out;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + std::to_string(Page.Width) +
           "\" height=\"" + std::to_string(Page.Height) + "\" viewBox=\"0 0 " + std::to_string(Page.Width) + " " +
           std::to_string(Page.Height) + "\" font-family=\"Liberation Sans\">\n";
    out += "<title>" + Escape(Form.Name + " page " + std::to_string(Page.Number)) + "</title>\n";
    out += "<rect x=\"0\" y=\"0\" width=\"" + std::to_string(Page.Width) + "\" height=\"" +
           std::to_string(Page.Height) + "\" fill=\"#ffffff\"/>\n";
    for (const TShape& s : Page.Shapes) {
        const TRect& r = s.Rect;
        switch (s.Type) {
        case TShape::Frame:
            out += "<rect x=\"" + std::to_string(r.Left) + "\" y=\"" + std::to_string(r.Top) + "\" width=\"" +
                   std::to_string(r.Width) + "\" height=\"" + std::to_string(r.Height) +
                   "\" fill=\"#f2f7f7\" stroke=\"#2f5f66\" stroke-width=\"1.5\"/>\n";
            break;
        case TShape::Band:
            out += "<rect x=\"" + std::to_string(r.Left) + "\" y=\"" + std::to_string(r.Top) + "\" width=\"" +
                   std::to_string(r.Width) + "\" height=\"" + std::to_string(r.Height) + "\" fill=\"" +
                   (s.Colour.empty() ? "#d5e5e7" : s.Colour) + "\"/>\n";
            break;
        // A rule is horizontal: both ends use Top, and the rectangle's height plays no part.
        case TShape::Rule:
            out += "<line x1=\"" + std::to_string(r.Left) + "\" y1=\"" + std::to_string(r.Top) + "\" x2=\"" +
                   std::to_string(r.Right()) + "\" y2=\"" + std::to_string(r.Top) +
                   "\" stroke=\"#b9cfd2\" stroke-width=\"0.75\"/>\n";
            break;
        case TShape::Text: {
            // Left is the point the text is anchored to, not always its left edge: with Middle the
            // text is centred on it, with End it finishes there. Top serves as the baseline, so
            // the letters stand above it.
            const char* anchor = s.Anchor == TShape::Middle ? "middle" : s.Anchor == TShape::End ? "end" : "start";
            out += "<text x=\"" + std::to_string(r.Left) + "\" y=\"" + std::to_string(r.Top) + "\" font-size=\"" +
                   Num(s.Size) + "\" fill=\"" + (s.Colour.empty() ? "#1c2f33" : s.Colour) + "\"" +
                   (s.Bold ? " font-weight=\"bold\"" : "") + (s.Italic ? " font-style=\"italic\"" : "") +
                   " text-anchor=\"" + anchor + "\">" + Escape(s.Str) + "</text>\n";
            break;
        }
        }
    }
    for (const TBox& b : Page.Boxes) {
        const TRect& r = b.Rect;
        // User boxes are told apart by a tinted fill and a dashed outline. All boxes are filled,
        // so they cover any band or frame beneath them.
        const bool user = b.Kind == TBoxKind::User;
        out += "<rect x=\"" + std::to_string(r.Left) + "\" y=\"" + std::to_string(r.Top) + "\" width=\"" +
               std::to_string(r.Width) + "\" height=\"" + std::to_string(r.Height) + "\" fill=\"" +
               (user ? "#fbfbf2" : "#ffffff") + "\" stroke=\"#2f5f66\" stroke-width=\"1\"" +
               (user ? " stroke-dasharray=\"3,2\"" : "") + "/>\n";
    }
    out += "</svg>\n";
    return out;
}

}  // namespace formgen
