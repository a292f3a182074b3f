// The window side of the drop target: drops on a registered window and
// reads of the clipboard.
#include "notesband/drop/JotbandDropTarget.h"

#include "notesband/runtime/ErrorLog.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace jotband {

// Accepts copy and link drags of the formats the target reads and hands
// each drop to it.
class DropFilter : public QObject {
public:
    // The window owns the filter as its QObject parent. target_ is only borrowed: the target's
    // destructor deletes the filter, so no event reaches a destroyed target.
    DropFilter(TJotbandDropTarget* target, QWidget* window) : QObject(window), target_(target) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            const Qt::DropAction action = Chosen(drag->possibleActions());
            if (action != Qt::IgnoreAction && target_->HasValidFormats(drag->mimeData())) {
                // The chosen action may differ from the proposed one, hence accept() after
                // setDropAction; acceptProposedAction() would put the proposed one back.
                drag->setDropAction(action);
                drag->accept();
            } else {
                drag->ignore();
            }
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const Qt::DropAction action = Chosen(drop->possibleActions());
            if (action == Qt::IgnoreAction) {
                drop->ignore();
                return true;
            }
            drop->setDropAction(action);
            drop->accept();
            // The event owns the data, so the pointer is set only around the read. DoGetData
            // called from OnDrop therefore returns false, while the results stay readable there.
            target_->dropping_ = drop->mimeData();
            const bool read = target_->DoGetData();
            target_->dropping_ = nullptr;
            // A failed read is reported too, as false, although the drop was already accepted.
            if (target_->OnDrop) target_->OnDrop(read);
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    // Copy when offered, else link; a move alone is refused.
    static Qt::DropAction Chosen(Qt::DropActions possible) {
        // A source that offers both move and copy gets copy, so it is not told to remove its
        // original.
        if (possible & Qt::CopyAction) return Qt::CopyAction;
        if (possible & Qt::LinkAction) return Qt::LinkAction;
        return Qt::IgnoreAction;
    }
    TJotbandDropTarget* target_;
};

void TJotbandDropTarget::Register(QWidget* window) {
    Guarded("TJotbandDropTarget.Create", [&] {
        // The old filter goes first, so a target serves one window at a time and a null window
        // just unregisters. If the old window has already destroyed its child filter, the QPointer
        // is null and the delete does nothing.
        delete filter_.data();
        if (!window) return;
        window->setAcceptDrops(true);
        filter_ = new DropFilter(this, window);
        window->installEventFilter(filter_);
    });
}

bool TJotbandDropTarget::DoGetData() {
    bool result = false;
    Guarded("TJotbandDropTarget.DoGetData", [&] { result = dropping_ && GetDataFromDataObject(dropping_); });
    return result;
}

namespace {
// The clipboard's data; none without an application.
const QMimeData* ClipboardData() { return qApp ? QApplication::clipboard()->mimeData() : nullptr; }
}  // namespace

bool TJotbandDropTarget::ClipboardGetData() {
    bool result = false;
    Guarded("TJotbandDropTarget.ClipboardGetData", [&] {
        const QMimeData* data = ClipboardData();
        result = data && GetDataFromDataObject(data);
    });
    return result;
}

bool TJotbandDropTarget::ClipbardCheckValidFormats() {
    bool result = false;
    // Null clipboard data may be passed on, as CheckValidFormats answers false for it.
    Guarded("TJotbandDropTarget.ClipbardCheckValidFormats", [&] { result = CheckValidFormats(ClipboardData()); });
    return result;
}

}  // namespace jotband
