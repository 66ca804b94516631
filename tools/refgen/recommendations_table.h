#pragma once

#include <string>

#include "shipped_table.h"

namespace refgen {

// "Recomienda.DBF" from sourceDir/recommendations/recomendaciones.txt: an entry starts with a
// line "## <key> | <title>" and its text follows as paragraphs separated by blank lines. The
// memo holds those paragraphs in RTF, as the program stores recommendations. Keys must equal
// the record numbers and stay below 100. REQUIRES a QGuiApplication.
ShippedTable buildRecommendationsTable(const std::string& sourceDir);

}  // namespace refgen
