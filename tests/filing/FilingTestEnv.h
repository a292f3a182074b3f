// What the filing tests share: an engine on the installed rate table,
// returns written into a temporary folder, and scripted prompts.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>

#include "engine/driver/Brenmor.h"
#include "filing/core/SA100Body.h"
#include "model/DocumentLoad.h"
#include "model/TaxDoc.h"
#include "pages/ReturnPages.h"
#include "pages/formrec.h"
#include "rtl/FileUtils.h"
#include "rtl/IniFiles.h"
#include "rtl/TextFile.h"

namespace filingtest {

inline const rtl::TIniFile& InstalledRates() {
    static rtl::TIniFile ini(std::string(BM_DATA_DIR) + "/BM2002.INI", false);
    return ini;
}

// The text of a return: a taxpayer called Mrs Ann Mary Smith unless Fill
// changes it; Version replaces the version line when not empty.
inline std::string ReturnText(const std::function<void(TTaxDocument&)>& Fill = {}, const std::string& Version = "") {
    TTaxDocument doc;
    doc.PersonalDetails.Title = "Mrs";
    doc.PersonalDetails.FirstNames = "Ann Mary";
    doc.PersonalDetails.SurName = "Smith";
    doc.PersonalDetails.UTR = "1234567890";
    if (Fill) Fill(doc);
    rtl::TTextWriter w;
    doc.WriteText(w);
    std::string text = w.Text();
    if (!Version.empty()) {
        const size_t a = text.find("\r\n") + 2;
        const size_t b = text.find("\r\n", a);
        text.replace(a, b - a, Version);
    }
    return text;
}

// A version-7 return (the model's fixture) with its version line set to Version.
inline std::string Version7Text(const std::string& Version) {
    std::string text = rtl::ReadFileBytes(std::string(BM_FIXTURES) + "/model/documents/partnership-v7-newer-layout.tax");
    const size_t a = text.find('\n') + 1;
    const size_t b = text.find_first_of("\r\n", a);
    text.replace(a, b - a, Version);
    return text;
}

// A return read from its file as the program reads it (Fill sets its
// figures), bound to an engine on the installed rate table, with its SA100
// body built.
struct BuiltReturn {
    engine::TBrenmor E{InstalledRates()};
    std::unique_ptr<TTaxDocument> Doc;
    TStringList Scratch;
    std::unique_ptr<TXMLObject> SA100;

    void Build(const std::function<void(TTaxDocument&)>& Fill) {
        TLoadResult load = LoadTaxDocumentText(ReturnText(Fill));
        ASSERT_TRUE(load.Ok()) << load.Message;
        Doc = std::move(load.Document);
        E.Bind(Doc.get(), nullptr);
        E.Reset();
        E.FindClass4Business();
        SA100 = std::make_unique<TXMLObject>("SA100");
        fbi::body::TCtx ctx{*Doc, E, Scratch};
        fbi::body::BuildSA100(*SA100, ctx);
    }

    // Page Number of Form as it is printed from the return.
    TPageValues Page(const std::string& Form, int Number) {
        static const TFormIRFormList layouts = [] {
            TFormIRFormList l;
            LoadFormLayouts(BM_BIN_DIR "/irforms.frm", l);
            return l;
        }();
        TPageValues v(*FindPage(layouts.FindForm(Form)->Pages, Number));
        E.Reset();
        E.FindClass4Business();
        CreateReturnPages(Form, *Doc, E)->FillPage(Number, v);
        return v;
    }

    // The element at Path below SA100 ("MainReturn/.../Gross"), or nullptr.
    const TXMLObject* Element(const std::string& Path) const {
        const TXMLObject* node = SA100.get();
        for (size_t at = 0; node && at <= Path.size();) {
            const size_t slash = std::min(Path.find('/', at), Path.size());
            const std::string name = Path.substr(at, slash - at);
            const TXMLObject* next = nullptr;
            for (const TXMLObject* c : node->Children)
                if (c->Name == name) next = c;
            node = next;
            at = slash + 1;
        }
        return node;
    }
};

class TempFolder {
public:
    TempFolder() { EXPECT_TRUE(dir_.isValid()); }
    std::string Path(const std::string& Name) const { return dir_.filePath(QString::fromStdString(Name)).toStdString(); }
    std::string Write(const std::string& Name, const std::string& Text) const {
        const std::string p = Path(Name);
        rtl::SaveFileAtomic(p, Text);
        return p;
    }

private:
    QTemporaryDir dir_;
};

}  // namespace filingtest
