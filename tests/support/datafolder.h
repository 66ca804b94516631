#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "store/table_layout.h"
#include "xbase/date.h"
#include "xbase/table.h"

namespace vitaplena::testing {

// A table of dir opened shared, found whatever its letter case.
std::unique_ptr<xbase::Table> openTable(const std::string& dir, const std::string& file);

// The shipped intake table, without its index, with two rows.
void shipIntakeTable(const std::string& dir);

// The shipped recommendation catalogue with keys 1..count.
void shipRecommendations(const std::string& dir, int count);

// layout's table with only its first fieldCount fields, as an older version
// of the program wrote it, with the layout's tags.
void createOlderLayout(const std::string& dir, const TableLayout& layout, size_t fieldCount);

// What a food holds besides its name and units: whether it counts as a
// liquid (AGUA, position 4), its moisture (HUMEDAD, 12) and any other values
// by their 1-based position in the foods layout (11-44 nutrients per 100 g,
// 50-61 equivalents per 100 g).
struct FoodComposition {
    bool AGUA = false;
    double HUMEDAD = 0;
    std::vector<std::pair<int, double>> values{};
};

// A food row of either foods table, by position.
void addFood(xbase::Table& table, double key, const std::string& name, const std::string& unit,
             double unitWeight, double edibleFraction, const FoodComposition& composition = {});

// A row of a dated patient table: the patient's number and the date.
void appendConsultation(xbase::Table& table, int patient, xbase::Date date);

// verifyTable's findings for every table of dir, each prefixed with its file.
std::vector<std::string> findingsOfEveryTable(const std::string& dir);

// The DBF file names of dir, upper-cased and sorted.
std::vector<std::string> tablesOf(const std::string& dir);

}  // namespace vitaplena::testing
