/*
 * Converts between the model's Windows-1252 bytes and QString by way of UTF-8, and uses the
 * matching representability test to keep other characters out of line edits. File names go through
 * Qt's file-name encoding instead, and memo text is split into lines and joined again.
 */
#include "controls/CpText.h"

#include <QFile>
#include <QLineEdit>

#include "rtl/Cp1252.h"

QString ToQ(const std::string& Cp1252) { return QString::fromStdString(rtl::Cp1252ToUtf8(Cp1252)); }
std::string FromQ(const QString& Text) { return rtl::Utf8ToCp1252(Text.toStdString()); }
bool IsCp1252Text(const QString& Text) { return rtl::IsCp1252Representable(Text.toStdString()); }

QString MessageToQ(const std::string& Message) { return QString::fromStdString(rtl::MessageToUtf8(Message)); }
QString ErrorText(const std::exception& Error) { return MessageToQ(Error.what()); }

QString FileNameToQ(const std::string& Name) { return QFile::decodeName(QByteArray::fromStdString(Name)); }
std::string FileNameFromQ(const QString& Name) { return QFile::encodeName(Name).toStdString(); }

QValidator::State TCp1252Validator::validate(QString& Input, int&) const {
    return IsCp1252Text(Input) ? Acceptable : Invalid;
}

void UseCp1252(QLineEdit* Edit, int MaxLength) {
    // A validator already set stays, and the Windows-1252 rule is then not added.
    if (!Edit->validator()) Edit->setValidator(new TCp1252Validator(Edit));
    if (MaxLength > 0) Edit->setMaxLength(MaxLength);
}

void KeepTabsOut(QLineEdit* Edit) {
    QObject::connect(Edit, &QLineEdit::textEdited, Edit, [Edit](const QString& Text) {
        if (!Text.contains('\t')) return;
        // One blank replaces one tab, so this position still fits after setText has sent the caret
        // to the end. setText emits no textEdited, so the handler does not run again.
        const int at = Edit->cursorPosition();
        QString text = Text;
        text.replace('\t', ' ');
        Edit->setText(text);
        Edit->setCursorPosition(at);
    });
}

std::vector<std::string> TextToLines(const std::string& Text) {
    std::vector<std::string> lines;
    std::string cur;
    for (size_t i = 0; i < Text.size(); ++i) {
        const char c = Text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(cur);
            cur.clear();
            // Skips the LF of a pair: "a\r\n\nb" gives "a", "" and "b", with one empty line and
            // not two.
            if (c == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') ++i;
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

std::string LinesToText(const std::vector<std::string>& Lines) {
    std::string out;
    for (size_t i = 0; i < Lines.size(); ++i) {
        if (i) out += '\n';
        out += Lines[i];
    }
    return out;
}
