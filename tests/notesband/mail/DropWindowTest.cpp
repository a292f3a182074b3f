// The drop target on a real window: drops of what it takes and refuses,
// and the clipboard.
#include "notesband/drop/JotbandDropTarget.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

#include "tests/notesband/NotesbandQtApp.h"

using namespace jotband;

// Sends made-up drag and drop events to a registered window, then puts HTML on the clipboard, to
// check what the target takes and refuses. Registering comes first, since it turns on the window's
// drops and lets the events reach the target. One target serves throughout, so HTML holds whatever
// was read last, from a drop or from the clipboard.
TEST(DropTarget, DropsOnARegisteredWindowAndTheClipboard) {
    QWidget window;
    TJotbandDropTarget target;
    target.Register(&window);
    EXPECT_TRUE(window.acceptDrops());
    std::vector<bool> drops;
    target.OnDrop = [&](bool read) { drops.push_back(read); };

    QMimeData data;
    data.setText("dropped\r\ntext");
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);

    QDragEnterEvent moveOnly(QPoint(1, 1), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &moveOnly);
    EXPECT_FALSE(moveOnly.isAccepted());

    QMimeData picture;
    picture.setData("image/png", "PNG");
    QDragEnterEvent refused(QPoint(1, 1), Qt::CopyAction, &picture, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &refused);
    EXPECT_FALSE(refused.isAccepted());

    // The drop keeps the action it came with, here a link, while the drag enter above settles on
    // copy when both copy and move are offered.
    QDropEvent drop(QPointF(1, 1), Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    EXPECT_EQ(drops, std::vector<bool>{true});
    EXPECT_EQ(drop.dropAction(), Qt::LinkAction);
    EXPECT_EQ(target.HTML, "dropped<BR>text");
    EXPECT_FALSE(target.DoGetData());  // no drop in progress any more

    // The clipboard takes ownership of this object, so it is made with new and not deleted here.
    auto* clip = new QMimeData;
    clip->setHtml("<p>from the clipboard</p>");
    QApplication::clipboard()->setMimeData(clip);
    EXPECT_TRUE(target.ClipbardCheckValidFormats());
    EXPECT_TRUE(target.ClipboardGetData());
    EXPECT_EQ(target.HTML, "<p>from the clipboard</p>");
    QApplication::clipboard()->clear();
    EXPECT_FALSE(target.ClipboardGetData());
}
