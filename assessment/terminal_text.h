#pragma once

#include <QByteArray>
#include <QString>

namespace vitaplena {

// How the analyser's terminal shows one received byte: a control byte (below 32) as "[", its
// code in two places with a blank before a single digit, and "]" ("[ 2]", "[13]"); any other
// byte, 127 to 255 included, as its Windows-1252 character.
QString terminalText(unsigned char byte);

// The bytes one after another, as the terminal shows them.
QString terminalText(const QByteArray& bytes);

}  // namespace vitaplena
