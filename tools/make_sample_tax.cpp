// Writes a small filled return (personal, tax and agent details) as a ".tax"
// file, for trying bm2002 and for tools/screenshot.sh:
//     make_sample_tax <file.tax>
#include <cstdio>
#include <exception>

#include "model/TaxDoc.h"
#include "rtl/FileUtils.h"
#include "rtl/TextFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file.tax>\n", argv[0]);
        return 2;
    }
    TTaxDocument doc;
    TPersonalDetails& p = doc.PersonalDetails;
    p.Title = "Mrs";
    p.FirstNames = "Ann Mary";
    p.SurName = "Smith";
    p.DateOfBirth = "14/03/1956";
    p.NINumber = "AB123456C";
    p.Address = {"12 Orchard Lane", "Little Brampton", "Exeshire"};
    p.PostCode = "EX1 2AB";
    p.Telephone = "01234 567890";
    p.Male = 0;
    p.Female = 1;
    p.StartOfYearStatus = 1;
    p.EndOfYearStatus = 1;
    p.TaxInspector = "Exeshire District";
    p.TaxReference = "123/A45678";
    p.UTR = "1234567890";
    p.AgentsName = "Brampton & Co";
    try {
        rtl::TTextWriter writer;
        doc.WriteText(writer);
        rtl::SaveFileAtomic(argv[1], writer.Text());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
