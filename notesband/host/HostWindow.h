// jotband-host: a small web browser that loads the notes bands the way the
// platform's browser does. One window per browser: an address bar, File >
// Open for a local file, back and forward, new windows for "_new" targets
// and window.open, and a View menu listing the registered Explorer bars and
// toolbars. Opening a bar creates its class through the registry, sites it,
// asks for its band information and window and shows it; closing runs the
// band's closing steps. In task bar mode the window is small and frameless
// and its site offers no browser.
#pragma once

#include "notesband/com/Com.h"

#include <QMainWindow>
#include <QString>

#include <memory>
#include <vector>

class QLineEdit;
class QMenu;

namespace jotband {

class WebEngineBrowser;

// A bar the registry lists: an Explorer bar (a class in the vertical bars'
// category) or a toolbar (a value under the browser's toolbar key).
struct RegisteredBar {
    QString clsid;  // "{...}"
    QString text;   // the class's default value: the menu text ("&Jotwell")
    bool toolbar = false;
};
std::vector<RegisteredBar> RegisteredBars();

class HostWindow final : public QMainWindow {
    Q_OBJECT
public:
    explicit HostWindow(bool taskbar = false, QWidget* parent = nullptr);
    ~HostWindow() override;

    // Every host window of the process, in creation order.
    static std::vector<HostWindow*> Windows();

    bool Taskbar() const { return taskbar_; }
    // The window's browser; null in task bar mode.
    WebEngineBrowser* Browser() const;
    QLineEdit* AddressBar() const { return address_; }
    QMenu* ViewMenu() const { return viewMenu_; }

    // Opens what the user typed: an address, or a local file's path.
    void OpenAddress(const QString& text);
    // Opens or closes a registered bar by its class id; false (with a line in
    // the status bar) when the class cannot be created or is not a band.
    bool OpenBar(const QString& clsid, bool toolbar);
    void CloseBar(const QString& clsid);
    // The band's window of an open bar, null when the bar is closed.
    QWidget* BarWindow(const QString& clsid) const;
    // A bar's class id by its class id or its menu text ("Jotwell",
    // "&Jotwell"); empty when none matches.
    static RegisteredBar FindBar(const QString& nameOrClsid);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Bar;
    void BuildMenus();
    void FillViewMenu();
    void OpenFile();
    HostWindow* NewWindow();
    void FocusChanged(QWidget* old, QWidget* now);
    Bar* FindOpen(const QString& clsid) const;
    void CloseAllBars();

    bool taskbar_;
    std::unique_ptr<WebEngineBrowser> browser_;
    QLineEdit* address_ = nullptr;
    QMenu* viewMenu_ = nullptr;
    std::vector<std::unique_ptr<Bar>> bars_;
    bool dispatching_ = false;
};

}  // namespace jotband
