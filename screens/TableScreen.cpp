/*
 * Builds a screen from a table of fields: Fields makes the controls, wires them and moves their
 * values to and from the document, while the methods here add the buttons and texts that no table
 * row describes. FormCreate has a fixed order, with the controls built before the base class sets
 * the screen up and wired after it. The end of the code gathers the table screens of each area
 * into one list and registers them with the screen factory.
 */
#include "screens/TableScreen.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <functional>

#include "controls/Hints.h"
#include "controls/Kesctrls.h"
#include "controls/Theme.h"

namespace {

// A line of text that runs a handler when clicked.
class TClickText : public QObject {
public:
    // The label is the parent, so this object is deleted with it and the caller need not keep the
    // pointer.
    TClickText(QLabel* Text, std::function<void()> Run) : QObject(Text), run_(std::move(Run)) {
        Text->installEventFilter(this);
        Text->setCursor(Qt::PointingHandCursor);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* E) override {
        if (E->type() == QEvent::MouseButtonRelease) {
            run_();
            return true;
        }
        return QObject::eventFilter(Watched, E);
    }

private:
    std::function<void()> run_;
};

}  // namespace

TfTableScreen::TfTableScreen(IDocumentHost& Host, QWidget* Panel, const TFieldTable& Table)
    : TfEntryForm(Host, Panel), Fields(*this, Table) {}

void TfTableScreen::FormCreate() {
    Fields.Build();
    TfEntryForm::FormCreate();
    Fields.Wire();
}

void TfTableScreen::LoadControls() {
    // The guard lives until the function returns, so it covers ApplyRules as well as the loading.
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

TKesButton* TfTableScreen::AddCalculatorButton(const char* Name, const char* After, const QString& Text,
                                                bool Clickable) {
    auto* line = new QWidget(this);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(24, 2, 0, 2);
    TKesButton* button = NewButton(Name, 0, "Calculator|" + Text);
    // NewButton and NewText make children of the screen; both move to the row's own widget, to be
    // laid out and destroyed with it.
    button->setParent(line);
    QLabel* text = NewText(Text);
    text->setParent(line);
    text->setObjectName(QString(Name) + "Text");
    // Goes through the button's click, so the text does whatever the button does, and nothing
    // while the button is disabled.
    if (Clickable) new TClickText(text, [button] { button->click(); });
    layout->addWidget(button);
    layout->addWidget(text, 1);
    Fields.After(After, line);
    return button;
}

const std::vector<TTableScreenInfo>& TableScreens() {
    // Built on the first call and kept, so the reference returned stays valid for later callers.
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
