#include "spanish_names.h"

#include <algorithm>
#include <cctype>

#include "field_text.h"
#include "tsv.h"

namespace refgen {

namespace {

std::string lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> result;
    std::string word;
    for (char c : text) {
        if (c == ' ') {
            if (!word.empty()) result.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) result.push_back(word);
    return result;
}

std::string join(const std::vector<std::string>& items, std::size_t from, std::size_t count,
                 const std::string& separator) {
    std::string text;
    for (std::size_t i = from; i < from + count; ++i)
        text += (i > from ? separator : "") + items[i];
    return text;
}

// Upper-cases the first letter, including the accented lower-case letters of Spanish.
std::string capitalised(std::string text) {
    static const std::vector<std::pair<std::string, std::string>> accented = {
        {"á", "Á"}, {"é", "É"}, {"í", "Í"}, {"ó", "Ó"}, {"ú", "Ú"}, {"ñ", "Ñ"}};
    for (const auto& [small, capital] : accented) {
        if (text.rfind(small, 0) == 0) return capital + text.substr(small.size());
    }
    if (!text.empty())
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

bool hasPreposition(const std::vector<std::string>& items) {
    static const std::vector<std::string> prepositions = {"with", "without", "in", "and", "or",
                                                          "from", "of",      "to", "for", "w/"};
    for (const std::string& item : items) {
        if (std::find(prepositions.begin(), prepositions.end(), lower(item)) !=
            prepositions.end()) {
            return true;
        }
    }
    return false;
}

std::size_t prefixFitting(const std::string& text, std::size_t maxLength) {
    std::size_t bytes = 0;
    std::size_t chars = 0;
    while (bytes < text.size() && chars < maxLength) {
        ++bytes;
        while (bytes < text.size() && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) {
            ++bytes;
        }
        ++chars;
    }
    return bytes;
}

}  // namespace

std::vector<std::string> nameParts(const std::string& name) {
    std::vector<std::string> parts;
    std::string part;
    int depth = 0;
    for (char c : name) {
        if (c == '(') ++depth;
        if (c == ')') depth = std::max(0, depth - 1);
        if (c == ',' && depth == 0) {
            parts.push_back(trim(part));
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(trim(part));
    parts.erase(std::remove(parts.begin(), parts.end(), std::string()), parts.end());
    return parts;
}

std::string shortenedName(const std::vector<std::string>& parts, std::size_t maxLength) {
    std::size_t count = parts.size();
    std::string text = join(parts, 0, count, ", ");
    while (characterCount(text) > maxLength && count > 1)
        text = join(parts, 0, --count, ", ");
    if (characterCount(text) <= maxLength) return text;
    const std::string head = text.substr(0, prefixFitting(text, maxLength));
    const auto blank = head.find_last_of(' ');
    return blank == std::string::npos ? head : head.substr(0, blank);
}

SpanishNamer::SpanishNamer(const std::string& glossaryPath, const std::string& namesPath) {
    const Tsv glossary(glossaryPath);
    for (std::size_t r = 0; r < glossary.size(); ++r) {
        const std::string& spanish = glossary.text(r, "ESPANOL");
        const auto bar = spanish.find('|');
        const std::string& gender = glossary.text(r, "GENERO");
        glossary_[lower(glossary.text(r, "INGLES"))] = {
            spanish.substr(0, bar), bar == std::string::npos ? spanish : spanish.substr(bar + 1),
            gender.empty() ? '\0' : gender[0]};
    }
    const Tsv names(namesPath);
    for (std::size_t r = 0; r < names.size(); ++r) {
        handNames_[names.text(r, "NDB")] = names.text(r, "ALIMENTO");
    }
}

const SpanishNamer::Entry* SpanishNamer::find(const std::string& lowerText) const {
    auto it = glossary_.find(lowerText);
    if (it != glossary_.end()) return &it->second;
    // Plural forms of the name vocabulary: "apples", "peaches", "berries".
    for (const auto& [plural, singular] :
         std::vector<std::pair<std::string, std::string>>{{"ies", "y"}, {"es", ""}, {"s", ""}}) {
        if (lowerText.size() > plural.size() + 2 &&
            lowerText.compare(lowerText.size() - plural.size(), plural.size(), plural) == 0) {
            it = glossary_.find(lowerText.substr(0, lowerText.size() - plural.size()) + singular);
            if (it != glossary_.end()) return &it->second;
        }
    }
    return nullptr;
}

std::vector<SpanishNamer::Piece> SpanishNamer::translateWords(const std::string& part,
                                                              char gender) const {
    const std::vector<std::string> items = words(part);
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < items.size();) {
        std::size_t used = 0;
        for (std::size_t n = std::min<std::size_t>(4, items.size() - i); n > 0 && !used; --n) {
            if (const Entry* e = find(lower(join(items, i, n, " ")))) {
                pieces.push_back({gender == 'f' ? e->feminine : e->masculine, e->gender});
                used = n;
            }
        }
        if (!used) {
            pieces.push_back({items[i], '\0'});
            used = 1;
        }
        i += used;
    }
    // Spanish puts the noun before its adjectives: "green peppers" becomes "chile verde". A part
    // with a preposition ("cooked with water") keeps its order.
    if (pieces.size() > 1 && pieces.back().gender && !hasPreposition(items)) {
        std::rotate(pieces.begin(), pieces.end() - 1, pieces.end());
    }
    return pieces;
}

std::size_t SpanishNamer::matchParts(const std::vector<std::string>& parts, std::size_t from,
                                     const Entry** entry) const {
    for (std::size_t n = std::min<std::size_t>(4, parts.size() - from); n > 0; --n) {
        if ((*entry = find(lower(join(parts, from, n, ", "))))) return n;
    }
    return 0;
}

char SpanishNamer::genderOf(const std::vector<std::string>& parts) const {
    const Entry* entry = nullptr;
    if (parts.empty()) return 'm';
    if (matchParts(parts, 0, &entry) && entry->gender) return entry->gender;
    for (const Piece& p : translateWords(parts[0], 'm')) {
        if (p.gender) return p.gender;
    }
    return 'm';
}

std::string SpanishNamer::translate(const std::string& english) const {
    const std::vector<std::string> parts = nameParts(english);
    const char gender = genderOf(parts);
    std::vector<std::string> spanish;
    for (std::size_t i = 0; i < parts.size();) {
        // Longest run of whole parts the glossary knows ("beans, kidney" before "beans").
        const Entry* entry = nullptr;
        if (const std::size_t used = matchParts(parts, i, &entry)) {
            spanish.push_back(gender == 'f' ? entry->feminine : entry->masculine);
            i += used;
            continue;
        }
        std::string text;
        for (const Piece& p : translateWords(parts[i], gender)) {
            text += (text.empty() ? "" : " ") + p.text;
        }
        spanish.push_back(text);
        ++i;
    }
    return join(spanish, 0, spanish.size(), ", ");
}

std::string SpanishNamer::name(const std::string& ndb, const std::string& english,
                               std::size_t maxLength) const {
    const auto hand = handNames_.find(ndb);
    const std::string text = hand != handNames_.end() ? hand->second : translate(english);
    std::vector<std::string> parts = nameParts(text);
    if (!parts.empty()) parts[0] = capitalised(parts[0]);
    return shortenedName(parts, maxLength);
}

}  // namespace refgen
