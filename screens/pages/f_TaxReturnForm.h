// The base of every facsimile return page screen: finds the form's layout,
// shows one page at a time in a page window with page and zoom controls,
// fills the page's boxes through the form's fill code (its own copy of the
// texts), and prints the form's pages or a selection of forms.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "pages/PageValues.h"
#include "pages/ReturnPages.h"
#include "screens/framework/EntryForm.h"

class QComboBox;
class QLabel;
class QSpinBox;
class ISheetSink;
class TKesButton;
class TKesPanel;
class TKESTaxFormWindow;
struct TFormIRForm;
struct TFormPage;

class TfTaxReturnForm : public TfEntryForm {
    Q_OBJECT
public:
    TfTaxReturnForm(IDocumentHost& Host, QWidget* Panel);
    ~TfTaxReturnForm() override;

    std::string FormName;
    int PageCount = 0;
    int PageNumber = 1;
    const TFormIRForm* Layout = nullptr;
    const TFormPage* LayoutPage = nullptr;

    TKesPanel* Panel1;
    QLabel* lblPage;
    QLabel* lblZoom;
    TKesButton* vrPrevPage;
    TKesButton* vrNextPage;
    QComboBox* cbZoom;
    QSpinBox* SpinEdit1;
    TKESTaxFormWindow* KESTaxFormWindow1;

    // The base's part of the creation: the screen base's, the handlers, the
    // engine reset, the Class 4 business, and the zoom chosen last ("Fit to
    // width" at first).
    void FormCreate() override;
    void LoadControls() override;
    void PrintScreen() override;
    bool Printable() const override { return true; }

    // Fills page Number into this screen's texts and shows it in Window. No
    // layout or no such layout page: the window keeps what it showed. A fill
    // that fails, a layout page too short for its fill or a missing picture
    // is reported once; what could be filled is shown.
    virtual void ShowPage(int Number, TKESTaxFormWindow* Window);
    virtual void FindLayout();
    // Presets the print selection from the return and asks; true on Print.
    virtual bool ChooseFormsToPrint();
    // Prints pages First to Last through the current sheet sink with the
    // progress dialog; the page shown is kept.
    virtual void PrintPages(int First, int Last);

    // Keeps the zoom chosen for the next form opened.
    void cbZoomChange();
    // "Fit to width" or a percentage of the page's real size.
    void ApplyZoom(const QString& Text);
    void vbPrevPageClick();
    void vbNextPageClick();
    void SpinEdit1Change();

    // The form's fill code; nullptr when the program runs without an engine.
    TReturnPages* Pages() const { return pages_.get(); }
    // This screen's texts of a page last filled; nullptr before.
    const TPageValues* PageValues(int Number) const;
    // The zoom of the visible page window.
    double Zoom() const;

protected:
    // The page class gives its fill code; FormName and PageCount follow it.
    void SetPages(std::unique_ptr<TReturnPages> P);
    // For a page class without an engine to fill from: the form is shown empty.
    void SetForm(const std::string& Name, int Count);
    bool eventFilter(QObject* Watched, QEvent* E) override;

private:
    // Prints Sheets of Form through sink_; false when the run stopped
    // (cancelled or failed).
    bool PrintSheets(TReturnPages& Form, const std::vector<TSheet>& Sheets, int First, int Last);
    void Report(const QString& Key, const QString& Text);
    // Shows what the form's fills found for the user, once, outside any
    // painting or print loop.
    void ShowMessages(TReturnPages& Form);
    void UpdatePageButtons();
    QString FileName() const;

    std::unique_ptr<TReturnPages> pages_;
    std::map<int, TPageValues> values_;
    std::set<QString> reported_;
    ISheetSink* sink_ = nullptr;
};

// Adds the return page screens to the screen catalogue's registry.
class TScreenRegistry;
void RegisterReturnPageScreens(TScreenRegistry& Registry);
