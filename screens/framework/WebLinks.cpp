/*
 * Looks up web addresses in the program's INI file and passes the opening of one to the browser
 * helper, along with the active window.
 */
#include "screens/framework/WebLinks.h"

#include <QApplication>

#include "controls/HtmlView.h"
#include "model/BM2001Cons.h"
#include "rtl/IniFiles.h"

void SetWebOpener(std::function<bool(const QString&)> Opener) { SetBrowserOpener(std::move(Opener)); }

std::string WebLink(const char* Key) {
    if (!AppIniFile) return {};
    return AppIniFile->ReadString(LinksSection, Key, "");
}

void OpenWebAddress(const QString& Url) { OpenInBrowser(QApplication::activeWindow(), Url); }
