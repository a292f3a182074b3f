// The program's own dialogs worked from the keyboard, each shown as the
// program shows it (modally, the keys going where the keyboard is): a notice
// closes with Enter and its OK is reached by Tab, and a dialog kept from
// one opening to the next starts each opening where typing belongs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "controls/CpText.h"
#include "controls/Dlgprsel.h"
#include "controls/FakePrompts.h"
#include "controls/Kesctrls.h"
#include "controls/Prompts.h"
#include "model/BM2001Cons.h"
#include "screens/framework/DlgAddInfo.h"
#include "screens/framework/DlgConfirmAddItem.h"
#include "screens/framework/DlgWarning.h"
#include "shell/About.h"
#include "tests/QtTestEnv.h"
#include "tests/screens/FakeHost.h"

namespace {

// Left open by the keys: closed by the test with this result.
constexpr int kStayedOpen = 99;

// Shows Dialog modally, as the program does, and sends it Keys once it is
// active; answers its result.
int ExecWithKeys(QDialog& Dialog, const std::function<void()>& Keys, const QString& Picture = {}) {
    QTimer::singleShot(0, &Dialog, [&] {
        QApplication::setActiveWindow(&Dialog);
        QCoreApplication::processEvents();
        if (const QString dir = qEnvironmentVariable("BM_PNG_DIR"); !dir.isEmpty() && !Picture.isEmpty())
            Dialog.grab().save(dir + "/" + Picture);
        Keys();
        if (Dialog.isVisible()) Dialog.done(kStayedOpen);
    });
    return Dialog.exec();
}

// A key as the keyboard sends it: to the focused control, else to the active window.
void Press(Qt::Key K, Qt::KeyboardModifiers Modifiers = {}) {
    QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    ASSERT_NE(to, nullptr);
    QTest::keyClick(to, K, Modifiers);
}

void Type(const QString& Text) {
    QWidget* to = QApplication::focusWidget();
    ASSERT_NE(to, nullptr);
    QTest::keyClicks(to, Text);
}

// Tab until Button has the focus; false when a round of the dialog's
// controls never reaches it.
bool TabTo(QWidget* Button) {
    for (int i = 0; i < 40 && QApplication::focusWidget() != Button; ++i) Press(Qt::Key_Tab);
    return QApplication::focusWidget() == Button;
}

// Each opening starts in the note, after what it holds: words typed are
// added at its end.
TEST(KeptDialogs, TheNoteHasTheFocusEveryTimeAdditionalInformationOpens) {
    TfDlgAddInfo dialog;
    fDlgAddInfo = &dialog;
    TFakeHost host;
    TStringList note;
    std::string expected;
    // Closed with the keyboard the first time: Tab to OK and Space.
    auto keys = [](const QString& Words) {
        return [Words] {
            Type(Words);
            Press(Qt::Key_Tab);
            Press(Qt::Key_Space);
        };
    };
    for (const QString words : {"first words", " more words", " last words"}) {
        SCOPED_TRACE(words.toStdString());
        TScriptedPrompts prompts;
        prompts.DialogScripts.push_back([&](QDialog& D) {
            return ExecWithKeys(D, keys(words), words.startsWith(" more") ? "add-info-reopened.png" : QString());
        });
        EXPECT_TRUE(EditAdditionalInformation(host, note));
        expected += FromQ(words);
        EXPECT_EQ(note, TStringList{expected});
    }
    // A note of several lines goes on after its last line.
    note = {"line one", "line two"};
    TScriptedPrompts prompts;
    prompts.DialogScripts.push_back([&](QDialog& D) {
        return ExecWithKeys(D, [&] {
            Type(" and more");
            if (const QString dir = qEnvironmentVariable("BM_PNG_DIR"); !dir.isEmpty())
                D.grab().save(dir + "/add-info-words-added.png");
            Press(Qt::Key_Tab);
            Press(Qt::Key_Space);
        });
    });
    EXPECT_TRUE(EditAdditionalInformation(host, note));
    EXPECT_EQ(note, (TStringList{"line one", "line two and more"}));
    fDlgAddInfo = nullptr;
}

// What each of the program's notices does with the keys a user tries.
TEST(KeptDialogs, NoticesCloseWithEnterAndTheirOkIsReachedByTab) {
    struct TNotice {
        const char* What;
        std::function<std::unique_ptr<QDialog>()> Make;
        std::function<TKesButton*(QDialog&)> Ok;
        std::function<TKesButton*(QDialog&)> Cancel;   // none for a notice with OK alone
    };
    auto confirm = [](bool BlankKey) {
        return [BlankKey] {
            auto d = std::make_unique<TdlgConfirmAddItem>();
            d->ItemName = "employer";
            d->KeyName = "name";
            d->BlankKeyWarning = BlankKey;
            d->FormShow();
            return std::unique_ptr<QDialog>(std::move(d));
        };
    };
    auto yes = [](QDialog& D) { return static_cast<TdlgConfirmAddItem&>(D).vrYes; };
    const std::vector<TNotice> notices = {
        {"Add employer", confirm(false), yes, [](QDialog& D) { return static_cast<TdlgConfirmAddItem&>(D).vrNo; }},
        {"Add employer, blank name", confirm(true), yes, {}},
        {"Internet Filing Component", [] { return std::unique_ptr<QDialog>(new TDlgWarning(nullptr, "/opt/bm")); },
         [](QDialog& D) { return static_cast<TDlgWarning&>(D).vrOK; }, {}},
        {"About", [] { return std::unique_ptr<QDialog>(new TAboutBox(nullptr)); },
         [](QDialog& D) { return static_cast<TAboutBox&>(D).vrOK; }, {}},
    };
    struct TKeys {
        const char* What;
        std::function<void(QDialog&, const TNotice&)> Run;
        bool Ok;   // closes with OK, else with Cancel
        bool NeedsCancel = false;
    };
    const std::vector<TKeys> keys = {
        {"Enter", [](QDialog&, const TNotice&) { Press(Qt::Key_Return); }, true},
        {"keypad Enter", [](QDialog&, const TNotice&) { Press(Qt::Key_Enter, Qt::KeypadModifier); }, true},
        {"Space", [](QDialog&, const TNotice&) { Press(Qt::Key_Space); }, true},
        {"Tab round to OK, Space",
         [](QDialog& D, const TNotice& N) {
             Press(Qt::Key_Tab);
             EXPECT_TRUE(TabTo(N.Ok(D)));
             Press(Qt::Key_Space);
         },
         true},
        {"Tab round to OK, Enter",
         [](QDialog& D, const TNotice& N) {
             Press(Qt::Key_Tab);
             EXPECT_TRUE(TabTo(N.Ok(D)));
             Press(Qt::Key_Return);
         },
         true},
        {"Tab to Cancel, Enter",
         [](QDialog& D, const TNotice& N) {
             EXPECT_TRUE(TabTo(N.Cancel(D)));
             Press(Qt::Key_Return);
         },
         false, true},
    };
    for (const TNotice& notice : notices)
        for (const TKeys& k : keys) {
            if (k.NeedsCancel && !notice.Cancel) continue;
            SCOPED_TRACE(std::string(notice.What) + ", " + k.What);
            ShowAddItemWarning = true;
            const std::unique_ptr<QDialog> dialog = notice.Make();
            const int result = ExecWithKeys(*dialog, [&] { k.Run(*dialog, notice); });
            EXPECT_EQ(result, k.Ok ? mrOk : mrCancel);
            EXPECT_TRUE(ShowAddItemWarning) << "the box stays as it was";
        }
}

// The confirm-add dialog is kept from one Add to the next: wherever the
// focus was when it closed, the next one starts on OK, so that a Space
// meant for OK never ticks the box that stops the question for the session.
TEST(KeptDialogs, TheConfirmAddDialogStartsOnOkEveryTime) {
    ShowAddItemWarning = true;
    TdlgConfirmAddItem& dialog = ConfirmAddItemDialog();
    dialog.cbWarning->setChecked(false);
    dialog.ItemName = "asset";
    dialog.KeyName = "description";
    dialog.BlankKeyWarning = false;
    // Left with the focus on the box, by Escape.
    dialog.FormShow();
    EXPECT_NE(ExecWithKeys(dialog,
                           [&] {
                               EXPECT_TRUE(TabTo(dialog.cbWarning));
                               Press(Qt::Key_Escape);
                           }),
              mrOk);
    dialog.FormShow();
    EXPECT_EQ(ExecWithKeys(dialog, [] { Press(Qt::Key_Space); }, "add-asset-confirm.png"), mrOk);
    EXPECT_FALSE(dialog.cbWarning->isChecked());
    EXPECT_TRUE(ShowAddItemWarning);
    // Ticked on purpose from the keyboard, it still works.
    dialog.FormShow();
    EXPECT_EQ(ExecWithKeys(dialog,
                           [&] {
                               EXPECT_TRUE(TabTo(dialog.cbWarning));
                               Press(Qt::Key_Space);
                               Press(Qt::Key_Return);
                           }),
              mrOk);
    EXPECT_FALSE(ShowAddItemWarning);
    ShowAddItemWarning = true;
    dialog.cbWarning->setChecked(false);
}

// The print selection dialog, kept too, starts on the choice in force, and
// its buttons are reached by Tab.
TEST(KeptDialogs, ThePrintSelectionStartsOnTheChoiceInForce) {
    TDlgPrintSelection dialog;
    dialog.PrintCurrentForm = true;
    dialog.FormShow();
    EXPECT_EQ(ExecWithKeys(dialog,
                           [&] {
                               EXPECT_TRUE(TabTo(dialog.vrCancel));
                               Press(Qt::Key_Space);
                           }),
              mrCancel);
    dialog.FormShow();
    EXPECT_EQ(ExecWithKeys(dialog,
                           [&] {
                               EXPECT_EQ(QApplication::focusWidget(), dialog.rbPrintCurrentForm);
                               Press(Qt::Key_Down);   // to "Print selection of forms"
                               EXPECT_TRUE(TabTo(dialog.vrPrint));
                               Press(Qt::Key_Space);
                           }),
              mrOk);
    EXPECT_FALSE(dialog.PrintCurrentForm);
}

}  // namespace
