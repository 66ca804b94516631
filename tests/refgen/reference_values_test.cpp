#include <gtest/gtest.h>

#include "built_tables.h"
#include "lms.h"

namespace refgen {
namespace {

std::size_t rowWhere(const ShippedTable& t,
                     const std::vector<std::pair<std::string, std::string>>& match) {
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        bool all = true;
        for (const auto& [field, text] : match)
            all = all && value(t, r, field) == text;
        if (all) return r;
    }
    ADD_FAILURE() << t.fileName << " has no such row";
    return 0;
}

TEST(ReferenceValues, AdultWomanIntakesAreThoseOfTheDietaryReferenceIntakes) {
    const ShippedTable& t = tableNamed(builtTables(), "IDR.DBF");
    const auto r = rowWhere(t, {{"SEXO", "M"}, {"EDAD", "30.0"}, {"ESPECIAL", " "}});
    EXPECT_EQ(value(t, r, "HIERRO"), "18.00");
    EXPECT_EQ(value(t, r, "CALCIO"), "1000.0");
    EXPECT_EQ(value(t, r, "AFOLICO"), "400.0");
    const auto pregnant = rowWhere(t, {{"SEXO", "M"}, {"EDAD", "150.0"}, {"ESPECIAL", "E"}});
    EXPECT_EQ(value(t, pregnant, "HIERRO"), "27.00");
}

TEST(ReferenceValues, SkinfoldFatFollowsDurninWomersleyWithSiri) {
    const ShippedTable& t = tableNamed(builtTables(), "GrasaPliegue.DBF");
    // Man under 30, sum 40 mm: density 1.1631 - 0.0632 log10 40 = 1.06185, fat 16.2 %.
    EXPECT_EQ(value(t, rowWhere(t, {{"SEXO", "H"}, {"SUMA", "40"}}), "MENOS30"), "16.2");
    // Woman of 50 or more, sum 100 mm: density 1.1339 - 0.0645 x 2 = 1.0049, fat 42.6 %.
    EXPECT_EQ(value(t, rowWhere(t, {{"SEXO", "M"}, {"SUMA", "100"}}), "MAS50"), "42.6");
}

TEST(ReferenceValues, IdealFatRangesAreThoseOfGallagher) {
    const ShippedTable& t = tableNamed(builtTables(), "GrasaIdeal.DBF");
    const auto r = rowWhere(t, {{"SEXO", "M"}, {"EDAD", "30"}});
    EXPECT_EQ(value(t, r, "INFERIOR"), "21.0");
    EXPECT_EQ(value(t, r, "SUPERIOR"), "33.0");
}

TEST(ReferenceValues, LmsPercentilesMatchTheCdcPublishedValues) {
    // Boys' BMI at 24.5 months: L -1.982373595, M 16.547774867, S 0.0801274288; CDC P95 19.2789.
    EXPECT_NEAR(lmsValue(-1.982373595, 16.547774867, 0.0801274288, percentileZ(95)), 19.2789, 5e-4);
    const ShippedTable& t = tableNamed(builtTables(), "IMCNinos.Dbf");
    const auto r = rowWhere(t, {{"MESES", "25"}});
    EXPECT_EQ(value(t, r, "H_P50"), "16.55");
    EXPECT_EQ(value(t, r, "H_P95"), "19.28");
    EXPECT_EQ(value(t, r, "H_P85"), "18.12");
}

TEST(ReferenceValues, MonthsBetweenChartPointsStayCloseToTheCdcPublishedPercentiles) {
    const ShippedTable& t = tableNamed(builtTables(), "NinosRef1.Dbf");
    // Girls' weight at 159.5 months (key 160): CDC P50 46.933 kg, P97 73.826 kg.
    const auto r = rowWhere(t, {{"SEXO", "M"}, {"MESES", "160"}});
    EXPECT_NEAR(std::stod(value(t, r, "PESO_P50")), 46.933, 0.05);
    EXPECT_NEAR(std::stod(value(t, r, "PESO_P97")), 73.826, 0.05);
    // Boys' stature at 153.5 months (key 154): CDC P50 154.495 cm.
    const auto s = rowWhere(t, {{"SEXO", "H"}, {"MESES", "154"}});
    EXPECT_NEAR(std::stod(value(t, s, "TALLA_P50")), 154.495, 0.05);
}

TEST(ReferenceValues, ChildEnergyRowsCarryTheFaoReferenceWeightAndRequirement) {
    const ShippedTable& t = tableNamed(builtTables(), "EnergiaNinos.Dbf");
    const auto r = rowWhere(t, {{"MESES", "31"}});  // a boy in his third year
    EXPECT_EQ(value(t, r, "H_PESO"), "13.50");
    EXPECT_EQ(value(t, r, "H_KCALKG2"), "83.6");
    const auto teen = rowWhere(t, {{"MESES", "121"}});  // ten years: light and vigorous differ
    EXPECT_EQ(value(t, teen, "M_KCALKG2"), "57.8");
    EXPECT_EQ(value(t, teen, "M_KCALKG1"), "49.1");
    EXPECT_EQ(value(t, teen, "M_KCALKG3"), "66.5");
}

TEST(ReferenceValues, GuideHasTwentyRowsAndTenAnalysedOnes) {
    const ShippedTable& t = tableNamed(builtTables(), "Equivalentes.Dbf");
    ASSERT_EQ(t.rows.size(), 20u);
    int analysed = 0;
    for (std::size_t r = 0; r < t.rows.size(); ++r)
        analysed += std::stoi(value(t, r, "CONSUMO")) > 0;
    EXPECT_EQ(analysed, 10);
    EXPECT_EQ(value(t, 0, "EQKCAL"), "25");
    for (int row : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) {
        EXPECT_GT(std::stoi(value(t, row, "EQKCAL")), 0) << "row " << row + 1 << " divides";
    }
    EXPECT_GT(std::stoi(value(t, 12, "EQLIP")), 0);
    EXPECT_GT(std::stoi(value(t, 13, "EQHC")), 0);
}

TEST(ReferenceValues, AnalyserModelsAreTheTwoTheProgramReads) {
    const ShippedTable& t = tableNamed(builtTables(), "VpTanita.dbf");
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(value(t, 0, "MODELO"), "Tanita TBF-300");
    EXPECT_EQ(value(t, 1, "MODELO"), "Tanita BC-418");
}

}  // namespace
}  // namespace refgen
