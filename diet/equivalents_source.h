#pragma once

#include <QString>
#include <optional>
#include <string>

#include "diet/analysis_rows.h"
#include "diet/food_groups.h"

namespace vitaplena {

// "Equivalentes.Dbf" of one record window, shared by its food guide and
// reports pages: read once, at the first need, so that a faulty table never
// keeps the window from opening, and its fault told once per window,
// wherever it is first met.
class EquivalentsSource {
  public:
    // dir: the data folder that holds "Equivalentes.Dbf".
    explicit EquivalentsSource(std::string dir);

    // The guide's 20 groups; nullptr when the table cannot give them.
    const FoodGroups* groups();
    // The diet analysis's ten rows; nullptr when the table cannot give them.
    const AnalysisTemplate* analysisRows();
    // The Spanish message of the table's fault, as often as asked; empty
    // while the table is sound.
    QString fault();
    // The fault's message the first time it is asked for, by either page;
    // empty ever after, and while the table is sound.
    QString takeFault();

  private:
    void read();

    std::string dir_;
    bool read_ = false;
    std::optional<FoodGroups> groups_;
    std::optional<AnalysisTemplate> analysisRows_;
    QString fault_;
    bool faultTold_ = false;
};

}  // namespace vitaplena
