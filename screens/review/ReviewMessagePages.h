// The message pages: the review messages of the personal return, the
// messages of the Internet filing checks and the partnership return's
// messages. Each fills an installed template ("HTML/<name>" in the program
// folder) with the return's name, today's date, the HTML folder and the
// message list the window built just before creating the page, writes the
// filled page as a file beside the return and shows that file; it is filled
// once, when the page is created.
//
// The file beside a return ".../return1.tax" is ".../return1_val.html" (or
// "_val_fbi.html" for the filing messages): the file name less its last
// extension, in the return's own folder. A return never saved, or one whose
// folder cannot be written, gets its file in a per-user cache folder.
// The file is written through a temporary file and renamed into place, so it
// is never left half written; when it cannot be written anywhere the user is
// told why and the page shows a short notice in its place.
#pragma once

#include <QString>
#include <functional>

#include "model/Utils.h"
#include "screens/framework/SectionHeader.h"

class TScreenRegistry;

// Where a message page's file goes: Beside is the file beside the return
// (empty for a return never saved, whose caption is not an absolute path);
// Cache the file of the same name in CacheFolder.
struct TMessageFiles {
    QString Beside;
    QString Cache;
};
TMessageFiles MessageFilesOf(const QString& Caption, const QString& Ending, const QString& CacheFolder);

// The per-user folder for message pages that cannot go beside their return.
QString MessageCacheFolder();

class TfMessagePage : public TfSectionHeader {
    Q_OBJECT
public:
    // What distinguishes the three pages.
    struct TKind {
        const char* Template;                  // in the program's HTML folder
        const char* Ending;                    // "_val.html" or "_val_fbi.html"
        IDocumentHost::TMessageList List;
        bool ResetEngine;
        bool PartnershipName;                  // "xvName" is the partnership's name, not the taxpayer's
    };

    TfMessagePage(IDocumentHost& Host, QWidget* Panel, const TKind& Kind);

    QString OutputFile;
    QString PageDate;
    // The page being filled, one UTF-8 line each.
    TStringList TemplateLines;
    // Why the page could not be shown (empty when it was).
    QString Failure;

    // The section page's wiring, then: fills the template, writes the file
    // and shows it.
    void FormCreate() override;
    // Replaces the placeholders of every line of TemplateLines.
    void FillTemplate();

    // The cache folder in force; tests point it elsewhere (empty restores it).
    static void SetCacheFolder(const QString& Folder);

private:
    bool WritePage(const std::string& Text);
    void ShowFailure(const QString& Text);
    const TKind& kind_;
};

// Screens 9700, 9800 and 14000.
void RegisterMessagePages(TScreenRegistry& Registry);
