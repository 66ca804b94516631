#include "reference_tables.h"

#include <stdexcept>

#include "child_tables.h"
#include "field_text.h"
#include "foods_table.h"
#include "recommendations_table.h"
#include "small_tables.h"

namespace refgen {

std::vector<ShippedTable> buildReferenceTables(const std::string& sourceDir) {
    std::vector<ShippedTable> tables = {
        buildFoodsTable(sourceDir),       buildIntakeTable(sourceDir),
        buildSkinfoldFatTable(sourceDir), buildIdealFatTable(sourceDir),
        buildChildBmiTable(sourceDir),    buildChildAgeTable(sourceDir),
        buildChildHeightTable(sourceDir), buildChildEnergyTable(sourceDir),
        buildEquivalentsTable(sourceDir), buildRecommendationsTable(sourceDir),
        buildAnalyserTable(sourceDir),
    };
    for (const ShippedTable& t : tables)
        checkTable(t);
    return tables;
}

const ShippedTable& tableNamed(const std::vector<ShippedTable>& tables, const std::string& name) {
    for (const ShippedTable& t : tables) {
        if (t.fileName == name) return t;
    }
    throw std::out_of_range("no shipped table " + name);
}

}  // namespace refgen
