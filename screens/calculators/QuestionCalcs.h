// The question calculators of the non-residence screens: a modal window that
// walks the user through installed question pages ("HTML/<name>.html") and
// ends on a page that answers whether the claim can be made. Following a
// link to an answer page decides; OK hands the last decision to the screen,
// which ticks or clears its claim box. OK before any decision leaves the
// claim box as it was.
#pragma once

#include <QString>
#include <initializer_list>
#include <vector>

#include "screens/framework/MiniCalcBase.h"

class QUrl;
class THtmlView;
class TKesButton;
class TKesPanel;

struct TQuestionCalcInfo {
    const char* Title;
    const char* StartPage;
    std::vector<QString> SetsOne;    // link names of the pages that say the claim can be made
    std::vector<QString> SetsZero;   // and of those that say it cannot
    bool CancelSetsZero;
    int HelpContext;
};

// The help contexts of the four calculators.
enum : int {
    hcMCNonResidence = 10060,
    hcMCSplitYear = 10061,
    hcMCNotOrdRes = 10062,
    hcMCNonDom = 10063,
};

class TfMCQuestion : public TfMiniCalcBase {
    Q_OBJECT
public:
    TfMCQuestion(IDocumentHost& Host, QWidget* Parent, const TQuestionCalcInfo& Info);

    const TQuestionCalcInfo& Info;
    // 1: the claim can be made; 0: it cannot (or no decision yet).
    int ClaimAnswer = 0;
    // Whether a deciding link was followed.
    bool Decided = false;

    TKesPanel* KesPanel2;
    THtmlView* FrameViewer1;
    TKesPanel* vpButtons;
    TKesButton* vbOK;
    TKesButton* vbCancel;

    // Pictures, the viewer's look and the start page.
    void FormCreate() override;
    // "goback" goes back a page (staying put on the first page); a link to an
    // answer page decides; the viewer then follows the link.
    void FrameViewer1HotSpotTargetClick(const QUrl& URL, bool& Handled);
    void vbOKClick();
    void vbCancelClick();

    // "<folder>HTML/<Page>" in the program folder.
    static QString PageFile(const QString& Page);
    // The page name a link address names: the text after its last "/", "\"
    // or ":", without any ".html" or "./" (in any case).
    static QString LinkName(const QString& Address);
    // The answer to the claim box: the box as it was when nothing was
    // decided, else ticked for a claim that can be made.
    static bool ClaimBoxAfter(bool Before, bool Decided, int ClaimAnswer);

protected:
    // F1 opens the calculator's help topic.
    void keyPressEvent(QKeyEvent* E) override;
};

class TfMCNonResidence : public TfMCQuestion {
    Q_OBJECT
public:
    TfMCNonResidence(IDocumentHost& Host, QWidget* Parent = nullptr);
    static const TQuestionCalcInfo Info;
};

class TfMCSplitYear : public TfMCQuestion {
    Q_OBJECT
public:
    TfMCSplitYear(IDocumentHost& Host, QWidget* Parent = nullptr);
    static const TQuestionCalcInfo Info;
};

class TfMCNotOrdRes : public TfMCQuestion {
    Q_OBJECT
public:
    TfMCNotOrdRes(IDocumentHost& Host, QWidget* Parent = nullptr);
    static const TQuestionCalcInfo Info;
};

class TfMCNonDom : public TfMCQuestion {
    Q_OBJECT
public:
    TfMCNonDom(IDocumentHost& Host, QWidget* Parent = nullptr);
    static const TQuestionCalcInfo Info;
};

// The four calculators' descriptions, for tests and the help topics.
std::vector<const TQuestionCalcInfo*> QuestionCalculators();
