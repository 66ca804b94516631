#pragma once

#include <memory>

#include "controls/combo_cell_editor.h"
#include "foods/windows/food_pick_index.h"

class QCompleter;

namespace vitaplena {

class NarrowedFoodNames;

// The editor of a food cell: a drop-down combo box listing every name of the
// pick-list, sorted, whose typed text narrows a pop-up list to the names that
// begin with it (case and accents aside). It remembers which row of the
// pick-list the user chose from either list until the text is typed again,
// so that a repeated name keeps the row chosen. Both lists open as wide as
// the widest name of the pick-list, measured once for the pick-list.
class FoodNameEditor : public ComboCellEditor {
    Q_OBJECT
  public:
    FoodNameEditor(QWidget* parent, std::shared_ptr<const FoodPickIndex> foods);

    const FoodPickIndex& foods() const { return *foods_; }

    // The pick-list row chosen from a list while the text is still its
    // name; -1 when the user typed the text or chose nothing.
    int chosenEntry() const { return chosen_; }

    // The names the pop-up list offers now, in order.
    QStringList offered() const;

  protected:
    // The pop-up list is a window of its own: it goes with the editor.
    void hideEvent(QHideEvent* event) override;
    int widestItemWidth() const override;
    // Widens the narrowed list each time the completer places it.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void narrowTo(const QString& text);
    // The narrowed list as wide as the widest name needs, on the screen.
    void widenNarrowedList();

    std::shared_ptr<const FoodPickIndex> foods_;
    NarrowedFoodNames* narrowed_ = nullptr;
    QCompleter* completer_ = nullptr;
    int chosen_ = -1;
};

}  // namespace vitaplena
