// The section pages: the screens of the navigator nodes that open a group of
// entry screens. A section page shows one installed HTML page explaining its
// section ("HTML/<IDD name>.html" in the program folder), follows the page's
// links to the section's screens, opens the product's web site and prints
// the page. Each section page class only names its page.
#pragma once

#include <QString>
#include <vector>

#include "screens/framework/EntryForm.h"

class QUrl;
class THtmlView;
class TScreenRegistry;

class TfSectionHeader : public TfEntryForm {
    Q_OBJECT
public:
    TfSectionHeader(IDocumentHost& Host, QWidget* Panel);

    THtmlView* FrameViewer1;
    // The print run's counters: pages printed so far and the pages it takes.
    int PagesPrinted = 0;
    int PageCount = 0;

    // A check box of the page. The pages write one as a link
    // <a href="checkbox:NAME?onclick=TEXT">...</a>; the page shows the link's
    // text as an empty or ticked box, and a click toggles it and runs
    // FrameViewer1ObjectClick with TEXT.
    struct TFormControl {
        QString Name;
        QString OnClick;
        bool Checked = false;
    };
    std::vector<TFormControl> FormControls;

    // The base's wiring, then the page colour and the viewer's margins
    // (10 pixels wide, 5 high).
    void FormCreate() override;
    // Shows the page of the IDD name Name. A page that cannot be read shows
    // a short notice naming the file.
    void LoadPage(const QString& Name);
    // "<program folder>HTML/<Name>.html".
    static QString PageFile(const QString& Name);

    // A click on a link of the page: the product's web site; else a link to
    // another screen; else the viewer follows it (Handled stays false).
    void FrameViewer1HotSpotTargetClick(const QUrl& URL, bool& Handled);
    // A click on a check box whose onclick text is OnClick: only
    // "DisposedOfOnlyOrMainHome" does anything, storing the first check box
    // of that name (any case) in TCapitalGains.DisposedOfHome (1 ticked,
    // 0 not) and marking the document modified.
    void FrameViewer1ObjectClick(const QString& OnClick);
    // Ticks or clears a check box of the page from code (no change event).
    void SetCheckBox(const QString& Name, bool Checked);

    bool Printable() const override { return true; }
    // Asks for the printer; then prints every page of the page, the progress
    // dialog's meter following the pages. Cancel in the progress dialog
    // stops the run after the page being printed.
    void PrintScreen() override;

private:
    void RenderPage();
    QString source_;      // the page's HTML as read, before the boxes are drawn
    QString pageFile_;
};

// The section page of every section row of the screen table, in both the
// personal and the partnership return, registered under its class name.
void RegisterSectionPages(TScreenRegistry& Registry);
