/*
 * Builds recipe-grid rows: the field layout, blank rows, rows loaded from a stored recipe, and
 * conversions between written quantities and numbers. loadRecipe reads the master row and starts
 * from 20 blank rows. It then walks the lines from the recipe's key in tag RECETA, filling row n
 * from the nth line. When foods are given, it reweighs each line against its food's current row.
 * OrderKept restores the lines table's order on every way out.
 */
#include "foods/recipe_lines.h"

#include <QStringList>
#include <cmath>
#include <string>

#include "controls/search_fold.h"
#include "foods/food_line.h"
#include "foods/food_rows.h"
#include "foods/order_kept.h"
#include "foods/stored_line_weight.h"
#include "xbase/expr/number_format.h"
#include "xbase/number_text.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

constexpr int kReceta = 1;
constexpr int kOrden = 3;

QString trimmedText(const xbase::Table& table, std::string_view field) {
    return QString::fromStdString(table.getText(field));
}

// Row n of a recipe filled from the line the table stands on, as stored,
// named by its food (null when it is not read or the tables lack it).
BARRAYSERVER::Row storedLine(const xbase::Table& lines, int n, uint32_t number,
                             const PickFood* food) {
    // Fields follow recipeLineFields. Orden is n, the row's place, while Orden2 keeps RIORDEN so a
    // later save can find the stored line again.
    return {double(number),
            lines.getNumber("RIPROCESO"),
            double(n),
            lines.getNumber("RICVEING"),
            lines.getNumber("RICANTIDAD"),
            QString::fromStdString(lines.getString("RIUNIDAD")),
            QString::fromStdString(lines.getString("UNIDADB")),
            lines.getNumber("PesoUnit"),
            lines.getNumber("PorComes"),
            lines.getNumber("PesoNeto"),
            food ? trimmedRight(food->name) : QString(),
            lines.getNumber("RIORDEN")};
}

// One term of a written quantity: a number or a fraction a/b.
double termValue(const QString& term) {
    // Example: "3/4" splits at the slash into 3 and 4, giving 0.75; a term without a slash is
    // parsed whole.
    const qsizetype slash = term.indexOf(u'/');
    if (slash < 0) return xbase::parseNumber(term.toStdString());
    const double over = xbase::parseNumber(term.mid(slash + 1).toStdString());
    // A zero denominator adds nothing rather than dividing.
    if (over == 0) return 0;
    return xbase::parseNumber(term.left(slash).toStdString()) / over;
}

}  // namespace

std::vector<ArrayField> recipeLineFields() {
    return {{QStringLiteral("Receta"), 'N', 7, 0},    {QStringLiteral("Tiempo"), 'N', 1, 0},
            {QStringLiteral("Orden"), 'N', 2, 0},     {QStringLiteral("CveIng"), 'N', 5, 0},
            {QStringLiteral("Cantidad"), 'N', 8, 3},  {QStringLiteral("Unidad"), 'C', 16, 0},
            {QStringLiteral("Unidadb"), 'C', 16, 0},  {QStringLiteral("PesoUnit"), 'N', 8, 3},
            {QStringLiteral("PorComes"), 'N', 8, 3},  {QStringLiteral("PesoNeto"), 'N', 10, 3},
            {QStringLiteral("Platillo"), 'C', 70, 0}, {QStringLiteral("Orden2"), 'N', 2, 0}};
}

BARRAYSERVER::Row blankRecipeLine(int n) {
    return {0.0,       0.0, double(n), 0.0, 0.0,       QString(),
            QString(), 0.0, 0.0,       0.0, QString(), double(n)};
}

std::vector<BARRAYSERVER::Row> blankRecipeLines() {
    std::vector<BARRAYSERVER::Row> rows;
    for (int n = 1; n <= kRecipeRows; ++n)
        rows.push_back(blankRecipeLine(n));
    return rows;
}

std::string recipeKey(uint32_t number) {
    return xbase::keyDigits(number, 7);
}

StoredRecipe loadRecipe(xbase::Table& master, uint32_t recno, xbase::Table& lines,
                        std::optional<FoodTables> foods) {
    master.goTo(recno);
    StoredRecipe recipe;
    recipe.number = static_cast<uint32_t>(master.getNumber("Campo01"));
    recipe.name = trimmedText(master, "Campo03");
    recipe.portions = static_cast<uint32_t>(master.getNumber("Campo07"));
    recipe.cocinado = trimmedText(master, "Campo22");
    recipe.lines = blankRecipeLines();

    const OrderKept order(lines);
    lines.setOrder("RECETA");
    lines.seek(xbase::Value::character(recipeKey(recipe.number)), true);
    // Read once and applied to every reweighed line.
    const int decimals = netWeightDecimals(lines);
    std::optional<FoodRows> rows;
    // FoodRows is built once for all lines, and only when foods tables are given.
    if (foods) rows.emplace(*foods);
    // Stops after 20 rows, at end of file, or at the first line of another recipe; skip advances
    // the table together with n.
    for (int n = 1;
         n <= kRecipeRows && !lines.eof() && lines.getNumber("RIRECETA") == recipe.number;
         ++n, lines.skip()) {
        const std::optional<PickFood> food =
            rows ? rows->food(lines.getNumber("RICVEING")) : std::nullopt;
        BARRAYSERVER::Row& row = recipe.lines[n - 1];
        row = storedLine(lines, n, recipe.number, food ? &*food : nullptr);
        // Once any line changes its net grams, reweighed stays true.
        if (food && reweighStoredLine(row, *food, decimals)) recipe.reweighed = true;
    }
    return recipe;
}

double FCANTIDAD(const QString& text) {
    double sum = 0;
    for (const QString& term : text.split(u' ', Qt::SkipEmptyParts))
        sum += termValue(term);
    // Example: "1 1/2" has terms 1 and 0.5, summing to 1.5; a text of blanks has no terms and
    // gives 0.
    return xbase::expr::roundHalfAway(sum, 3);
}

QString FCANTCARACTER(double quantity) {
    static const std::pair<double, const char*> kFractions[] = {
        {0.125, "1/8"}, {0.25, "1/4"},  {0.333, "1/3"}, {0.375, "3/8"}, {0.5, "1/2"},
        {0.625, "5/8"}, {0.667, "2/3"}, {0.75, "3/4"},  {0.875, "7/8"}};
    // trunc cuts toward zero. For 2.75 the whole part is 2 and the fraction is 0.75, giving "2
    // 3/4".
    const double whole = std::trunc(quantity);
    const double fraction = xbase::expr::roundHalfAway(quantity - whole, 3);
    const QString wholeText = QString::fromStdString(xbase::formatFixed(whole, 0)) + u' ';
    // Example: 3.0 has a zero fraction, so the result is "3 " with nothing after the blank.
    if (fraction == 0) return wholeText;
    for (const auto& [value, text] : kFractions)
        if (fraction == value) return wholeText + QLatin1String(text);
    // Example: 1.2 leaves 0.2, which is in no table entry, so the result is "1.200".
    return QString::fromStdString(xbase::formatFixed(quantity, 3));
}

}  // namespace vitaplena
