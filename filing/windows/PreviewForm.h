// The print preview of the printed submission: the laid-out pages at a
// chosen zoom, one or two at a time, with page navigation, a zoom and a
// hand tool, an inch or centimetre grid, printing of a page range and
// "Go to Page Number".
#pragma once

#include <QDialog>
#include <QPoint>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QPrinter;
class QScrollArea;
class QStatusBar;
class QTextDocument;
class QToolButton;

namespace fbi {

class TMetafilePrinter;
class TPreviewForm;

// One page on the screen; clicks go to the preview's tools.
class TPagePanel : public QWidget {
    Q_OBJECT
public:
    TPagePanel(TPreviewForm& Owner, QWidget* Parent);
    int PageIndex = -1;   // -1: an empty panel

protected:
    void paintEvent(QPaintEvent* E) override;
    void mousePressEvent(QMouseEvent* E) override;
    void mouseMoveEvent(QMouseEvent* E) override;
    void mouseReleaseEvent(QMouseEvent* E) override;

private:
    TPreviewForm& owner_;
};

class TPreviewForm : public QDialog {
    Q_OBJECT
public:
    // The zoom list's entries, in order.
    enum TZoom { zFitToPage, zFitToWidth, zCustom, z25, z50, z75, z100, z125, z150, z200, z300, z400 };
    static constexpr double MaxZoom = 20;    // the zoom tool grows no further
    static constexpr double MinZoom = 0.1;   // nor shrinks

    // Previews Doc laid out on the paper of Printer (kept, not owned), with
    // Footer on every page.
    TPreviewForm(const QTextDocument& Doc, QPrinter& Printer,
                 std::function<void(QPainter&, const QSizeF&, int)> Footer, QWidget* Parent = nullptr);
    ~TPreviewForm() override;

    // Lays the pages out under the status window. False when cancelled.
    bool LayOut();

    QToolButton *btnFirst, *btnPrev, *btnNext, *btnLast, *btnGoPage;
    QToolButton *btnOnePage, *btnTwoPages, *btnFitPage, *btnFitWidth, *btnGrid;
    QToolButton *btnZoomTool, *btnHandTool, *btnPrint, *btnClose;
    QComboBox* cbZoom;
    QComboBox* cbUnits;
    QLabel* lblPage;
    QLabel* lblZoom;
    QLabel* lblHint;
    QScrollArea* sbxPages;
    TPagePanel* pnlPage1;
    TPagePanel* pnlPage2;

    int PageIndex() const { return pageIndex_; }
    int PageCount() const;
    double ZoomFactor() const { return zoom_; }
    const TMetafilePrinter& Pages() const { return *pages_; }

    void GoToPage(int Index);
    // The zoom list chose Index.
    void ZoomChanged(int Index);
    // The zoom tool's click at Point of the page container: Left grows, else shrinks.
    void ZoomClick(const QPoint& Point, bool Left);
    void btnPrintClick();
    void btnGoPageClick();

protected:
    void showEvent(QShowEvent* E) override;
    void resizeEvent(QResizeEvent* E) override;
    bool event(QEvent* E) override;

private:
    friend class TPagePanel;
    void UpdateButtons();
    void UpdateZoom();
    void PlacePages();
    QToolButton* AddButton(const QString& Text, const char* Name, const QString& Hint, bool Checkable = false);

    QPrinter& printer_;
    std::unique_ptr<QTextDocument> doc_;
    std::unique_ptr<TMetafilePrinter> pages_;
    int pageIndex_ = 0;
    double zoom_ = 1.0;
    QPoint dragOrigin_;
    bool dragging_ = false;
    QWidget* container_ = nullptr;
    QWidget* toolBar_ = nullptr;
};

}  // namespace fbi
