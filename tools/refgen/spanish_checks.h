#pragma once

#include <string>
#include <vector>

namespace refgen {

// The English a Spanish food name may keep: proper names, varieties, brands' product names
// written in lower case and words Spanish takes as they are, each a word or a run of words.
class KeptEnglish {
  public:
    explicit KeptEnglish(std::vector<std::string> entries);
    // Reads the PALABRAS column of a tab-separated file.
    static KeptEnglish fromFile(const std::string& path);

    // The words of spanish, outside a brand's capitals and the kept entries, that the food's
    // USDA name has too: English the glossary or a hand name left untranslated.
    std::vector<std::string> untranslated(const std::string& spanish,
                                          const std::string& english) const;

  private:
    std::vector<std::string> entries_;  // lower case, longest first
};

// The abbreviations of name (a letter and a dot, a single letter and a slash) that are not
// those of the closed table; a brand's capitals do not count.
std::vector<std::string> abbreviationsOutsideTable(const std::string& name);

// The phrases of name that keep English order or a misreading: a nutrient before «bajo»,
// «alto» or «menos» («hierro bajo»), a part that ends in «estilo», «no» or «menos» («español
// estilo»), a whole leg or shoulder said «entero», a word said twice in a row («coc. coc.») or
// either side of «de» («chile de chile»); a brand's capitals do not count.
std::vector<std::string> misreadPhrases(const std::string& name);

}  // namespace refgen
