// The shared pictures of the screens and dialogs: button glyph strips of
// three cells (normal, pressed, disabled) and the two bar backgrounds. The
// pictures are the program's own, each drawn once, when it is first used,
// so that start-up draws only those its first window shows.
#pragma once

#include <QPixmap>

#include "controls/LazyPixmap.h"

struct TfrmImageStore {
    TLazyPixmap imgOKButton;          // 90 x 28 per cell
    TLazyPixmap imgCancelButton;      // 90 x 28
    TLazyPixmap imgMCPrintButton;     // 90 x 28
    TLazyPixmap imgAddButton;         // 79 x 29
    TLazyPixmap imgDeleteButton;      // 79 x 30
    TLazyPixmap imgAddInfo;           // 189 x 29
    TLazyPixmap imgAltMCCalc;         // 33 x 34
    TLazyPixmap imgReturnFormNavPrev; // 28 x 24
    TLazyPixmap imgReturnFormNavNext; // 28 x 24
    TLazyPixmap imgMiniCalcTitle;     // bar tile, 64 x 33
    TLazyPixmap imgInverseTitleBar;   // bar tile, 64 x 33
};

// The one store; needs the application object.
const TfrmImageStore& frmImageStore();

// A three-cell glyph strip of a Width x Height button captioned Caption.
QPixmap MakeButtonStrip(const QString& Caption, int Width, int Height);
