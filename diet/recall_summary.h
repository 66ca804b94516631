#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "controls/barrayserver.h"
#include "diet/intake_key.h"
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
// texts. Every value is a QString.
BARRAYSERVER::Row intakeShareRow(const BARRAYSERVER::Row& total, const IntakeBases& bases);

// The seven rows: "Desayuno", "Refrigerio Matutino", "Comida", "Refrigerio
// Vespertino", "Cena" from meals[0..4], "Total" from their slot-by-slot sum,
// and "% IDR" from "Total".
std::vector<BARRAYSERVER::Row> recallSummaryRows(
    const std::array<NutrientVector, kRecallMeals>& meals, const IntakeBases& bases);

}  // namespace vitaplena
