// The share scheme screens (2400 to 2900): the taxable events of each kind
// of employee share scheme, one event at a time, chosen, named, added and
// deleted with the event selector. Four of them ask how the taxable event
// arose; the answer opens its group of boxes and greys the others. The
// answer shown on opening is the event's state, which decides what is taxed.
#pragma once

#include <vector>

#include "screens/framework/TableScreen.h"

class QRadioButton;

// One answer to "how did the taxable event arise": its radio button, the
// row it stands after, and the boxes it opens.
struct TShareChoice {
    const char* Radio;
    const char* Caption;
    const char* After;
    std::vector<const char*> Fields;
    // Labels greyed with the group whose fields stay open.
    std::vector<const char*> LabelsOnly = {};
};

struct TShareScreenInfo {
    TRecordList (*List)(TTaxDocument* Doc);
    std::vector<TShareChoice> Choices;   // empty: no choice on the screen
    // The choice a stored event shows: its state (EventState) as an answer.
    int (*Derive)(TTaxDocument& Doc) = nullptr;
};

class TfShareSchemeScreen : public TfRecordScreen {
    Q_OBJECT
public:
    TfShareSchemeScreen(IDocumentHost& Host, QWidget* Panel, const TFieldTable& Table, const TShareScreenInfo& Info);

    const TShareScreenInfo& Info;
    std::vector<QRadioButton*> ChoiceButtons;

    // The user chose answer Index: its boxes open, the others are greyed
    // and emptied (the model takes the emptied values at the next save).
    void ChoiceClick(int Index);
    // The answer shown, or -1.
    int Choice() const;

protected:
    // Loading shows the answer the amounts imply and greys the other
    // groups, but never empties a box: only a click does.
    void ApplyRules() override;

private:
    void ShowChoice(int Index);
};

class TfEmpShareASR : public TfShareSchemeScreen {
    Q_OBJECT
public:
    TfEmpShareASR(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
    static const TShareScreenInfo Screen;
};

class TfEmpShareAD : public TfShareSchemeScreen {
    Q_OBJECT
public:
    TfEmpShareAD(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
    static const TShareScreenInfo Screen;
};

class TfEmpShareEMI : public TfShareSchemeScreen {
    Q_OBJECT
public:
    TfEmpShareEMI(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
    static const TShareScreenInfo Screen;
};

class TfEmpShareUNAP : public TfShareSchemeScreen {
    Q_OBJECT
public:
    TfEmpShareUNAP(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
    static const TShareScreenInfo Screen;
};

class TfEmpShareAESP : public TfShareSchemeScreen {
    Q_OBJECT
public:
    TfEmpShareAESP(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
    static const TShareScreenInfo Screen;
};

class TfEmpShareACQ : public TfShareSchemeScreen {
    Q_OBJECT
public:
    TfEmpShareACQ(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
    static const TShareScreenInfo Screen;
};


// Also adds the ministers' benefits screen (2000), which opens a car calculator.
void AddShareSchemeScreens(std::vector<TTableScreenInfo>& Screens);
