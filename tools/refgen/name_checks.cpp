#include "name_checks.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "abbreviation_forms.h"
#include "field_text.h"
#include "name_parts.h"
#include "name_shortening.h"
#include "spanish_names.h"

namespace refgen {

namespace {

// A USDA part that says only how the food was cooked or that it is raw: "raw", "cooked,
// braised", "pan-fried", "dry roasted".
bool saysOnlyCooking(const std::string& englishPart) {
    static const std::regex cooking(
        R"(^((pan|deep|stir|dry|oil|oven|air|par|double|slow)[- ])?(raw|cooked|uncooked|boiled|roasted|braised|broiled|broil|grilled|fried|)"
        R"(baked|stewed|simmered|steamed|microwaved|poached|toasted|heated|unheated|rotisserie|)"
        R"(sauteed|blanched|browned)\b( (in|on)\b.*)?$)");
    return kindOf(englishPart) == PartKind::State && std::regex_search(lower(englishPart), cooking);
}

// The USDA words of a meat's cuts, each with the Spanish words the name says it with (folded)
// and the pattern that finds it whole in a USDA part.
struct CutWord {
    std::string spanish;
    std::regex usda;
};

const std::vector<CutWord>& cutWords() {
    static const std::vector<std::pair<const char*, const char*>> words = {
        {"rib eye", "rib eye"},
        {"ribeye", "rib eye"},
        {"small end", "extremo pequeno"},
        {"large end", "extremo grande"},
        {"shank half", "mitad de chambarete"},
        {"sirloin half", "mitad de aguayon"},
        {"center slice", "rebanada central"},
        {"medallion", "medallon"},
        {"bottom round", "pulpa negra"},
        {"tri-tip", "punta triangular"},
        {"top blade", "aguja superior"},
        {"shoulder steak", "bistec de paleta"},
        {"top sirloin cap", "picana"},
        {"shank crosscuts", "chambarete en rodajas"},
        {"sirloin chops", "chuletas de aguayon"},
        {"porterhouse", "porterhouse"},
        {"t-bone", "t-bone"},
        {"giblets", "menudencias"},
        {"liver", "higado"},
        {"kidneys", "rinon"},
        {"tongue", "lengua"},
        {"heart", "corazon"},
        {"brain", "sesos"},
    };
    static const std::vector<CutWord> compiled = [] {
        std::vector<CutWord> result;
        for (const auto& [usda, spanish] : words)
            result.push_back({spanish, std::regex(std::string("\\b") + usda + "\\b")});
        return result;
    }();
    return compiled;
}

// The Spanish of the finest cut the USDA name gives, empty for none: of its parts after the
// heading, the last that holds a cut word.
std::string finestCut(const std::string& english) {
    std::string finest;
    const std::vector<std::string> parts = nameParts(english);
    for (std::size_t i = 1; i < parts.size(); ++i) {
        for (const CutWord& cut : cutWords()) {
            if (std::regex_search(lower(parts[i]), cut.usda)) finest = cut.spanish;
        }
    }
    return finest;
}

bool isMeat(const std::string& key) {
    static const std::vector<std::string> meats = {"05", "10", "13", "17", "23"};
    return std::find(meats.begin(), meats.end(), key.substr(0, 2)) != meats.end();
}

// The name's first part says a word short: «Fórm. infantil», «Postre cong.», «Mezcla p/leche»;
// a brand's capitals («MAYER.») and «y/o» say nothing short.
bool abbreviatedFirstPart(const std::string& name) {
    const std::string first = name.substr(0, name.find(", "));
    std::string word;
    for (const char c : first + " ") {
        if (c != ' ' && c != '(' && c != ')') {
            word += c;
            continue;
        }
        const bool joined = word.size() > 2 && word[1] == '/' &&
                            std::islower(static_cast<unsigned char>(word[0])) && word != "y/o";
        const bool cut = word.size() > 2 && word.back() == '.' &&
                         std::any_of(word.begin(), word.end(), [](char w) {
                             return std::islower(static_cast<unsigned char>(w));
                         });
        if (joined || cut) return true;
        word.clear();
    }
    return false;
}

// A name's first part, as a pick list narrows by it: up to the first comma outside brackets.
std::string firstPart(const std::string& name) {
    const std::vector<std::string> parts = nameParts(name);
    return parts.empty() ? "" : folded(parts[0]);
}

// Foods of a former group whose names begin apart from their group's on purpose, each with why.
bool beginsApartOnPurpose(const std::string& key) {
    static const std::set<std::string> apart = {
        // A hot wheat cereal the source files among the ready-to-eat ones: a dietitian looks
        // for it as what it is.
        "08489",
    };
    return apart.count(key) != 0;
}

// The faults of sibling groups that say a form of the closed table both short and written out,
// one per group and form, naming a food of each way.
class SiblingForms {
  public:
    void add(const FinishedName& food) {
        if (food.siblings.empty()) return;
        const std::vector<std::string> parts = nameParts(food.name);
        for (std::size_t i = 1; i < parts.size(); ++i) {
            for (const FormUse& use : formUses(parts[i])) {
                auto& ways = groups_[food.siblings][use.form];
                (use.isShort ? ways.first : ways.second).emplace(food.key + " " + food.name);
            }
        }
    }

    void addFaults(std::vector<std::string>& faults) const {
        for (const auto& [group, forms] : groups_) {
            for (const auto& [form, ways] : forms) {
                if (ways.first.empty() || ways.second.empty()) continue;
                faults.push_back("says «" + form + "» short and written out in one column: " +
                                 *ways.first.begin() + " beside " + *ways.second.begin());
            }
        }
    }

  private:
    // Each group's forms, each with the foods that say it short and those that write it out.
    std::map<std::string,
             std::map<std::string, std::pair<std::set<std::string>, std::set<std::string>>>>
        groups_;
};

}  // namespace

std::string formerGroupOf(const std::string& english, const std::string& cutTranslation) {
    const std::vector<std::string> parts = nameParts(english);
    const std::string first = folded(parts.empty() ? "" : parts[0]);
    // A brand's line («CAMPBELL'S CHUNKY Soups») gathers its products, however their names
    // were cut.
    if (parts.size() > 2 && kindOf(parts[1]) == PartKind::Product)
        return first + "|" + folded(parts[1]);
    return first + "|" + folded(cutTranslation);
}

std::string familyOf(const std::string& english) {
    std::string family;
    for (const std::string& part : nameParts(english)) {
        if (!saysOnlyCooking(part)) family += (family.empty() ? "" : ", ") + lower(part);
    }
    return family;
}

std::vector<std::string> nameFaults(const std::vector<FinishedName>& foods) {
    std::vector<std::string> faults;
    std::map<std::string, const FinishedName*> firstOfFamily;
    std::map<std::string, const FinishedName*> firstOfGroup;
    SiblingForms siblingForms;
    for (const FinishedName& food : foods) {
        siblingForms.add(food);
        const std::string line = food.key + " " + food.name;
        const std::string cut = isMeat(food.key) ? finestCut(food.english) : "";
        const std::string name = folded(food.name);
        const auto says = [&](const std::string& words) {
            return name.find(words) != std::string::npos;
        };
        if (!cut.empty() && !says(cut) && !says(folded(abbreviated(cut))))
            faults.push_back("without its finest cut «" + cut + "»: " + line);
        if (abbreviatedFirstPart(food.name)) faults.push_back("abbreviated first part: " + line);
        if (!food.group.empty() && !beginsApartOnPurpose(food.key)) {
            const auto [first, added] = firstOfGroup.emplace(food.group, &food);
            if (!added && firstPart(first->second->name) != firstPart(food.name))
                faults.push_back("begins apart from its former group's " + first->second->key +
                                 " " + first->second->name + ": " + line);
        }
        if (food.family.empty()) continue;
        const auto [first, added] = firstOfFamily.emplace(food.family, &food);
        if (!added && withoutCooking(first->second->name) != withoutCooking(food.name))
            faults.push_back("reads apart from its family's " + first->second->key + " " +
                             first->second->name + ": " + line);
    }
    siblingForms.addFaults(faults);
    return faults;
}

}  // namespace refgen
