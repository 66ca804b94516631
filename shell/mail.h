#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class QWidget;

namespace vitaplena {

// Results and flags of the mail calls, with the names and numbers Simple MAPI
// gives them.
inline constexpr uint32_t SUCCESS_SUCCESS = 0;
inline constexpr uint32_t MAPI_E_FAILURE = 2;
inline constexpr uint32_t MAPI_LOGON_UI = 1;
inline constexpr uint32_t MAPI_DIALOG = 8;

// The most recipients, and the most attachments, SENDMAILMAPI takes.
inline constexpr qsizetype kMailElementLimit = 100;

// The caption and the two texts of the box that tells how sending went.
inline const QString kMailCaption = QStringLiteral("Email");
inline const QString kMailHandedOver =
    QStringLiteral("El mensaje pasó al programa de correo; envíelo desde allí.");
inline const QString kMailNotSent = QStringLiteral("Email is not sent!");

// A message for the desktop's mail program.
struct MailMessage {
    QString subject;
    QString note;
    QStringList recipients;  // each one both the name and the address
    QStringList files;       // the paths of the attachments
};

// Looks for the desktop's mail program, xdg-email, on PATH the first time and
// keeps what it found until MAPIEXIT; false when it is not there.
bool MAPIINIT();
// Forgets the mail program, so the next MAPIINIT looks for it again.
void MAPIEXIT();

// Opens a session: SUCCESS_SUCCESS and a new session number when the mail
// program is there, else MAPI_E_FAILURE and the session untouched. The mail
// program asks for no logon, so the flags change nothing.
uint32_t MAPILOGON(uint32_t flags, uint64_t& session);

// The mail program's arguments for a message: "--utf8", then "--subject" and
// "--body" each with its text unless that is empty (the program refuses an
// empty one), "--attach" before each file, and the recipients last.
QStringList mailProgramArguments(const MailMessage& message);

// Hands the message to the mail program, which shows it in the user's mail
// composer; waits until the program ends. SUCCESS_SUCCESS when it ended with
// status 0; MAPI_E_FAILURE when it failed, could not run, or is not on PATH,
// and, without running it, when a recipient begins with "-" or "mailto:" (the
// program would take it for an option or for a whole message of its own). The
// composer always shows, so the flags change nothing.
uint32_t MAPISENDMAIL(uint64_t session, const MailMessage& message, uint32_t flags);

// Ends a session; always SUCCESS_SUCCESS.
uint32_t MAPILOGOFF(uint64_t session);

// The "Email" warning box telling whether the message reached the mail
// program; not shown yet.
std::unique_ptr<QMessageBox> makeMailOutcomeBox(QWidget* parent, bool handedOver);

// Sends a message through the mail program: false at once, with no box, when
// there are more than kMailElementLimit files or recipients, or when no
// session opens; otherwise shows the outcome box modally and answers whether
// the mail program took the message.
bool SENDMAILMAPI(const QString& cSubject, const QString& cNoteText, const QStringList& aFiles,
                  const QStringList& aRecipients, QWidget* parent = nullptr);

}  // namespace vitaplena
