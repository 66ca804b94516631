#include "store/field_list.h"

#include <cstdio>

namespace vitaplena::fields {

FieldList numerics(std::initializer_list<const char*> names, int length, int decimals) {
    FieldList out;
    for (const char* name : names)
        out.push_back(numeric(name, length, decimals));
    return out;
}

FieldList logicals(std::initializer_list<const char*> names) {
    FieldList out;
    for (const char* name : names)
        out.push_back(logical(name));
    return out;
}

FieldList join(std::initializer_list<FieldList> parts) {
    FieldList out;
    for (const FieldList& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

std::string genericName(int number) {
    char text[16];
    std::snprintf(text, sizeof text, "Campo%02d", number);
    return text;
}

FieldList generic(const FieldList& named, int firstNumber) {
    FieldList out = named;
    for (size_t i = 0; i < out.size(); ++i)
        out[i].name = genericName(firstNumber + static_cast<int>(i));
    return out;
}

}  // namespace vitaplena::fields
