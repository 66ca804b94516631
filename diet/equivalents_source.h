#pragma once

#include <QString>
#include <optional>
#include <string>

#include "diet/food_groups.h"

namespace vitaplena {

// The food groups of one record window: "Equivalentes.Dbf" read once, at
// the first need, so that a faulty table never keeps the window from
// opening. The fault is told once per window, wherever it is first met.
class EquivalentsSource {
  public:
    // dir: the data folder that holds "Equivalentes.Dbf".
    explicit EquivalentsSource(std::string dir);

    // The groups; nullptr when the table is faulty. Reads the table at the
    // first call only.
    const FoodGroups* groups();
    // The fault's Spanish message the first time it is asked for after a
    // failed read; empty ever after, and while the table is sound.
    QString takeFault();

  private:
    void read();

    std::string dir_;
    bool read_ = false;
    std::optional<FoodGroups> groups_;
    QString fault_;
    bool faultTold_ = false;
};

}  // namespace vitaplena
