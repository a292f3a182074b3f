// Stands where the notes organizer will be: a window with the product name,
// a line saying the organizer is not built yet, and which browser the band
// lives in. It has the organizer's creation arguments and its FormDestroy,
// so the band's life cycle runs as it will with the organizer.
#pragma once

#include <QWidget>

class QLabel;

namespace jotband {

class OrganizerPlaceholder final : public QWidget {
    Q_OBJECT
public:
    OrganizerPlaceholder(QWidget* parent, int browserIndex);
    int BrowserIndex() const { return browserIndex_; }
    // Runs when the band closes, before the window's children go.
    void FormDestroy();
    bool Destroyed() const { return destroyed_; }

private:
    int browserIndex_;
    bool destroyed_ = false;
};

}  // namespace jotband
