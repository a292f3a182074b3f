// formgen <source folder> <output folder>: reads every form source
// "<FORM>.txt" of the folder and writes "irforms.frm" and the page pictures
// "IRFORMS/<FORM>-<n>.svg" into the output folder. A source that breaks a
// rule stops it with a message naming the file and line, and nothing is
// written.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "FormOutput.h"
#include "FormSource.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& P) {
    std::ifstream in(P, std::ios::binary);
    if (!in) throw formgen::ESourceError(P.string() + ": cannot be read");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes only when the text differs, so that an unchanged picture keeps its
// time stamp.
void WriteFile(const fs::path& P, const std::string& Text) {
    {
        std::ifstream in(P, std::ios::binary);
        if (in) {
            std::ostringstream s;
            s << in.rdbuf();
            if (s.str() == Text) return;
        }
    }
    const fs::path tmp = P.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << Text;
        if (!out.flush()) throw formgen::ESourceError(P.string() + ": cannot be written");
    }
    fs::rename(tmp, P);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: formgen <source folder> <output folder>\n";
        return 2;
    }
    try {
        std::vector<fs::path> sources;
        for (const auto& e : fs::directory_iterator(argv[1]))
            if (e.is_regular_file() && e.path().extension() == ".txt") sources.push_back(e.path());
        std::sort(sources.begin(), sources.end());
        std::vector<formgen::TForm> forms;
        for (const fs::path& p : sources) forms.push_back(formgen::ReadForm(ReadFile(p), p.filename().string()));
        formgen::CheckForms(forms);

        const fs::path out(argv[2]);
        fs::create_directories(out / "IRFORMS");
        for (const formgen::TForm& f : forms)
            for (const formgen::TPage& p : f.Pages)
                WriteFile(out / "IRFORMS" / formgen::PictureName(f, p), formgen::PictureText(f, p));
        WriteFile(out / "irforms.frm", formgen::LayoutFileText(forms));
        int boxes = 0, pages = 0;
        for (const formgen::TForm& f : forms) {
            boxes += f.BoxCount();
            pages += static_cast<int>(f.Pages.size());
        }
        std::cout << "formgen: " << forms.size() << " forms, " << pages << " pages, " << boxes << " boxes\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "formgen: " << e.what() << "\n";
        return 1;
    }
}
