#pragma once

#include <string>
#include <vector>

namespace dbfutil {

// Every finding about the table at path: header against file size, memo
// pointers, and for every tag its tree and its keys against the keys of the
// live records computed afresh. Empty when all is well.
std::vector<std::string> verifyTable(const std::string& path);

}  // namespace dbfutil
