#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "xbase/dbf_header.h"

// Short spellings for writing field lists, so each layout reads like the
// table it describes.
namespace vitaplena::fields {

using FieldList = std::vector<xbase::FieldSpec>;

inline xbase::FieldSpec character(std::string name, int length) {
    return {std::move(name), 'C', length, 0};
}
inline xbase::FieldSpec numeric(std::string name, int length, int decimals = 0) {
    return {std::move(name), 'N', length, decimals};
}
inline xbase::FieldSpec date(std::string name) {
    return {std::move(name), 'D', 8, 0};
}
inline xbase::FieldSpec logical(std::string name) {
    return {std::move(name), 'L', 1, 0};
}
inline xbase::FieldSpec memo(std::string name) {
    return {std::move(name), 'M', 10, 0};
}

// Several fields of one type and width, in the order named.
FieldList numerics(std::initializer_list<const char*> names, int length, int decimals = 0);
FieldList logicals(std::initializer_list<const char*> names);

// The lists one after the other.
FieldList join(std::initializer_list<FieldList> parts);

// The same fields renamed Campo01, Campo02, ... starting at firstNumber, for
// the tables whose readers go by position.
FieldList generic(const FieldList& named, int firstNumber);

// "Campo" followed by number in two digits.
std::string genericName(int number);

}  // namespace vitaplena::fields
