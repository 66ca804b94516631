#pragma once

#include <QString>
#include <string>
#include <vector>

#include "xbase/dbf_header.h"
#include "xbase/value.h"

namespace vitaplena::report::testing {

// A table of rows of values, written to a folder for a report to read.
struct TableData {
    std::string file;
    std::vector<xbase::FieldSpec> fields;
    std::vector<std::vector<xbase::Value>> rows;
    std::vector<std::pair<std::string, std::string>> tags;  // name, key
};

void writeTable(const std::string& folder, const TableData& table);

// Copies a definition from the test fixtures into folder.
void copyFixture(const std::string& name, const std::string& folder);

// The recipe tables the fixture "Recetas.rpt" reads: three recipes, the third
// without ingredient lines.
void writeRecipeTables(const std::string& folder);

inline xbase::Value num(double n) {
    return xbase::Value::numeric(n);
}
xbase::Value text(const char* utf8);

// The text of a PDF (pdftotext -layout) and its number of pages (pdfinfo).
QString pdfText(const QString& pdf);
int pdfPages(const QString& pdf);

}  // namespace vitaplena::report::testing
