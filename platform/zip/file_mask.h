#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vitaplena {

// File masks as the backup uses them: '*' stands for any run of characters (none included), '?'
// for exactly one, and letters match in either case ("pacientes.*" takes "PACIENTES.DBF").
// Only ASCII letters fold; other characters must match exactly.
bool matchesMask(std::string_view name, std::string_view mask);
bool matchesAnyMask(std::string_view name, const std::vector<std::string>& masks);

}  // namespace vitaplena
