#pragma once

#include <string>
#include <vector>

#include "name_parts.h"

namespace refgen {

struct NamedFood {
    std::string key;  // shown in the faults, as the USDA key
    std::vector<NamePart> parts;
    // The foods whose USDA names differ only in how they are cooked share a family; empty for
    // a food of none.
    std::string family{};
    bool written = false;  // a hand-written name, which the rest of its family follows
    // The foods whose names once read alike share a former group, whose names begin alike;
    // empty for a food of none.
    std::string group{};
};

// Every food's name, each shortened to maxLength characters only when it passes them, by the
// fixed steps of shorteningSteps() in their order, stopping as soon as it fits. A change is
// made only when the name it gives still reads as no other food's: not another food's whole
// name nor a name given before, compared folded and abbreviated. A family reads as one column:
// where it holds a hand-written name, the others say that name's words and then how they were
// cooked; else its longest name decides the steps its parts take and every other food of the
// family takes them too, only how it was cooked shortened on its own. A former group's makers
// give way in all its names or in none. A sibling group says each form of the table short in
// all its names or in none: any form one of its names must shorten, all of them shorten. Throws
// std::runtime_error listing every name two foods share (case and accents aside) and every
// name still longer than maxLength, so that each gets a hand-written name.
std::vector<std::string> shortenedNames(const std::vector<NamedFood>& foods, std::size_t maxLength);

// Each food's sibling group: the foods whose names, how they were cooked aside, begin with the
// same two parts (folded and abbreviated), as a pick list shows one cut's or one brand line's
// rows together («Res, rib eye, …», «Fórmula infantil, MEAD JOHNSON, …»), each joined with
// the groups of its family. Each form of the closed table stands short in all of a group's
// names or in none.
std::vector<std::string> siblingGroups(const std::vector<NamedFood>& foods);

// The name of one food shortened by the same steps, with no neighbour to tell it from; it may
// still pass maxLength.
std::string shortenedAlone(const std::vector<NamePart>& parts, std::size_t maxLength);

// The steps' names in their order, as the foods' provenance lists them.
std::vector<std::string> shorteningSteps();

// text in lower case without accents, as two names are compared.
std::string folded(const std::string& text);

// A part's text with every abbreviation of the closed table applied.
std::string abbreviated(const std::string& text);

// Whether the part says only how the food was cooked (or that it is raw): a state whose
// words are all of the closed list of Spanish cooking words.
bool saysOnlyCooking(const NamePart& part);

// text (folded) without the closed list's Spanish cooking words, as a family's names are
// compared.
std::string withoutCooking(const std::string& text);

// The short forms of the closed table, each standing for one text.
std::vector<std::string> abbreviationForms();

// One entry of the closed table: a text and the short form that stands for it.
struct Abbreviation {
    std::string text;
    std::string shortForm;
};

// The closed table in the order abbreviated() applies it, longer texts first.
const std::vector<Abbreviation>& abbreviationTable();

}  // namespace refgen
