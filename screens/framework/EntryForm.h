// Where a screen's code lives (screens/):
//   framework/    the bases: this screen base, the field-table binder and the
//                 table screens, the item grid, the grid calculator and the
//                 calculator base with its report, the record and item
//                 selectors, the screen table (ids, navigator, help
//                 contexts), the class registry and the section pages
//   personal/     entry screens of the personal return, a group per file
//   partnership/  entry screens of the partnership return, a group per file
//   calculators/  calculator windows of their own: cars, gains, residence
//                 questions
//   pages/        facsimile page screens (f_SA*), on the fill code of pages/
//   review/       tax summary, tax credit review and message pages
//   Catalogue.cpp the one list of table screens, grid calculators and screen
//                 classes; no base names a concrete screen
// A table screen's binding table is its class's static Table, in its
// group's file; the group's list calculators (TGridCalcInfo) sit beside it
// and are listed in Catalogue.cpp. A screen's help is
// data/HTML/help/<screen id>.html; those of the table screens and list
// calculators are written by tools/make_screen_help from the tables, with
// each screen's purpose from that tool or from its group's file.
//
// The base of every screen the document window shows: binds the screen to
// the window's document, embeds it in the window's display panel, applies
// the theme to its controls, wires their change, enter and mouse events so
// that a user's editing marks the document modified, sets the numeric
// ranges, gives the standard buttons their pictures, follows in-page links
// to other screens, and declares the operations through which the window
// loads, saves, commits and prints it.
//
// Construction is two-step: the derived screen builds its controls in its
// constructor, then the creator calls FormCreate (which wires them), shows
// the screen and calls LoadControls; CreateScreen does all three.
#pragma once

#include <QWidget>

#include "screens/framework/ScreenHost.h"

class TKesButton;

class TfEntryForm : public QWidget {
    Q_OBJECT
public:
    // Panel is the window's display panel (may be null in tests): the screen
    // fills it through a layout; the window keeps the panel in a scroll area
    // so that a screen larger than the window scrolls.
    TfEntryForm(IDocumentHost& Host, QWidget* Panel);
    ~TfEntryForm() override;

    IDocumentHost& Host() const { return host_; }
    // The window's document, fixed at creation; never owned.
    TTaxDocument* const Document;
    // The document's Modified flag as LoadControls found it.
    bool ModifiedAtLoad = false;
    int HelpContext = 0;

    // Styles and wires the screen's controls. A descendant's override calls
    // it first.
    virtual void FormCreate();

    // Passes Flag to the window (no screen overrides it).
    virtual void SetModified(bool Flag);
    // Model -> controls. Filling the controls never leaves a document that
    // was not modified marked modified (see TLoading).
    virtual void LoadControls() {}
    // Controls -> model.
    virtual void SaveControls() {}
    // Stores a record selector's typed text as the current record's key.
    virtual void CommitRecordName() {}
    virtual void PrintScreen() {}
    // Whether the main window's Print command prints this screen: true for
    // the return pages, section pages, the tax summary, the tax credit review
    // and the review messages page.
    virtual bool Printable() const { return false; }
    // Leaving the screen: SaveControls; the screen may always close.
    bool FormCloseQuery();
    // Finishes the field being edited before a command takes the screen's
    // values (Save, a change of screen, an export, another window made
    // active, Add): false when a date or an amount was refused
    // (FinishFieldEditing says which field that is and what it does).
    bool FinishEditing(bool GoBack = false);

    void DoChange();
    void DoOnEnter();
    void DoOnEnterMemo(QWidget* Memo);
    void FormMouseUp();
    void FormMouseMove();

    // Follows an in-page link to another screen: true when the link names a
    // screen (the window is asked, after the current event, to show it).
    bool GoToScreenLink(const QString& Link);
    // The calculator-button look: glyph strip imgAltMCCalc, 33 x 34, hints on.
    void StyleCalculatorButton(TKesButton* Button);

    // Brackets a LoadControls: records ModifiedAtLoad, and at its end sets
    // the document back to not modified when it was not modified before.
    class TLoading {
    public:
        explicit TLoading(TfEntryForm& Form);
        ~TLoading();
        TLoading(const TLoading&) = delete;
        TLoading& operator=(const TLoading&) = delete;

    private:
        TfEntryForm& form_;
    };

protected:
    bool eventFilter(QObject* Watched, QEvent* E) override;
    void mouseReleaseEvent(QMouseEvent* E) override;
    void mouseMoveEvent(QMouseEvent* E) override;
    void contextMenuEvent(QContextMenuEvent* E) override;

private:
    void StyleControl(QWidget* W);
    bool IsInternal(const QWidget* W) const;
    IDocumentHost& host_;
};

// Marks a list that only chooses what a screen shows (which item of a model
// list, a page's zoom), not a value of the return: choosing in it does not
// mark the document modified.
void MarkAsChooser(QWidget* List);

// Creates a screen of class T inside Panel: constructs it, runs FormCreate,
// shows it and loads its controls.
template <class T, class... A>
T* CreateScreen(IDocumentHost& Host, QWidget* Panel, A&&... Args) {
    T* screen = new T(Host, Panel, std::forward<A>(Args)...);
    screen->FormCreate();
    screen->show();
    screen->LoadControls();
    return screen;
}
