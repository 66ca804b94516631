#include "name_parts.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>

#include "field_text.h"

namespace refgen {

namespace {

// A word in capitals of two letters or more ("KRAFT", "M&M'S") is a brand's.
bool hasCapitalsWord(const std::string& part) {
    std::size_t capitals = 0;
    bool small = false;
    for (const char c : part + " ") {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalpha(u) || c == '\'' || c == '&') {
            capitals += std::isupper(u) ? 1 : 0;
            small = small || std::islower(u);
            continue;
        }
        if (capitals >= 2 && !small) return true;
        capitals = 0;
        small = false;
    }
    return false;
}

bool matches(const std::string& text, const char* pattern) {
    // Few patterns, matched against every part of every food: each is compiled once.
    static std::map<const char*, std::regex> compiled;
    auto it = compiled.find(pattern);
    if (it == compiled.end()) it = compiled.emplace(pattern, std::regex(pattern)).first;
    return std::regex_search(text, it->second);
}

// Kind of a part as its wording says it.
PartKind matchedKind(const std::string& englishPart) {
    const std::string part = lower(englishPart);
    if (hasCapitalsWord(englishPart) && part.find("usda") == std::string::npos)
        return PartKind::Product;
    // How the food is kept or cooked, wherever the part says it: "cooked, pan-broiled", "dry
    // mix", "prepared with whole milk", "liquid concentrate".
    if (matches(part, R"(\b(raw|cooked|uncooked|precooked|boiled|roasted|braised|broiled|broil|)"
                      R"(grilled|fried|baked|stewed|simmered|steamed|microwaved|poached|toasted|)"
                      R"(smoked|cured|heated|unheated|dry|dried|powder|powdered|dehydrated|)"
                      R"(prepared|unprepared|frozen|canned|reconstituted|diluted|undiluted|)"
                      R"(concentrate|concentrated|condensed|drained|ready|instant|scrambled|)"
                      R"(rotisserie|sauteed|blanched|browned|popped|purchased)\b)"))
        return PartKind::State;
    if (matches(part, R"(\bskin\b|\bskinless\b|meat only)")) return PartKind::Skin;
    if (matches(part, R"(^(giblets|livers?|kidneys?|tongue|hearts?|gizzards?|brains?|)"
                      R"(sweetbreads|tripe|lungs?|spleen|pancreas|thymus|chitterlings)\b)"))
        return PartKind::Organ;
    if (matches(part, R"(\bbone|\bboneless\b|deboned|\blip[- ](on|off)\b)")) return PartKind::Bone;
    if (matches(part, R"(trimmed to|^\d[^ ]*" fat)")) return PartKind::Trim;
    if (matches(part, R"(\blean\b|\bfat\b|fat-free|lowfat|nonfat|milkfat|\bwhole\b)"))
        return PartKind::LeanFat;
    if (matches(part, R"(^(usda )?(choice|select|prime)$|all grades|\bgrade\b)"))
        return PartKind::Grade;
    if (matches(part, R"(lactose|\biron\b|vitamin|caffein|calori|aspartame|sucralose|)"
                      R"(saccharin|sweetener|not included)"))
        return PartKind::Content;
    if (matches(part, R"(salt|sodium|sugar|sweeten|syrup|\bsweet\b)")) return PartKind::SaltSugar;
    if (matches(part, R"(^(imported|australian|new zealand)$)")) return PartKind::Origin;
    if (matches(part, R"(^(fresh|domestic|commercial|regular)$)")) return PartKind::Filler;
    return PartKind::Remark;
}

}  // namespace

PartKind kindOf(const std::string& englishPart) {
    // Every food's parts are typed several times over, most of them the same few hundred
    // words: each is matched once.
    static std::map<std::string, PartKind> known;
    const auto it = known.find(englishPart);
    if (it != known.end()) return it->second;
    return known[englishPart] = matchedKind(englishPart);
}

bool mayLeaveOut(PartKind kind) {
    return kind == PartKind::Remark || kind == PartKind::Maker || kind == PartKind::Filler ||
           kind == PartKind::Origin;
}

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

std::string joined(const std::vector<NamePart>& parts) {
    std::string text;
    // The last of a list ("egg, cheese, and bacon") joins with "y" or "o" alone, as Spanish
    // writes a list.
    for (const NamePart& p : parts) {
        const bool last = p.text.rfind("y ", 0) == 0 || p.text.rfind("o ", 0) == 0;
        text += (text.empty() ? "" : last ? " " : ", ") + p.text;
    }
    return text;
}

}  // namespace refgen
