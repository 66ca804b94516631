#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// "&Siguiente" in the record window: which tab follows the current one.
namespace vitaplena {

// The sixteen page classes in tab order; each page's tab is named after its
// class.
const std::array<std::string_view, 16>& APAGINAS();

// Whether the walk stops on the gynaecology page "Datos Ginecológicos": for a
// woman of 11 years or more.
bool walkShowsGynaecology(bool LESMUJER, uint32_t NEDAD);

// The tab to select after current, given the tabs the window holds (any
// subset of APAGINAS, in any order): the next one of them in the order of
// APAGINAS, passing over GINECOLOGICOS unless walkShowsGynaecology, and
// wrapping from the last to the first. A current tab the window does not
// know starts the walk from the top. Returns current itself when it is the
// only tab that qualifies, and an empty text when none does.
std::string nextTab(const std::vector<std::string>& present, std::string_view current,
                    bool LESMUJER, uint32_t NEDAD);

}  // namespace vitaplena
