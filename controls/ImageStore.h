// The shared pictures of the screens and dialogs: button glyph strips of
// three cells (normal, pressed, disabled) and the two bar backgrounds. The
// pictures are the program's own, drawn once on first use.
#pragma once

#include <QPixmap>

struct TfrmImageStore {
    QPixmap imgOKButton;          // 90 x 28 per cell
    QPixmap imgCancelButton;      // 90 x 28
    QPixmap imgMCPrintButton;     // 90 x 28
    QPixmap imgAddButton;         // 79 x 29
    QPixmap imgDeleteButton;      // 79 x 30
    QPixmap imgAddInfo;           // 189 x 29
    QPixmap imgAltMCCalc;         // 33 x 34
    QPixmap imgReturnFormNavPrev; // 28 x 24
    QPixmap imgReturnFormNavNext; // 28 x 24
    QPixmap imgMiniCalcTitle;     // bar tile, 64 x 33
    QPixmap imgInverseTitleBar;   // bar tile, 64 x 33
};

// The one store; needs the application object.
const TfrmImageStore& frmImageStore();

// A three-cell glyph strip of a Width x Height button captioned Caption.
QPixmap MakeButtonStrip(const QString& Caption, int Width, int Height);
