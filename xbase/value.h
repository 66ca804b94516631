#pragma once

#include <string>

#include "xbase/date.h"

namespace xbase {

// The xBase types. Character text inside the engine is Windows-1252 bytes.
enum class ValueType : char {
    Character = 'C',
    Numeric = 'N',
    Date = 'D',
    Logical = 'L',
    Memo = 'M',
    Nil = 'U',
};

// One value of the expression language and of a field. Numbers carry the
// width and decimals they print with when Str() is given no width, as a
// numeric field's value does (width 0: the language's default of 10).
struct Value {
    ValueType type = ValueType::Nil;
    std::string text;  // Character and Memo, Windows-1252
    double number = 0;
    int width = 0;
    int decimals = 0;
    xbase::Date date;
    bool logical = false;

    static Value character(std::string cp1252) {
        Value v;
        v.type = ValueType::Character;
        v.text = std::move(cp1252);
        return v;
    }
    static Value numeric(double n, int width = 0, int decimals = 0) {
        Value v;
        v.type = ValueType::Numeric;
        v.number = n;
        v.width = width;
        v.decimals = decimals;
        return v;
    }
    static Value ofDate(xbase::Date d) {
        Value v;
        v.type = ValueType::Date;
        v.date = d;
        return v;
    }
    static Value ofLogical(bool b) {
        Value v;
        v.type = ValueType::Logical;
        v.logical = b;
        return v;
    }
};

}  // namespace xbase
