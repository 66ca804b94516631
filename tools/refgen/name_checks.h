#pragma once

#include <string>
#include <vector>

namespace refgen {

// The USDA name (any case) without the parts that say how the food was cooked or that it is
// raw, in lower case: the foods that share it form a family, as they differ only in how they
// were cooked.
std::string familyOf(const std::string& english);

// The foods whose USDA names share their first part and either the same brand's line as their
// second («CAMPBELL'S CHUNKY Soups») or translations that, cut to 70 characters by whole parts
// as the names once were, read alike (case and accents aside) form a former group;
// cutTranslation is that cut translation. A pick list narrows by a name's beginning, so a
// former group's names begin alike.
std::string formerGroupOf(const std::string& english, const std::string& cutTranslation);

struct FinishedName {
    std::string key;         // the USDA key, shown in the faults
    std::string english;     // the USDA name
    std::string name;        // the name the table ships
    std::string family;      // familyOf(english) where another food shares it, else empty
    std::string group{};     // formerGroupOf(...) where another food shares it, else empty
    std::string siblings{};  // its sibling group (siblingGroups()), empty for none
};

// What the finished names must not be, one line per fault naming the food: a meat's name
// without its finest cut; a family whose names differ beyond the closed list's cooking words;
// a name whose first part is abbreviated; a former group whose names begin with different
// first parts, but for the pairs told apart on purpose; a sibling group that says a form of the
// closed table short in one name and written out in another («s/hueso» beside «sin hueso»).
// Empty when there is none.
std::vector<std::string> nameFaults(const std::vector<FinishedName>& foods);

}  // namespace refgen
