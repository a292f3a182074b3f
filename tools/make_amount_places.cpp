// Writes model/AmountPlacesTable.cpp: where every amount the screens and
// calculators take is entered (screens/AmountPlacesOfScreens.h), for the
// messages of the model that name a figure of a ".tax" file. Run by hand
// after a field table, grid or calculator changes; the table is committed,
// and a test of the screens says when it is out of date.
//     make_amount_places <model/AmountPlacesTable.cpp>
#include <cstdio>
#include <string>

#include "rtl/FileUtils.h"
#include "screens/AmountPlacesOfScreens.h"

namespace {

// A C string literal of Windows-1252 text: bytes past ASCII as escapes, each
// ending its literal so that no digit after it is read into the escape.
std::string Literal(const std::string& Text) {
    std::string out = "\"";
    for (unsigned char c : Text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\x%02X\" \"", c);
            out += esc;
        }
    }
    return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <model/AmountPlacesTable.cpp>\n", argv[0]);
        return 2;
    }
    std::string text =
        "// Written by tools/make_amount_places.cpp from the screens' field tables,\n"
        "// grids and calculators; run it again when they change.\n"
        "#include \"model/AmountPlaces.h\"\n\n"
        "namespace {\n\n"
        "// Path, screen, calculator, entry, what a record or row is called.\n"
        "const TAmountPlace kPlaces[] = {\n";
    for (const TScreenAmountPlace& p : ScreenAmountPlaces())
        text += "    {" + Literal(p.Path) + ", " + Literal(p.Screen) + ", " + Literal(p.Calculator) + ", " +
                Literal(p.Entry) + ", " + Literal(p.Record) + "},\n";
    text +=
        "};\n\n"
        "}  // namespace\n\n"
        "std::span<const TAmountPlace> AmountPlaces() { return kPlaces; }\n";
    try {
        rtl::SaveFileAtomic(rtl::SaveTarget(argv[1]), text);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
