#include "spanish_checks.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <set>

#include "field_text.h"
#include "name_shortening.h"
#include "tsv.h"

namespace refgen {

namespace {

bool isLetter(char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalpha(u) || u >= 0x80;
}

// The words of text: letters with the apostrophes and hyphens inside them ("T-bone",
// "Chik'n"), so that a word is compared whole.
std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> result;
    std::string word;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : ' ';
        const bool inside = (c == '\'' || c == '-') && !word.empty() && i + 1 < text.size() &&
                            isLetter(text[i + 1]);
        if (isLetter(c) || inside) {
            word += c;
        } else if (!word.empty()) {
            result.push_back(word);
            word.clear();
        }
    }
    return result;
}

std::size_t letterCount(const std::string& word) {
    return static_cast<std::size_t>(
        std::count_if(word.begin(), word.end(), [](char c) { return isLetter(c); }));
}

// A word in capitals ("KRAFT", "T.G.I.") is a brand's; «Té» is no capitals.
bool inCapitals(const std::string& word) {
    const auto capitals = std::count_if(word.begin(), word.end(), [](char c) {
        return std::isupper(static_cast<unsigned char>(c));
    });
    return capitals >= 2 && word != "USDA" && std::none_of(word.begin(), word.end(), [](char c) {
               return std::islower(static_cast<unsigned char>(c));
           });
}

// Whether text holds what at "at" as whole words: no letter touches it on either side, but a
// form ending in "/" joins the word after it ("s/hueso").
bool wholeAt(const std::string& text, std::size_t at, const std::string& what) {
    const std::size_t end = at + what.size();
    const bool starts = at == 0 || !isLetter(text[at - 1]);
    const bool ends = what.back() == '/' || end == text.size() || !isLetter(text[end]);
    return starts && ends;
}

// text with every whole occurrence of each of forms (longest first, any case) made blank.
std::string blanked(std::string text, const std::vector<std::string>& forms) {
    const std::string folded = lower(text);
    std::string marks = folded;
    for (const std::string& form : forms) {
        for (auto at = marks.find(form); at != std::string::npos; at = marks.find(form, at + 1)) {
            if (!wholeAt(marks, at, form)) continue;
            std::fill_n(marks.begin() + static_cast<std::ptrdiff_t>(at), form.size(), ' ');
            std::fill_n(text.begin() + static_cast<std::ptrdiff_t>(at), form.size(), ' ');
        }
    }
    return text;
}

std::vector<std::string> longestFirst(std::vector<std::string> forms) {
    for (std::string& f : forms)
        f = lower(f);
    std::sort(forms.begin(), forms.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() > b.size() : a < b;
    });
    return forms;
}

// The items of a name between blanks, commas and brackets.
std::vector<std::string> itemsOf(const std::string& text) {
    std::vector<std::string> result(1);
    for (const char c : text) {
        if (c == ' ' || c == ',' || c == '(' || c == ')') {
            if (!result.back().empty()) result.emplace_back();
        } else {
            result.back() += c;
        }
    }
    if (result.back().empty()) result.pop_back();
    return result;
}

// «gr.», «N.», «p/»: a letter before a dot, or a single letter before a slash; «y/o» is
// Spanish's own "and/or".
bool isAbbreviation(const std::string& item) {
    if (item == "y/o") return false;
    for (std::size_t i = 1; i < item.size(); ++i) {
        if (item[i] == '.' && isLetter(item[i - 1])) return true;
        if (item[i] == '/' && isLetter(item[i - 1]) && (i == 1 || !isLetter(item[i - 2])))
            return true;
    }
    return false;
}

// The words of each part of a name between blanks, a bracket closing a part as a comma does.
std::vector<std::vector<std::string>> wordsByPart(const std::string& name) {
    std::vector<std::vector<std::string>> parts(1);
    std::string word;
    for (const char c : name + ",") {
        if (c != ' ' && c != ',' && c != '(' && c != ')') {
            word += c;
            continue;
        }
        if (!word.empty()) parts.back().push_back(word);
        word.clear();
        if (c != ' ') parts.emplace_back();
    }
    return parts;
}

// Each phrase of folded that the pattern matches.
void addMatches(const std::string& folded, const std::regex& pattern,
                std::vector<std::string>& found) {
    for (auto m = std::sregex_iterator(folded.begin(), folded.end(), pattern);
         m != std::sregex_iterator(); ++m)
        found.push_back(m->str(1));
}

}  // namespace

KeptEnglish::KeptEnglish(std::vector<std::string> entries)
    : entries_(longestFirst(std::move(entries))) {}

KeptEnglish KeptEnglish::fromFile(const std::string& path) {
    const Tsv kept(path);
    std::vector<std::string> entries;
    for (std::size_t r = 0; r < kept.size(); ++r)
        entries.push_back(kept.text(r, "PALABRAS"));
    return KeptEnglish(std::move(entries));
}

std::vector<std::string> KeptEnglish::untranslated(const std::string& spanish,
                                                   const std::string& english) const {
    std::set<std::string> usda;
    for (const std::string& word : wordsOf(english))
        usda.insert(lower(word));
    std::vector<std::string> result;
    for (const std::string& word : wordsOf(blanked(spanish, entries_))) {
        // A single letter is a vitamin's or a brand's ("vitamina A", "marca B").
        if (letterCount(word) < 2 || inCapitals(word)) continue;
        if (usda.count(lower(word))) result.push_back(word);
    }
    return result;
}

std::vector<std::string> abbreviationsOutsideTable(const std::string& name) {
    static const std::vector<std::string> forms = longestFirst(abbreviationForms());
    const std::vector<std::string> items = itemsOf(blanked(name, forms));
    std::vector<std::string> result;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // A capital's initial before a brand's capitals is the brand's: "V8 V. FUSION".
        const bool brand =
            inCapitals(items[i]) ||
            (letterCount(items[i]) == 1 && i + 1 < items.size() &&
             std::isupper(static_cast<unsigned char>(items[i][0])) && inCapitals(items[i + 1]));
        if (!brand && isAbbreviation(items[i])) result.push_back(items[i]);
    }
    return result;
}

std::vector<std::string> misreadPhrases(const std::string& name) {
    static const std::regex nutrientFirst(
        R"(\b((sal|sodio|hierro|colesterol|grasa|grasa saturada|calorias|carbohidratos|azucar|)"
        R"(proteina|fibra|cafeina|lactosa) (bajo|baja|alto|alta|menos))\b)");
    static const std::regex qualifierLast(R"(\b(\w+ (estilo|no|menos))(,| \(|\)|$))");
    static const std::regex wholeCut(
        R"(\b((pierna|paleta|pechuga|costilla|espaldilla), entero)\b)");
    std::vector<std::string> found;
    std::string text = name;
    for (const std::string& word : wordsOf(name)) {
        if (inCapitals(word)) text = blanked(text, {lower(word)});
    }
    const std::string plain = folded(text);
    for (const std::regex* pattern : {&nutrientFirst, &qualifierLast, &wholeCut})
        addMatches(plain, *pattern, found);
    for (const std::vector<std::string>& words : wordsByPart(plain)) {
        for (std::size_t i = 0; i + 1 < words.size(); ++i) {
            const bool twice = words[i] == words[i + 1];
            const bool eitherSide =
                i + 2 < words.size() && words[i + 1] == "de" && words[i] == words[i + 2];
            if (letterCount(words[i]) >= 2 && (twice || eitherSide))
                found.push_back(words[i] + (twice ? " " : " de ") + words[i]);
        }
    }
    return found;
}

}  // namespace refgen
