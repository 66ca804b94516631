#include <gtest/gtest.h>

#include <set>

#include "layouts.h"
#include "tests/support/case_names.h"

namespace refgen {
namespace {

std::vector<ShippedTable> allLayouts() {
    return {foodsLayout(),    recommendationsLayout(), equivalentsLayout(), analyserLayout(),
            intakeLayout(),   skinfoldFatLayout(),     idealFatLayout(),    childEnergyLayout(),
            childBmiLayout(), childAgeLayout(),        childHeightLayout()};
}

TEST(Layouts, FieldNamesAreUniqueAndFitTheTenCharactersOfAHeader) {
    for (const ShippedTable& t : allLayouts()) {
        std::set<std::string> names;
        for (const FieldDef& f : t.fields) {
            EXPECT_LE(f.name.size(), 10u) << t.fileName << " " << f.name;
            EXPECT_TRUE(names.insert(f.name).second) << t.fileName << " repeats " << f.name;
            EXPECT_LT(f.decimals, f.length) << t.fileName << " " << f.name;
        }
    }
}

struct Position {
    ShippedTable (*layout)();
    int position;  // 1-based, as the readers address fields
    const char* name;
};

class FieldPositions : public testing::TestWithParam<Position> {};

TEST_P(FieldPositions, ReadersFindTheirFieldAtItsPosition) {
    const ShippedTable t = GetParam().layout();
    ASSERT_GE(t.fields.size(), static_cast<std::size_t>(GetParam().position));
    EXPECT_EQ(t.fields[GetParam().position - 1].name, GetParam().name) << t.fileName;
}

INSTANTIATE_TEST_SUITE_P(
    Readers, FieldPositions,
    testing::Values(
        Position{foodsLayout, 2, "CLAVE"}, Position{foodsLayout, 3, "ALIMENTO"},
        Position{foodsLayout, 6, "U_INDIV"}, Position{foodsLayout, 7, "PU_INDIV"},
        Position{foodsLayout, 8, "POR_COMES"}, Position{foodsLayout, 13, "PROTEINA_G"},
        Position{foodsLayout, 14, "LIPS_TOT"}, Position{foodsLayout, 19, "H_CARB_G"},
        Position{foodsLayout, 44, "ETANOL"}, Position{foodsLayout, 50, "EAZUCARES"},
        Position{foodsLayout, 61, "EVERDURAS"}, Position{foodsLayout, 66, "INGLES"},
        Position{foodsLayout, 73, "FECHACOT"}, Position{childBmiLayout, 2, "H_P3"},
        Position{childBmiLayout, 11, "H_P97"}, Position{childBmiLayout, 12, "M_P3"},
        Position{childBmiLayout, 21, "M_P97"}, Position{childAgeLayout, 6, "PESO_P3"},
        Position{childAgeLayout, 14, "PESO_P97"}, Position{childAgeLayout, 18, "TALLA_P3"},
        Position{childAgeLayout, 26, "TALLA_P97"}, Position{childAgeLayout, 30, "CC_P3"},
        Position{childAgeLayout, 38, "CC_P97"}, Position{childHeightLayout, 5, "H_P3"},
        Position{childHeightLayout, 13, "H_P97"}, Position{childHeightLayout, 17, "M_P3"},
        Position{childHeightLayout, 25, "M_P97"}, Position{childEnergyLayout, 2, "H_PESO"},
        Position{childEnergyLayout, 4, "H_KCALKG1"}, Position{childEnergyLayout, 7, "H_KCALKG2"},
        Position{childEnergyLayout, 10, "H_KCALKG3"}, Position{childEnergyLayout, 12, "M_PESO"},
        Position{childEnergyLayout, 14, "M_KCALKG1"}, Position{childEnergyLayout, 17, "M_KCALKG2"},
        Position{childEnergyLayout, 20, "M_KCALKG3"}, Position{skinfoldFatLayout, 3, "MENOS30"},
        Position{skinfoldFatLayout, 6, "MAS50"}),
    [](const auto& p) {
        return vitaplena::testing::caseName(std::string(p.param.name) + " at " +
                                            std::to_string(p.param.position));
    });

TEST(Layouts, FoodsTableKeepsTheSeventyThreePositionsAndItsTwoTags) {
    const ShippedTable t = foodsLayout();
    EXPECT_EQ(t.fields.size(), 73u);
    ASSERT_EQ(t.tags.size(), 2u);
    EXPECT_EQ(t.tags[0], (std::pair<std::string, std::string>{"NOMBRE", "ALIMENTO"}));
    EXPECT_EQ(t.tags[1], (std::pair<std::string, std::string>{"CLAVE", "CLAVE"}));
}

TEST(Layouts, IntakeTableHasTheFieldsOfTheKeyTheStartUpBuilds) {
    const ShippedTable t = intakeLayout();
    EXPECT_STREQ(kIntakeIndexKey, "SEXO +Str( EDAD , 5, 1) + ESPECIAL");
    EXPECT_EQ(t.fields[fieldIndex(t, "EDAD")].length, 5);
    EXPECT_EQ(t.fields[fieldIndex(t, "EDAD")].decimals, 1);
}

}  // namespace
}  // namespace refgen
