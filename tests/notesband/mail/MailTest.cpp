// TMapiControl over the desktop's compose tool, and the message file.
// Each test puts its own "xdg-email" stub first on PATH, in its own folder;
// the stub writes the arguments it was given beside itself.
#include "tests/notesband/NotesbandTestEnv.h"

#include "notesband/mail/MapiControl.h"
#include "notesband/mail/MessageFile.h"
#include "tests/notesband/PipeWatch.h"

#include <QDir>
#include <QFile>
#include <QTimeZone>

#include <sys/stat.h>

using namespace jotband;

namespace {

// Runs TMapiControl against a shell script that takes the place of xdg-email, and checks the text
// of the message file. SetUp makes the script's folder and puts it first on PATH; InstallStub then
// writes the script with the exit code a test wants. After a send the tests read back the
// arguments, the number of calls and the events, which relies on the tool having finished when the
// send returns. The later tests fill a MailMessage themselves and need no script.
class MailTest : public NotesbandTest {
protected:
    void SetUp() override {
        NotesbandTest::SetUp();
        stubDir_ = dir_.filePath("bin");
        QDir().mkpath(stubDir_);
        // The old PATH stays behind the new folder because the script itself calls dirname, which
        // has to be found.
        Set("PATH", stubDir_ + ":" + qEnvironmentVariable("PATH"));
    }
    // The stub answers with exit code; record separator 0x1E between arguments.
    void InstallStub(int exitCode) {
        QFile f(stubDir_ + "/xdg-email");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The args file is emptied at the start of a run and so holds the last call only, while
        // calls grows by one line with each run. The \036 is octal for 0x1E.
        f.write("#!/bin/sh\n"
                "here=$(dirname \"$0\")\n"
                ": > \"$here/args\"\n"
                "for a in \"$@\"; do printf '%s\\036' \"$a\" >> \"$here/args\"; done\n"
                "echo x >> \"$here/calls\"\n"
                "exit " + QByteArray::number(exitCode) + "\n");
        // Closing writes out the buffer, and Linux refuses to run a file that is still open for
        // writing.
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The arguments of the last call, or nullopt when the stub never ran.
    std::optional<QStringList> StubArguments() const {
        QFile f(stubDir_ + "/args");
        if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
        QStringList args = QString::fromUtf8(f.readAll()).split(QChar(0x1E));
        // Each argument is followed by a separator, so two arguments split into three pieces, the
        // last one empty. Only that piece is dropped; empty arguments stay.
        args.removeLast();
        return args;
    }
    int StubCalls() const {
        QFile f(stubDir_ + "/calls");
        // No file means that the script has not run yet, which counts as zero calls.
        return f.open(QIODevice::ReadOnly) ? static_cast<int>(f.readAll().count('\n')) : 0;
    }
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = dir_.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // Every event a control fires, as text.
    QStringList events_;
    // The handlers write to the fixture's list, so the events of several controls add up until a
    // test clears it.
    void Watch(TMapiControl& c) {
        c.OnSuccess = [this](TMapiControl*) { events_ << "success"; };
        c.OnUserAbort = [this](TMapiControl*) { events_ << "abort"; };
        c.OnMapiError = [this](TMapiControl*, int code) { events_ << "error " + QString::number(code); };
    }

    QString stubDir_;
};

QStringList Many(int n, const QString& domain) {
    QStringList l;
    for (int i = 0; i < n; ++i) l << QString("r%1@%2").arg(i).arg(domain);
    return l;
}

}  // namespace

TEST_F(MailTest, RecipientsAreSplitTrimmedAndCapped) {
    struct Case {
        const char* name;
        QStringList to, cc, bcc;
        QStringList wantTo, wantCc, wantBcc;
        QStringList listAfter;  // Recipients after the send
    };
    // SendMail puts the split list back into Recipients, with blank entries kept as empty strings,
    // while the message leaves them out. The limit of 1000 runs over the lists in the order To,
    // Cc, Bcc: 999 and the first Cc fill it, and the second Cc and the Bcc are dropped.
    const Case cases[] = {
        {"two addresses on one line", {"a@x;b@x"}, {}, {}, {"a@x", "b@x"}, {}, {}, {"a@x", "b@x"}},
        {"runs of separators and blanks", {" a@x ; ; b@x;c@x "}, {}, {}, {"a@x", "b@x", "c@x"}, {}, {},
         {"a@x", "", "b@x", "c@x"}},
        {"blank lines are skipped", {"", "   ", "\t", "d@x"}, {}, {}, {"d@x"}, {}, {}, {"", "", "", "d@x"}},
        {"each list keeps its class", {"t@x"}, {"c1@x;c2@x"}, {"b@x"}, {"t@x"}, {"c1@x", "c2@x"}, {"b@x"}, {"t@x"}},
        {"the first 1000 of all lists", Many(999, "to"), Many(2, "cc"), Many(1, "bcc"), Many(999, "to"),
         {"r0@cc"}, {}, Many(999, "to")},
    };
    InstallStub(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMapiControl mail;
        mail.Recipients = c.to;
        mail.CopyTo = c.cc;
        mail.BlindCopyTo = c.bcc;
        mail.SendMail();
        const MailMessage m = mail.Message();
        EXPECT_EQ(m.To, c.wantTo);
        EXPECT_EQ(m.Cc, c.wantCc);
        EXPECT_EQ(m.Bcc, c.wantBcc);
        EXPECT_EQ(mail.Recipients, c.listAfter);
        // A second send takes the same recipients again.
        mail.SendMail();
        EXPECT_EQ(mail.Message().To, c.wantTo);
    }
}

TEST_F(MailTest, NoRecipientMeansNoCallAndNoEvent) {
    InstallStub(0);
    // The second list is not empty, but nothing is left of it after splitting and trimming, and it
    // has to act like the first.
    for (const QStringList& to : {QStringList{}, QStringList{"", " ; ;", "   "}}) {
        TMapiControl mail;
        Watch(mail);
        mail.Recipients = to;
        mail.Subject = "s";
        mail.SendMail();
    }
    EXPECT_EQ(StubCalls(), 0);
    EXPECT_TRUE(events_.isEmpty()) << events_.join(", ").toStdString();
}

TEST_F(MailTest, TheComposeToolGetsOneArgumentPerValue) {
    InstallStub(0);
    const QString a1 = Write("Trip notes.html", "<p>notes</p>");
    const QString a2 = Write("it's; $(rm -rf x).png", "png");
    TMapiControl mail;
    Watch(mail);
    mail.ShowDialog = true;
    mail.CopyTo = QStringList{"cc@example.invalid"};
    mail.BlindCopyTo = QStringList{"hidden@example.invalid"};
    // The quotes, the & and the letters outside ASCII have to arrive as they are, as do the shell
    // signs in the second file name: each value is one argument and is not expanded.
    const QString subject = QString::fromUtf8("Caf\xc3\xa9 notes: \xc5\xbc\xc3\xb3\xc5\x82w & \"more\"");
    // Line breaks never reach the tool: the subject loses them, the body's become blanks.
    mail.Mail("me@example.invalid", "one@example.invalid;two@example.invalid\n@", subject + "\r\nBcc: x@example.invalid",
              "Me", "Line one\r\nLine 'two' $HOME\nthree\rfour", a1 + "\n" + a2 + "\n");
    EXPECT_EQ(events_, QStringList{"success"});
    // Only the names are kept for display, without folders, and the line end after the last path
    // adds no empty entry.
    EXPECT_EQ(mail.DisplayFileName(), (QStringList{"Trip notes.html", "it's; $(rm -rf x).png"}));
    // Options come first and the To addresses last, as bare arguments. The lone @ is no address
    // and is missing here, and the sender is not handed over at all. CR LF in the body makes one
    // blank, not two.
    const QStringList want{"--utf8",
                           "--subject", subject + "Bcc: x@example.invalid",
                           "--body", "Line one Line 'two' $HOME three four",
                           "--attach", a1,
                           "--attach", a2,
                           "--cc", "cc@example.invalid",
                           "--bcc", "hidden@example.invalid",
                           "one@example.invalid", "two@example.invalid"};
    EXPECT_EQ(StubArguments(), want);
}

TEST_F(MailTest, AddressesThatCouldActAsOptionsOrFieldsAreLeftOut) {
    InstallStub(0);
    TMapiControl mail;
    // The first entry would be read as an option, the second has a ? that starts the fields of a
    // mailto address, and the third has a blank inside. They are skipped one by one, so the good
    // address still goes out.
    mail.Recipients = QStringList{"--attach=/etc/passwd", "x@y?attach=/etc/passwd", "a b@x", "ok@example.invalid"};
    mail.SendMail();
    EXPECT_EQ(StubArguments(), (QStringList{"--utf8", "ok@example.invalid"}));
}

TEST_F(MailTest, TheToolsExitCodeChoosesTheEvent) {
    // Only 0 and 3 have an event of their own; other codes are passed on as the error number.
    const std::pair<int, const char*> cases[] = {{0, "success"}, {3, "abort"}, {1, "error 1"}, {4, "error 4"}};
    for (const auto& [code, event] : cases) {
        SCOPED_TRACE(code);
        InstallStub(code);
        // The list belongs to the fixture and would otherwise still hold the event of the case
        // before.
        events_.clear();
        TMapiControl mail;
        Watch(mail);
        mail.Recipients = QStringList{"a@example.invalid"};
        mail.SendMail();
        EXPECT_EQ(events_, QStringList{event});
    }
}

TEST_F(MailTest, WithoutTheToolOnlyTheUserAbortEventFires) {
    const QString empty = dir_.filePath("empty");
    QDir().mkpath(empty);
    // PATH is replaced here, not extended, so that an xdg-email installed on the machine is not
    // found either.
    Set("PATH", empty);
    TMapiControl mail;
    Watch(mail);
    mail.Mail("me@example.invalid", "a@example.invalid", "s", "Me", "b", "");
    EXPECT_EQ(events_, QStringList{"abort"});
    // The message can still be kept as a file.
    const QString eml = dir_.filePath("kept.eml");
    SaveMessageFile(eml, mail.Message());
    QFile f(eml);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The line end in front shows that To starts a line of its own rather than standing inside
    // another value.
    EXPECT_TRUE(f.readAll().contains("\r\nTo: a@example.invalid\r\n"));
}

TEST_F(MailTest, TheMessageFileMatchesItsGoldenCopy) {
    MailMessage m;
    m.FromName = "Jo Bloggs";
    m.FromAddress = "jo@example.invalid";
    m.To = QStringList{"one@example.invalid", "two@example.invalid"};
    m.Cc = QStringList{"cc@example.invalid"};
    // The d is written as \x64 because a plain d would be read as one more hex digit of \xb3.
    m.Subject = QString::fromUtf8("Notes from the caf\xc3\xa9 in \xc5\x81\xc3\xb3\x64\xc5\xba");
    m.Body = "Hello,\r\n\r\nthe notes are attached.\r\n";
    m.Attachments = QStringList{Write("Trip notes.html", "<html><body><p>Rome, day one.</p></body></html>\r\n")};
    // The date, its offset of 3600 seconds (+01:00) and the boundary are fixed, so that the text
    // is the same byte for byte on each run.
    m.Date = QDateTime(QDate(2002, 1, 31), QTime(9, 5, 7), QTimeZone(3600));
    m.Boundary = "=_jotwell_test";
    const QByteArray text = BuildMessageText(m);
    const QString golden = QStringLiteral(BM_FIXTURES "/notesband/message-with-attachment.eml");
    // With this variable set the golden file is written first and then compared with itself, so
    // such a run shows no differences; look at the changed file instead.
    if (qEnvironmentVariableIsSet("BM_UPDATE_GOLDEN")) {
        QFile out(golden);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    }
    QFile f(golden);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(text.toStdString(), f.readAll().toStdString());
}

// An attachment is a note, read as one: one that has become a named pipe
// is never opened (the save would wait for a writer for good), and the
// message file is not written.
TEST_F(MailTest, AnAttachmentThatIsNoLongerAFileIsNeverOpened) {
    const QString pipe = dir_.filePath("Trip notes.html"), eml = dir_.filePath("out.eml");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    MailMessage m;
    m.Body = "body";
    m.Attachments = QStringList{pipe};
    PipeWatch watch(pipe);
    std::string why;
    // The exception is caught by hand because its text is compared too. If nothing is thrown, why
    // stays empty and the comparison fails.
    try {
        SaveMessageFile(eml, m);
    } catch (const std::runtime_error& e) {
        why = e.what();
    }
    EXPECT_EQ(watch.Release(), 0);
    EXPECT_EQ(why, "Cannot read the attachment " + pipe.toStdString());
    // A failed save leaves no message file behind, not even a partial one.
    EXPECT_FALSE(QFileInfo::exists(eml));
}

TEST_F(MailTest, AHeaderValueCannotAddAHeader) {
    MailMessage m;
    m.FromName = "Eve\r\nBcc: victim@example.invalid";
    m.FromAddress = "eve@example.invalid\nX-Injected: 1";
    m.To = QStringList{"a@example.invalid\r\nX-Injected: 2"};
    m.Subject = "Hello\r\nX-Injected: 3\r\n\r\nforged body";
    m.Body = "body";
    // Line breaks are allowed in file names on Unix, so the name of an attachment needs the same
    // care as the other values.
    m.Attachments = QStringList{Write("evil\r\nX-Injected: 4.txt", "x")};
    const QByteArray text = BuildMessageText(m);
    const QList<QByteArray> lines = text.split('\n');
    for (const QByteArray& line : lines) {
        EXPECT_FALSE(line.startsWith("X-Injected")) << line.toStdString();
        // Bcc is left empty in the message, so a line that begins with it could only come from the
        // sender's name.
        EXPECT_FALSE(line.startsWith("Bcc")) << line.toStdString();
    }
    // Line breaks are taken out with nothing put in their place, so the pieces run together in one
    // line.
    EXPECT_TRUE(text.contains("Subject: HelloX-Injected: 3forged body\r\n"));
    // Every line ends in CR LF, and none is a bare CR or LF.
    EXPECT_EQ(text.count("\r\n"), text.count('\n'));
    EXPECT_EQ(text.count("\r\n"), text.count('\r'));
}

TEST_F(MailTest, LongAndForeignSubjectsBecomeShortEncodedWords) {
    MailMessage m;
    // The subject is 167 bytes in UTF-8. A word of 75 characters has 12 for its frame, which
    // leaves room for 60 of base64, or 45 bytes, so at least four words are needed. The ending
    // looks like an encoded word itself and must come back as plain text.
    m.Subject = QString::fromUtf8("\xc5\xbc\xc3\xb3\xc5\x82w ").repeated(20) + "=?not?=";
    const QByteArray text = BuildMessageText(m);
    const qsizetype start = text.indexOf("Subject: ");
    // The cut relies on MIME-Version being the header right after Subject.
    const QByteArray header = text.mid(start, text.indexOf("\r\nMIME-Version") - start);
    QString decoded;
    for (const QByteArray& line : header.split('\n')) {
        // The first line still has the name in front of its word; on the folded lines the word
        // starts right after the blank that trimmed removes.
        const QByteArray word = line.trimmed().mid(line.trimmed().indexOf("=?"));
        EXPECT_LE(word.size(), 75);
        ASSERT_TRUE(word.startsWith("=?UTF-8?B?") && word.endsWith("?=")) << word.toStdString();
        // Each word holds whole characters.
        const QByteArray bytes = QByteArray::fromBase64(word.mid(10, word.size() - 12));
        // A character cut in two would decode to a replacement character, and its bytes would then
        // differ from the ones read.
        EXPECT_EQ(QString::fromUtf8(bytes).toUtf8(), bytes);
        decoded += QString::fromUtf8(bytes);
    }
    // The words are joined without the line breaks and blanks between them, so a blank of the
    // subject has to be inside a word.
    EXPECT_EQ(decoded, m.Subject);
}
