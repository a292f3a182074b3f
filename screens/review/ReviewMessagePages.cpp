/*
 * Builds an HTML page of messages from a template and shows it in a viewer. TfMessagePage does the
 * work once, in FormCreate: the template is read into TemplateLines, FillTemplate replaces the
 * placeholders in place, WritePage saves the joined lines and sets OutputFile, and the viewer
 * loads that file. The TKind constant that each small class at the end passes in decides the
 * template, the file ending, the message list, the engine reset and whose name is used. A failed
 * read or write goes through ShowFailure and ends the sequence, leaving OutputFile empty and a
 * notice in the viewer.
 */
#include "screens/review/ReviewMessagePages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include "controls/CpText.h"
#include "controls/HtmlView.h"
#include "controls/Prompts.h"
#include "engine/driver/Brenmor.h"
#include "engine/review/ReviewLists.h"
#include "model/BM2001Cons.h"
#include "model/TaxDoc.h"
#include "rtl/Cp1252.h"
#include "rtl/FileUtils.h"
#include "rtl/SysUtils.h"
#include "rtl/Template.h"
#include "screens/framework/ScreenRegistry.h"

namespace {

// A function-local static is built on first use, so it does not depend on the order in which
// source files initialise their globals. An empty string means that no override is in force.
QString& CacheOverride() {
    static QString folder;
    return folder;
}

}  // namespace

TMessageFiles MessageFilesOf(const QString& Caption, const QString& Ending, const QString& CacheFolder) {
    const QFileInfo doc(Caption);
    // The last extension only: a dotted folder or a dotted name keeps its dots.
    QString name = doc.fileName();
    const qsizetype dot = name.lastIndexOf('.');
    // Index 0 is a leading dot, which begins the name instead of an extension, so such a name is
    // kept whole. With the ending "_val.html", "return.v2.tax" becomes "return.v2_val.html".
    if (dot > 0) name.truncate(dot);
    name += Ending;
    TMessageFiles files;
    // A relative caption would resolve against the working directory, so Beside stays empty for it
    // and WritePage goes straight to the cache file.
    if (QDir::isAbsolutePath(Caption) && !doc.fileName().isEmpty()) files.Beside = doc.dir().filePath(name);
    files.Cache = QDir(CacheFolder).filePath(name);
    return files;
}

QString MessageCacheFolder() {
    if (!CacheOverride().isEmpty()) return CacheOverride();
    QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // The platform may report no cache location; the temporary folder then takes its place.
    if (base.isEmpty()) base = QDir::temp().filePath("bm2002");
    return QDir(base).filePath("messages");
}

void TfMessagePage::SetCacheFolder(const QString& Folder) { CacheOverride() = Folder; }

// kind_ is a reference, so the kind passed in must outlive the page. The constants at the end of
// the file have static storage and do.
TfMessagePage::TfMessagePage(IDocumentHost& Host, QWidget* Panel, const TKind& Kind)
    : TfSectionHeader(Host, Panel), kind_(Kind) {}

void TfMessagePage::FormCreate() {
    TfSectionHeader::FormCreate();
    if (kind_.ResetEngine && engine::EngineCreated()) engine::Engine().Reset();
    OutputFile.clear();
    PageDate = ToQ(rtl::DateToStr(rtl::Date()));

    const QString templateFile = FileNameToQ(AppFolder) + "HTML/" + kind_.Template;
    TemplateLines.clear();
    QFile in(templateFile);
    if (!in.open(QIODevice::ReadOnly)) {
        ShowFailure("The page template \"" + templateFile + "\" could not be read: " + in.errorString() + ".");
        return;
    }
    const QByteArray bytes = in.readAll();
    std::string line;
    for (const char c : bytes) {
        if (c == '\n') {
            // Takes lines ending in CRLF or in LF alone; both are joined with CRLF again once the
            // template is filled.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            TemplateLines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    // A last line without a newline after it would otherwise be lost.
    if (!line.empty()) TemplateLines.push_back(line);

    FillTemplate();
    std::string text;
    for (const std::string& l : TemplateLines) text += l + "\r\n";
    if (!WritePage(text)) return;
    FrameViewer1->LoadFromFile(OutputFile);
}

void TfMessagePage::FillTemplate() {
    std::string name;
    if (Document) name = kind_.PartnershipName ? Document->Partnership.PartnershipName : Document->PersonalDetails.UserName;
    std::string messages;
    TStringList list = Host().MessageList(kind_.List);
    // The filing list always opens with its default lead-in ("the points
    // below ..."); with nothing after it the page says plainly that nothing
    // stands in the way instead of pointing at an empty list.
    const std::string folder = AppFolder + "Messages/";
    if (kind_.List == IDocumentHost::TMessageList::Filing && (list.empty() || list == engine::MessageLines(folder, "VAL_FBI_DEFAULT")))
        list = engine::MessageLines(folder, "VAL_FBI_NO_MESSAGES");
    // The separator goes before each line but the first, so the text neither starts nor ends with
    // an empty line.
    for (size_t i = 0; i < list.size(); ++i) messages += (i ? "\r\n" : "") + list[i];
    const QString images = QUrl::fromLocalFile(FileNameToQ(AppFolder) + "HTML").toString(QUrl::FullyEncoded);
    // Lines are UTF-8; the model's text is Windows-1252. Message lines are
    // HTML already; the name is the user's text and is escaped.
    const std::vector<rtl::TNamedValue> values = {
        {"xvImagePath", rtl::HtmlEscape(images.toStdString())},
        {"xvName", rtl::Cp1252ToUtf8(rtl::HtmlEscape(name))},
        {"xvDate", PageDate.toStdString()},
        {"xvMessages", rtl::Cp1252ToUtf8(messages)},
    };
    // Each line is filled by itself, so a placeholder has to stand whole on one line of the
    // template. After this an entry of TemplateLines can hold several lines of text, because the
    // messages carry their own line breaks.
    for (std::string& l : TemplateLines) l = rtl::FillNamedTemplate(l, values);
}

bool TfMessagePage::WritePage(const std::string& Text) {
    const TMessageFiles files = MessageFilesOf(Host().Caption(), kind_.Ending, MessageCacheFolder());
    QString reason;
    // The order is the preference: the first target that can be written wins. If both fail, the
    // reason shown is that of the cache file, which was tried last.
    for (const QString& target : {files.Beside, files.Cache}) {
        if (target.isEmpty()) continue;
        try {
            // Only the cache folder is created on demand; the folder beside the return is taken as
            // it is found.
            if (target == files.Cache) QDir().mkpath(QFileInfo(target).absolutePath());
            rtl::SaveFileAtomic(FileNameFromQ(target), Text);
            OutputFile = target;
            return true;
        } catch (const std::exception& e) {
            reason = ErrorText(e);
        }
    }
    ShowFailure("The messages page could not be written. " + reason);
    OutputFile.clear();
    return false;
}

void TfMessagePage::ShowFailure(const QString& Text) {
    Failure = Text;
    Prompts().MessageBox(this, Text, "Brenmor 2002", TMsgDlgType::Error, mbOK);
    // The text can contain file names and system messages, so it is escaped before it goes into
    // the notice's markup.
    FrameViewer1->LoadFromString("<p>The messages cannot be shown.</p><p>" + Text.toHtmlEscaped() + "</p>");
}

namespace {

using TList = IDocumentHost::TMessageList;

const TfMessagePage::TKind kReview{"IDD_REVIEW_MESSAGES.html", "_val.html", TList::Review, true, false};
const TfMessagePage::TKind kFiling{"IDD_FBI_MESSAGES.html", "_val_fbi.html", TList::Filing, true, false};
const TfMessagePage::TKind kPartnership{"IDD_PARTRET_MESSAGES.html", "_val.html", TList::Partnership, false, true};

class TfTaxReviewSection : public TfMessagePage {
public:
    TfTaxReviewSection(IDocumentHost& Host, QWidget* Panel) : TfMessagePage(Host, Panel, kReview) {}
};

class TfTaxFBIMessages : public TfMessagePage {
public:
    TfTaxFBIMessages(IDocumentHost& Host, QWidget* Panel) : TfMessagePage(Host, Panel, kFiling) {}
};

class TfPRMessages : public TfMessagePage {
public:
    TfPRMessages(IDocumentHost& Host, QWidget* Panel) : TfMessagePage(Host, Panel, kPartnership) {}
};

}  // namespace

void RegisterMessagePages(TScreenRegistry& Registry) {
    Registry.Add<TfTaxReviewSection>("TfTaxReviewSection");
    Registry.Add<TfTaxFBIMessages>("TfTaxFBIMessages");
    Registry.Add<TfPRMessages>("TfPRMessages");
}
