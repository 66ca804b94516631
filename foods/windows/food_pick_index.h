#pragma once

#include <QFont>
#include <QString>
#include <utility>
#include <vector>

#include "controls/widest_text.h"
#include "store/app_context.h"

namespace vitaplena {

// What a typed or chosen food name stands for.
struct FoodMatch {
    enum class Kind {
        Food,      // entry is the food's row of the pick-list
        Empty,     // nothing but blanks: the line holds no food
        NotAFood,  // no listed name, or several that differ only in case and accents
    };
    Kind kind = Kind::NotAFood;
    int entry = -1;
};

// The food pick-list as a food cell offers it: its names without their
// trailing blanks, sorted as a sorted list shows them (case and accents
// aside; the rows of a repeated name in pick-list order), narrowed as the
// user types. Built from a copy of the pick-list, so it stays whole while the
// shared list is rebuilt.
class FoodPickIndex {
  public:
    explicit FoodPickIndex(std::vector<PickFood> foods);

    // True while foods is the pick-list this index was built from.
    bool builtFrom(const std::vector<PickFood>& foods) const;

    // How many names the list shows (every row of the pick-list).
    int size() const { return static_cast<int>(order_.size()); }
    // The name shown at a place of the sorted list, and its pick-list row.
    const QString& shownName(int place) const { return shown_[static_cast<size_t>(place)]; }
    int entryAt(int place) const { return order_[static_cast<size_t>(place)]; }
    // The food of a pick-list row. REQUIRES: 0 <= entry < the pick-list's size.
    const PickFood& food(int entry) const { return foods_[static_cast<size_t>(entry)]; }

    // The places [first, last) of the sorted list whose names begin with
    // text, case and accents aside; every place for an empty text.
    std::pair<int, int> narrow(const QString& text) const;

    // What text names, trailing blanks aside: the chosen row (chosenEntry,
    // -1 for none) while text is its name; else the first row of the listed
    // name text is; else the first row of the one listed name that text is
    // with case and accents aside.
    FoodMatch resolve(const QString& text, int chosenEntry) const;

    // The place of the widest shown name in font; -1 for an empty list.
    // Measured once per font and remembered with the list, so the drop-downs
    // of a long pick-list open without measuring every name again.
    int widestPlace(const QFont& font) const;

  private:
    std::vector<PickFood> foods_;
    std::vector<int> order_;       // pick-list rows in list order
    std::vector<QString> shown_;   // their names, trailing blanks cut
    std::vector<QString> folded_;  // the same, folded for searching
    mutable WidestTextMemo widest_;
};

}  // namespace vitaplena
