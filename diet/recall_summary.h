#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "controls/barrayserver.h"
#include "diet/intake_key.h"
#include "foods/meal_totals.h"
#include "foods/nutrient_vector.h"
#include "record/patient_facts.h"

// The recall's "Resumen": one row per meal, "Total" and "% IDR", 46 columns
// each (foods/nutrient_summary.h).
namespace vitaplena {

inline constexpr int kRecallMeals = 5;
inline constexpr int kRecallSummaryRows = 7;

// What the "% IDR" row compares the day with: the energy requirement and the
// food guide's equivalents copied from the window (GETINFO), and the
// patient's intake row, none when "IDR.DBF" has no row of the patient's key.
struct IntakeBases {
    double NGET = 0;
    double NEAZUCAR = 0;
    double NECARNE = 0;
    double NECEREAL = 0;
    double NEFRUTAS = 0;
    double NEGRASAS = 0;
    double NELECHE = 0;
    double NELEGUMINOSAS = 0;
    double NEVERDURAS = 0;
    std::optional<IntakeRow> intakes;
};

// The bases of facts, with intakes as found.
IntakeBases intakeBases(const PatientFacts& facts, std::optional<IntakeRow> intakes);

// The "% IDR" row of a "Total" summary row: "% IDR", then for each filled
// column REDONDO(100 x the total's value, base, 0): Energia and Liquidos over
// the larger of NGET and 1 ("N/A" when NGET is 0); the equivalents
// EAzucar, ECarne, ECereal, EFrutas, EGrasas, ELeche, ELeguminos, EVerduras
// over the guide's; Colesterol 2500; Fibra 25; SODIO 2400; the vitamins and
// CA_MG, HIERRO, MAGNESIO, FOSFORO, SELENIO, ZINC over the intake row ("N/A"
// without one). Columns 3-8, 12, 18-22, 24, 25, 40 and 46 hold empty
// texts. Every value is a QString. A "Total" without figures (an empty
// energy text: a meal could not be weighed) gives "% IDR" and 45 empty
// texts.
BARRAYSERVER::Row intakeShareRow(const BARRAYSERVER::Row& total, const IntakeBases& bases);

// The five meals' titles in order: "Desayuno", "Refrigerio Matutino",
// "Comida", "Refrigerio Vespertino", "Cena".
QStringList recallMealTitles();

// The seven rows: the five meals under recallMealTitles() and "Total", from
// mealSummaryRows (a meal without totals shows its title alone, and so does
// "Total" while any meal has none), then "% IDR" from "Total".
// REQUIRES: meals holds kRecallMeals meals.
std::vector<BARRAYSERVER::Row> recallSummaryRows(const MealTotals& meals, const IntakeBases& bases);

// The summary of a recall without lines: the seven rows, every figure 0.
std::vector<BARRAYSERVER::Row> zeroRecallSummary(const IntakeBases& bases);

}  // namespace vitaplena
