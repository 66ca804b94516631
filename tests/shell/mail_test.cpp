#include "shell/mail.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include "tests/support/message_box_watcher.h"
#include "tests/xbase/support/temp_dir.h"

namespace vitaplena {
namespace {

using xbase::testing::TempDir;

// PATH pointed at a temporary folder of this test's own, which holds a
// stand-in xdg-email when asked: it writes its arguments, each ended by a
// NUL, to a file, and ends with the status it was given.
class MailProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        QDir().mkpath(bin());
        qputenv("PATH", bin().toUtf8());
        MAPIEXIT();
    }
    void TearDown() override {
        qputenv("PATH", oldPath_);
        MAPIEXIT();
    }

    QString bin() const { return QString::fromStdString(folder_.file("bin")); }
    QString recordPath() const { return QString::fromStdString(folder_.file("arguments")); }

    void installMailProgram(int exitStatus) const {
        QFile script(bin() + QStringLiteral("/xdg-email"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\0' \"$@\" > '%1'\nexit %2\n")
                         .arg(recordPath())
                         .arg(exitStatus)
                         .toUtf8());
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
    }

    bool mailProgramRan() const { return QFile::exists(recordPath()); }

    QStringList recordedArguments() const {
        QFile record(recordPath());
        if (!record.open(QIODevice::ReadOnly)) return {};
        QStringList arguments = QString::fromUtf8(record.readAll()).split(QChar(0));
        arguments.removeLast();
        return arguments;
    }

    static QStringList numbered(const QString& stem, int count) {
        QStringList texts;
        for (int i = 0; i < count; ++i)
            texts << stem.arg(i);
        return texts;
    }

  private:
    TempDir folder_;
    QByteArray oldPath_ = qgetenv("PATH");
};

TEST_F(MailProgram, GetsSubjectBodyAttachmentsAndRecipientsAsSeparateArguments) {
    installMailProgram(0);
    uint64_t session = 0;
    ASSERT_EQ(MAPILOGON(MAPI_LOGON_UI, session), SUCCESS_SUCCESS);
    const MailMessage message{
        QStringLiteral("Menú semanal de \"Ana\"; $(rm -rf ~)"),
        QStringLiteral("Buenos días, señora Núñez:\nadjunto el menú.\n\tSaludos & ¡ánimo!"),
        {QStringLiteral("ana@ejemplo.mx"), QStringLiteral("José Peña <jose@ejemplo.mx>")},
        {QStringLiteral("/tmp/menú semanal.pdf"), QStringLiteral("/tmp/dieta`id`.rtf")}};

    EXPECT_EQ(MAPISENDMAIL(session, message, MAPI_DIALOG), SUCCESS_SUCCESS);

    EXPECT_EQ(recordedArguments(),
              (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"), message.subject,
                           QStringLiteral("--body"), message.note, QStringLiteral("--attach"),
                           message.files[0], QStringLiteral("--attach"), message.files[1],
                           message.recipients[0], message.recipients[1]}));
    EXPECT_EQ(MAPILOGOFF(session), SUCCESS_SUCCESS);
}

TEST_F(MailProgram, LeavesOutAnEmptySubjectAndBodyWhichItWouldRefuse) {
    installMailProgram(0);
    EXPECT_EQ(MAPISENDMAIL(0, {{}, {}, {QStringLiteral("ana@ejemplo.mx")}, {}}, MAPI_DIALOG),
              SUCCESS_SUCCESS);
    EXPECT_EQ(recordedArguments(),
              (QStringList{QStringLiteral("--utf8"), QStringLiteral("ana@ejemplo.mx")}));
}

TEST_F(MailProgram, SendSucceedsOnlyWhenTheProgramEndsWithStatusZero) {
    const std::pair<int, uint32_t> cases[] = {
        {0, SUCCESS_SUCCESS}, {1, MAPI_E_FAILURE}, {2, MAPI_E_FAILURE}, {4, MAPI_E_FAILURE}};
    for (const auto& [status, result] : cases) {
        installMailProgram(status);
        EXPECT_EQ(MAPISENDMAIL(0, {QStringLiteral("Menú"), {}, {}, {}}, 0), result)
            << "exit status " << status;
    }
}

TEST_F(MailProgram, RecipientsTheProgramWouldReadAsOptionsOrMessagesAreRefusedUnrun) {
    installMailProgram(0);
    const QString refused[] = {QStringLiteral("--attach"), QStringLiteral("-x"),
                               QStringLiteral("mailto:ana@ejemplo.mx?attach=/etc/passwd"),
                               QStringLiteral("MAILTO:ana@ejemplo.mx")};
    for (const QString& recipient : refused) {
        const MailMessage message{
            QStringLiteral("Menú"), {}, {QStringLiteral("ana@ejemplo.mx"), recipient}, {}};
        EXPECT_EQ(MAPISENDMAIL(0, message, MAPI_DIALOG), MAPI_E_FAILURE) << recipient.toStdString();
        EXPECT_FALSE(mailProgramRan()) << recipient.toStdString();
    }
}

TEST_F(MailProgram, LogonsGiveNewSessionNumbers) {
    installMailProgram(0);
    uint64_t first = 0, second = 0;
    ASSERT_EQ(MAPILOGON(MAPI_LOGON_UI, first), SUCCESS_SUCCESS);
    ASSERT_EQ(MAPILOGON(MAPI_LOGON_UI, second), SUCCESS_SUCCESS);
    EXPECT_NE(first, 0U);
    EXPECT_NE(first, second);
}

TEST_F(MailProgram, WithoutTheProgramOnPathNothingIsSentAndNoBoxShows) {
    EXPECT_FALSE(MAPIINIT());
    uint64_t session = 77;
    EXPECT_EQ(MAPILOGON(MAPI_LOGON_UI, session), MAPI_E_FAILURE);
    EXPECT_EQ(session, 77U);
    EXPECT_EQ(MAPISENDMAIL(0, {QStringLiteral("Menú"), {}, {}, {}}, MAPI_DIALOG), MAPI_E_FAILURE);

    const testing::MessageBoxWatcher boxes;
    EXPECT_FALSE(SENDMAILMAPI(QStringLiteral("Menú"), QStringLiteral("Hola"), {},
                              {QStringLiteral("ana@ejemplo.mx")}));
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(MailProgram, IsFoundOnceAndForgottenOnExit) {
    installMailProgram(0);
    ASSERT_TRUE(MAPIINIT());
    qputenv("PATH", QByteArray("/nonexistent"));
    EXPECT_TRUE(MAPIINIT());
    MAPIEXIT();
    EXPECT_FALSE(MAPIINIT());
}

TEST_F(MailProgram, SendMailSaysTheMessageWasHandedOverOrNotSent) {
    const struct {
        int status;
        bool handedOver;
        QString box;
    } cases[] = {{0, true, kMailHandedOver}, {1, false, kMailNotSent}};
    for (const auto& c : cases) {
        installMailProgram(c.status);
        const testing::MessageBoxWatcher boxes;
        EXPECT_EQ(
            SENDMAILMAPI(QStringLiteral("Menú"), QStringLiteral("Hola"),
                         {QStringLiteral("/tmp/menú.pdf")}, {QStringLiteral("ana@ejemplo.mx")}),
            c.handedOver);
        EXPECT_EQ(boxes.texts(), QStringList{c.box});
        EXPECT_EQ(recordedArguments(),
                  (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"),
                               QStringLiteral("Menú"), QStringLiteral("--body"),
                               QStringLiteral("Hola"), QStringLiteral("--attach"),
                               QStringLiteral("/tmp/menú.pdf"), QStringLiteral("ana@ejemplo.mx")}));
    }
}

TEST_F(MailProgram, SendMailTakesAtMostAHundredFilesAndAHundredRecipients) {
    const struct {
        int files;
        int recipients;
        bool runs;
    } cases[] = {{100, 100, true}, {101, 1, false}, {1, 101, false}, {0, 0, true}};
    for (const auto& c : cases) {
        QFile::remove(recordPath());
        installMailProgram(0);
        const testing::MessageBoxWatcher boxes;
        const QStringList files = numbered(QStringLiteral("/tmp/menú%1.pdf"), c.files);
        const QStringList recipients = numbered(QStringLiteral("p%1@ejemplo.mx"), c.recipients);
        EXPECT_EQ(SENDMAILMAPI(QStringLiteral("Menú"), {}, files, recipients), c.runs)
            << c.files << " files, " << c.recipients << " recipients";
        EXPECT_EQ(mailProgramRan(), c.runs);
        EXPECT_EQ(boxes.texts().size(), c.runs ? 1 : 0);
        if (c.runs) {
            EXPECT_EQ(recordedArguments().size(), 3 + 2 * c.files + c.recipients);
        }
    }
}

TEST(MailOutcomeBox, IsAnEmailWarningThatNeverClaimsTheMessageWasSent) {
    for (const bool handedOver : {true, false}) {
        const auto box = makeMailOutcomeBox(nullptr, handedOver);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Email"));
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        EXPECT_EQ(box->text(), handedOver ? kMailHandedOver : kMailNotSent);
        EXPECT_FALSE(box->isVisible());
    }
    EXPECT_FALSE(kMailHandedOver.contains(QStringLiteral("envió")));
}

}  // namespace
}  // namespace vitaplena
