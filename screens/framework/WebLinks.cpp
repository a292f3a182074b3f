#include "screens/framework/WebLinks.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

#include "model/BM2001Cons.h"
#include "rtl/IniFiles.h"

namespace {
std::function<bool(const QString&)> gOpener;
}

void SetWebOpener(std::function<bool(const QString&)> Opener) { gOpener = std::move(Opener); }

std::string WebLink(const char* Key) {
    if (!AppIniFile) return {};
    return AppIniFile->ReadString(LinksSection, Key, "");
}

void OpenWebAddress(const QString& Url) {
    bool opened = false;
    if (!Url.isEmpty()) {
        if (gOpener) {
            opened = gOpener(Url);
        } else {
            const QUrl url = QUrl::fromUserInput(Url);
            opened = url.isValid() && QDesktopServices::openUrl(url);
        }
    }
    if (!opened) QApplication::beep();
}
