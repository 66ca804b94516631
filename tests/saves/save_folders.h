#pragma once

#include <string>

#include "tests/saves/save_cases.h"

// The data folders the saves' tests run the cases of save_cases.h on.
namespace vitaplena::saves {

// The foods layout's positions of energy and protein per 100 g.
inline constexpr int kKcal = 11;
inline constexpr int kProtein = 13;

// A data folder dir (made with its parents) with the tables item's save
// needs, the cases' foods and, for a recall, the cases' patient; for a menu
// the meal times hold the meals of menuTitles().
void makeFolder(const std::string& dir, Item item);

}  // namespace vitaplena::saves
