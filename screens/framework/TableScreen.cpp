#include "screens/framework/TableScreen.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "controls/EntryFields.h"
#include "controls/Hints.h"
#include "controls/Kesctrls.h"
#include "controls/Theme.h"
#include "engine/driver/NetTaxGross.h"
#include "screens/framework/ItemSelector.h"

TfTableScreen::TfTableScreen(IDocumentHost& Host, QWidget* Panel, const TFieldTable& Table)
    : TfEntryForm(Host, Panel), Fields(*this, Table) {}

void TfTableScreen::FormCreate() {
    Fields.Build();
    TfEntryForm::FormCreate();
    Fields.Wire();
    // A field given its figure (loaded, or a calculator's total) changes its
    // text as typing does: the notes follow both.
    for (const TTaxWatch& w : taxWatches_)
        for (const char* name : {w.Net, w.Tax, w.Gross})
            if (auto* field = name ? Fields.Get<TNumericField>(name) : nullptr)
                connect(field, &QLineEdit::textChanged, this, &TfTableScreen::ShowTaxNotes);
    ShowTaxNotes();
}

void TfTableScreen::WatchTaxTaken(const char* Net, const char* Tax, const char* Gross, const char* After,
                                  const char* Income, bool Worked) {
    QLabel* note = NewText({});
    note->setObjectName(QString("lblTaxBeyond_") + Tax);
    note->hide();
    Fields.After(After, note);
    taxWatches_.push_back({Net, Tax, Gross, Income, Worked, note});
}

void TfTableScreen::ShowTaxNotes() {
    auto value = [this](const char* Name) {
        auto* field = Name ? Fields.Get<TNumericField>(Name) : nullptr;
        return field && !field->Refuses() ? field->Value() : 0.0;
    };
    for (const TTaxWatch& w : taxWatches_) {
        const double tax = value(w.Tax), gross = value(w.Gross);
        const bool told = !w.Worked ? tax > 0 && gross <= 0
                          : w.Net   ? engine::TaxBeyondIncome(value(w.Net), tax, gross)
                                    : engine::TaxBeyondIncome(tax, gross);
        const QString income = QString::fromUtf8(w.Income);
        QString text;
        if (told && w.Worked)
            text = QString("The tax is more than the %1 entered before tax, so the return declares the %1 as equal "
                           "to its tax. Enter the %1 before tax that the tax was taken from.")
                       .arg(income);
        else if (told)
            text = QString("A tax is entered with no %1, and is credited as entered, against no income. Enter the %1 "
                           "that the tax was taken from, or take out a tax that was not paid.")
                       .arg(income);
        w.Note->setText(text);
        w.Note->setVisible(told);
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
