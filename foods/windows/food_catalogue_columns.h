#pragma once

#include <optional>
#include <vector>

#include "platform/ui/table_order_model.h"

namespace xbase {
class Table;
}

namespace vitaplena {

struct SharedLists;

// The 37 columns of the food catalogues, by position in the foods layout
// (1-based; the shipped foods and "Personal.DBF" alike): the name, the
// household measure, moisture, energy, the nutrients per 100 g (starch,
// vitamin A in IU, copper and manganese aside), the food group and "Agua".
const std::vector<int>& foodCataloguePositions();

// The model's column of the field at position; -1 when none shows it.
int catalogueColumnOf(int position);

// The columns over table's fields, their captions centred: the nutrients'
// captions from the shared nutrient captions, "Agua" a check box.
std::vector<ui::TableColumn> foodCatalogueColumns(const xbase::Table& table,
                                                  const SharedLists& lists);

// How the cells of a column line up: numbers right, texts left.
Qt::Alignment catalogueCellAlignment(const xbase::Table& table, int column);

// The width of a column; none for the columns the grid fits to their
// contents or leaves at its default.
std::optional<int> catalogueColumnWidth(int column, const SharedLists& lists);

}  // namespace vitaplena
