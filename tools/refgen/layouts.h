#pragma once

#include "shipped_table.h"

namespace refgen {

// Empty tables (layout and tags, no rows) of every shipped reference table, by file name.
// The foods, recommendation and equivalents layouts are those of the program's creators.
ShippedTable foodsLayout();            // "VpIngreds.Dbf"
ShippedTable recommendationsLayout();  // "Recomienda.DBF"
ShippedTable equivalentsLayout();      // "Equivalentes.Dbf"
ShippedTable analyserLayout();         // "VpTanita.dbf"
ShippedTable intakeLayout();           // "IDR.DBF", shipped without its index
ShippedTable skinfoldFatLayout();      // "GrasaPliegue.DBF"
ShippedTable idealFatLayout();         // "GrasaIdeal.DBF"
ShippedTable childEnergyLayout();      // "EnergiaNinos.Dbf"
ShippedTable childBmiLayout();         // "IMCNinos.Dbf"
ShippedTable childAgeLayout();         // "NinosRef1.Dbf"
ShippedTable childHeightLayout();      // "NinosRef2.Dbf"

// The key of the tag "PRINCIPAL" that start-up builds in "IDR.cdx" when it is missing.
extern const char* const kIntakeIndexKey;

// The nine percentiles of the age and height references and the ten of body-mass index.
extern const std::vector<int> kGrowthPercentiles;
extern const std::vector<int> kBmiPercentiles;

}  // namespace refgen
