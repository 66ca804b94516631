#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "name_parts.h"

namespace refgen {

// Gives a food a Spanish name: a hand-written name when one exists for its key, else a
// translation of the USDA name through the glossary, part by part.
class SpanishNamer {
  public:
    // Reads the glossary (INGLES, ESPANOL, GENERO) and the hand-written names (NDB, ALIMENTO).
    SpanishNamer(const std::string& glossaryPath, const std::string& namesPath);

    // The Spanish name in typed parts, whole: the hand-written one, else the translation.
    std::vector<NamePart> parts(const std::string& ndb, const std::string& english) const;
    // Spanish name of at most maxLength characters where the shortening steps get it there,
    // shortened as a food without neighbours.
    std::string name(const std::string& ndb, const std::string& english,
                     std::size_t maxLength) const;
    // The glossary's translation, hand-written names aside, cut to maxLength characters by
    // dropping its last parts, as the names read before the shortening steps.
    std::string cutTranslation(const std::string& english, std::size_t maxLength) const;
    bool hasHandName(const std::string& ndb) const { return handNames_.count(ndb) != 0; }
    std::size_t handNameCount() const { return handNames_.size(); }

  private:
    struct Entry {
        std::string masculine;
        std::string feminine;
        char gender;  // 'm', 'f', or 0 for words that do not head a name
    };
    struct Piece {
        std::string masculine;
        std::string feminine;
        char gender;  // the noun's gender; 0 for adjectives and untranslated words
        bool joiner;  // a preposition or conjunction, which ends a run of words
        bool kept;    // a brand's word or a number, written as in English
        const std::string& text(char agreeWith) const {
            return agreeWith == 'f' ? feminine : masculine;
        }
    };

    std::string translate(const std::string& english) const;
    std::vector<NamePart> translateParts(const std::string& english) const;
    std::vector<Piece> translateWords(const std::string& part, char gender) const;
    // A soup whose English name runs through prepositions or opens with a share ("Bean with
    // Bacon Soup", "25% Less Sodium Tomato Soup"), named from «sopa» on; none for another.
    std::optional<std::string> soupName(std::vector<std::string> items) const;
    // The Spanish phrase that stands for a word English puts before what it qualifies and that
    // ends the run of words before it ("low iron" is «bajo en hierro»), if items[at] is one.
    std::optional<Piece> leadingPhrase(const std::vector<std::string>& items, std::size_t at) const;
    // Each run of words between joiners in Spanish order: the noun first, then the words
    // that qualify it from the nearest on, each adjective agreeing with the noun it follows.
    static std::vector<Piece> nounsFirst(const std::vector<Piece>& pieces, char gender);
    // A word the glossary lacks whole, translated by its pieces: "steak/roast" side by side,
    // "apple-banana" piece by piece, "cream-type" as "tipo crema".
    std::string compoundWord(const std::string& word, char gender) const;
    // Number of parts from "from" on that one glossary entry covers (0: none) and that entry.
    std::size_t matchParts(const std::vector<std::string>& parts, std::size_t from,
                           const Entry** entry) const;
    char genderOf(const std::vector<std::string>& parts) const;
    const Entry* find(const std::string& lowerText) const;

    std::map<std::string, Entry> glossary_;
    std::map<std::string, std::string> handNames_;
};

// Splits a USDA name at the commas that are not inside parentheses; parts are trimmed.
std::vector<std::string> nameParts(const std::string& name);

// Joins parts with ", ", dropping trailing parts until the text has at most maxLength
// characters; a single part still too long is shortened at its last blank that fits.
std::string shortenedName(const std::vector<std::string>& parts, std::size_t maxLength);

}  // namespace refgen
