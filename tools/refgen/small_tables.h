#pragma once

#include <string>

#include "shipped_table.h"

namespace refgen {

// Each builder reads its source file(s) from sourceDir (the resources/data folder) and returns
// the shipped table with its rows. Source errors throw std::runtime_error.
ShippedTable buildIntakeTable(const std::string& sourceDir);       // IDR.DBF
ShippedTable buildSkinfoldFatTable(const std::string& sourceDir);  // GrasaPliegue.DBF
ShippedTable buildIdealFatTable(const std::string& sourceDir);     // GrasaIdeal.DBF
ShippedTable buildEquivalentsTable(const std::string& sourceDir);  // Equivalentes.Dbf
ShippedTable buildAnalyserTable(const std::string& sourceDir);     // VpTanita.dbf
ShippedTable buildChildEnergyTable(const std::string& sourceDir);  // EnergiaNinos.Dbf

// Siri's percentage of body fat for a body density in g/ml.
double siriFatPercent(double density);

// Skinfold sums the skinfold table covers, in mm, every 5 mm.
constexpr int kFirstSkinfoldSum = 10;
constexpr int kLastSkinfoldSum = 250;

// Months of age the children's energy table covers, one row per month (the age in months the
// program builds for a minor never exceeds 17 x 12 + 12).
constexpr int kLastEnergyMonth = 216;

}  // namespace refgen
