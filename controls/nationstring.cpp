/*
 * Keeps ten replaceable words addressed by number; each call hands back the word it found.
 */
#include "controls/nationstring.h"

namespace vitaplena {

NationStrings::NationStrings()
    : words_{QStringLiteral("S"),
             QStringLiteral("N"),
             QStringLiteral("SI"),
             QStringLiteral("NO"),
             QStringLiteral("V"),
             QStringLiteral("F"),
             QStringLiteral("VERDADERO"),
             QStringLiteral("FALSO"),
             QString(),
             QString()} {}

QString NationStrings::NATIONSTRING(int number, std::optional<QString> newText, bool reset) {
    // 0x2001 maps to the first word, so 0x2003 reads "SI"; any other number changes nothing and
    // gives an empty text.
    const int slot = number - 0x2000;
    if (slot < 1 || slot > int(words_.size())) return {};
    QString& word = words_[slot - 1];
    const QString before = word;
    if (newText)
        word = *newText;
    else if (reset)
        word.clear();
    return before;
}

}  // namespace vitaplena
