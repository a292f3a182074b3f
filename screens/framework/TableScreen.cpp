#include "screens/framework/TableScreen.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "controls/EntryFields.h"
#include "controls/Hints.h"
#include "controls/Kesctrls.h"
#include "controls/Theme.h"
#include "engine/driver/Brenmor.h"
#include "engine/driver/NetTaxGross.h"
#include "rtl/Money.h"
#include "screens/framework/ItemGrid.h"
#include "screens/framework/ItemSelector.h"

TfTableScreen::TfTableScreen(IDocumentHost& Host, QWidget* Panel, const TFieldTable& Table)
    : TfEntryForm(Host, Panel), Fields(*this, Table) {}

TfTableScreen::~TfTableScreen() = default;

void TfTableScreen::FormCreate() {
    Fields.Build();
    TfEntryForm::FormCreate();
    Fields.Wire();
    // A field given its figure (loaded, or a calculator's total) changes its
    // text as typing does: the notes follow both.
    for (const TWatched& w : taxWatches_)
        for (const auto* names : {&w.Watch.Tax, &w.Watch.Net, &w.Watch.Gross})
            for (const char* name : *names)
                if (auto* field = Fields.Get<TNumericField>(name))
                    connect(field, &QLineEdit::textChanged, this, &TfTableScreen::ShowTaxNotes);
    ShowTaxNotes();
}

void TfTableScreen::WatchTaxTaken(TTaxWatch Watch) {
    QLabel* note = NewText({});
    note->setObjectName(QString("lblTaxBeyond_") + Watch.Tax.front());
    note->hide();
    Fields.After(Watch.After ? Watch.After : Watch.Tax.back(), note);
    taxWatches_.push_back({std::move(Watch), note});
}

void TfTableScreen::ShowTaxNotes() {
    auto sum = [this](const std::vector<const char*>& Names) {
        engine::TTotal total;
        for (const char* name : Names) {
            auto* field = Fields.Get<TNumericField>(name);
            if (field && !field->Refuses()) total += field->Value();
        }
        return total.Value();
    };
    for (const TWatched& w : taxWatches_) {
        double gross = sum(w.Watch.Gross);
        if (w.Watch.Elsewhere) {
            // The figures the record holds on other screens need no rate of
            // the year, but the program's rates are taken when they are there.
            if (!engine_) {
                static const engine::TVaria none;
                engine_ = std::make_unique<engine::TBrenmor>(engine::EngineCreated() ? engine::Engine().TVaria : none);
            }
            engine_->Bind(Document, nullptr);
            engine_->Reset();
            gross = rtl::ExactSum({gross, w.Watch.Elsewhere(*engine_, Fields.Table.Reach(*Document))});
        }
        const engine::TTaxTold told =
            engine::TaxTold(sum(w.Watch.Net), sum(w.Watch.Tax), gross, w.Watch.MayExceed);
        w.Note->setText(TaxToldNote(told, QString::fromUtf8(w.Watch.Income)));
        w.Note->setVisible(told != engine::TTaxTold::Nothing);
    }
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

TKesButton* TfTableScreen::AddCalculatorButton(const char* Name, const char* After, const QString& Text,
                                                bool Clickable) {
    auto* line = new QWidget(this);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(24, 2, 0, 2);
    TKesButton* button = NewButton(Name, 0, "Calculator|" + Text);
    button->setParent(line);
    QLabel* text = NewText(Text);
    text->setParent(line);
    text->setObjectName(QString(Name) + "Text");
    if (Clickable) {
        PressOnClick(text, button);
        text->setCursor(Qt::PointingHandCursor);
    }
    layout->addWidget(button);
    layout->addWidget(text, 1);
    Fields.After(After, line);
    return button;
}

TfRecordScreen::TfRecordScreen(IDocumentHost& Host, QWidget* Panel, const TFieldTable& Table,
                               const TRecordScreenInfo& Record)
    : TfTableScreen(Host, Panel, Table) {
    auto* line = new QWidget(this);
    SelectorLine = new QHBoxLayout(line);
    SelectorLine->setContentsMargins(0, 0, 0, 4);
    auto* label = new QLabel(QString::fromUtf8(Record.SelectorLabel), line);
    label->setMinimumWidth(120);
    Selector = new QComboBox(line);
    Selector->setObjectName(Record.SelectorName);
    Selector->setMinimumWidth(300);
    SelectorLine->addWidget(label);
    SelectorLine->addWidget(Selector);
    SelectorLine->addStretch(1);
    Fields.After("", line);
    if (Record.Editable)
        Records = new TRecordSelector(*this, Selector, Record.List(Document), QString::fromUtf8(Record.ItemName),
                                      QString::fromUtf8(Record.KeyName), QString::fromUtf8(Record.DeleteQuestion));
    else
        Items = new TItemSelector(*this, Selector, Record.List(Document));
}

void TfRecordScreen::LoadControls() {
    TLoading loading(*this);
    if (Records) Records->FillSelector();
    if (Items) Items->Fill();
    Fields.Load(*Document);
    ApplyRules();
}

void TfRecordScreen::CommitRecordName() {
    if (Records) Records->SelectorExit();
}

void TfRecordScreen::AddRecordButtons(const char* AddName, const char* DeleteName, const char* InfoName,
                                      const QString& AddHint, const QString& DeleteHint, const QString& InfoHint) {
    if (!Records) return;
    TKesButton* add = NewButton(AddName, 1, AddHint);
    TKesButton* del = NewButton(DeleteName, 2, DeleteHint);
    TKesButton* info = NewButton(InfoName, 3, InfoHint);
    add->setParent(Selector->parentWidget());
    del->setParent(Selector->parentWidget());
    SelectorLine->insertWidget(2, add);
    SelectorLine->insertWidget(3, del);
    Fields.AtEnd(info);
    connect(add, &QAbstractButton::clicked, Records, &TRecordSelector::Add);
    connect(del, &QAbstractButton::clicked, Records, &TRecordSelector::Delete);
    connect(info, &QAbstractButton::clicked, Records, &TRecordSelector::AddInfo);
}
