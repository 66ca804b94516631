#include "foods/windows/food_catalogue_columns.h"

#include <algorithm>

#include "store/app_context.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

// Model columns, from 0: energy, the last of the columns the grid fits to
// their contents; then the nutrients up to the last, which take the shared
// nutrient widths; after them the group and "Agua".
constexpr int kEnergyColumn = 6;
constexpr int kLastGramsColumn = 15;
constexpr int kLastNutrientColumn = 34;
constexpr int kAguaPosition = 4;

// The columns before the nutrients, by position, with their captions.
struct FixedCaption {
    int position;
    const char* caption;
};
const FixedCaption kFixedCaptions[] = {
    {3, "Ingrediente o Platillo"}, {5, "Cantidad"},    {6, "Unidad"},       {7, "Peso\nUnitario"},
    {8, "Porción\nComestible"},    {12, "Humedad\n%"}, {45, "Equivalente"}, {kAguaPosition, "Agua"},
};

// The element of the shared nutrient captions (and widths) a nutrient column
// takes, 0-based: energy the second, then the grams and the vitamins and
// minerals in the lists' order, with "Fecha" first in the lists.
int nutrientElement(int column) {
    if (column == kEnergyColumn) return 1;
    return column <= kLastGramsColumn ? column + 10 : column + 11;
}

QString fromLines(QString caption) {
    return caption.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString captionOf(int column, int position, const SharedLists& lists) {
    for (const FixedCaption& fixed : kFixedCaptions)
        if (fixed.position == position) return QString::fromUtf8(fixed.caption);
    const int element = nutrientElement(column);
    if (element < lists.AENCABEZADOSFECHA.size())
        return fromLines(lists.AENCABEZADOSFECHA[element]);
    return {};
}

}  // namespace

const std::vector<int>& foodCataloguePositions() {
    static const std::vector<int> positions = [] {
        std::vector<int> list{3, 5, 6, 7, 8, 12, 11};
        for (int at = 13; at <= 21; ++at)
            list.push_back(at);
        list.push_back(23);
        for (int at = 25; at <= 34; ++at)
            list.push_back(at);
        for (int at : {36, 37, 38, 40, 41, 42, 43, 44, 45, kAguaPosition})
            list.push_back(at);
        return list;
    }();
    return positions;
}

int catalogueColumnOf(int position) {
    const std::vector<int>& positions = foodCataloguePositions();
    const auto found = std::find(positions.begin(), positions.end(), position);
    return found == positions.end() ? -1 : static_cast<int>(found - positions.begin());
}

std::vector<ui::TableColumn> foodCatalogueColumns(const xbase::Table& table,
                                                  const SharedLists& lists) {
    std::vector<ui::TableColumn> columns;
    const std::vector<int>& positions = foodCataloguePositions();
    for (size_t column = 0; column < positions.size(); ++column) {
        const int position = positions[column];
        const xbase::FieldDescriptor& field = table.field(static_cast<size_t>(position - 1));
        const QString caption = captionOf(static_cast<int>(column), position, lists);
        if (field.type == 'L') {
            columns.push_back(ui::TableColumn::checkBoxOf(caption, field.name));
            continue;
        }
        // The model's alignment is the caption's; the grid lines the cells up.
        columns.push_back(ui::TableColumn::ofField(caption, field.name, Qt::AlignCenter));
    }
    return columns;
}

Qt::Alignment catalogueCellAlignment(const xbase::Table& table, int column) {
    const int position = foodCataloguePositions()[static_cast<size_t>(column)];
    const char type = table.field(static_cast<size_t>(position - 1)).type;
    if (type == 'L') return Qt::AlignCenter;
    return (type == 'N' || type == 'F' ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

std::optional<int> catalogueColumnWidth(int column, const SharedLists& lists) {
    if (column <= kEnergyColumn || column > kLastNutrientColumn) return std::nullopt;
    const int element = nutrientElement(column);
    if (element >= static_cast<int>(lists.AANCHOSFECHA.size())) return std::nullopt;
    return lists.AANCHOSFECHA[static_cast<size_t>(element)];
}

}  // namespace vitaplena
