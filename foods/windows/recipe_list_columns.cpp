#include "foods/windows/recipe_list_columns.h"

#include <string>
#include <type_traits>

#include "store/app_context.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

constexpr Qt::Alignment kNumber = Qt::AlignRight | Qt::AlignVCenter;
// The name, the weight and the energy are as wide as their content.
constexpr size_t kFittedColumns = 3;

// A master position (1-based) shown under the nutrient caption at index
// (1-based) of the shared caption lists.
struct NutrientColumn {
    int field;
    int caption;
};

// Energy, the nine groups' equivalents, then the nutrients per portion;
// moisture, starch, vitamin A in IU, copper, manganese and the three mixed
// groups' equivalents are stored but not shown.
std::vector<NutrientColumn> nutrientColumns() {
    std::vector<NutrientColumn> columns = {{23, 2},  {57, 9},  {59, 10}, {60, 11}, {61, 12},
                                           {62, 13}, {63, 14}, {65, 15}, {67, 16}, {68, 17}};
    const auto run = [&columns](int firstField, int lastField, int firstCaption) {
        for (int field = firstField; field <= lastField; ++field)
            columns.push_back({field, firstCaption + field - firstField});
    };
    run(25, 33, 18);  // protein .. fibre
    run(35, 35, 28);  // vitamin A retinol
    run(37, 46, 29);  // vitamin B1 .. calcium
    run(48, 50, 39);  // iron, potassium, magnesium
    run(52, 56, 42);  // sodium .. ethanol
    return columns;
}

std::string fieldAt(const xbase::Table& master, int position) {
    return master.field(static_cast<size_t>(position - 1)).name;
}

// The grid draws each line of a caption on a line of its own.
QString shownCaption(QString caption) {
    return caption.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The entry at a 1-based index of a shared list, or an empty one.
template <typename List>
auto entry(const List& list, int index) -> std::decay_t<decltype(list[0])> {
    if (index < 1 || index > static_cast<int>(list.size())) return {};
    return list[static_cast<size_t>(index - 1)];
}

}  // namespace

std::vector<RecipeListColumn> recipeListColumns(const xbase::Table& master,
                                                const SharedLists& lists) {
    std::vector<RecipeListColumn> columns = {
        {ui::TableColumn::ofField(QStringLiteral("Receta"), fieldAt(master, 3)), 0},
        {ui::TableColumn::ofField(QStringLiteral("Peso Neto\npor Porción"), fieldAt(master, 71),
                                  kNumber),
         0},
    };
    for (const NutrientColumn& nutrient : nutrientColumns()) {
        const QString caption = shownCaption(entry(lists.AENCABEZADOSFECHA, nutrient.caption));
        const int width =
            columns.size() < kFittedColumns ? 0 : entry(lists.AANCHOSFECHA, nutrient.caption);
        columns.push_back(
            {ui::TableColumn::ofField(caption, fieldAt(master, nutrient.field), kNumber), width});
    }
    return columns;
}

}  // namespace vitaplena
