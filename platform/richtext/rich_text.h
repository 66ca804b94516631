#pragma once

#include <QString>

class QTextDocument;

namespace vitaplena {

// The recommendation memos, kept as a Windows rich-edit control keeps them: RTF text in a memo
// field. A memo that does not start with "{\rtf" is plain text.

bool isRtfMemo(const QString& memo);

// Replaces the document's contents with the memo, read as RTF or as plain text. Never fails:
// damaged RTF gives what can be read of it.
void readMemo(const QString& memo, QTextDocument& doc);

// The document as RTF, ready to be stored in a memo field (7-bit ASCII text).
QString writeMemo(const QTextDocument& doc);

// The memo's text without formatting: paragraphs and line breaks become '\n'.
QString memoPlainText(const QString& memo);

}  // namespace vitaplena
