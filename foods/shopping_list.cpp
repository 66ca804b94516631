/*
 * Builds a menu's shopping list into a shared list table, with one row per owner and product key
 * that sums quantity and kilograms across lines. buildShoppingList takes the list and its control
 * table for exclusive use. It skips the work when the owner's control row shows a build no older
 * than the owner's stamp with the same diners. Otherwise it deletes the owner's rows, refills them
 * and stamps the control row last. Filling expands each recipe line into its ingredient lines
 * scaled by recipeFactor and passes every other line to addShoppingProduct as it is;
 * menuShoppingLines and weeklyShoppingLines gather those lines from one menu's detail or from the
 * menus of a week's days.
 */
#include "foods/shopping_list.h"

#include <QTime>
#include <algorithm>
#include <memory>

#include "foods/food_line.h"
#include "foods/unit_grams.h"
#include "xbase/error.h"
#include "xbase/file_resolver.h"
#include "xbase/number_text.h"
#include "xbase/table.h"
#include "xbase/value.h"

namespace vitaplena {
namespace {

using TablePtr = std::unique_ptr<xbase::Table>;

// Keys below this value are read from the foods table, and the rest from the personal foods.
constexpr double kFirstPersonalKey = 20000;
// The control row keeps diners for meal numbers 1 to 8 only (Comensal1 to Comensal8), so a meal
// numbered past 8 changes no stamp field.
constexpr int kStampedMeals = 8;
// 1-based positions shared by the foods and the personal foods.
constexpr int kNamePosition = 3;
constexpr int kOwnUnitPosition = 6;
constexpr int kUnitWeightPosition = 7;
// The recipe master's portions.
constexpr int kPortionsPosition = 7;

const QString kKilos = QStringLiteral("Kg");
const QString kLitres = QStringLiteral("litros");

std::string str(double value, int width) {
    // Keys are fixed-width text without decimals. A value too wide for its width becomes all
    // asterisks, so a seek on it looks for asterisks rather than a cut-off number.
    return xbase::formatFixedWidth(value, width, 0).value_or(std::string(size_t(width), '*'));
}

xbase::Value textKey(const std::string& key) {
    return xbase::Value::character(key);
}

double numberAt(const xbase::Table& table, int position) {
    return table.get(static_cast<size_t>(position - 1)).number;
}

QString textAt(const xbase::Table& table, int position) {
    return QString::fromStdString(table.getText(table.field(size_t(position - 1)).name));
}

// A character field without its trailing blanks.
QString textOf(const xbase::Table& table, const char* field) {
    return QString::fromStdString(table.getText(field));
}

// The list tables held alone, or nothing when another station holds one or
// one is missing.
TablePtr openAlone(const std::string& dir, const std::string& base) {
    const std::string file = base + ".DBF";
    // A missing file means unavailable rather than an error, and so do InUse and NotFound from the
    // open; any other engine error propagates.
    if (!xbase::pathExists(dir, file)) return nullptr;
    try {
        // Exclusive use keeps another station from opening the table while this one deletes and
        // refills the owner's rows.
        return xbase::Table::open(xbase::resolvePath(dir, file),
                                  xbase::OpenOptions::exclusiveUse());
    } catch (const xbase::Error& error) {
        if (error.code() == xbase::ErrorCode::InUse || error.code() == xbase::ErrorCode::NotFound)
            return nullptr;
        throw;
    }
}

TablePtr openReading(const std::string& dir, const std::string& file, const char* order) {
    xbase::OpenOptions options;
    options.readOnly = true;
    TablePtr table = xbase::Table::open(xbase::resolvePath(dir, file), options);
    table->setOrder(order);
    return table;
}

double dinersOf(const std::vector<MenuMeal>& meals, double number) {
    const auto meal = std::find_if(meals.begin(), meals.end(),
                                   [number](const MenuMeal& m) { return m.number == number; });
    // A line whose meal is not in the request counts once, while stampedDiners records 0 for that
    // meal.
    return meal == meals.end() ? 1 : meal->diners;
}

// The diners of meal number i as the control row keeps them (0 for a
// number no meal has).
double stampedDiners(const std::vector<MenuMeal>& meals, int number) {
    const auto meal = std::find_if(meals.begin(), meals.end(),
                                   [number](const MenuMeal& m) { return m.number == number; });
    return meal == meals.end() ? 0 : meal->diners;
}

std::string dinersField(int number) {
    return "Comensal" + std::to_string(number);
}

bool isCurrent(xbase::Table& control, const ShoppingListRequest& request) {
    const ListStamp& stamp = *request.ownerStamp;
    const xbase::Date built = control.getDate("Fecha");
    const QString time = QString::fromStdString(control.getString("Hora"));
    // Times are "hh:mm:ss" text, so string order is time order: a build at 10:04:59 against a
    // stamp of 10:05:00 on the same date is stale.
    if (built < stamp.date || (built == stamp.date && time < stamp.time)) return false;
    for (int i = 1; i <= kStampedMeals; ++i)
        if (control.getNumber(dinersField(i)) != stampedDiners(request.diners, i)) return false;
    return true;
}

void removeOwnerRows(xbase::Table& list, double owner) {
    list.setOrder("Producto");
    // Rows are only marked deleted here and are removed by the pack after the commit. The loop
    // stops at the first row of another owner, whatever row the seek lands on.
    for (list.seek(textKey(str(owner, 7)), true); !list.eof() && list.getNumber("Menu") == owner;
         list.skip())
        list.deleteRecord();
    list.commit();
    list.pack();
    // The order is set again after the pack so that addShoppingProduct's compound seeks during
    // fillList run on Producto.
    list.setOrder("Producto");
}

void stamp(xbase::Table& control, const ShoppingListRequest& request) {
    control.putDate("Fecha", request.now.date);
    control.putString("Hora", request.now.time.toStdString());
    for (int i = 1; i <= kStampedMeals; ++i)
        control.putNumber(dinersField(i), stampedDiners(request.diners, i));
    control.commit();
}

struct Sources {
    TablePtr foods;
    TablePtr personal;
    TablePtr recipes;
    TablePtr ingredients;
};

// The recipe's multiplier of its ingredient lines for a line of quantity in
// unit: portions served over the recipe's portions. Nothing when the line
// cannot be carried over (no grams per portion, or a unit that weighs
// nothing): the recipe is then one product.
std::optional<double> recipeFactor(Sources& s, double key, double quantity, const QString& unit) {
    // Reads the master row that addLine's seek left current. Negative portions count as 0 and 0
    // counts as 1, so the divisions below never divide by zero portions.
    const double portions = std::max(numberAt(*s.recipes, kPortionsPosition), 0.0);
    const double recipePortions = portions == 0 ? 1 : portions;
    const QString line = foodline::comparableUnit(unit).trimmed();
    // Example: a 4-portion recipe served as 6 porción gives 1.5, and each ingredient quantity is
    // then multiplied by 1.5.
    if (line == QStringLiteral("porción")) return quantity / recipePortions;
    if (!s.personal->seek(xbase::Value::numeric(key))) return std::nullopt;
    const double gramsPerPortion = numberAt(*s.personal, kUnitWeightPosition);
    const auto grams = unitGrams(unit, textAt(*s.personal, kOwnUnitPosition), gramsPerPortion);
    if (gramsPerPortion <= 0 || !grams || *grams <= 0) return std::nullopt;
    // Example: 2 of a unit that unitGrams weighs at 300, with 250 g per portion and 4 portions,
    // gives 2 × 300 / (250 × 4) = 0.6.
    return quantity * *grams / (gramsPerPortion * recipePortions);
}

void addLine(xbase::Table& list, Sources& s, double owner, const ShoppingLine& line,
             double quantity) {
    // A key found among the recipes but without a factor falls through and is listed as a single
    // product, like any food.
    if (s.recipes->seek(xbase::Value::numeric(line.key))) {
        if (const auto factor = recipeFactor(s, line.key, quantity, line.unit)) {
            s.ingredients->seek(textKey(str(line.key, 7)), true);
            // Ingredients are not expanded again, so an ingredient that is itself a recipe goes
            // into the list as one product.
            for (; !s.ingredients->eof() && s.ingredients->getNumber("RIRECETA") == line.key;
                 s.ingredients->skip())
                addShoppingProduct(list, *s.foods, *s.personal, owner,
                                   s.ingredients->getNumber("RICVEING"),
                                   s.ingredients->getNumber("RICANTIDAD") * *factor,
                                   textOf(*s.ingredients, "RIUNIDAD"));
            return;
        }
    }
    addShoppingProduct(list, *s.foods, *s.personal, owner, line.key, quantity, line.unit);
}

void fillList(xbase::Table& list, const ShoppingListRequest& request) {
    Sources s{openReading(request.dir, request.foodsFile, "CLAVE"),
              openReading(request.dir, "Personal.DBF", "CLAVE"),
              openReading(request.dir, "VpRecetasMast.Dbf", "NUMERO"),
              openReading(request.dir, "VpRecetasIng.Dbf", "RECETA")};
    for (const ShoppingLine& line : request.lines)
        addLine(list, s, request.owner, line, line.quantity * dinersOf(request.diners, line.meal));
    list.commit();
}

}  // namespace

bool liquidUnit(const QString& unit) {
    const QString line = foodline::comparableUnit(unit).trimmed();
    return line == QStringLiteral("ml") || line == QStringLiteral("litro");
}

void addShoppingProduct(xbase::Table& list, xbase::Table& foods, xbase::Table& personal,
                        double owner, double key, double quantity, const QString& unit) {
    // A line stored with no quantity, or a negative one from before the grids
    // refused it, buys nothing.
    if (!(quantity > 0)) return;
    // This relies on the list being on Producto, as removeOwnerRows leaves it. Owner and key, each
    // seven wide, form a row's key, so every line with the same key adds into the same row.
    if (!list.seek(textKey(str(owner, 7) + str(key, 7)))) {
        // An unknown key still gets a row, with empty text and weight 0. Description, unit weight,
        // unit and own unit are set only when the row is created, from the line that creates it.
        xbase::Table& source = key < kFirstPersonalKey ? foods : personal;
        const bool known = source.seek(xbase::Value::numeric(key));
        list.append();
        list.putNumber("Menu", owner);
        list.putNumber("Clave", key);
        list.putString("Descrip", known ? textAt(source, kNamePosition).toStdString() : "");
        list.putNumber("Proveed", 1);
        list.putNumber("Precio_100", 0);
        list.putNumber("PesoUn", known ? numberAt(source, kUnitWeightPosition) : 0);
        list.putString("Unidad", unit.toStdString());
        list.putString("UnidadB", known ? textAt(source, kOwnUnitPosition).toStdString() : "");
        list.putNumber("Contenido", 1);
    }
    // Cantidad adds the raw quantity of every line, while CantKg adds only when unitGrams can
    // weigh the unit, using the row's stored own unit and weight.
    list.putNumber("Cantidad", list.getNumber("Cantidad") + quantity);
    const auto grams = unitGrams(unit, textOf(list, "UnidadB"), list.getNumber("PesoUn"));
    if (grams) {
        list.putNumber("CantKg", list.getNumber("CantKg") + quantity * *grams / 1000);
        const QString purchase = textOf(list, "UnidadCmpa");
        // Once a row's purchase unit is Kg it stays Kg, because a later liquid line finds "Kg" and
        // keeps it. The row stays in litros only while every weighed line has been liquid.
        const bool liquid = liquidUnit(unit) && (purchase.isEmpty() || purchase == kLitres);
        list.putString("UnidadCmpa", (liquid ? kLitres : kKilos).toStdString());
    }
}

ListStamp currentListStamp() {
    // The time is zero-padded so that isCurrent's text comparison orders times correctly.
    return {xbase::Date::today(), QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))};
}

ShoppingListOutcome buildShoppingList(const ShoppingListRequest& request) {
    const TablePtr list = openAlone(request.dir, request.listBase);
    if (!list) return ShoppingListOutcome::Unavailable;
    const TablePtr control = openAlone(request.dir, request.controlBase);
    if (!control) return ShoppingListOutcome::Unavailable;
    control->setOrder("Menu");
    // A new control row has no stamp to compare against, so its owner is always built, and an
    // owner without ownerStamp is rebuilt every time.
    if (!control->seek(xbase::Value::numeric(request.owner))) {
        control->append();
        control->putNumber("Menu", request.owner);
    } else if (request.ownerStamp && isCurrent(*control, request)) {
        return ShoppingListOutcome::Current;
    }
    removeOwnerRows(*list, request.owner);
    fillList(*list, request);
    // Stamped last: a build that failed part way is rebuilt next time.
    stamp(*control, request);
    list->close();
    control->close();
    return ShoppingListOutcome::Built;
}

QString shoppingListUnavailableMessage() {
    return QStringLiteral(
        "La lista de compras está en uso en otra estación o no existe; intente de nuevo más "
        "tarde. No se imprimió nada.");
}

std::vector<ShoppingLine> menuShoppingLines(xbase::Table& detail, double number) {
    std::vector<ShoppingLine> lines;
    detail.setOrder("Principal");
    // Leaves detail on its Principal order. Collection stops at the first row of another menu
    // number, and each line keeps its meal (COMIDA) for the diners lookup.
    for (detail.seek(textKey(str(number, 6)), true);
         !detail.eof() && detail.getNumber("NUMERO") == number; detail.skip())
        lines.push_back({detail.getNumber("CLAVE"), detail.getNumber("CANTIDAD"),
                         textOf(detail, "UNIDAD"), detail.getNumber("COMIDA")});
    return lines;
}

std::vector<ShoppingLine> weeklyShoppingLines(const std::string& dir, double number) {
    const TablePtr days = openReading(dir, "VpSAMSemana.dbf", "NUMERO");
    const TablePtr detail = openReading(dir, "MenuDetail.DBF", "Principal");
    std::vector<ShoppingLine> lines;
    for (days->seek(textKey(str(number, 5)), true);
         !days->eof() && days->getNumber("SEMANA") == number; days->skip()) {
        const double day = days->getNumber("DIA");
        // Days outside 1-7 and days without a menu are skipped, and a menu set on two days
        // contributes its lines twice.
        if (day < 1 || day > 7 || days->getNumber("MENU") <= 0) continue;
        const auto menu = menuShoppingLines(*detail, days->getNumber("MENU"));
        lines.insert(lines.end(), menu.begin(), menu.end());
    }
    return lines;
}

}  // namespace vitaplena
