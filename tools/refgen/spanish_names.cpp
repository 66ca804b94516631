#include "spanish_names.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "field_text.h"
#include "name_shortening.h"
#include "tsv.h"

namespace refgen {

namespace {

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

bool isPreposition(const std::string& item) {
    static const std::vector<std::string> prepositions = {
        "with",   "without",    "in",        "and",           "or",
        "from",   "of",         "to",        "for",           "w/",
        "except", "other than", "on",        "includes",      "contains",
        "no",     "with no",    "excluding", "principal use", "principal uses"};
    return std::find(prepositions.begin(), prepositions.end(), lower(item)) != prepositions.end();
}

// A word in capitals ("RICH", "PIZZA") belongs to a brand name and keeps its English.
bool isBrandWord(const std::string& item) {
    std::size_t letters = 0;
    for (unsigned char c : item) {
        if (std::islower(c)) return false;
        if (std::isupper(c)) ++letters;
    }
    return letters >= 2 && item != "USDA";
}

// An "&" between words other than a brand's ("bean & ham", not "MOONS & STARS") is the
// English "and", which the glossary translates; "M&M's" has no blanks around it.
std::string spelledAnd(const std::string& english) {
    std::string text = english;
    for (auto at = text.find(" & "); at != std::string::npos; at = text.find(" & ", at + 1)) {
        const auto before = text.find_last_of(' ', at - 1);
        const std::string previous =
            text.substr(before == std::string::npos ? 0 : before + 1,
                        at - (before == std::string::npos ? 0 : before + 1));
        const std::string next = text.substr(at + 3, text.find_first_of(" ,;)", at + 3) - at - 3);
        if (!isBrandWord(previous) || !isBrandWord(next)) text.replace(at, 3, " and ");
    }
    return text;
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

// A number of "proof" is twice the share of alcohol by volume: "94 proof" is «47% de alcohol».
std::optional<std::string> alcoholShare(const std::vector<std::string>& items, std::size_t at) {
    const std::string& number = items[at];
    if (at + 1 >= items.size() || lower(items[at + 1]) != "proof" || number.empty() ||
        !std::all_of(number.begin(), number.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    const int proof = std::stoi(number);
    return std::to_string(proof / 2) + (proof % 2 ? ".5" : "") + "% de alcohol";
}

// How many words of items from at say a share free of fat, as "98% fat free" (0 for none): a
// label says it «98% libre de grasa», as «98% sin grasa» would read as fat taken out of 98%.
std::size_t fatFreeShareWords(const std::vector<std::string>& items, std::size_t at) {
    if (!items[at].ends_with('%') || at + 1 >= items.size()) return 0;
    if (lower(items[at + 1]) == "fat-free") return 2;
    if (at + 2 < items.size() && lower(items[at + 1] + " " + items[at + 2]) == "fat free") return 3;
    return 0;
}

struct Grouped {
    std::string outside;              // the words outside parentheses
    std::vector<std::string> groups;  // each top-level bracketed text, without its brackets
};

Grouped splitGroups(const std::string& part) {
    Grouped result;
    std::string group;
    int depth = 0;
    for (char c : part) {
        if (c == '(' && depth++ == 0) continue;
        if (c == ')' && depth > 0 && --depth == 0) {
            if (!trimmed(group).empty()) result.groups.push_back(trimmed(group));
            group.clear();
            result.outside += ' ';
            continue;
        }
        (depth > 0 ? group : result.outside) += c;
    }
    if (!trimmed(group).empty()) result.groups.push_back(trimmed(group));
    return result;
}

// The kind of a run of USDA parts one glossary entry translates: the first that a shortened
// name must keep, else the first's.
PartKind strongestKind(const std::vector<std::string>& parts, std::size_t from, std::size_t count) {
    for (std::size_t i = from; i < from + count; ++i) {
        if (!mayLeaveOut(kindOf(parts[i]))) return kindOf(parts[i]);
    }
    return kindOf(parts[from]);
}

// Types a translated brand name's parts: its maker and what its product is.
void markBrandParts(std::vector<NamePart>& result) {
    // A brand's first part in capitals before another is its maker ("Dulce, MARS SNACKFOOD US,
    // ... POP'ABLES MILKY WAY"), which gives way before its product does.
    // So is a line named after the maker the heading names ("Campbell, CAMPBELL'S rojo y blanco").
    const auto product = [](const NamePart& p) { return p.kind == PartKind::Product; };
    const auto first = std::find_if(result.begin(), result.end(), product);
    if (first != result.end() && std::find_if(first + 1, result.end(), product) != result.end())
        first->kind = PartKind::Maker;
    for (NamePart& p : result) {
        const std::string word = p.text.substr(0, p.text.find(' '));
        if (p.kind == PartKind::Product && isBrandWord(word) &&
            lower(word).rfind(lower(result[0].text), 0) == 0)
            p.kind = PartKind::Maker;
    }
    // After a brand's line, what the product is ("CAMPBELL'S CHUNKY Soups, Grilled Chicken
    // Gumbo") belongs to the product.
    const auto line = std::find_if(result.begin(), result.end(), product);
    for (auto p = line; p != result.end(); ++p) {
        if (p->kind == PartKind::Remark) p->kind = PartKind::Product;
    }
}

// Whether a part of a meat's name says where it comes from or what kind it is rather than its
// cut: «australiano», «Nueva Zelanda», «importado», «fresco», «curado».
bool isOrigin(const NamePart& part) {
    static const std::vector<std::string> origins = {"australian", "nueva zelanda", "importad",
                                                     "fresc",      "curad",         "domestic"};
    const std::string text = folded(part.text);
    return part.kind == PartKind::Filler || part.kind == PartKind::State ||
           std::any_of(origins.begin(), origins.end(),
                       [&](const std::string& o) { return text.rfind(o, 0) == 0; });
}

// Types the parts that name a meat's piece as its cuts: the first description after the heading
// and its origin, and every finer cut named after it.
void markCuts(std::vector<NamePart>& result, const std::string& ndb) {
    // Beef, pork, lamb, veal and game name their cut after the heading ("Res, costilla, ...").
    static const std::vector<std::string> meats = {"10", "13", "17", "23"};
    if (std::find(meats.begin(), meats.end(), ndb.substr(0, 2)) == meats.end()) return;
    auto part = result.begin() + (result.empty() ? 0 : 1);
    while (part != result.end() && isOrigin(*part))
        ++part;
    for (; part != result.end(); ++part) {
        if (part->kind == PartKind::Remark && part->text.rfind('(', 0) != 0)
            part->kind = PartKind::Cut;
    }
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
            parts.push_back(trimmed(part));
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(trimmed(part));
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
    const std::string cut = blank == std::string::npos ? head : head.substr(0, blank);
    // A remark the cut would leave open is left out whole.
    const auto open = cut.rfind('(');
    if (open == std::string::npos || cut.find(')', open) != std::string::npos) return cut;
    return trimmed(cut.substr(0, open));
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
    const Grouped grouped = splitGroups(part);
    std::vector<std::string> items = words(grouped.outside);
    std::vector<Piece> pieces;
    // "tomato based" is "a base de jitomate": the word stands before what it is based on.
    if (items.size() > 1 && lower(items.back()) == "based") {
        items.pop_back();
        pieces.push_back({"a base de", "a base de", '\0', true, false});
    }
    // "spanish style" is «estilo español» whatever the food: its words agree with «estilo».
    const bool style = items.size() > 1 && lower(items.back()) == "style" &&
                       !find(lower(join(items, 0, items.size(), " ")));
    if (style) items.pop_back();
    if (const auto soup = soupName(items)) {
        items.clear();
        pieces.push_back({*soup, *soup, 'f', false, true});
    }
    for (std::size_t i = 0; i < items.size();) {
        std::size_t used = 0;
        if (const auto share = alcoholShare(items, i)) {
            pieces.push_back({*share, *share, '\0', false, true});
            used = 2;
        } else if (const std::size_t fatFree = fatFreeShareWords(items, i)) {
            const std::string text = items[i] + " libre de grasa";
            pieces.push_back({text, text, '\0', false, true});
            used = fatFree;
        }
        for (std::size_t n = std::min<std::size_t>(5, items.size() - i); n > 0 && !used; --n) {
            const std::string english = lower(join(items, i, n, " "));
            if (n == 1 && isBrandWord(items[i])) continue;
            const Entry* e = find(english);
            if (!e) continue;
            const auto phrase = n == 1 ? leadingPhrase(items, i) : std::nullopt;
            // "with high vitamin C" says what the food is as "high vitamin C" does.
            if (phrase && phrase->masculine.ends_with(" en") && !pieces.empty() &&
                pieces.back().masculine == "con")
                pieces.pop_back();
            pieces.push_back(phrase ? *phrase
                                    : Piece{e->masculine, e->feminine, e->gender,
                                            isPreposition(english),
                                            !e->gender && e->masculine == english});
            used = n;
        }
        if (!used) {
            const bool brand = isBrandWord(items[i]);
            const std::string masculine = brand ? items[i] : compoundWord(items[i], 'm');
            pieces.push_back({masculine, brand ? items[i] : compoundWord(items[i], 'f'), '\0',
                              isPreposition(items[i]), masculine == items[i]});
            used = 1;
        }
        i += used;
    }
    pieces = nounsFirst(pieces, style ? 'm' : gender);
    if (style) pieces.insert(pieces.begin(), {"estilo", "estilo", '\0', false, false});
    // A bracketed remark is a name of its own ("includes boston and bibb types"): translated
    // whole and kept after the words it qualifies, but for a synonym Spanish says with a word
    // already said ("yucca (cassava) chips" is «chips de yuca»).
    std::string said = " ";
    for (const Piece& p : pieces)
        said += lower(p.text(gender)) + " ";
    for (const std::string& group : grouped.groups) {
        const std::string inner = translate(group);
        if (said.find(" " + lower(inner) + " ") != std::string::npos) continue;
        pieces.push_back({"(" + inner + ")", "(" + inner + ")", '\0', false, true});
    }
    return pieces;
}

std::optional<std::string> SpanishNamer::soupName(std::vector<std::string> items) const {
    if (items.size() < 2 || lower(items.back()) != "soup") return std::nullopt;
    items.pop_back();
    // The share a maker puts first says how the soup differs from its plain one: it follows.
    std::string share;
    if (items.size() > 3 && items[0].ends_with('%')) {
        if (lower(items[1]) == "less") share = " con " + items[0] + " menos " + translate(items[2]);
        if (fatFreeShareWords(items, 0) == 3) share = ", " + items[0] + " libre de grasa";
        if (!share.empty()) items.erase(items.begin(), items.begin() + 3);
    }
    const std::string rest = lower(join(items, 0, items.size(), " "));
    const bool joined = std::any_of(items.begin(), items.end(), [](const std::string& item) {
        return isPreposition(item) && lower(item) != "no";
    });
    if (share.empty() && !joined) return std::nullopt;
    // "Cream of Celery Soup" is «crema de apio», the cream being the soup.
    const std::string text = translate(join(items, 0, items.size(), " "));
    // A brand's product is no ingredient: «sopa DOUBLE NOODLE en caldo de pollo».
    const std::string soup = isBrandWord(items[0]) ? "sopa " : "sopa de ";
    return (rest.starts_with("cream of ") ? text : soup + text) + share;
}

std::optional<SpanishNamer::Piece> SpanishNamer::leadingPhrase(
    const std::vector<std::string>& items, std::size_t at) const {
    if (at + 1 >= items.size() || isPreposition(items[at + 1])) return std::nullopt;
    const std::string word = lower(items[at]);
    // "low iron" says what the food is: «Fórmula infantil, baja en hierro».
    if (word == "low") return Piece{"bajo en", "baja en", '\0', true, false};
    if (word == "high") return Piece{"alto en", "alta en", '\0', true, false};
    // "not chocolate" is «sin chocolate», "not fortified" «no fortificado».
    if (word == "not") {
        const Entry* next = find(lower(items[at + 1]));
        const std::string text = next && next->gender ? "sin" : "no";
        return Piece{text, text, '\0', true, false};
    }
    // "with less oil" is «con menos aceite».
    if (word == "less") return Piece{"menos", "menos", '\0', true, false};
    return std::nullopt;
}

std::vector<SpanishNamer::Piece> SpanishNamer::nounsFirst(const std::vector<Piece>& pieces,
                                                          char gender) {
    std::vector<Piece> ordered;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= pieces.size(); ++i) {
        if (i < pieces.size() && !pieces[i].joiner) continue;
        const auto first = pieces.begin() + static_cast<std::ptrdiff_t>(start);
        std::vector<Piece> run(first, pieces.begin() + static_cast<std::ptrdiff_t>(i));
        // English ends a run with its noun and qualifies it from the farthest word in ("fresh
        // mushroom italian sauce"); Spanish starts with the noun, names the nearest qualifier
        // first and joins a noun that qualifies another with "de": "salsa italiana de
        // champiñón fresco". Brand words and numbers keep their own order ("9 oz").
        // A share stays before what it is a share of: "aproximadamente 48% de grasa".
        if (run.size() > 1 && run.back().gender && run[run.size() - 2].masculine.ends_with('%')) {
            run.back().masculine = "de " + run.back().masculine;
            run.back().feminine = "de " + run.back().feminine;
        }
        const bool nounLast =
            run.size() > 1 && run.back().gender && !run[run.size() - 2].masculine.ends_with('%');
        if (nounLast) {
            std::vector<Piece> spanish = {run.back()};
            for (std::size_t end = run.size() - 1; end > 0;) {
                std::size_t begin = end - 1;
                while (begin > 0 && run[begin].kept && run[begin - 1].kept)
                    --begin;
                spanish.insert(spanish.end(), run.begin() + static_cast<std::ptrdiff_t>(begin),
                               run.begin() + static_cast<std::ptrdiff_t>(end));
                end = begin;
            }
            run = spanish;
        }
        char agreeWith = gender;
        for (std::size_t p = 0; p < run.size(); ++p) {
            if (nounLast && run[p].gender) agreeWith = run[p].gender;
            const std::string text =
                (nounLast && p > 0 && run[p].gender ? "de " : "") + run[p].text(agreeWith);
            run[p].masculine = run[p].feminine = text;
        }
        if (i < pieces.size()) run.push_back(pieces[i]);
        ordered.insert(ordered.end(), run.begin(), run.end());
        start = i + 1;
    }
    return ordered;
}

std::string SpanishNamer::compoundWord(const std::string& word, char gender) const {
    const std::size_t slash = word.find('/');
    if (slash != std::string::npos) {
        return compoundWord(word.substr(0, slash), gender) + "/" +
               compoundWord(word.substr(slash + 1), gender);
    }
    if (const Entry* e = find(lower(word))) return gender == 'f' ? e->feminine : e->masculine;
    const std::size_t dash = word.rfind('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 == word.size()) return word;
    const std::string head = compoundWord(word.substr(0, dash), gender);
    const std::string tail = lower(word.substr(dash + 1));
    // English puts the qualifier first and the kind last ("cream-type", "wheat-based"); Spanish
    // names the kind first ("tipo crema", "a base de trigo").
    static const std::map<std::string, std::string> kinds = {
        {"type", "tipo "},          {"like", "tipo "},         {"style", "estilo "},
        {"flavor", "sabor "},       {"flavored", "sabor "},    {"based", "a base de "},
        {"filled", "relleno de "},  {"free", "sin "},          {"fortified", "fortificado con "},
        {"coated", "cubierto de "}, {"shaped", "en forma de "}};
    const auto kind = kinds.find(tail);
    if (kind != kinds.end()) return kind->second + lower(head);
    return head + "-" + compoundWord(word.substr(dash + 1), gender);
}

std::size_t SpanishNamer::matchParts(const std::vector<std::string>& parts, std::size_t from,
                                     const Entry** entry) const {
    for (std::size_t n = std::min<std::size_t>(4, parts.size() - from); n > 0; --n) {
        if ((*entry = find(lower(join(parts, from, n, ", "))))) return n;
    }
    return 0;
}

char SpanishNamer::genderOf(const std::vector<std::string>& parts) const {
    // A heading that names no food ("Fast foods") leaves the agreement to the food that follows
    // it: "Comida rápida, papa, horneada".
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Entry* entry = nullptr;
        if (matchParts(parts, i, &entry) && entry->gender) return entry->gender;
        for (const Piece& p : translateWords(parts[i], 'm')) {
            if (p.gender) return p.gender;
        }
    }
    return 'm';
}

std::string SpanishNamer::translate(const std::string& english) const {
    return joined(translateParts(english));
}

std::vector<NamePart> SpanishNamer::translateParts(const std::string& english) const {
    // A semicolon separates parts as a comma does ("cheeseburger; single, regular patty").
    std::string commas = spelledAnd(english);
    std::replace(commas.begin(), commas.end(), ';', ',');
    const std::vector<std::string> parts = nameParts(commas);
    const char gender = genderOf(parts);
    std::vector<NamePart> spanish;
    bool soupNamed = false;
    for (std::size_t i = 0; i < parts.size();) {
        // Longest run of whole parts the glossary knows ("beans, kidney" before "beans").
        const Entry* entry = nullptr;
        std::size_t used = matchParts(parts, i, &entry);
        std::string text;
        if (used) {
            text = gender == 'f' ? entry->feminine : entry->masculine;
        } else {
            for (const Piece& p : translateWords(parts[i], gender))
                text += (text.empty() ? "" : " ") + p.text(gender);
            used = 1;
        }
        // A part that only says again the part before it in brackets ("Squab, (pigeon)") is
        // left out.
        if (!spanish.empty() && lower(text) == "(" + lower(spanish.back().text) + ")") {
            i += used;
            continue;
        }
        // A soup the heading or a brand's line has named («Sopa CAMPBELL'S CHUNKY») is not
        // named again.
        if (soupNamed && text.starts_with("sopa "))
            text.erase(0, text.starts_with("sopa de ") ? 8 : 5);
        soupNamed = soupNamed || lower(text).find("sopa") != std::string::npos;
        spanish.push_back({text, i == 0 ? PartKind::Heading : strongestKind(parts, i, used)});
        i += used;
    }
    return spanish;
}

std::vector<NamePart> SpanishNamer::parts(const std::string& ndb,
                                          const std::string& english) const {
    const auto hand = handNames_.find(ndb);
    std::vector<NamePart> result;
    if (hand != handNames_.end()) {
        // A hand-written name keeps every part it has.
        for (const std::string& text : nameParts(hand->second))
            result.push_back({text, result.empty() ? PartKind::Heading : PartKind::State});
    } else {
        result = translateParts(english);
    }
    if (!result.empty()) result[0].text = capitalised(result[0].text);
    markBrandParts(result);
    markCuts(result, ndb);
    // A heading that names a company ("CAMPBELL Soup Company") names the maker only.
    if (hand == handNames_.end() && result.size() > 1 &&
        lower(nameParts(english)[0]).find("company") != std::string::npos)
        result[0].kind = PartKind::Maker;
    return result;
}

std::string SpanishNamer::cutTranslation(const std::string& english, std::size_t maxLength) const {
    std::vector<std::string> texts;
    for (const NamePart& part : translateParts(english))
        texts.push_back(texts.empty() ? capitalised(part.text) : part.text);
    return shortenedName(texts, maxLength);
}

std::string SpanishNamer::name(const std::string& ndb, const std::string& english,
                               std::size_t maxLength) const {
    return shortenedAlone(parts(ndb, english), maxLength);
}

}  // namespace refgen
