#include "platform/richtext/rich_text.h"

#include <QTextDocument>

#include "platform/richtext/rtf_import.h"
#include "platform/richtext/rtf_parser.h"
#include "platform/richtext/rtf_writer.h"

namespace vitaplena {
namespace {

QString normalisedLines(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\r', '\n');
}

}  // namespace

bool isRtfMemo(const QString& memo) {
    return memo.startsWith(QStringLiteral("{\\rtf"));
}

void readMemo(const QString& memo, QTextDocument& doc) {
    if (isRtfMemo(memo))
        rtf::buildDocument(rtf::parseRtf(memo), doc);
    else
        doc.setPlainText(normalisedLines(memo));
}

QString writeMemo(const QTextDocument& doc) {
    return rtf::writeRtf(doc);
}

QString memoPlainText(const QString& memo) {
    return isRtfMemo(memo) ? rtf::parseRtf(memo).plainText() : normalisedLines(memo);
}

}  // namespace vitaplena
