#include "name_shortening.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

#include "field_text.h"

namespace refgen {

namespace {

using Parts = std::vector<NamePart>;

// Abbreviations a dietitian reads at once, each standing for one text only. Longer texts
// first, so that "recortada a 3 mm de grasa" is not taken for "grasa".
// "s/", "c/" and "p/" stand before the word they join, as in
// handwriting: "s/hueso", "c/sal", "p/servir".
const std::vector<std::pair<std::string, std::string>> kAbbreviations = {
    {"recortado a 3 mm de grasa", "gr. 3 mm"},
    {"recortada a 3 mm de grasa", "gr. 3 mm"},
    {"recortado a 6 mm de grasa", "gr. 6 mm"},
    {"recortada a 6 mm de grasa", "gr. 6 mm"},
    {"sin grasa visible", "gr. 0 mm"},
    {"magra y grasa", "m. y g."},
    {"magro y grasa", "m. y g."},
    {"todos los grados", "t/grados"},
    {"grado choice", "choice"},
    {"grado select", "select"},
    {"grado prime", "prime"},
    {"asado a la parrilla", "asado parr."},
    {"asada a la parrilla", "asada parr."},
    {"a la parrilla", "a la parr."},
    {"estofado", "estof."},
    {"estofada", "estof."},
    {"bistec de", "bistec"},
    {"asado de", "asado"},
    {"filete de", "filete"},
    {"espaldilla", "espald."},
    {"jamón y producto de agua", "jamón y agua"},
    {"listo para comer", "listo p/comer"},
    {"lista para tomar", "lista p/tomar"},
    {"listo para servir", "listo p/servir"},
    {"lista para servir", "lista p/servir"},
    {"reducido en sodio", "reduc. en sodio"},
    {"reducida en sodio", "reduc. en sodio"},
    {"reducido en grasa", "reduc. en grasa"},
    {"reducida en grasa", "reduc. en grasa"},
    {"reducido en calorías", "reduc. en calorías"},
    {"reducida en calorías", "reduc. en calorías"},
    {"aproximadamente", "aprox."},
    {"interior", "int."},
    {"exterior", "ext."},
    {"volumen", "vol."},
    {"condimentos", "cond."},
    {"especial", "esp."},
    {"imitación", "imit."},
    {"vegetariano", "veg."},
    {"vegetariana", "veg."},
    {"sin reconstituir", "s/reconst."},
    {"tazón para microondas", "tazón p/microondas"},
    {"Tazón para microondas", "Tazón p/microondas"},
    {"enriquecido", "enriq."},
    {"enriquecida", "enriq."},
    {"instantáneo", "inst."},
    {"instantánea", "inst."},
    {"vitamina", "vit."},
    {"vitaminas", "vits."},
    {"cocido", "coc."},
    {"cocida", "coc."},
    {"congelado", "cong."},
    {"congelada", "cong."},
    {"concentrado", "conc."},
    {"concentrada", "conc."},
    {"enlatado", "enl."},
    {"enlatada", "enl."},
    {"preparado", "prep."},
    {"preparada", "prep."},
    {"deshidratado", "deshid."},
    {"deshidratada", "deshid."},
    {"escurrido", "escurr."},
    {"escurrida", "escurr."},
    {"calentado", "calent."},
    {"calentada", "calent."},
    {"endulzado", "endulz."},
    {"endulzada", "endulz."},
    {"sin", "s/"},
    {"con", "c/"},
    {"para", "p/"},
};

// How a food is cooked, which says it is cooked: "cocido, asado" says no more than "asado".
const std::vector<std::string> kCookingWords = {
    "asad",     "hervid",        "horneado",       "horneada",       "frit",     "estofad",
    "guisad",   "a la parrilla", "al vapor",       "en microondas",  "escalfad", "salteado",
    "salteada", "rostizad",      "cocido a fuego", "cocida a fuego", "tostad"};

bool isLetter(char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || u >= 0x80;
}

// text with every whole-word occurrence of from replaced by to.
std::string replacedWords(std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        const bool starts = at == 0 || !isLetter(text[at - 1]);
        const std::size_t end = at + from.size();
        if (starts && (end == text.size() || !isLetter(text[end]))) {
            const bool joins = to.back() == '/' && end < text.size() && text[end] == ' ';
            text.replace(at, from.size() + (joins ? 1 : 0), to);
            at += to.size();
        } else {
            at = end;
        }
    }
    return text;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// text without its bracketed remarks, or only those whose text starts with start.
std::string withoutRemarks(const std::string& text, const std::string& start = "") {
    std::string result;
    int depth = 0;
    std::size_t open = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(' && depth++ == 0) open = result.size();
        result += text[i];
        if (text[i] == ')' && depth > 0 && --depth == 0 &&
            result.compare(open + 1, start.size(), start) == 0)
            result.erase(open);
    }
    std::string single;
    for (const char c : result) {
        if (!(c == ' ' && !single.empty() && single.back() == ' ')) single += c;
    }
    return trimmed(single);
}

bool startsWithCooking(const std::string& text) {
    return std::any_of(kCookingWords.begin(), kCookingWords.end(),
                       [&](const std::string& w) { return text.rfind(w, 0) == 0; });
}

// "cocido" or "calentado" alone, which how it was cooked says as well.
bool isBareCooked(const std::string& text) {
    static const std::set<std::string> bare = {"cocido",    "cocida",    "coc.",
                                               "calentado", "calentada", "calent."};
    return bare.count(folded(text)) != 0;
}

// "cocido" or "calentado" beside the way it was cooked, which a merge leaves out.
bool mergesAway(const Parts& parts, std::size_t i) {
    return isBareCooked(parts[i].text) &&
           std::any_of(parts.begin(), parts.end(),
                       [](const NamePart& p) { return startsWithCooking(folded(p.text)); });
}

// A name as it is compared with the others: folded, abbreviated, without a «cocido» that
// merges away; two names equal this way read as one food.
std::string canonical(const Parts& parts) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!mergesAway(parts, i)) text += folded(abbreviated(parts[i].text)) + ",";
    }
    return text;
}

using Distinct = std::function<bool(const Parts&)>;

// One step: the names it can make of parts, each one change, tried in their order.
struct Step {
    std::string description;
    std::function<std::vector<Parts>(const Parts&)> changes;
};

Parts without(Parts parts, std::size_t i) {
    parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(i));
    return parts;
}

// parts whose first part, after the heading gave way, starts with a capital.
Parts headed(Parts parts) {
    if (!parts.empty()) parts[0].text = capitalised(parts[0].text);
    return parts;
}

Parts withText(Parts parts, std::size_t i, std::string text) {
    parts[i].text = std::move(text);
    return parts;
}

// Each change of one part, from the last part to the second (or the first, with heading).
std::vector<Parts> eachPart(const Parts& parts, bool heading,
                            const std::function<std::optional<Parts>(std::size_t)>& change) {
    std::vector<Parts> result;
    for (std::size_t i = parts.size(); i-- > (heading ? 0u : 1u);) {
        if (auto changed = change(i)) result.push_back(std::move(*changed));
    }
    return result;
}

// How many parts after the heading say what the food is beyond a meat's coarse cut: its finer
// cut, its variety, its use. A part all in brackets only restates what the food is
// («(durazno y piña y pera)»).
std::size_t describing(const Parts& parts) {
    return static_cast<std::size_t>(
        std::count_if(parts.begin() + 1, parts.end(), [](const NamePart& part) {
            return part.kind == PartKind::Remark && part.text.rfind('(', 0) != 0;
        }));
}

const std::vector<Step>& steps() {
    static const std::vector<Step> list = {
        {"«cocido» or «calentado» beside how it was cooked is left out: «cocido, asado» "
         "becomes «asado»",
         [](const Parts& p) {
             return eachPart(p, false, [&](std::size_t i) -> std::optional<Parts> {
                 if (mergesAway(p, i)) return without(p, i);
                 return std::nullopt;
             });
         }},
        {"a former name «(antes …)» and a word that tells nothing apart («importado», "
         "«fresco», «comercial», «regular») are left out",
         [](const Parts& p) {
             return eachPart(p, true, [&](std::size_t i) -> std::optional<Parts> {
                 if (p[i].kind == PartKind::Filler) return without(p, i);
                 const std::string text = withoutRemarks(p[i].text, "antes");
                 if (text != p[i].text) return withText(p, i, text);
                 return std::nullopt;
             });
         }},
        {"a part after the first is abbreviated from the closed table, from the last part on",
         [](const Parts& p) {
             // The first part stays whole, so that typing what the food is finds it.
             return eachPart(p, false, [&](std::size_t i) -> std::optional<Parts> {
                 const std::string text = abbreviated(p[i].text);
                 if (text != p[i].text) return withText(p, i, text);
                 return std::nullopt;
             });
         }},
        {"the maker of a brand's product is left out, the product kept",
         [](const Parts& p) {
             return eachPart(p, true, [&](std::size_t i) -> std::optional<Parts> {
                 if (p[i].kind == PartKind::Maker) return headed(without(p, i));
                 return std::nullopt;
             });
         }},
        {"a bracketed remark is left out, from the last part on",
         [](const Parts& p) {
             return eachPart(p, true, [&](std::size_t i) -> std::optional<Parts> {
                 const std::string text = withoutRemarks(p[i].text);
                 if (text != p[i].text && !text.empty()) return withText(p, i, text);
                 return std::nullopt;
             });
         }},
        {"a descriptive part (a variety, a use, a meat's cut when a finer cut follows it) is "
         "left out, from the last on, while another is left to say what the food is",
         [](const Parts& p) {
             return eachPart(p, false, [&](std::size_t i) -> std::optional<Parts> {
                 if (p[i].kind == PartKind::Filler) return without(p, i);
                 // «Sopa, Nueva Inglaterra» or «Res, lomo, magra» no longer says which soup or
                 // which steak: the last description stays.
                 const bool bracketed = p[i].text.rfind('(', 0) == 0;
                 if (p[i].kind == PartKind::Remark && (describing(p) > 1 || bracketed))
                     return without(p, i);
                 // A meat's cut gives way only to a finer cut named after it.
                 const auto finer = [](const NamePart& part) {
                     return part.kind == PartKind::Remark;
                 };
                 if (p[i].kind == PartKind::Cut && std::any_of(p.begin() + i + 1, p.end(), finer))
                     return without(p, i);
                 return std::nullopt;
             });
         }},
    };
    return list;
}

// An abbreviation a later step made needless is written out again, from the first part on.
Parts writtenOut(Parts parts, std::size_t maxLength, const Distinct& distinct,
                 const std::map<std::string, std::string>& whole) {
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto it = whole.find(parts[i].text);
        if (it == whole.end()) continue;
        Parts candidate = withText(parts, i, it->second);
        if (characterCount(joined(candidate)) <= maxLength && distinct(candidate))
            parts = std::move(candidate);
    }
    return parts;
}

Parts shortened(Parts parts, std::size_t maxLength, const Distinct& distinct) {
    std::map<std::string, std::string> whole;  // each abbreviated part's text written out
    for (const NamePart& p : parts)
        whole.emplace(abbreviated(p.text), p.text);
    for (const Step& step : steps()) {
        for (bool changed = true; changed && characterCount(joined(parts)) > maxLength;) {
            changed = false;
            for (Parts& candidate : step.changes(parts)) {
                if (!distinct(candidate)) continue;
                parts = std::move(candidate);
                changed = true;
                break;
            }
        }
    }
    return writtenOut(std::move(parts), maxLength, distinct, whole);
}

}  // namespace

std::string folded(const std::string& text) {
    static const std::vector<std::pair<std::string, std::string>> accents = {
        {"á", "a"}, {"é", "e"}, {"í", "i"}, {"ó", "o"}, {"ú", "u"}, {"ü", "u"}, {"ñ", "n"},
        {"Á", "a"}, {"É", "e"}, {"Í", "i"}, {"Ó", "o"}, {"Ú", "u"}, {"Ü", "u"}, {"Ñ", "n"}};
    std::string result = lower(text);
    for (const auto& [accented, plain] : accents) {
        for (auto at = result.find(accented); at != std::string::npos;
             at = result.find(accented, at))
            result.replace(at, accented.size(), plain);
    }
    return trimmed(result);
}

std::string abbreviated(const std::string& text) {
    std::string result = text;
    for (const auto& [full, shortForm] : kAbbreviations)
        result = replacedWords(result, full, shortForm);
    return result;
}

std::vector<std::string> abbreviationForms() {
    std::set<std::string> forms;
    for (const auto& [full, shortForm] : kAbbreviations)
        forms.insert(shortForm);
    return {forms.begin(), forms.end()};
}

std::vector<std::string> shorteningSteps() {
    std::vector<std::string> result;
    for (const Step& s : steps())
        result.push_back(s.description);
    return result;
}

std::string shortenedAlone(const std::vector<NamePart>& parts, std::size_t maxLength) {
    return joined(shortened(parts, maxLength, [](const Parts&) { return true; }));
}

std::vector<std::string> shortenedNames(const std::vector<NamedFood>& foods,
                                        std::size_t maxLength) {
    // Which foods a name could stand for: every whole name, and every shortened one so far.
    std::map<std::string, std::set<std::size_t>> taken;
    for (std::size_t i = 0; i < foods.size(); ++i)
        taken[canonical(foods[i].parts)].insert(i);
    std::vector<std::string> names;
    std::map<std::string, std::vector<std::size_t>> byName;
    std::string faults;
    for (std::size_t i = 0; i < foods.size(); ++i) {
        const Distinct distinct = [&](const Parts& candidate) {
            const auto it = taken.find(canonical(candidate));
            return it == taken.end() || it->second == std::set<std::size_t>{i};
        };
        const Parts parts = shortened(foods[i].parts, maxLength, distinct);
        taken[canonical(parts)].insert(i);
        names.push_back(joined(parts));
        byName[folded(names.back())].push_back(i);
        if (characterCount(names.back()) > maxLength)
            faults += "longer than " + std::to_string(maxLength) + ": " + foods[i].key + " " +
                      names.back() + "\n";
    }
    for (const auto& [name, sharing] : byName) {
        if (sharing.size() < 2) continue;
        faults += "shared:";
        for (std::size_t i : sharing)
            faults += " " + foods[i].key;
        faults += " " + names[sharing[0]] + "\n";
    }
    if (!faults.empty()) throw std::runtime_error("food names to write by hand:\n" + faults);
    return names;
}

}  // namespace refgen
