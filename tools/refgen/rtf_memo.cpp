#include "rtf_memo.h"

#include <QFont>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/richtext/rich_text.h"

namespace refgen {

std::string rtfMemo(const std::string& plainUtf8) {
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    const QStringList paragraphs =
        QString::fromStdString(plainUtf8).split(QStringLiteral("\n\n"), Qt::SkipEmptyParts);
    QTextCursor cursor(&doc);
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        if (i > 0) cursor.insertBlock();
        cursor.insertText(paragraphs[i]);
    }
    return vitaplena::writeMemo(doc).toStdString();
}

}  // namespace refgen
