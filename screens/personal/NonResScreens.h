// The non-residence screens: non-residence and split-year treatment (700),
// not ordinarily resident (800), non-domiciled (900) and dual residence
// (1000). Each claim box opens or closes the fields that depend on it; three
// screens open a question calculator that can tick or clear a claim box.
#pragma once

#include <functional>

#include "screens/framework/TableScreen.h"

class QCheckBox;
class TfMCQuestion;

class TfNonResScreen : public TfTableScreen {
    Q_OBJECT
public:
    TfNonResScreen(IDocumentHost& Host, QWidget* Panel, const TFieldTable& Table);

    class TKesButton* vrAddInfo;
    void vbAddInfoClick();

protected:
    // Step shared by the calculator buttons: shows the calculator and, on
    // OK with a decision, sets Box from the answer (running Clicked when
    // that changes it); then saves and reloads; the document is marked
    // modified in every case.
    void RunCalculator(TfMCQuestion& Calculator, QCheckBox* Box, const std::function<void()>& Clicked);
    // A dependent control's look: enabled in Color (its entry field white
    // and a tab stop), or grey and disabled.
    void ShowField(const char* Control, bool On, const QColor& Color);
};

class TfNonRes_1 : public TfNonResScreen {
    Q_OBJECT
public:
    TfNonRes_1(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;

    void FormCreate() override;
    void LoadControls() override;
    void vcbClaimingNonResidenceClick();
    void vcbSplitYearTreatmentClick();
    void vbMCNonResClick();
    void vbMCSplitYearClick();

private:
    void ShowNonResidenceFields();
    void ShowSplitYearDates();
};

class TfNonRes_2 : public TfNonResScreen {
    Q_OBJECT
public:
    TfNonRes_2(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;

    void FormCreate() override;
    void vcbClaimingNotOrdClick();
    void vbMCNotOrdClick();

protected:
    void ApplyRules() override { ShowClaimFields(); }

private:
    void ShowClaimFields();
};

class TfNonRes_3 : public TfNonResScreen {
    Q_OBJECT
public:
    TfNonRes_3(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;

    void FormCreate() override;
    void vcbClaimingNonDomClick();
    void vbMCNonDomClick();

protected:
    void ApplyRules() override { ShowClaimFields(); }

private:
    void ShowClaimFields();
};

class TfNonRes_4 : public TfNonResScreen {
    Q_OBJECT
public:
    TfNonRes_4(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;

    class QLabel* KesLabel1;
    void FormCreate() override;
    void vcbClaimingResidentOutsideUKClick();
    // The caption's second line: ticks or clears the box as a click on it.
    void KesLabel1Click();

protected:
    void ApplyRules() override { ShowClaimFields(); }
    bool eventFilter(QObject* Watched, QEvent* E) override;

private:
    void ShowClaimFields();
};

// The group's screens, for the catalogue.
void AddNonResidenceScreens(std::vector<TTableScreenInfo>& Screens);
