// A picture drawn when it is first used, so that start-up draws only the
// pictures its first window shows.
#pragma once

#include <QPixmap>
#include <functional>

// A picture drawn on first use; it converts to the picture wherever a
// QPixmap is taken.
class TLazyPixmap {
public:
    TLazyPixmap() = default;
    explicit TLazyPixmap(std::function<QPixmap()> Draw) : draw_(std::move(Draw)) {}
    const QPixmap& Pixmap() const {
        if (draw_) {
            pixmap_ = draw_();
            draw_ = nullptr;
        }
        return pixmap_;
    }
    operator const QPixmap&() const { return Pixmap(); }

private:
    mutable std::function<QPixmap()> draw_;
    mutable QPixmap pixmap_;
};
