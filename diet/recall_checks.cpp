/*
 * Checks run before a recall save writes anything; each failure throws a RecordError whose Spanish
 * message names the meal and what to correct. The energy check limits each meal to
 * kMealEnergyLimit. The width checks render every value the way the table would store it in its
 * field and refuse any value that does not fit. Totals are checked per meal and then for the day's
 * sum; lines are checked only when they will be stored. These functions read field descriptors but
 * never move or change the tables.
 */
#include "diet/recall_checks.h"

#include <QString>

#include "controls/val.h"
#include "controls/valor.h"
#include "diet/recall_rows.h"
#include "foods/food_line.h"
#include "platform/ui/quoted_text.h"
#include "record/record_error.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

// The operation name every refusal in this file carries.
const QString kOperation = QStringLiteral("Guardar recordatorio");

// What each slot 1-47 measures, as a message names it.
const char* const kSlotNames[kLiquidsSlot] = {
    "la energía (kcal)",
    "la humedad (g)",
    "las proteínas (g)",
    "los lípidos totales (g)",
    "los ácidos grasos saturados (g)",
    "los ácidos grasos monoinsaturados (g)",
    "los ácidos grasos poliinsaturados (g)",
    "el colesterol (mg)",
    "los hidratos de carbono (g)",
    "el azúcar (g)",
    "la fibra (g)",
    "el almidón (g)",
    "la vitamina A (retinol, mcg)",
    "la vitamina A (UI)",
    "la vitamina B1 (mg)",
    "la vitamina B2 (mg)",
    "la vitamina B6 (mg)",
    "la vitamina B12 (mcg)",
    "la vitamina C (mg)",
    "el ácido fólico (mcg)",
    "el ácido pantoténico (mg)",
    "la niacina (mg)",
    "la vitamina E (mg)",
    "el calcio (mg)",
    "el cobre (mg)",
    "el hierro (mg)",
    "el potasio (mg)",
    "el magnesio (mg)",
    "el manganeso (mg)",
    "el sodio (mg)",
    "el fósforo (mg)",
    "el selenio (mcg)",
    "el zinc (mg)",
    "el etanol (g)",
    "los equivalentes de azúcares",
    "los equivalentes de azúcares con grasa",
    "los equivalentes de carne",
    "los equivalentes de cereal",
    "los equivalentes de etanol",
    "los equivalentes de frutas",
    "los equivalentes de grasas",
    "los equivalentes de grasas con proteína",
    "los equivalentes de leche",
    "los equivalentes de leche con azúcar",
    "los equivalentes de leguminosas",
    "los equivalentes de verduras",
    "los líquidos (ml)",
};

// The line fields a store writes that could be too wide, with their names
// in a message.
const std::pair<const char*, const char*> kLineFields[] = {
    {"CLAVE", "la clave del alimento"}, {"CANTIDAD", "la cantidad"},
    {"PesoUnit", "el peso por unidad"}, {"PorComes", "la porción comestible"},
    {"PesoNeto", "el peso neto"},
};
// Grid column positions for the fields in kLineFields, index by index: entry i of each array
// describes the same value, so the two arrays must be kept in step.
constexpr int kLinePositions[] = {foodline::kCveIng, foodline::kCantidad, foodline::kPesoUnit,
                                  foodline::kPorComes, foodline::kPesoNeto};

// A value fits when its Str rendering at the field's length and decimals contains no '*', the mark
// Str leaves when the whole part needs more room than the width gives.
bool fits(double value, const xbase::FieldDescriptor& field) {
    return !Str(value, field.length, field.decimals).contains(u'*');
}

// Whole-digit room left after the decimals and the decimal point. For example, length 10 with 2
// decimals gives 10 - 3 = 7. With no decimals the whole length is available.
int wholeDigits(const xbase::FieldDescriptor& field) {
    return field.length - (field.decimals > 0 ? field.decimals + 1 : 0);
}

// The refused value as a message shows it: fixed notation with the field's decimals, in quotes.
QString shown(double value, const xbase::FieldDescriptor& field) {
    return ui::quotedText(QString::number(value, 'f', field.decimals));
}

// Slot s is stored in field slotField(s) and named by kSlotNames[s - 1]. REQUIRES: every slot's
// field exists in recordatorio, since its index is dereferenced unchecked. Meal 0 means the day's
// total. Only the first slot that does not fit is reported.
void refuseWideVector(const xbase::Table& recordatorio, const NutrientVector& v, int meal) {
    for (int slot = 1; slot <= kLiquidsSlot; ++slot) {
        const xbase::FieldDescriptor& field =
            recordatorio.field(*recordatorio.fieldIndex(slotField(slot)));
        if (fits(v.slot(slot), field)) continue;
        throw RecordError(
            kOperation,
            QStringLiteral("En %1, %2 suma %3, que no cabe: se guardan hasta %4 cifras enteras. "
                           "No se guardó nada del recordatorio; corrija sus cantidades.")
                .arg(meal == 0 ? QStringLiteral("el total del día") : recallMealName(meal),
                     QString::fromUtf8(kSlotNames[slot - 1]), shown(v.slot(slot), field),
                     QString::number(wholeDigits(field))));
    }
}

}  // namespace

// A row is stored only when both its food key and its quantity are non-zero; either one being 0
// makes it a blank line.
bool storedLine(const BARRAYSERVER::Row& row) {
    return VALORF(foodline::at(row, foodline::kCveIng)) != 0 &&
           VALORF(foodline::at(row, foodline::kCantidad)) != 0;
}

// Slot 1 holds the energy. A meal of exactly kMealEnergyLimit passes, and the first meal above the
// limit, in order 1 to 5, is the one reported.
void refuseEnergyExcess(int day, const std::array<NutrientVector, kRecallMeals>& meals) {
    for (int meal = 1; meal <= kRecallMeals; ++meal) {
        if (meals[meal - 1].slot(1) <= kMealEnergyLimit) continue;
        throw RecordError(kOperation, QStringLiteral("La energía calculada en el Recordatorio ") +
                                          QString::number(day) + QStringLiteral(" en ") +
                                          recallMealName(meal) +
                                          QStringLiteral(" excede de 10,000 Kcal. Corríjalo"));
    }
}

// Each meal is checked before it is added to the day's total. The total, named as meal 0, is
// checked last, since five meals that each fit can still sum past the field's width.
void refuseWideTotals(const xbase::Table& recordatorio,
                      const std::array<NutrientVector, kRecallMeals>& meals) {
    NutrientVector total;
    for (int meal = 1; meal <= kRecallMeals; ++meal) {
        refuseWideVector(recordatorio, meals[meal - 1], meal);
        total += meals[meal - 1];
    }
    refuseWideVector(recordatorio, total, 0);
}

// Lines are numbered from 1 in the message, matching their place in the grid. Blank lines are
// skipped, and within a line only the first field that does not fit is reported, in kLineFields
// order.
void refuseWideLines(const xbase::Table& detail,
                     const std::array<std::vector<BARRAYSERVER::Row>, kRecallMeals>& meals) {
    for (int meal = 1; meal <= kRecallMeals; ++meal) {
        const std::vector<BARRAYSERVER::Row>& rows = meals[meal - 1];
        for (size_t line = 0; line < rows.size(); ++line) {
            if (!storedLine(rows[line])) continue;
            for (size_t i = 0; i < std::size(kLineFields); ++i) {
                const xbase::FieldDescriptor& field =
                    detail.field(*detail.fieldIndex(kLineFields[i].first));
                // VALORF reads the grid cell as a number, the same way putLine reads it when
                // writing.
                const double value = VALORF(foodline::at(rows[line], kLinePositions[i]));
                if (fits(value, field)) continue;
                throw RecordError(
                    kOperation,
                    QStringLiteral("En %1, renglón %2 (%3): %4 %5 no cabe; se guardan hasta %6 "
                                   "cifras enteras. No se guardó nada del recordatorio; "
                                   "corrija ese renglón.")
                        .arg(recallMealName(meal), QString::number(line + 1),
                             foodline::at(rows[line], foodline::kPlatillo).toString().trimmed(),
                             QString::fromUtf8(kLineFields[i].second), shown(value, field),
                             QString::number(wholeDigits(field))));
            }
        }
    }
}

}  // namespace vitaplena
