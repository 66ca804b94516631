/*
 * Tests reading analyser models and applying one to the settings record. readAnalyserModels
 * returns the rows of the table written by writeAnalyserTable in table order, each with its speed,
 * data bits, stop bits and parity letter. findAnalyserModel matches a whole name and returns a
 * pointer into that vector. applyAnalyserModel copies a model's serial settings into
 * SettingsRecord and maps the parity letter to a number, leaving the port alone.
 */
#include "store/analyser_models.h"

#include <gtest/gtest.h>

#include "store/settings_record.h"
#include "tests/store/analyser_table.h"
#include "tests/xbase/support/temp_dir.h"

namespace vitaplena {
namespace {

using testing::writeAnalyserTable;
using xbase::testing::TempDir;

TEST(AnalyserModels, ReadInTableOrderWithTheirSerialSettings) {
    TempDir dir;
    writeAnalyserTable(dir.path(), {{"Tanita TBF-300", 2400, 7, 1, "E"},
                                    {"Tanita BC-418", 4800, 8, 1, "N"},
                                    {"Otro", 9600, 8, 2, "O"}});
    const std::vector<AnalyserModel> models = readAnalyserModels(dir.path());
    ASSERT_EQ(models.size(), 3u);
    EXPECT_EQ(models[0].name, "Tanita TBF-300");
    EXPECT_EQ(models[1].name, "Tanita BC-418");
    EXPECT_EQ(models[1].bauds, 4800);
    EXPECT_EQ(models[1].byteSize, 8);
    EXPECT_EQ(models[1].stopBits, 1);
    EXPECT_EQ(models[1].parity, 'N');
    EXPECT_EQ(models[2].name, "Otro");
    EXPECT_EQ(findAnalyserModel(models, "Tanita BC-418"), &models[1]);
    // Tanita is the start of two names yet finds nothing, so only a whole name matches.
    EXPECT_EQ(findAnalyserModel(models, "Tanita"), nullptr);
}

TEST(AnalyserModels, ChoosingAModelSetsSpeedBitsAndParityButNeverThePort) {
    const struct {
        char letter;
        int parity;
    } cases[] = {{'E', 2}, {'M', 3}, {'N', 0}, {'O', 1}, {'S', 4}, {'X', 3}, {' ', 3}};
    for (const auto& c : cases) {
        SettingsRecord settings;
        settings.puerto = "Com4";
        settings.paridad = 3;
        applyAnalyserModel({"Modelo", 9600, 8, 2, c.letter}, settings);
        EXPECT_EQ(settings.paridad, c.parity) << c.letter;
        EXPECT_EQ(settings.velocidad, 9600);
        EXPECT_EQ(settings.bitsDatos, 8);
        EXPECT_EQ(settings.stopBits, 2);
        EXPECT_EQ(settings.puerto, "Com4");
    }
}

}  // namespace
}  // namespace vitaplena
