#include "name_shortening.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

#include "abbreviation_forms.h"
#include "field_text.h"

namespace refgen {

namespace {

using Parts = std::vector<NamePart>;

// Abbreviations a dietitian reads at once, each standing for one text only. Longer texts
// first, so that "recortada a 3 mm de grasa" is not taken for "grasa".
// "s/", "c/" and "p/" stand before the word they join, as in
// handwriting: "s/hueso", "c/sal", "p/servir".
const std::vector<Abbreviation> kAbbreviations = {
    {"recortado a 3 mm de grasa", "grasa 3 mm"},
    {"recortada a 3 mm de grasa", "grasa 3 mm"},
    {"recortado a 6 mm de grasa", "grasa 6 mm"},
    {"recortada a 6 mm de grasa", "grasa 6 mm"},
    {"sin grasa visible", "grasa 0 mm"},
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
    {"mitad de", "mitad"},
    {"chuletas de", "chuletas"},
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

// How a food was cooked, which says it is cooked: "cocido, asado" says no more than "asado".
// Folded, each participle by its stem; longer phrases first.
const std::vector<std::string> kWaysCooked = {
    "a la parrilla", "a la parr.", "parr.",    "a fuego lento", "al vapor",  "en microondas",
    "a la plancha",  "al horno",   "en horno", "en sarten",     "en aceite", "completamente",
    "en seco",       "en piel",    "estof.",   "asad",          "hervid",    "hornead",
    "frit",          "prefrit",    "estofad",  "guisad",        "escalfad",  "saltead",
    "rostizad",      "tostad",     "dorad",    "gratinad",      "blanquead"};

// That a food is raw, cooked or heated, without saying how.
const std::vector<std::string> kCookedOrNot = {"sin calentar", "s/calentar", "coc.",    "calent.",
                                               "crud",         "cocid",      "calentad"};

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

// Whether a bracketed remark (from its opening bracket) names a part of the dish the food leaves
// out, as a meal kit's «(sin el pollo)» does.
bool saysWithout(const std::string& remark) {
    for (const char* without : {"(sin el ", "(sin la ", "(s/el ", "(s/la "}) {
        if (remark.rfind(without, 0) == 0) return true;
    }
    return false;
}

// text without its bracketed remarks, or only those whose text starts with start; with
// keepWithout, a remark that says what the food is without stays.
std::string withoutRemarks(const std::string& text, const std::string& start = "",
                           bool keepWithout = false) {
    std::string result;
    int depth = 0;
    std::size_t open = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(' && depth++ == 0) open = result.size();
        result += text[i];
        if (text[i] == ')' && depth > 0 && --depth == 0 &&
            result.compare(open + 1, start.size(), start) == 0 &&
            !(keepWithout && saysWithout(result.substr(open))))
            result.erase(open);
    }
    std::string single;
    for (const char c : result) {
        if (!(c == ' ' && !single.empty() && single.back() == ' ')) single += c;
    }
    return trimmed(single);
}

// The length of the cooking word of words that text starts with, whole words only; 0 for none.
std::size_t cookingWordAt(const std::string& text, std::size_t at,
                          const std::vector<std::string>& words) {
    for (const std::string& w : words) {
        if (text.compare(at, w.size(), w) != 0) continue;
        std::size_t end = at + w.size();
        // A participle's stem takes its ending: «asad» as «asado», «asada», «asados».
        if (!w.ends_with('.') && !w.ends_with(' ') && w.find(' ') == std::string::npos) {
            for (const char* ending : {"os", "as", "o", "a"}) {
                if (text.compare(end, std::strlen(ending), ending) == 0) {
                    end += std::strlen(ending);
                    break;
                }
            }
        }
        if (end == text.size() || !isLetter(text[end])) return end - at;
    }
    return 0;
}

// The length of the closed list's cooking word at text's position at; 0 for none.
std::size_t anyCookingWordAt(const std::string& text, std::size_t at) {
    if (at > 0 && isLetter(text[at - 1])) return 0;
    return std::max(cookingWordAt(text, at, kWaysCooked), cookingWordAt(text, at, kCookedOrNot));
}

// Whether the part is a state that says how the food was cooked («asado», «cocido a fuego
// lento»); a cut named «asado» (a roast) says nothing of it.
bool saysHowCooked(const NamePart& part) {
    if (part.kind != PartKind::State) return false;
    const std::string text = folded(part.text);
    for (std::size_t at = 0; at < text.size(); ++at) {
        if ((at == 0 || !isLetter(text[at - 1])) && cookingWordAt(text, at, kWaysCooked) != 0)
            return true;
    }
    return false;
}

// "cocido" or "calentado" alone, which how it was cooked says as well.
bool isBareCooked(const std::string& text) {
    static const std::set<std::string> bare = {"cocido",    "cocida",    "coc.",
                                               "calentado", "calentada", "calent."};
    return bare.count(folded(text)) != 0;
}

// "cocido" or "calentado" beside the way it was cooked, which a merge leaves out.
bool mergesAway(const Parts& parts, std::size_t i) {
    return isBareCooked(parts[i].text) && std::any_of(parts.begin(), parts.end(), saysHowCooked);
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
// Which parts the steps may change: all of a name's, or only how a family's food was cooked.
using Changeable = std::function<bool(const NamePart&)>;

// One step: the names it can make of parts, each one change, tried in their order.
struct Step {
    std::string description;
    std::function<std::vector<Parts>(const Parts&, const Changeable&)> changes;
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
std::vector<Parts> eachPart(const Parts& parts, bool heading, const Changeable& may,
                            const std::function<std::optional<Parts>(std::size_t)>& change) {
    std::vector<Parts> result;
    for (std::size_t i = parts.size(); i-- > (heading ? 0u : 1u);) {
        if (!may(parts[i])) continue;
        if (auto changed = change(i)) result.push_back(std::move(*changed));
    }
    return result;
}

// How many parts after the heading say what the food is: a meat's cut, an organ, a variety, a
// use. A part all in brackets only restates what the food is («(durazno y piña y pera)»).
std::size_t describing(const Parts& parts) {
    return static_cast<std::size_t>(
        std::count_if(parts.begin() + 1, parts.end(), [](const NamePart& part) {
            return (part.kind == PartKind::Remark || part.kind == PartKind::Cut ||
                    part.kind == PartKind::Organ) &&
                   part.text.rfind('(', 0) != 0;
        }));
}

// A cut that names the piece only beside the coarser cut before it: a bare «bistec», «asado» or
// «chuletas», a half («mitad de chambarete»), a medallion, an end, an eye, and ground meat's
// patty, loaf or crumbles, which need their «molida».
bool needsCoarserCut(const NamePart& part) {
    static const std::set<std::string> bare = {"bistec",   "bisteces",       "asado",  "chuleta",
                                               "chuletas", "chuleta/bistec", "filete", "pan"};
    static const std::vector<std::string> starts = {"mitad", "medallon", "extremo", "ojo",
                                                    "desmenuz"};
    const std::string text = folded(part.text);
    return bare.count(text) != 0 ||
           std::any_of(starts.begin(), starts.end(),
                       [&](const std::string& s) { return text.rfind(s, 0) == 0; });
}

// Whether the i-th part says «importado» beside another part that names where it comes from
// («australiano, importado»), which says it as well.
bool saysImportedBeside(const Parts& parts, std::size_t i) {
    const auto origin = [](const NamePart& p) { return p.kind == PartKind::Origin; };
    return origin(parts[i]) && folded(parts[i].text).rfind("importad", 0) == 0 &&
           std::count_if(parts.begin(), parts.end(), origin) > 1;
}

const std::vector<Step>& steps() {
    static const std::vector<Step> list = {
        {"«cocido» or «calentado» beside how it was cooked is left out: «cocido, asado» "
         "becomes «asado»",
         [](const Parts& p, const Changeable& may) {
             return eachPart(p, false, may, [&](std::size_t i) -> std::optional<Parts> {
                 if (mergesAway(p, i)) return without(p, i);
                 return std::nullopt;
             });
         }},
        {"a former name «(antes …)», a word that tells nothing apart («fresco», «comercial», "
         "«regular») and «importado» beside the country it comes from are left out",
         [](const Parts& p, const Changeable& may) {
             return eachPart(p, true, may, [&](std::size_t i) -> std::optional<Parts> {
                 if (p[i].kind == PartKind::Filler || saysImportedBeside(p, i))
                     return without(p, i);
                 const std::string text = withoutRemarks(p[i].text, "antes");
                 if (text != p[i].text) return withText(p, i, text);
                 return std::nullopt;
             });
         }},
        {"a part is abbreviated from the closed table, from the last part to the second: a "
         "name's first part is never abbreviated, as a pick list finds a food by its first words",
         [](const Parts& p, const Changeable& may) {
             return eachPart(p, false, may, [&](std::size_t i) -> std::optional<Parts> {
                 const std::string text = abbreviated(p[i].text);
                 if (text != p[i].text) return withText(p, i, text);
                 return std::nullopt;
             });
         }},
        {"the maker of a brand's product is left out, the product kept",
         [](const Parts& p, const Changeable& may) {
             return eachPart(p, true, may, [&](std::size_t i) -> std::optional<Parts> {
                 if (p[i].kind == PartKind::Maker) return headed(without(p, i));
                 return std::nullopt;
             });
         }},
        {"a bracketed remark is left out, from the last part on, but for one that says what "
         "the food is without («(sin el pollo)»)",
         [](const Parts& p, const Changeable& may) {
             return eachPart(p, true, may, [&](std::size_t i) -> std::optional<Parts> {
                 const std::string text = withoutRemarks(p[i].text, "", true);
                 if (text != p[i].text && !text.empty()) return withText(p, i, text);
                 return std::nullopt;
             });
         }},
        {"a grade of all grades («todos los grados») is left out, as a name that names no "
         "grade says",
         [](const Parts& p, const Changeable& may) {
             return eachPart(p, false, may, [&](std::size_t i) -> std::optional<Parts> {
                 if (p[i].kind == PartKind::Grade && folded(abbreviated(p[i].text)) == "t/grados")
                     return without(p, i);
                 return std::nullopt;
             });
         }},
        {"a descriptive part (a variety, a use, a meat's coarser cut when a finer cut that names "
         "the piece on its own follows it) is left out, from the last on, while another is left "
         "to say what the food is",
         [](const Parts& p, const Changeable& may) {
             return eachPart(p, false, may, [&](std::size_t i) -> std::optional<Parts> {
                 if (p[i].kind == PartKind::Filler) return without(p, i);
                 // «Sopa, Nueva Inglaterra» or «Res, lomo, magra» no longer says which soup or
                 // which steak: the last description stays.
                 const bool bracketed = p[i].text.rfind('(', 0) == 0;
                 if (p[i].kind == PartKind::Remark && (describing(p) > 1 || bracketed))
                     return without(p, i);
                 // A meat's cut gives way only to a finer cut that names the piece on its
                 // own; the finest cut stays.
                 const auto finer = [](const NamePart& part) {
                     return part.kind == PartKind::Cut && !needsCoarserCut(part);
                 };
                 if (p[i].kind == PartKind::Cut && std::any_of(p.begin() + i + 1, p.end(), finer))
                     return without(p, i);
                 return std::nullopt;
             });
         }},
        {"where it comes from («australiano», «Nueva Zelanda», «importado») is left out, the "
         "last of all to give way",
         [](const Parts& p, const Changeable& may) {
             return eachPart(p, false, may, [&](std::size_t i) -> std::optional<Parts> {
                 if (p[i].kind == PartKind::Origin) return without(p, i);
                 return std::nullopt;
             });
         }},
    };
    return list;
}

// An abbreviation a later step made needless is written out again, from the first part on.
Parts writtenOut(Parts parts, std::size_t maxLength, const Distinct& distinct,
                 const Changeable& may, const std::map<std::string, std::string>& whole) {
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto it = whole.find(parts[i].text);
        if (it == whole.end() || !may(parts[i])) continue;
        Parts candidate = withText(parts, i, it->second);
        if (characterCount(joined(candidate)) <= maxLength && distinct(candidate))
            parts = std::move(candidate);
    }
    return parts;
}

bool anyPart(const NamePart&) {
    return true;
}

Parts shortened(Parts parts, std::size_t maxLength, const Distinct& distinct,
                const Changeable& may = anyPart) {
    std::map<std::string, std::string> whole;  // each abbreviated part's text written out
    for (const NamePart& p : parts)
        whole.emplace(abbreviated(p.text), p.text);
    for (const Step& step : steps()) {
        for (bool changed = true; changed && characterCount(joined(parts)) > maxLength;) {
            changed = false;
            for (Parts& candidate : step.changes(parts, may)) {
                if (!distinct(candidate)) continue;
                parts = std::move(candidate);
                changed = true;
                break;
            }
        }
    }
    parts = writtenOut(std::move(parts), maxLength, distinct, may, whole);
    // A product that came first when its maker gave way is written out: a name's first part
    // is never abbreviated.
    for (const auto& [shortText, text] : whole) {
        if (!parts.empty() && folded(shortText) == folded(parts[0].text))
            parts[0].text = capitalised(text);
    }
    return parts;
}

// The places of the makers that parts give way to when shortened on their own.
std::set<std::size_t> makersLeftOut(const Parts& parts, std::size_t maxLength) {
    const Parts alone = shortened(parts, maxLength, [](const Parts&) { return true; });
    std::set<std::size_t> places;
    for (const NamePart& p : parts) {
        const auto kept = [&](const NamePart& a) { return a.place == p.place; };
        if (p.kind == PartKind::Maker && std::none_of(alone.begin(), alone.end(), kept))
            places.insert(p.place);
    }
    return places;
}

// The makers a former group's names leave out: those that most of its names giving way to a
// maker give way to on their own (the fewer on a tie).
std::map<std::string, std::set<std::size_t>> groupsMakers(const std::vector<Parts>& whole,
                                                          const std::vector<NamedFood>& foods,
                                                          std::size_t maxLength) {
    std::map<std::string, std::map<std::set<std::size_t>, std::size_t>> counts;
    for (std::size_t i = 0; i < foods.size(); ++i) {
        if (foods[i].group.empty() || foods[i].written) continue;
        std::set<std::size_t> places = makersLeftOut(whole[i], maxLength);
        if (!places.empty()) ++counts[foods[i].group][places];
    }
    std::map<std::string, std::set<std::size_t>> chosen;
    for (const auto& [group, sets] : counts) {
        const auto most = std::max_element(sets.begin(), sets.end(), [](auto& a, auto& b) {
            return a.second != b.second ? a.second < b.second : a.first.size() > b.first.size();
        });
        chosen[group] = most->first;
    }
    return chosen;
}

// whole with each former group's makers left out of all its names, so that a pick list finds
// the group under one beginning: «Sopa CAMPBELL'S CHUNKY, …» in every row, not «Campbell, sopa
// CAMPBELL'S CHUNKY, …» in the shorter ones.
void leaveOutGroupsMakers(std::vector<Parts>& whole, const std::vector<NamedFood>& foods,
                          std::size_t maxLength) {
    const auto leftOut = groupsMakers(whole, foods, maxLength);
    for (std::size_t i = 0; i < foods.size(); ++i) {
        const auto places = leftOut.find(foods[i].group);
        if (places == leftOut.end() || foods[i].written) continue;
        std::erase_if(whole[i], [&](const NamePart& p) {
            return p.kind == PartKind::Maker && places->second.count(p.place) != 0;
        });
        whole[i] = headed(std::move(whole[i]));
    }
}

// The texts of the parts that say more than how the food was cooked.
std::vector<std::string> beyondCooking(const Parts& parts) {
    std::vector<std::string> texts;
    for (const NamePart& p : parts) {
        if (!saysOnlyCooking(p)) texts.push_back(p.text);
    }
    return texts;
}

// food's parts after the steps its family's longest name took (longest, whole, and named,
// each part keeping its place): each part beyond how it was cooked written as that name's part
// of its place, or left out with it. None when the food's parts beyond cooking are not the
// longest name's.
std::optional<Parts> followed(const Parts& food, const Parts& longest, const Parts& named) {
    if (beyondCooking(food) != beyondCooking(longest)) return std::nullopt;
    std::vector<std::size_t> places;
    for (const NamePart& p : longest) {
        if (!saysOnlyCooking(p)) places.push_back(p.place);
    }
    Parts result;
    std::size_t next = 0;
    for (const NamePart& p : food) {
        if (saysOnlyCooking(p)) {
            result.push_back(p);
            continue;
        }
        const std::size_t place = places[next++];
        const auto kept = std::find_if(named.begin(), named.end(),
                                       [&](const NamePart& s) { return s.place == place; });
        if (kept != named.end()) result.push_back({kept->text, p.kind, p.place});
    }
    return result;
}

// The family's first hand-written name, else its longest.
std::size_t leaderOf(const std::vector<NamedFood>& foods, const std::vector<Parts>& whole,
                     const std::vector<std::size_t>& members) {
    for (const std::size_t m : members) {
        if (foods[m].written) return m;
    }
    return *std::max_element(members.begin(), members.end(), [&](std::size_t a, std::size_t b) {
        return characterCount(joined(whole[a])) < characterCount(joined(whole[b]));
    });
}

// The words of text.
std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        if (end > at) words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

// How many of words from the i-th on the closed list's cooking word there spans; 0 for none.
std::size_t cookingWords(const std::vector<std::string>& words, std::size_t i) {
    std::string rest;
    for (std::size_t w = i; w < words.size(); ++w)
        rest += (w > i ? " " : "") + folded(words[w]);
    const std::size_t length = anyCookingWordAt(rest, 0);
    if (length == 0) return 0;
    return static_cast<std::size_t>(std::count(rest.begin(), rest.begin() + length, ' ')) + 1;
}

// The ending a participle takes to agree with its food («crudas»: "as"); empty for a word
// that is none.
std::string endingOf(const std::string& word) {
    const std::string text = folded(word);
    for (const char* ending : {"os", "as", "o", "a"}) {
        if (text.ends_with(ending) && !text.ends_with(std::string("i") + ending)) return ending;
    }
    return "";
}

// food's parts as its family's hand-written name says it: the name's parts without their
// cooking words, then how the food itself was cooked, agreeing with the name's.
std::optional<Parts> withWrittenName(const Parts& food, const Parts& written) {
    Parts result;
    std::string ending;
    for (const NamePart& p : written) {
        const std::vector<std::string> words = wordsOf(p.text);
        std::string text;
        for (std::size_t w = 0; w < words.size();) {
            const std::size_t cooking = cookingWords(words, w);
            if (cooking == 1 && ending.empty()) ending = endingOf(words[w]);
            if (cooking == 0) text += (text.empty() ? "" : " ") + words[w];
            w += std::max<std::size_t>(cooking, 1);
        }
        if (!text.empty()) result.push_back({text, p.kind, p.place});
    }
    if (result.empty()) return std::nullopt;
    for (const NamePart& p : food) {
        if (!saysOnlyCooking(p)) continue;
        std::vector<std::string> words = wordsOf(p.text);
        std::string text;
        for (std::string& word : words) {
            const std::string own = endingOf(word);
            if (cookingWords({word}, 0) == 1 && !own.empty() && !ending.empty())
                word = word.substr(0, word.size() - own.size()) + ending;
            text += (text.empty() ? "" : " ") + word;
        }
        result.push_back({text, p.kind, p.place});
    }
    return result;
}

// How a pick list shows a name's rows together: its first two parts, folded and abbreviated,
// leaving aside how it was cooked, a maker, which gives way to its product, and a word that
// tells nothing apart («Cerdo, fresco, lomo» is a «Cerdo, lomo»).
std::string beginning(const Parts& parts) {
    std::string key;
    for (const NamePart& part : parts) {
        if (part.kind == PartKind::Maker || part.kind == PartKind::Filler) continue;
        if (!key.empty() && saysOnlyCooking(part)) continue;
        key += (key.empty() ? "" : "|") + folded(abbreviated(part.text));
        if (key.find('|') != std::string::npos) break;
    }
    return key;
}

// What a sibling group's names leave out in all or in none, as they say a form of the table:
// «…, gratinada» in every row, not «…, cocida, gratinada» in the shorter ones; «Cerdo, lomo»,
// not «Cerdo, fresco, lomo» in some. Each is named as a form is.
struct GroupLeaveOut {
    std::string form;
    std::function<bool(const Parts&, std::size_t)> applies;
    bool wholePart;  // the part goes; else only its former name
};

const std::vector<GroupLeaveOut>& groupLeaveOuts() {
    static const std::vector<GroupLeaveOut> list = {
        {"«cocido» beside how it was cooked", mergesAway, true},
        {"a word that tells nothing apart",
         [](const Parts& p, std::size_t i) { return p[i].kind == PartKind::Filler; }, true},
        {"«importado» beside its country", saysImportedBeside, true},
        {"a former name",
         [](const Parts& p, std::size_t i) {
             return p[i].text.find("(antes") != std::string::npos;
         },
         false},
    };
    return list;
}

// parts saying short each form of the table that forms names, and without what each leave-out
// forms names leaves out; the first part, which a pick list finds a food by, stays as it is.
Parts withShortForms(Parts parts, const std::set<std::string>& forms) {
    for (const GroupLeaveOut& leave : groupLeaveOuts()) {
        if (forms.count(leave.form) == 0) continue;
        for (std::size_t i = parts.size(); i-- > 1;) {
            if (!leave.applies(parts, i)) continue;
            if (leave.wholePart) {
                parts = without(parts, i);
            } else {
                parts[i].text = withoutRemarks(parts[i].text, "antes");
            }
        }
    }
    for (std::size_t i = 1; i < parts.size() && !forms.empty(); ++i)
        parts[i].text = abbreviatedForms(parts[i].text, forms);
    return parts;
}

// The leave-outs named leaves out of whole.
std::set<std::string> leftOut(const Parts& whole, const Parts& named) {
    std::set<std::string> forms;
    for (const GroupLeaveOut& leave : groupLeaveOuts()) {
        for (std::size_t i = 1; i < whole.size(); ++i) {
            if (!leave.applies(whole, i)) continue;
            const auto kept = std::find_if(named.begin(), named.end(), [&](const NamePart& p) {
                return p.place == whole[i].place;
            });
            if (kept == named.end() ||
                (!leave.wholePart && kept->text.find("(antes") == std::string::npos))
                forms.insert(leave.form);
        }
    }
    return forms;
}

// The names of all foods, given a sibling group at a time: each group's names say each form of
// the table short in all its names or in none.
class Naming {
  public:
    Naming(const std::vector<NamedFood>& foods, std::size_t maxLength)
        : foods_(foods), maxLength_(maxLength), named_(foods.size()), done_(foods.size()) {
        for (std::size_t i = 0; i < foods.size(); ++i) {
            given_.push_back(foods[i].parts);
            for (std::size_t place = 0; place < given_[i].size(); ++place)
                given_[i][place].place = place;
            if (!foods[i].family.empty()) families_[foods[i].family].push_back(i);
        }
        leaveOutGroupsMakers(given_, foods, maxLength);
        whole_ = given_;
        for (std::size_t i = 0; i < foods.size(); ++i)
            taken_[canonical(whole_[i])].insert(i);
        groupOf_ = siblingGroups(foods);
        for (std::size_t i = 0; i < foods.size(); ++i)
            siblings_[groupOf_[i]].push_back(i);
    }

    std::vector<Parts> names() {
        for (std::size_t i = 0; i < foods_.size(); ++i) {
            if (!done_[i]) nameSiblings(siblings_.at(groupOf_[i]));
        }
        return named_;
    }

  private:
    // Whether a candidate name of food i reads as no other food's: not another food's whole
    // name nor a name given before.
    Distinct distinctFor(std::size_t i) const {
        return [this, i](const Parts& candidate) {
            const auto it = taken_.find(canonical(candidate));
            return it == taken_.end() || std::all_of(it->second.begin(), it->second.end(),
                                                     [i](std::size_t t) { return t == i; });
        };
    }

    void name(std::size_t i, Parts parts) {
        taken_[canonical(parts)].insert(i);
        named_[i] = std::move(parts);
        done_[i] = true;
    }

    // The names of members given so far taken back, as if never given.
    void forget(const std::vector<std::size_t>& members) {
        for (const std::size_t m : members) {
            if (!done_[m]) continue;
            auto& foods = taken_[canonical(named_[m])];
            foods.erase(foods.find(m));
            done_[m] = false;
        }
    }

    // A sibling group's names: named once, then again with every form any of them says short
    // made short in all, until none says short a form the others write out.
    void nameSiblings(const std::vector<std::size_t>& members) {
        std::set<std::string> forms;
        for (;;) {
            for (const std::size_t m : members)
                whole_[m] = withShortForms(given_[m], forms);
            for (const std::size_t m : members) {
                if (!done_[m]) nameFood(m);
            }
            if (members.size() == 1) return;
            const std::set<std::string> used = shortFormsOf(members);
            if (std::includes(forms.begin(), forms.end(), used.begin(), used.end())) return;
            forms.insert(used.begin(), used.end());
            forget(members);
        }
    }

    // The forms the names of members say short, after their first part, and the leave-outs
    // they leave out.
    std::set<std::string> shortFormsOf(const std::vector<std::size_t>& members) const {
        std::set<std::string> forms;
        for (const std::size_t m : members) {
            forms.merge(leftOut(given_[m], named_[m]));
            for (std::size_t p = 1; p < named_[m].size(); ++p) {
                for (const FormUse& use : formUses(named_[m][p].text)) {
                    if (use.isShort) forms.insert(use.form);
                }
            }
        }
        return forms;
    }

    // Food i's name, and those of its family.
    void nameFood(std::size_t i) {
        const auto family = families_.find(foods_[i].family);
        if (family == families_.end()) {
            name(i, shortened(whole_[i], maxLength_, distinctFor(i)));
            return;
        }
        nameFamily(family->second);
    }

    // The family's hand-written name, else its longest, decides; the others follow it. Where a
    // follower's way of cooking takes more room than the leader's, the leader leaves that room
    // too, so that each follows within maxLength.
    void nameFamily(const std::vector<std::size_t>& members) {
        const std::size_t leader = leaderOf(foods_, whole_, members);
        std::map<std::size_t, Parts> following;
        bool fits = false;
        for (std::size_t room = maxLength_; room + 20 > maxLength_ && !fits; --room) {
            named_[leader] = shortened(whole_[leader], room, distinctFor(leader));
            fits = true;
            for (const std::size_t m : members) {
                std::optional<Parts> like;
                if (m != leader && !foods_[m].written) {
                    like = foods_[leader].written
                               ? withWrittenName(whole_[m], named_[leader])
                               : followed(whole_[m], whole_[leader], named_[leader]);
                }
                if (!like || !distinctFor(m)(*like)) continue;
                // Only how the follower was cooked is its own to shorten.
                const Changeable own = [](const NamePart& p) { return saysOnlyCooking(p); };
                Parts parts = shortened(*like, maxLength_, distinctFor(m), own);
                if (characterCount(joined(parts)) > maxLength_) {
                    following.clear();
                    fits = false;
                    break;
                }
                following[m] = std::move(parts);
            }
            fits = fits || foods_[leader].written;
        }
        name(leader, named_[leader]);
        for (const std::size_t m : members) {
            if (done_[m]) continue;
            const auto it = following.find(m);
            name(m, it != following.end() ? it->second
                                          : shortened(whole_[m], maxLength_, distinctFor(m)));
        }
    }

    const std::vector<NamedFood>& foods_;
    const std::size_t maxLength_;
    std::vector<Parts> given_;  // each food's parts, its group's makers left out
    std::vector<Parts> whole_;  // the same, the forms its sibling group says short made short
    std::map<std::string, std::vector<std::size_t>> families_;
    std::map<std::string, std::vector<std::size_t>> siblings_;
    std::vector<std::string> groupOf_;  // each food's sibling group
    // Which foods a name could stand for: every whole name, and every name given so far.
    std::map<std::string, std::multiset<std::size_t>> taken_;
    std::vector<Parts> named_;
    std::vector<bool> done_;
};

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

std::string withoutCooking(const std::string& text) {
    const std::string whole = folded(text);
    std::string result;
    std::string part;
    for (std::size_t at = 0; at <= whole.size();) {
        if (at == whole.size() || whole[at] == ',') {
            part = trimmed(part);
            if (!part.empty()) result += (result.empty() ? "" : ", ") + part;
            part.clear();
            ++at;
            continue;
        }
        const std::size_t cooking = anyCookingWordAt(whole, at);
        if (cooking == 0) part += whole[at];
        if (cooking != 0 && !part.empty() && part.back() != ' ') part += ' ';
        at += std::max<std::size_t>(cooking, 1);
    }
    std::string single;
    for (const char c : result) {
        if (!(c == ' ' && !single.empty() && single.back() == ' ')) single += c;
    }
    return single;
}

bool saysOnlyCooking(const NamePart& part) {
    return part.kind == PartKind::State && withoutCooking(part.text).empty();
}

std::string abbreviated(const std::string& text) {
    std::string result = text;
    for (const auto& [full, shortForm] : kAbbreviations)
        result = replacedWords(result, full, shortForm);
    return result;
}

const std::vector<Abbreviation>& abbreviationTable() {
    return kAbbreviations;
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

std::vector<std::string> siblingGroups(const std::vector<NamedFood>& foods) {
    std::vector<std::string> keys;
    // Each key's group, when a family or a former group joins it to another's.
    std::map<std::string, std::string> joinedTo;
    const auto groupOf = [&](std::string key) {
        for (auto it = joinedTo.find(key); it != joinedTo.end(); it = joinedTo.find(key))
            key = it->second;
        return key;
    };
    std::map<std::string, std::string> firstKeys;  // each family's and former group's first key
    const auto join = [&](const std::string& kind, const std::string& together,
                          const std::string& key) {
        if (together.empty()) return;
        const auto [first, added] = firstKeys.emplace(kind + together, key);
        const std::string theirs = groupOf(first->second);
        const std::string ours = groupOf(key);
        if (!added && theirs != ours) joinedTo[ours] = theirs;
    };
    for (const NamedFood& food : foods) {
        keys.push_back(beginning(food.parts));
        join("family ", food.family, keys.back());
        join("group ", food.group, keys.back());
    }
    for (std::string& key : keys)
        key = groupOf(key);
    return keys;
}

std::string shortenedAlone(const std::vector<NamePart>& parts, std::size_t maxLength) {
    return joined(shortened(parts, maxLength, [](const Parts&) { return true; }));
}

std::vector<std::string> shortenedNames(const std::vector<NamedFood>& foods,
                                        std::size_t maxLength) {
    const std::vector<Parts> named = Naming(foods, maxLength).names();
    std::vector<std::string> names;
    std::map<std::string, std::vector<std::size_t>> byName;
    std::string faults;
    for (std::size_t i = 0; i < foods.size(); ++i) {
        names.push_back(joined(named[i]));
        byName[folded(names.back())].push_back(i);
        if (characterCount(names.back()) > maxLength)
            faults += "longer than " + std::to_string(maxLength) + ": " + foods[i].key + " " +
                      names.back() + "\n";
    }
    for (const auto& [text, sharing] : byName) {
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
