#pragma once

#include <set>
#include <string>
#include <vector>

namespace refgen {

// One use in a text of a form of the closed abbreviation table: the form, named by its short
// words folded («s/hueso», «coc.», «m. y g.»; a dropped «de» by its whole words, «filete de
// rib»), and whether the text says it short or written out.
struct FormUse {
    std::string form;
    bool isShort;
};

// The table's forms text says, written out or short, in the order the table finds them. «s/»,
// «c/», «p/» and a dropped «de» are told apart by the word after them: «s/hueso» and «s/sal»
// are two forms.
std::vector<FormUse> formUses(const std::string& text);

// text with the table's abbreviations made only where their form is one of forms, as
// abbreviated() would make them.
std::string abbreviatedForms(const std::string& text, const std::set<std::string>& forms);

}  // namespace refgen
