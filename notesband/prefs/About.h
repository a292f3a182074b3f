// About: the About box, a borderless window the size of the product
// picture (325 x 325), centred on the screen. A click on the picture or on
// the text over it closes it with OK, the Escape key with Cancel.
#pragma once

#include <QDialog>

namespace jotband {

class TfmAbout : public QDialog {
public:
    explicit TfmAbout(QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace jotband
