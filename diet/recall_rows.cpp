/*
 * Maps a recall to its rows in the summary and line tables, and converts rows between the tables
 * and the grid. Keys built by recallKey and recallLineKey match tag Principal. forEachRecallLine
 * walks one meal's lines while the key fields still agree. slotField maps vector slots to the
 * Campo fields, and storedVector and putStoredVector use that map to read and write whole vectors.
 */
#include "diet/recall_rows.h"

#include <cstdio>

#include "foods/nutrient_summary.h"
#include "platform/ui/date_text.h"
#include "store/consultation_tables.h"
#include "xbase/table.h"

namespace vitaplena {

QString recallDayCaption(int day) {
    static const QString kCaptions[] = {QStringLiteral("Recordatorio Día 1"),
                                        QStringLiteral("Recordatorio Día 2"),
                                        QStringLiteral("Recordatorio Fin de Semana")};
    // Day 1 is at index 0; a day outside 1 to 3 reads past the array.
    return kCaptions[day - 1];
}

QString recallMealName(int meal) {
    static const QString kNames[] = {QStringLiteral("Total"),
                                     QStringLiteral("Desayuno"),
                                     QStringLiteral("Refrigerio Matutino"),
                                     QStringLiteral("Comida"),
                                     QStringLiteral("Refrigerio Vespertino"),
                                     QStringLiteral("Cena")};
    // Indexed by the meal itself, so meal 0 gives "Total" and meals 1 to 5 give their names.
    return kNames[meal];
}

std::string recallKey(int patient, xbase::Date date, int day, int meal) {
    // Day and meal are each written as a single digit, so the key length holds only while both
    // stay from 0 to 9.
    return consultationKey(patient, date) + std::to_string(day) + std::to_string(meal);
}

std::string recallLineKey(int patient, xbase::Date date, int day, int meal, int order) {
    char place[8];
    // "%2d" right-aligns the order in two characters, so order 3 becomes " 3" and order 12 becomes
    // "12".
    std::snprintf(place, sizeof place, "%2d", order);
    return recallKey(patient, date, day, meal) + place;
}

void forEachRecallLine(xbase::Table& lines, int patient, xbase::Date date, int day, int meal,
                       const std::function<void()>& visit) {
    // The loop stops at the first line whose patient, date, day or meal differs. That works only
    // because tag Principal keeps one meal's lines together and in order.
    lines.seek(xbase::Value::character(recallKey(patient, date, day, meal)), true);
    for (; !lines.eof() && lines.getNumber("NUMERO") == patient && lines.getDate("FECHA") == date &&
           lines.getNumber("DIA") == day && lines.getNumber("COMIDA") == meal;
         lines.skip())
        visit();
}

BARRAYSERVER::Row storedRecallLine(const xbase::Table& lines, xbase::Date date, int meal, int place,
                                   const QString& name) {
    // Cells in grid order: date, meal, place, food key, quantity, the two unit texts, unit weight,
    // edible portion, net weight, name. blankRecallLine builds the same layout with zeros and
    // empty texts.
    return {ui::toQDate(date),
            double(meal),
            double(place),
            lines.getNumber("CLAVE"),
            lines.getNumber("CANTIDAD"),
            QString::fromStdString(lines.getText("UNIDAD")),
            QString::fromStdString(lines.getText("UNIDADB")),
            lines.getNumber("PesoUnit"),
            lines.getNumber("PorComes"),
            lines.getNumber("PesoNeto"),
            name};
}

std::string slotField(int slot) {
    // For example, slot 1 gives 1 + 5 - 1 = field 5, "Campo05"; slot 46 gives "Campo50"; slot 47
    // skips ahead to "Campo53".
    const int field = slot == kLiquidsSlot ? kLiquidsField : slot + kFirstSlotField - 1;
    char name[24];
    std::snprintf(name, sizeof name, "Campo%02d", field);
    return name;
}

NutrientVector storedVector(const xbase::Table& recordatorio) {
    NutrientVector v;
    for (int slot = 1; slot <= kLiquidsSlot; ++slot)
        v.slot(slot) = recordatorio.getNumber(slotField(slot));
    return v;
}

void putStoredVector(xbase::Table& recordatorio, const NutrientVector& v) {
    for (int slot = 1; slot <= kLiquidsSlot; ++slot)
        recordatorio.putNumber(slotField(slot), v.slot(slot));
}

BARRAYSERVER::Row recallHistoryRow(const xbase::Table& recordatorio) {
    // The summary row's first cell is replaced with the row's date, read from Campo02.
    BARRAYSERVER::Row row = nutrientSummaryRow({}, storedVector(recordatorio));
    row[0] = ui::toQDate(recordatorio.getDate("Campo02"));
    return row;
}

}  // namespace vitaplena
