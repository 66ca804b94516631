#pragma once

#include <string>
#include <vector>

namespace refgen {

// What a part of a food's name says, known from its USDA wording. The parts that tell a food
// from its neighbours in the list (how it is kept or cooked, its cut, grade, trim, fat, bone,
// skin, salt or sugar, what is left out or added, and a brand's product) are never left out of
// a shortened name.
enum class PartKind {
    Heading,    // the first part: what the food is
    Cut,        // a meat's cut, after its heading and origin, and each finer cut after it
    Organ,      // an organ or part that is the food: giblets, liver, kidney, tongue
    Remark,     // any other description: a variety, a use
    State,      // raw, cooked and how, dry, powder, prepared, frozen, canned
    Grade,      // choice, select, all grades
    Trim,       // trimmed to a depth of fat
    LeanFat,    // lean only, lean and fat, a share of fat
    Bone,       // with or without bone, lip-on or lip off
    Skin,       // with or without skin
    SaltSugar,  // salt, sodium, sugar, sweetened
    Content,    // a nutrient or component left out or added: lactose, iron, caffeine, calories
    Product,    // a brand's product, in capitals
    Maker,      // the brand's maker, in capitals, before its product
    Filler,     // a word that tells nothing apart: fresh, commercial
    Origin,     // where the food comes from: Australian, New Zealand, imported
};

struct NamePart {
    std::string text;  // Spanish
    PartKind kind;
    std::size_t place = 0;  // its place in the whole name, which shortening keeps
};

// Kind of a USDA name part (any case) that is not the name's first.
PartKind kindOf(const std::string& englishPart);

// Whether a part of this kind may be left out of a shortened name.
bool mayLeaveOut(PartKind kind);

// text with its first letter upper-cased, the accented lower-case letters of Spanish included.
std::string capitalised(std::string text);

// The parts' texts joined with ", ".
std::string joined(const std::vector<NamePart>& parts);

}  // namespace refgen
