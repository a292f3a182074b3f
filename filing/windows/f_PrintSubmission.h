// The printed submission: the submission turned into HTML by the installed
// style sheet "AgentToClient.xsl", laid out in pages whose footer carries
// the page count and the IRmark, and shown in the print preview. The
// window itself is never shown; it holds the HTML view and the print
// button the preview is created from.
#pragma once

#include <QWidget>
#include <string>

class QAbstractButton;
class QPainter;
class QPrinter;
class TKesPanel;
class THtmlView;
class TXMLObject;

namespace fbi {

class TFilingSession;
class TPreviewForm;

class TfrmPrintSubmission : public QWidget {
    Q_OBJECT
public:
    // ProgramFolder ends in "/". The footer takes the IRmark from Session;
    // the pages take their paper from Printer.
    TfrmPrintSubmission(const TFilingSession& Session, QPrinter& Printer, const std::string& ProgramFolder,
                        QWidget* Parent = nullptr);

    int TotalPages = 0;
    THtmlView* HTMLViewer1;
    TKesPanel* vpToolBar;
    QAbstractButton* vrFilePrint;

    // Transforms the request under Tree (Loaded: a ready-made message read
    // from a file) and previews it. A style sheet or transformation that
    // fails is shown in a message naming the cause; answers whether the
    // preview was shown.
    bool ShowSubmission(TXMLObject& Tree, bool Loaded);
    // Lays the pages out and, unless that was cancelled, shows the preview.
    // Answers whether it was shown.
    bool vrFilePrintClick();
    // The footer of a page, in the page coordinate (96 units an inch).
    void HTMLViewer1PrintFooter(QPainter& P, const QSizeF& Paper, int Page) const;

    // The footer's texts: left "Page n of N", right "IRMark " + the mark.
    static QString FooterLeft(int Page, int TotalPages);
    static QString FooterRight(const std::string& IRmark);
    // The start of the message shown when the printout cannot be made.
    static constexpr const char* FailureMessage = "The submission cannot be printed.";

private:
    const TFilingSession& session_;
    QPrinter& printer_;
    std::string programFolder_;
};

}  // namespace fbi
