#pragma once

#include <cctype>
#include <filesystem>
#include <string>

#include "xbase/table.h"

// The body-fat tables a test of the anthropometric evaluation looks up,
// written over a data folder's stand-ins: small, with rows where the tests
// need them and none elsewhere.
namespace vitaplena::testing {

// Removes every file of dir whose name starts with stem (any case).
inline void removeTableFiles(const std::string& dir, std::string stem) {
    namespace fs = std::filesystem;
    for (char& ch : stem)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        for (char& ch : name)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (name.starts_with(stem + ".")) fs::remove(entry.path());
    }
}

// "GrasaPliegue.DBF": a woman's and a man's rows for the sums 40 and 45 mm
// (% fat 28, 30, 32, 34 for a woman's 45 mm by age band), none for others.
// "GrasaIdeal.DBF": a woman's bands 30 (21-33) and 40 (22-34), a man's 30
// (8-20) and 40 (11-22), none past 40.
inline void writeFatTables(const std::string& dir) {
    removeTableFiles(dir, "GrasaPliegue");
    removeTableFiles(dir, "GrasaIdeal");
    const std::string skinfolds = dir + "/GrasaPliegue.DBF";
    xbase::Table::create(skinfolds, {{"SEXO", 'C', 1, 0},
                                     {"SUMA", 'N', 3, 0},
                                     {"MENOS30", 'N', 5, 1},
                                     {"DE30A39", 'N', 5, 1},
                                     {"DE40A49", 'N', 5, 1},
                                     {"MAS50", 'N', 5, 1}});
    auto table = xbase::Table::open(skinfolds, xbase::OpenOptions::exclusiveUse());
    table->createTag("PRINCIPAL", "SEXO+STR(SUMA,3)");
    const struct {
        const char* sex;
        double sum, a, b, c, d;
    } skinfoldRows[] = {{"M", 40, 26, 28, 30, 32},
                        {"M", 45, 28, 30, 32, 34},
                        {"H", 40, 18, 20.5, 23, 25.5},
                        {"H", 45, 20, 22.5, 25, 27.5}};
    for (const auto& row : skinfoldRows) {
        table->append();
        table->putString("SEXO", row.sex);
        table->putNumber("SUMA", row.sum);
        table->putNumber("MENOS30", row.a);
        table->putNumber("DE30A39", row.b);
        table->putNumber("DE40A49", row.c);
        table->putNumber("MAS50", row.d);
        table->commit();
    }
    table->close();

    const std::string ideal = dir + "/GrasaIdeal.DBF";
    xbase::Table::create(ideal, {{"SEXO", 'C', 1, 0},
                                 {"EDAD", 'N', 3, 0},
                                 {"INFERIOR", 'N', 4, 1},
                                 {"SUPERIOR", 'N', 4, 1}});
    table = xbase::Table::open(ideal, xbase::OpenOptions::exclusiveUse());
    table->createTag("PRINCIPAL", "SEXO+STR(EDAD,3)");
    const struct {
        const char* sex;
        double age, lower, upper;
    } idealRows[] = {{"M", 30, 21, 33}, {"M", 40, 22, 34}, {"H", 30, 8, 20}, {"H", 40, 11, 22}};
    for (const auto& row : idealRows) {
        table->append();
        table->putString("SEXO", row.sex);
        table->putNumber("EDAD", row.age);
        table->putNumber("INFERIOR", row.lower);
        table->putNumber("SUPERIOR", row.upper);
        table->commit();
    }
    table->close();
}

}  // namespace vitaplena::testing
