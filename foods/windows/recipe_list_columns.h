#pragma once

#include <vector>

#include "platform/ui/table_order_model.h"

namespace xbase {
class Table;
}

namespace vitaplena {

struct SharedLists;

// One column of the recipe list: what it shows and how wide it starts; no
// width means as wide as its content.
struct RecipeListColumn {
    ui::TableColumn column;
    int width = 0;
};

// The recipe list's forty columns over the recipe master, each a field by its
// position: the name, the grams per portion, then the energy, the nine food
// groups' equivalents and the nutrients per portion under the nutrient
// captions and widths of lists (AENCABEZADOSFECHA, AANCHOSFECHA). The first
// three take the width of their content. REQUIRES: master has the master's
// 71 positions.
std::vector<RecipeListColumn> recipeListColumns(const xbase::Table& master,
                                                const SharedLists& lists);

}  // namespace vitaplena
