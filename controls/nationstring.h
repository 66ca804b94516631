#pragma once

#include <QString>
#include <array>
#include <optional>

namespace vitaplena {

// The localized words that the conversion of text to a logical value
// compares with, numbered 0x2001 to 0x200A as the runtime numbers them:
// 0x2001/0x2002 short yes/no, 0x2003/0x2004 yes/no, 0x2005/0x2006 short
// true/false, 0x2007/0x2008 true/false. Filled with the Spanish words.
class NationStrings {
  public:
    NationStrings();
    // NATIONSTRING: the word before this call (empty outside 0x2001-0x200A);
    // a given text replaces it, and without one reset clears it.
    QString NATIONSTRING(int number, std::optional<QString> newText = std::nullopt,
                         bool reset = false);

  private:
    std::array<QString, 10> words_;
};

}  // namespace vitaplena
