// The facsimile page window: a grey scroll box holding the white drawing
// area, which shows one page picture (SVG, drawn in the picture's own
// units) at a zoom, with the page screen's texts written into the boxes the
// layout places over it. Drawing on the screen never asks the printer.
#pragma once

#include <QScrollArea>
#include <QSize>
#include <QString>
#include <string>
#include <vector>

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <memory>

class QPainter;
class QSvgRenderer;
struct TFormPage;

// A page picture. Its texts are drawn as text by the painter, not by the
// SVG renderer (which draws them as outlines): a PDF then carries each font
// once, as a subset, and its pages stay small. Drawn in the file's order:
// the shapes before the last text, the texts, then the shapes after them
// (the boxes).
class TPagePicture {
public:
    // Reads an SVG file; IsValid() is false when it cannot be read.
    explicit TPagePicture(const QString& FileName);
    ~TPagePicture();
    bool IsValid() const { return valid_; }
    QRectF viewBoxF() const { return viewBox_; }
    // Draws the picture with its view box mapped onto Target.
    void Render(QPainter& P, const QRectF& Target) const;

    struct TText {
        QPointF At;               // the anchor on the base line
        QString Text;
        QString Family;
        double Size = 12;         // the em size in picture units
        bool Bold = false;
        bool Italic = false;
        QColor Colour = Qt::black;
        Qt::Alignment Anchor = Qt::AlignLeft;   // left, centre or right of At
    };
    const std::vector<TText>& Texts() const { return texts_; }

private:
    bool valid_ = false;
    QRectF viewBox_;
    std::unique_ptr<QSvgRenderer> under_, over_;
    std::vector<TText> texts_;
};

// The picture of a page file, loaded once per file name and kept for the
// run; nullptr when the file is missing or not a picture.
TPagePicture* PagePicture(const QString& FileName);

// Draws a page on P in picture units (the caller maps them to the device):
// white, the picture, then each box's text in list order with its font,
// size (points on paper), colour and style (0-3; any other style keeps the
// style of the box before). Right-aligned boxes draw one line centred
// vertically, multi-line boxes wrap from the top left, other boxes one
// line from the left. Texts are Windows-1252; a tick box's character 252
// is drawn as a tick. Values shorter than the box list leave the rest empty.
// Background, when given, is the picture already rendered (the screen keeps
// one per zoom, so that scrolling does not render the picture again).
class QPixmap;
void DrawPage(QPainter& P, const TPagePicture* Picture, const TFormPage& Page, const std::vector<std::string>& Values,
              const QPixmap* Background = nullptr);

// Fills one sheet of a form (its item chosen first) and draws it onto an
// image Zoom times the picture's size; a null image when the layout has no
// such page or its picture is missing. The page render tool and the
// benchmark draw through it.
class QImage;
class TReturnPages;
struct TFormIRForm;
struct TSheet;
QImage RenderSheet(TReturnPages& Form, const TSheet& Sheet, const TFormIRForm& Layout, const QString& PictureFolder,
                   double Zoom);

// The font a box names, at its size in picture units.
class QFont;
QFont BoxFont(const QString& Name, int PointSize, int Style, const QFont* Previous, const QPainter& P);

class TKesDisplayArea : public QWidget {
    Q_OBJECT
public:
    explicit TKesDisplayArea(QWidget* Parent = nullptr);
    ~TKesDisplayArea() override;

    QString MetafileName;
    double Zoom = 1.0;
    bool Landscape = false;
    bool Resizing = false;

    void SetLandscape(bool L);
    // The page's boxes (geometry from the layout) and this screen's texts for them.
    void SetFields(const TFormPage* Page, std::vector<std::string> Values);
    // Zoom := Factor; with a picture the area becomes Round(size x Factor).
    void SetZoom(double Factor);
    // Loads the picture (false, and no picture, when it cannot be read) and
    // applies the zoom again.
    bool LoadMetafile(const QString& FileName);

    const TPagePicture* Picture() const { return picture_; }
    QSize PictureSize() const;
    const TFormPage* Page() const { return page_; }
    const std::vector<std::string>& Values() const { return values_; }

protected:
    void paintEvent(QPaintEvent* E) override;
    void mousePressEvent(QMouseEvent* E) override;

private:
    const TPagePicture* picture_ = nullptr;
    QPixmap* background_ = nullptr;   // the picture rendered at the area's size
    const TFormPage* page_ = nullptr;
    std::vector<std::string> values_;
};

class TKESTaxFormWindow : public QScrollArea {
    Q_OBJECT
public:
    explicit TKESTaxFormWindow(QWidget* Parent = nullptr);

    TKesDisplayArea* DisplayArea() const { return area_; }
    bool LoadPicture(const QString& FileName) {
        const bool loaded = area_->LoadMetafile(FileName);
        ApplyFit();   // a landscape page has another width
        return loaded;
    }
    // A fixed zoom (ends fitting to the width).
    void SetZoom(double Factor) {
        fitWidth_ = false;
        area_->SetZoom(Factor);
    }
    // Fits the page to the window's width, now and whenever the window or
    // the page changes size.
    void FitToWidth();
    bool FitsWidth() const { return fitWidth_; }
    void SetFields(const TFormPage* Page, std::vector<std::string> Values) { area_->SetFields(Page, std::move(Values)); }

protected:
    void mousePressEvent(QMouseEvent* E) override;
    void resizeEvent(QResizeEvent* E) override;

private:
    void ApplyFit();
    TKesDisplayArea* area_;
    bool fitWidth_ = false;
};
