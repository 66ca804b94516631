#pragma once

#include <string>
#include <vector>

#include "shipped_table.h"

namespace refgen {

// Every shipped reference table with its rows, built from the source files under sourceDir
// (the resources/data folder): "VpIngreds.Dbf", "IDR.DBF", "GrasaPliegue.DBF",
// "GrasaIdeal.DBF", "IMCNinos.Dbf", "NinosRef1.Dbf", "NinosRef2.Dbf", "EnergiaNinos.Dbf",
// "Equivalentes.Dbf", "Recomienda.DBF", "VpTanita.dbf". Every value has been checked against
// its field; a source error or a value that does not fit throws (std::runtime_error or
// std::range_error), so nothing is written from a half-built set. REQUIRES a QGuiApplication
// (the recommendation memos are RTF made through the rich-text codec).
std::vector<ShippedTable> buildReferenceTables(const std::string& sourceDir);

// The table of that file name from a built set; throws std::out_of_range when absent.
const ShippedTable& tableNamed(const std::vector<ShippedTable>& tables, const std::string& name);

}  // namespace refgen
