#pragma once

#include <QStringView>
#include <optional>

// The quantity of a food line as the user types it in the grids of recalls,
// recipes and menus.
namespace vitaplena {

// What a typed quantity stands for, before any rounding. With the blanks at
// both ends removed: an empty text is 0; otherwise a plain decimal ("2",
// "1.5", ".5"), a fraction a/b of whole numbers with b above 0 ("1/2"), or a
// whole number and such a fraction after a blank ("1 1/2" is 1.5). A "-"
// before the first term makes the whole quantity negative ("-1 1/2" is -1.5)
// so that its owner can refuse it as such; "-0" is 0. None for any other
// text: "dos", "1,5", "2.5.1", "1/0", "1.5/2", "-" alone, a run of terms
// FCANTIDAD would sum ("2 500", "1/2 1/2", "1 2 3/4") and a number too long
// to hold (ui::tooLargeToHold tells it from a text that is no number).
std::optional<double> typedValue(QStringView text);

}  // namespace vitaplena
