#pragma once

#include <string>

namespace vitaplena::bench {

// Makes folder afresh as a data folder the record window opens: the tables
// the program creates, and the reference tables, foods and intakes it ships
// as the program installs them on a first start.
void makeRecordFolder(const std::string& folder);

}  // namespace vitaplena::bench
