#include "shell/mail.h"

#include <QProcess>
#include <QStandardPaths>
#include <algorithm>

#include "platform/ui/message_box.h"

namespace vitaplena {

namespace {

// The path of the mail program MAPIINIT found; empty when none.
QString& mailProgram() {
    static QString path;
    return path;
}

uint64_t& lastSession() {
    static uint64_t session = 0;
    return session;
}

bool takesRecipient(const QString& recipient) {
    return !recipient.startsWith(QLatin1Char('-')) &&
           !recipient.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive);
}

bool runsToSuccess(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForStarted() || !process.waitForFinished(-1)) return false;
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

}  // namespace

bool MAPIINIT() {
    if (mailProgram().isEmpty())
        mailProgram() = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    return !mailProgram().isEmpty();
}

void MAPIEXIT() {
    mailProgram().clear();
}

uint32_t MAPILOGON(uint32_t /*flags*/, uint64_t& session) {
    if (!MAPIINIT()) return MAPI_E_FAILURE;
    session = ++lastSession();
    return SUCCESS_SUCCESS;
}

QStringList mailProgramArguments(const MailMessage& message) {
    QStringList arguments{QStringLiteral("--utf8")};
    if (!message.subject.isEmpty()) arguments << QStringLiteral("--subject") << message.subject;
    if (!message.note.isEmpty()) arguments << QStringLiteral("--body") << message.note;
    for (const QString& file : message.files)
        arguments << QStringLiteral("--attach") << file;
    return arguments + message.recipients;
}

uint32_t MAPISENDMAIL(uint64_t /*session*/, const MailMessage& message, uint32_t /*flags*/) {
    if (!MAPIINIT()) return MAPI_E_FAILURE;
    if (!std::ranges::all_of(message.recipients, takesRecipient)) return MAPI_E_FAILURE;
    return runsToSuccess(mailProgram(), mailProgramArguments(message)) ? SUCCESS_SUCCESS
                                                                       : MAPI_E_FAILURE;
}

uint32_t MAPILOGOFF(uint64_t /*session*/) {
    return SUCCESS_SUCCESS;
}

std::unique_ptr<QMessageBox> makeMailOutcomeBox(QWidget* parent, bool handedOver) {
    return ui::makeMessageBox(parent, handedOver ? kMailHandedOver : kMailNotSent, kMailCaption,
                              QMessageBox::Warning);
}

bool SENDMAILMAPI(const QString& cSubject, const QString& cNoteText, const QStringList& aFiles,
                  const QStringList& aRecipients, QWidget* parent) {
    if (aFiles.size() > kMailElementLimit || aRecipients.size() > kMailElementLimit) return false;
    uint64_t session = 0;
    if (MAPILOGON(MAPI_LOGON_UI, session) != SUCCESS_SUCCESS) return false;
    const bool handedOver = MAPISENDMAIL(session, {cSubject, cNoteText, aRecipients, aFiles},
                                         MAPI_DIALOG) == SUCCESS_SUCCESS;
    MAPILOGOFF(session);
    makeMailOutcomeBox(parent, handedOver)->exec();
    return handedOver;
}

}  // namespace vitaplena
