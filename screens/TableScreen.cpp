#include "screens/TableScreen.h"

#include <QLabel>

#include "controls/Hints.h"
#include "controls/Kesctrls.h"
#include "controls/Theme.h"

TfTableScreen::TfTableScreen(IDocumentHost& Host, QWidget* Panel, const TFieldTable& Table)
    : TfEntryForm(Host, Panel), Fields(*this, Table) {}

void TfTableScreen::FormCreate() {
    Fields.Build();
    TfEntryForm::FormCreate();
    Fields.Wire();
}

void TfTableScreen::LoadControls() {
    TLoading loading(*this);
    Fields.Load(*Document);
    ApplyRules();
}

void TfTableScreen::SaveControls() { Fields.Save(*Document); }

TKesButton* TfTableScreen::NewButton(const char* Name, int Tag, const QString& Hint) {
    auto* button = new TKesButton(this);
    button->setObjectName(Name);
    SetTag(button, Tag);
    if (!Hint.isEmpty()) SetHint(button, Hint);
    return button;
}

QLabel* TfTableScreen::NewText(const QString& Text) {
    auto* label = new QLabel(Text, this);
    label->setWordWrap(true);
    return label;
}

const std::vector<TTableScreenInfo>& TableScreens() {
    static const std::vector<TTableScreenInfo> all = [] {
        std::vector<TTableScreenInfo> v;
        AddPersonalScreens(v);
        AddNonResidenceScreens(v);
        AddEmploymentScreens(v);
        AddMinisterScreens(v);
        return v;
    }();
    return all;
}

void RegisterTableScreens(TScreenRegistry& Registry) {
    for (const TTableScreenInfo& s : TableScreens()) Registry.Register(s.ClassName, s.Make);
}
