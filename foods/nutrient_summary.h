#pragma once

#include <QString>
#include <vector>

#include "controls/barrayserver.h"
#include "foods/nutrient_vector.h"

// The 46 columns of a nutrient summary grid (the recall's "Resumen", the
// menu's summary, the recall history after its date), built from a
// NutrientVector.
namespace vitaplena {

inline constexpr int kSummaryColumns = 46;

// The summary's fields, in order: "Comida" C22; "Energia" N4; "PctProtein",
// "PctLipTot", "PctAGSat", "PctAGMono", "PctAGPoli", "PctHC" N3; the
// equivalents "EAzucar", "ECarne", "ECereal", "EEtanol", "EFrutas",
// "EGrasas", "ELeche", "ELeguminos", "EVerduras" N7.1; "Proteinas",
// "LipidosTot", "AGSaturado", "AGMonoinsa", "AGPolinsa", "Colesterol",
// "HCarbono", "Azucar", "Fibra" N7.1; "Liquidos" N7; "VA_RETIN" N7;
// "VB1_MG", "VB2_MG", "VB6_MG", "VB12_MCG" N7.2; "VC_MG", "AFOLICO_MC" N7.1;
// "APANTO", "NIACINA_MG", "VE" N7.2; "CA_MG" N7; "HIERRO" N7.2; "POTASIO",
// "MAGNESIO", "SODIO", "FOSFORO", "SELENIO" N7; "ZINC", "ETANOL" N7.1.
std::vector<ArrayField> nutrientSummaryFields();

// The vector slot each summary column 2-46 shows (column 27, liquids, shows
// slot 47); 0 for columns 1 and 3-8, which are the title and the shares.
int summarySlot(int column);

// One summary row: title, then the 45 values of v as doubles. Energy is slot
// 1; each share of energy is 400 x protein (slot 3) or carbohydrate (9), or
// 900 x a lipid value (4-7), over the larger of 1 and the energy, rounded to
// 1 decimal halves away from zero; liquids are whole.
BARRAYSERVER::Row nutrientSummaryRow(const QString& title, const NutrientVector& v);

// A title followed by 45 empty texts: a row whose figures could not be had,
// shown blank rather than as zeros.
BARRAYSERVER::Row emptySummaryRow(const QString& title);

}  // namespace vitaplena
