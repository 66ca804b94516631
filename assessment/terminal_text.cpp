/*
 * Renders received bytes as the analyser's terminal shows them, one byte at a time: control bytes
 * as bracketed codes, the rest through Windows-1252 conversion.
 */
#include "assessment/terminal_text.h"

#include <string>

#include "xbase/codepage.h"

namespace vitaplena {

QString terminalText(unsigned char byte) {
    if (byte < 32) return QStringLiteral("[%1]").arg(int{byte}, 2, 10, QLatin1Char(' '));
    const std::string one(1, static_cast<char>(byte));
    return QString::fromStdString(xbase::cp1252ToUtf8(one));
}

QString terminalText(const QByteArray& bytes) {
    QString text;
    for (char byte : bytes)
        text += terminalText(static_cast<unsigned char>(byte));
    return text;
}

}  // namespace vitaplena
