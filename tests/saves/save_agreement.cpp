/*
 * Checks that the totals a saved menu, recipe or recall keeps in its list rows match what its
 * stored lines give, recomputed with the calculations the save uses. Each item's check opens the
 * folder's tables and recomputes the totals from the lines. It then compares them field by field
 * through fieldFault and returns the first disagreement as a sentence. Values are compared as text
 * at each field's own decimals, so only differences the field can show count.
 */
#include "tests/saves/save_agreement.h"

#include <array>
#include <vector>

#include "diet/recall_rows.h"
#include "diet/recall_section.h"
#include "foods/menu_load.h"
#include "foods/menu_rows.h"
#include "foods/menu_summary.h"
#include "foods/menu_tables.h"
#include "foods/nutrient_totals.h"
#include "foods/recipe_lines.h"
#include "foods/recipe_values.h"
#include "record/record_model.h"
#include "store/app_context.h"
#include "tests/record/record_test_folder.h"
#include "tests/support/datafolder.h"
#include "xbase/number_text.h"
#include "xbase/table.h"
#include "xbase/value.h"

namespace vitaplena::saves {
namespace {

// A value as its field holds it.
std::string asStored(const xbase::Table& table, size_t field, double value) {
    return xbase::formatFixed(value, table.field(field).decimals);
}

// Why the field of the row table stands on does not hold value; empty when
// it does.
std::string fieldFault(const xbase::Table& table, size_t field, double value,
                       const std::string& row) {
    // Reads the number on the row the table currently stands on, so the caller must position it
    // first. Formatting both sides at the field's decimals makes a stored 3.5 and a computed 3.54
    // agree in a one-decimal field.
    const std::string stored = asStored(table, field, table.getNumber(table.field(field).name));
    const std::string computed = asStored(table, field, value);
    if (stored == computed) return "";
    return row + " " + table.field(field).name + " holds " + stored + ", its lines give " +
           computed;
}

// The name must be one of the table's fields.
size_t fieldIndex(const xbase::Table& table, const std::string& name) {
    return *table.fieldIndex(name);
}

// The slots a menu's master row keeps.
std::vector<int> menuSlots() {
    std::vector<int> kept;
    for (int slot = 1; slot <= kLiquidsSlot; ++slot)
        kept.push_back(slot);
    kept.push_back(kMenuNutrientSlots);
    return kept;
}

std::string menuRowFault(xbase::Table& master, uint32_t number, int meal,
                         const NutrientVector& totals) {
    const std::string row = "meal row " + std::to_string(meal);
    // Master rows are found by menuKey of the menu number and meal, meal 0 being the whole-day
    // row; a missing row is itself a disagreement.
    if (!master.seek(xbase::Value::character(menuKey(number, meal)))) return row + " is missing";
    for (int slot : menuSlots()) {
        const std::string why =
            fieldFault(master, size_t(menuMasterPosition(slot) - 1), totals.slot(slot), row);
        if (!why.empty()) return why;
    }
    return "";
}

std::string menuFault(const std::string& dir) {
    auto master = testing::openTable(dir, kMenuMasterFile);
    auto detail = testing::openTable(dir, kMenuDetailFile);
    auto foods = testing::openTable(dir, kFoodsFile);
    auto personal = testing::openTable(dir, "Personal.DBF");
    const std::vector<BARRAYSERVER::Row> listed = TABLAMENU(*master);
    // Only a single listed menu is checked. With none or several, it is unknown whose lines to
    // read, and the check reports agreement.
    if (listed.size() != 1) return "";
    const auto number = static_cast<uint32_t>(listed.front().at(0).toDouble());
    const LoadedMenu loaded = F2MMENU(*master, *detail, number, menuTitles(), {});
    // The seeks in menuRowFault use this order, so it is set before the first one.
    master->setOrder("Principal");
    NutrientVector day;
    for (size_t meal = 0; meal < loaded.menu.meals.size(); ++meal) {
        const NutrientVector totals = CALCULADIETAS(*foods, *personal, loaded.menu.meals[meal]);
        // The day's figures are the sum of every meal's, compared at the end with row 0.
        day += totals;
        const std::string why = menuRowFault(*master, number, int(meal + 1), totals);
        if (!why.empty()) return why;
    }
    return menuRowFault(*master, number, 0, day);
}

std::string numbersFault(const xbase::Table& table, const std::vector<StoredNumber>& numbers,
                         const std::string& row) {
    for (const StoredNumber& number : numbers) {
        const std::string why =
            fieldFault(table, fieldIndex(table, number.field), number.value, row);
        if (!why.empty()) return why;
    }
    return "";
}

std::string recipeFault(const std::string& dir) {
    auto master = testing::openTable(dir, "VpRecetasMast.Dbf");
    auto lines = testing::openTable(dir, "VpRecetasIng.Dbf");
    auto foods = testing::openTable(dir, kFoodsFile);
    auto personal = testing::openTable(dir, "Personal.DBF");
    // The master must hold exactly one row; none, or a second one, makes the check report
    // agreement.
    master->goTop();
    if (master->eof()) return "";
    const uint32_t recno = master->recno();
    master->skip();
    if (!master->eof()) return "";
    const StoredRecipe stored = loadRecipe(*master, recno, *lines, {});
    NutrientVector perPortion = CALCULADATOS(*foods, *personal, stored.lines, stored.portions);
    // Losses are applied only when the recipe is marked exactly Cocinado.
    if (stored.cocinado == QStringLiteral("Cocinado")) applyCookingLosses(perPortion);
    // skip left the table at its end, so it goes back to the recipe's row before its fields are
    // read.
    master->goTo(recno);
    const std::string why = numbersFault(*master, masterNumbers(perPortion, stored.portions),
                                         "the recipe's master row");
    if (!why.empty()) return why;
    personal->setOrder("CLAVE");
    // The copy among the personal foods is found by the recipe's number under the CLAVE order.
    if (!personal->seek(xbase::Value::numeric(stored.number)))
        return "no copy among the personal foods";
    return numbersFault(*personal, mirrorNumbers(perPortion), "the recipe's copy");
}

// The recall of the cases as opening the patient loads it, its meal rows
// and day-total row compared with its lines' totals.
std::string recallFault(const std::string& dir) {
    AppContext app;
    RecordModel model(dir, kFoodsFile, &today, testing::impatientOptions());
    for (const RecallSectionMaker& maker : recallSectionMakers(app))
        model.addSection(maker.section());
    if (!model.selectPatient(kPatient)) return "the patient is gone";
    auto& recall = dynamic_cast<RecallSection&>(*model.section("RECORDATORIO1"));
    if (recall.history().rows().empty()) return "";
    SectionContext context = model.sectionContext();
    // Index 0 accumulates all meals, so the day-total row, meal 0, is compared against their sum.
    std::array<NutrientVector, kRecallMeals + 1> meals;  // 0: the day
    for (int meal = 1; meal <= kRecallMeals; ++meal) {
        meals.at(size_t(meal)) = recall.CALCULADIETAS(context, meal);
        meals[0] += meals.at(size_t(meal));
    }
    auto records = testing::openTable(dir, "Recordatorio.DBF");
    for (records->goTop(); !records->eof(); records->skip()) {
        // Only the patient's rows on the recall date with Campo03 of 1 are compared; Campo04 tells
        // which meal, 0 for the day.
        if (records->getNumber("Campo01") != kPatient ||
            records->getDate("Campo02") != recallDate() || records->getNumber("Campo03") != 1)
            continue;
        const int meal = static_cast<int>(records->getNumber("Campo04"));
        if (meal < 0 || meal > kRecallMeals) return "a row of meal " + std::to_string(meal);
        const std::string row = "meal row " + std::to_string(meal);
        for (int slot = 1; slot <= kLiquidsSlot; ++slot) {
            const std::string why = fieldFault(*records, fieldIndex(*records, slotField(slot)),
                                               meals.at(size_t(meal)).slot(slot), row);
            if (!why.empty()) return why;
        }
    }
    return "";
}

}  // namespace

std::string totalsFault(Item item, const std::string& dir) {
    switch (item) {
        case Item::Menu:
            return menuFault(dir);
        case Item::Recipe:
            return recipeFault(dir);
        case Item::Recall:
            return recallFault(dir);
        // A weekly programme keeps no figures, so it always agrees.
        case Item::Week:
            break;
    }
    return "";
}

}  // namespace vitaplena::saves
