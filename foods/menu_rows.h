#pragma once

#include <vector>

#include "controls/barrayserver.h"

namespace xbase {
class Table;
}

// The list of saved menus the menu window opens on: a row per menu, its
// number, its name and the day's nutrients.
namespace vitaplena {

inline constexpr int kMenuListColumns = 47;

// The list's fields, in order: "Número" N4, "Nombre" C70, "Energia" N4, the
// shares of energy "PctProtein", "PctLipTot", "PctAGSat", "PctAGMono",
// "PctAGPoli", "PctHC" N3; the equivalents "EAzucar", "ECarne", "ECereal",
// "EEtanol", "EFrutas", "EGrasas", "ELeche", "ELeguminos", "EVerduras" N5.1;
// "Proteinas", "LipidosTot", "AGSaturado", "AGMonoinsa", "AGPolinsa",
// "Colesterol", "HCarbono", "Azucar", "Fibra" N5.1; "Liquidos" N5;
// "VA_RETIN" N7, "VB1_MG", "VB2_MG", "VB6_MG" N6.2, "VB12_MCG" N7.2, "VC_MG",
// "AFOLICO_MC" N7.1, "APANTO", "NIACINA_MG", "VE" N7.2; "CA_MG" N6, "HIERRO"
// N7.2, "POTASIO", "MAGNESIO", "SODIO" N6, "FOSFORO", "SELENIO" N5, "ZINC"
// N6.1, "ETANOL" N5.1. The grid puts the captions of AENCABEZADOSNOMBRE over
// them.
std::vector<ArrayField> menuListFields();

// TABLAMENU: a row per whole-day row (meal 0) of master ("MenuMaster.DBF"),
// by menu number: the number, the name without its trailing blanks, then
// columns 2-46 of the nutrient summary row (nutrient_summary.h) of the
// day's stored slots (the shares over the larger of 1 and the energy).
// Rows of single meals are never listed. The master is back in its own
// order afterwards; its record position moves. Throws xbase::Error when the
// table cannot be read.
std::vector<BARRAYSERVER::Row> TABLAMENU(xbase::Table& master);

}  // namespace vitaplena
