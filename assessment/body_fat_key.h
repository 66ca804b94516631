#pragma once

#include <QString>

// The pieces of the keys of the two body-fat reference tables, which are
// both indexed on the sex letter followed by a number in three characters.
namespace vitaplena {

// "M" for a woman, "H" for a man.
QString bodyFatSexLetter(bool woman);

// The number as xBase's STR(n, 3) writes it: rounded half away to a whole
// number and right-aligned in 3 characters; "***" when it does not fit.
QString bodyFatKeyNumber(double n);

}  // namespace vitaplena
