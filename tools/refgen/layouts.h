#pragma once

#include "shipped_table.h"

namespace refgen {

// Empty tables (layout and tags, no rows) of every shipped reference table, by file name.
ShippedTable foodsLayout();            // "VpIngreds.Dbf"
ShippedTable recommendationsLayout();  // "Recomienda.DBF"
ShippedTable equivalentsLayout();      // "Equivalentes.Dbf"
ShippedTable analyserLayout();         // "VpTanita.dbf"
ShippedTable intakeLayout();           // "IDR.DBF"
ShippedTable skinfoldFatLayout();      // "GrasaPliegue.DBF"
ShippedTable idealFatLayout();         // "GrasaIdeal.DBF"
ShippedTable childEnergyLayout();      // "EnergiaNinos.Dbf"
ShippedTable childBmiLayout();         // "IMCNinos.Dbf"
ShippedTable childAgeLayout();         // "NinosRef1.Dbf"
ShippedTable childHeightLayout();      // "NinosRef2.Dbf"

// The nine percentiles of the age and height references and the ten of body-mass index.
extern const std::vector<int> kGrowthPercentiles;
extern const std::vector<int> kBmiPercentiles;

}  // namespace refgen
