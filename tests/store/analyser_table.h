#pragma once

#include <string>
#include <vector>

#include "xbase/file_resolver.h"
#include "xbase/table.h"

namespace vitaplena::testing {

struct AnalyserRow {
    std::string model;
    int bauds;
    int byteSize;
    int stopBits;
    std::string parity;
};

// Writes "VpTanita.dbf" into dir with the given rows, in that order.
inline void writeAnalyserTable(const std::string& dir, const std::vector<AnalyserRow>& rows) {
    const std::string path = xbase::resolvePath(dir, "VpTanita.dbf");
    xbase::Table::create(path, {{"MODELO", 'C', 20, 0},
                                {"BAUDS", 'N', 5, 0},
                                {"BYTESIZE", 'N', 1, 0},
                                {"STOPBITS", 'N', 1, 0},
                                {"PARITY", 'C', 1, 0}});
    auto table = xbase::Table::open(path, xbase::OpenOptions::exclusiveUse());
    for (const AnalyserRow& row : rows) {
        table->append();
        table->putString("MODELO", row.model);
        table->putNumber("BAUDS", row.bauds);
        table->putNumber("BYTESIZE", row.byteSize);
        table->putNumber("STOPBITS", row.stopBits);
        table->putString("PARITY", row.parity);
    }
    table->close();
}

// The two analysers the program ships.
inline const std::vector<AnalyserRow>& shippedAnalysers() {
    static const std::vector<AnalyserRow> rows{{"Tanita TBF-300", 2400, 7, 1, "E"},
                                               {"Tanita BC-418", 4800, 8, 1, "N"}};
    return rows;
}

}  // namespace vitaplena::testing
