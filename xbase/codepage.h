#pragma once

#include <string>
#include <string_view>

namespace xbase {

// Files hold text in Windows-1252; the engine's interface speaks UTF-8.

// REQUIRES: nothing; invalid UTF-8 sequences and characters outside
// Windows-1252 become '?'.
std::string utf8ToCp1252(std::string_view utf8);
std::string cp1252ToUtf8(std::string_view cp1252);

// Upper and lower case of one Windows-1252 byte, accented letters included.
char cp1252Upper(char c);
char cp1252Lower(char c);

}  // namespace xbase
