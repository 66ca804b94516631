#pragma once

#include <QChar>

namespace vitaplena::rtf {

// The character a Windows-1252 byte stands for (unassigned bytes stand for themselves).
QChar fromCp1252(unsigned char byte);
// The Windows-1252 byte of a character, or -1 when the code page has none.
int toCp1252(QChar c);

}  // namespace vitaplena::rtf
