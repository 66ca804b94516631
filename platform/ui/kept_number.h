#pragma once

#include <QString>

// The numbers a numeric field of a given width and decimals keeps, written
// as the field writes them, for a refusal to name the bound the user missed.
namespace vitaplena::ui {

// The largest number the field keeps: "9999.99" for a width of 7 with 2
// decimals, "99" for 2 without. REQUIRES: the width leaves a place for a
// digit before the point.
QString largestKept(int length, int decimals);

// The least number above 0 the field keeps apart from 0: "0.01" for 2
// decimals, "1" for none.
QString leastKept(int decimals);

// Whether the field keeps number, above 0, as 0 (0.004 with 2 decimals).
bool keptAsZero(double number, int decimals);

}  // namespace vitaplena::ui
