/*
 * Joins the terminal edit to its serial device. Events of CommNotifyEvent's type that reach the
 * edit are handled in event(): a failed one becomes lineBroken, and any other drains the device
 * into the text at the caret, up to kTextLimit characters. A key press is typed into the edit and
 * also mapped to bytes for the device.
 */
#include "assessment/windows/serialmle.h"

#include <QKeyEvent>
#include <QTextDocument>

#include "assessment/analyser_keys.h"
#include "assessment/terminal_text.h"

namespace vitaplena {

SERIALMLE::SERIALMLE(QWidget* parent, SERIAL::PortResolver resolver)
    : QPlainTextEdit(parent), device_(std::make_unique<SERIAL>(this, std::move(resolver))) {}

SERIALMLE::~SERIALMLE() = default;

// The document's plain text turns a received no-break space (A0) into a blank; its raw text
// keeps it.
QString SERIALMLE::text() const {
    QString raw = document()->toRawText();
    // The document's raw text separates blocks with U+2029 and lines with U+2028; both become "\n"
    // for callers.
    raw.replace(QChar::ParagraphSeparator, u'\n');
    raw.replace(QChar::LineSeparator, u'\n');
    return raw;
}

bool SERIALMLE::event(QEvent* event) {
    // Every other event goes to the edit, so its normal behaviour is unchanged.
    if (event->type() != CommNotifyEvent::type()) return QPlainTextEdit::event(event);
    if (static_cast<CommNotifyEvent*>(event)->failed())
        emit lineBroken(device_->ERRORDESC());
    else
        showReceived();
    return true;
}

// Reads everything pending at once: a later notification often finds nothing.
void SERIALMLE::showReceived() {
    QString shown;
    while (device_->RECEIVERPENDING() > 0) {
        const QByteArray byte = device_->READ();
        // A read that returns nothing is shown as byte 0.
        shown += terminalText(byte.isEmpty() ? '\0' : static_cast<unsigned char>(byte[0]));
    }
    // characterCount includes the final paragraph separator, so an empty edit counts 1 and room is
    // 30000; only the first room characters of this batch are inserted.
    const int room = kTextLimit - (document()->characterCount() - 1);
    if (room <= 0 || shown.isEmpty()) return;
    QTextCursor caret = textCursor();
    caret.insertText(shown.left(room));
    // Storing the moved cursor back keeps the caret after the insert, so the next batch follows
    // it.
    setTextCursor(caret);
}

void SERIALMLE::keyPressEvent(QKeyEvent* event) {
    // The edit handles the key first; keys that map to no bytes send nothing to the device.
    QPlainTextEdit::keyPressEvent(event);
    const QByteArray bytes = analyserKeyBytes(event->key(), event->modifiers());
    if (!bytes.isEmpty()) device_->WRITE(bytes);
}

}  // namespace vitaplena
