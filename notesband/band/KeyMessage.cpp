/*
 * Turns a Qt key into the message record a host hands to its bands, and such a record back into a
 * Qt key event. The virtual key in wParam is there for the receiver to test; delivery uses the Qt
 * fields alone, so a key that VirtualKey answers with 0 still arrives.
 */
#include "notesband/browser/DeskBand.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace jotband {

namespace {
// The platform's virtual key of a Qt key: letters and digits are their
// upper-case character; the rest from a short table, 0 when unknown.
std::uintptr_t VirtualKey(int key) {
    // Qt numbers these keys by their ASCII character, as the platform does: Key_A is 0x41 in both.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return key;
    // The function keys run in sequence on both sides: F5 gives 0x70 + 4 = 0x74.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 0x70 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as a key of its own; mapped to VK_TAB, it meets the band's Tab test
    // too.
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 0x0D;
    case Qt::Key_Escape: return 0x1B;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    case Qt::Key_End: return 0x23;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    case Qt::Key_Insert: return 0x2D;
    case Qt::Key_Delete: return 0x2E;
    default: return 0;
    }
}
}  // namespace

MSG KeyMessage(QWidget* target, int qtKey, Qt::KeyboardModifiers modifiers, const QString& text, bool press) {
    MSG msg;
    msg.hwnd = target;
    msg.message = press ? WM_KEYDOWN : WM_KEYUP;
    msg.wParam = VirtualKey(qtKey);
    msg.qtKey = qtKey;
    msg.modifiers = modifiers;
    msg.text = text;
    return msg;
}

void DispatchMessage(const MSG& msg) {
    if (!msg.hwnd) return;
    // Any message other than WM_KEYUP is delivered as a press.
    QKeyEvent event(msg.message == WM_KEYUP ? QEvent::KeyRelease : QEvent::KeyPress, msg.qtKey, msg.modifiers, msg.text);
    QCoreApplication::sendEvent(msg.hwnd, &event);
}

}  // namespace jotband
