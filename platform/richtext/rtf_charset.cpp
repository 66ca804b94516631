#include "platform/richtext/rtf_charset.h"

#include <QString>

#include "xbase/codepage.h"

namespace vitaplena::rtf {

QChar fromCp1252(unsigned char byte) {
    const std::string utf8 = xbase::cp1252ToUtf8(std::string(1, static_cast<char>(byte)));
    return QString::fromStdString(utf8).at(0);
}

int toCp1252(QChar c) {
    if (c.unicode() < 0x80) return c.unicode();
    if (c.isSurrogate()) return -1;
    const std::string byte = xbase::utf8ToCp1252(QString(c).toStdString());
    return byte == "?" ? -1 : static_cast<unsigned char>(byte[0]);
}

}  // namespace vitaplena::rtf
