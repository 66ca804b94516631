#pragma once

#include <QString>
#include <functional>
#include <string>

#include "controls/barrayserver.h"
#include "foods/nutrient_vector.h"
#include "xbase/date.h"

namespace xbase {
class Table;
}

// How a recall sits in "Recordatorio.DBF" (one row per patient, date, day
// and meal; meal 0 the day total) and "RecordatDet.DBF" (one row per food
// line), and the rows the pages show of it.
namespace vitaplena {

// "Recordatorio Día 1", "Recordatorio Día 2", "Recordatorio Fin de Semana".
// REQUIRES: day 1 to 3.
QString recallDayCaption(int day);
// "Desayuno", "Refrigerio Matutino", "Comida", "Refrigerio Vespertino",
// "Cena" for meals 1-5; "Total" for 0. REQUIRES: meal 0 to 5.
QString recallMealName(int meal);

// The key of a summary row: the patient right-aligned in six, the date as
// YYYYMMDD, the day and the meal one digit each.
std::string recallKey(int patient, xbase::Date date, int day, int meal);
// The key of a food line: recallKey, then the line's order right-aligned in two.
std::string recallLineKey(int patient, xbase::Date date, int day, int meal, int order);

// Calls visit once for each stored food line of the recall's meal, in their
// order, "RecordatDet.DBF" standing on the line. lines: in its order
// Principal.
void forEachRecallLine(xbase::Table& lines, int patient, xbase::Date date, int day, int meal,
                       const std::function<void()>& visit);
// The food line "RecordatDet.DBF" stands on, as stored, as the grid holds it
// at place, named name.
BARRAYSERVER::Row storedRecallLine(const xbase::Table& lines, xbase::Date date, int meal, int place,
                                   const QString& name);

// The first field of "Recordatorio.DBF" that holds a vector slot: Campo05
// holds slot 1 and CampoN slot N - 4 up to Campo50 (slot 46); Campo53 holds
// slot 47 (liquids); slot 48 (net grams) is not stored.
inline constexpr int kFirstSlotField = 5;
inline constexpr int kLiquidsField = 53;
// The field name of a slot 1-47.
std::string slotField(int slot);

// The vector the summary row the table stands on holds (slot 48 is 0).
NutrientVector storedVector(const xbase::Table& recordatorio);
// Writes slots 1-47 of v into the summary row the table stands on.
void putStoredVector(xbase::Table& recordatorio, const NutrientVector& v);
// The history row of the day-total row the table stands on: its date, then
// the 45 summary values (foods/nutrient_summary.h) of its vector.
BARRAYSERVER::Row recallHistoryRow(const xbase::Table& recordatorio);

}  // namespace vitaplena
