#pragma once

#include <string>

namespace refgen {

// The memo as the program's rich-edit control keeps it: RTF of the paragraphs of plainUtf8
// (separated by blank lines), in one fixed font so the result does not depend on the fonts of
// the machine that builds it. REQUIRES a QGuiApplication.
std::string rtfMemo(const std::string& plainUtf8);

}  // namespace refgen
