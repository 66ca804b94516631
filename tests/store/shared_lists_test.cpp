#include "store/shared_lists.h"

#include <gtest/gtest.h>

#include "store/creators.h"
#include "tests/support/datafolder.h"
#include "tests/xbase/support/temp_dir.h"

namespace vitaplena {
namespace {

using testing::openTable;
using xbase::testing::TempDir;

struct PickList : ::testing::Test {
    TempDir dir;
    AppContext context;

    void SetUp() override {
        context.dataFolder = dir.path();
        CREATE_VPINGREDS(dir.path());
        CREATE_PERSONAL(dir.path());
        const auto foods = openTable(dir.path(), "VpIngreds.Dbf");
        testing::addFood(*foods, 12, "Manzana", "pieza", 150, 0.9);
        testing::addFood(*foods, 3, "Arroz", "taza", 180, 1);
        testing::addFood(*foods, 40, "Manzana", "g", 1, 1);
        const auto personal = openTable(dir.path(), "Personal.DBF");
        testing::addFood(*personal, 20005, "Zanahoria rallada", "taza", 110, 0.95);
        testing::addFood(*personal, 20001, "Atole", "vaso", 240, 1);
    }
    void TearDown() override { xbase::Table::setHideDeleted(false); }

    std::vector<double> keys() const {
        std::vector<double> found;
        for (const PickFood& food : context.lists.AINGREDS)
            found.push_back(food.key);
        return found;
    }
};

TEST_F(PickList, HoldsTheFoodsByNameThenThePersonalFoodsInRecordOrder) {
    FILLINGREDS(context);

    EXPECT_EQ(keys(), (std::vector<double>{3, 12, 40, 20005, 20001}));
    const PickFood& apple = context.lists.AINGREDS[1];
    EXPECT_EQ(apple.name.trimmed(), QStringLiteral("Manzana"));
    EXPECT_EQ(apple.name.size(), 70);
    EXPECT_EQ(apple.unit.trimmed(), QStringLiteral("pieza"));
    EXPECT_DOUBLE_EQ(apple.unitWeight, 150);
    EXPECT_DOUBLE_EQ(apple.edibleFraction, 0.9);
    ASSERT_EQ(context.lists.ANOMBRESINGREDS.size(), 5);
    EXPECT_EQ(context.lists.ANOMBRESINGREDS.count(apple.name), 2);
    for (size_t i = 0; i < context.lists.AINGREDS.size(); ++i)
        EXPECT_EQ(context.lists.ANOMBRESINGREDS.at(static_cast<qsizetype>(i)),
                  context.lists.AINGREDS[i].name);
}

TEST_F(PickList, LeavesOutADeletedPersonalFoodOnceDeletedRecordsAreHidden) {
    {
        const auto personal = openTable(dir.path(), "Personal.DBF");
        personal->goTo(1);
        ASSERT_TRUE(personal->lockRecord());
        personal->deleteRecord();
        personal->commit();
    }
    xbase::Table::setHideDeleted(true);
    FILLINGREDS(context);
    EXPECT_EQ(keys(), (std::vector<double>{3, 12, 40, 20001}));
    EXPECT_EQ(context.lists.ANOMBRESINGREDS.size(), 4);
}

TEST_F(PickList, IsReplacedWholeOnEachBuild) {
    FILLINGREDS(context);
    FILLINGREDS(context);
    EXPECT_EQ(context.lists.AINGREDS.size(), 5u);
}

TEST_F(PickList, WithNoPersonalFoodsHoldsTheShippedFoodsOnly) {
    CREATE_PERSONAL(dir.path());
    FILLINGREDS(context);
    EXPECT_EQ(keys(), (std::vector<double>{3, 12, 40}));
}

TEST_F(PickList, SetsTheHouseholdUnitsAndFoodGroups) {
    FILLINGREDS(context);
    const SharedLists& lists = context.lists;
    EXPECT_EQ(lists.AUNIDADES,
              (QStringList{"copa",     "cucharada", "cucharadita", "diente", "g",       "Kg",
                           "litro",    "ml",        "lata",        "pieza",  "paquete", "porción",
                           "rebanada", "taza",      "onza",        "pizca",  "manojo",  "ración",
                           "rama",     "sobre",     "vaso"}));
    EXPECT_EQ(lists.AGRUPOS, (QStringList{"Azúcares", "Carne", "Cereal", "Etanol", "Frutas",
                                          "Grasas", "Leche", "Leguminosas", "Libre", "Verduras"}));
    const std::vector<std::array<int, 3>> rules = {
        {10, 19, 50}, {7, 13, 52}, {15, 19, 53}, {20, 44, 54}, {15, 19, 55},
        {5, 14, 56},  {9, 13, 58}, {8, 13, 60},  {0, 0, 0},    {4, 19, 61}};
    ASSERT_EQ(lists.AGRUPOSEQUIV.size(), rules.size());
    for (size_t i = 0; i < rules.size(); ++i) {
        const GroupEquivalent& group = lists.AGRUPOSEQUIV[i];
        EXPECT_EQ(group.group, lists.AGRUPOS.at(static_cast<qsizetype>(i)));
        EXPECT_EQ((std::array<int, 3>{group.grams, group.nutrientField, group.equivalentsField}),
                  rules[i])
            << group.group.toStdString();
    }
}

TEST(GridCaptions, DatedAndNamedListsCarryTheNutrientCaptionsAndTheirWidths) {
    SharedLists lists;
    DEFENCABEZADOS(lists);
    ASSERT_EQ(lists.AENCABEZADOSFECHA.size(), 46);
    ASSERT_EQ(lists.AENCABEZADOSNOMBRE.size(), 47);
    EXPECT_EQ(lists.AENCABEZADOSFECHA.at(0), QStringLiteral("Fecha"));
    EXPECT_EQ(lists.AENCABEZADOSFECHA.at(1), QStringLiteral("Energía\r\nKcal"));
    EXPECT_EQ(lists.AENCABEZADOSFECHA.at(16), QStringLiteral("Equivalentes\r\nVerduras"));
    EXPECT_EQ(lists.AENCABEZADOSFECHA.at(20),
              QStringLiteral("A.Grasos\r\nMonoinsa-\r\nturados (g)"));
    EXPECT_EQ(lists.AENCABEZADOSFECHA.at(45), QStringLiteral("Etanol\r\n(g)"));
    EXPECT_EQ(lists.AENCABEZADOSNOMBRE.at(0), QStringLiteral("Número"));
    EXPECT_EQ(lists.AENCABEZADOSNOMBRE.at(1), QStringLiteral("Nombre"));
    EXPECT_EQ(lists.AENCABEZADOSNOMBRE.mid(2), lists.AENCABEZADOSFECHA.mid(1));
    EXPECT_EQ(lists.AANCHOSFECHA, std::vector<int>(46, 85));
    std::vector<int> named(47, 85);
    named[0] = SharedLists::kCaptionWidth;
    named[1] = 170;
    EXPECT_EQ(lists.AANCHOSNOMBRE, named);
}

TEST(SerialChoices, PortsSpeedsAndParitiesInTheirOrder) {
    SharedLists lists;
    INICIACOMM(lists);
    EXPECT_EQ(lists.APUERTOS, (QStringList{"Com1", "Com2", "Com3", "Com4", "Com5", "Com6", "Com7",
                                           "Com8", "Com9"}));
    EXPECT_EQ(lists.AVELOCIDADES,
              (std::vector<uint32_t>{300, 1200, 2400, 4800, 9600, 14400, 19200}));
    const std::vector<std::pair<QString, int>> parities = {
        {"Even", 2}, {"Mark", 3}, {"None", 0}, {"Odd", 1}, {"Space", 4}};
    ASSERT_EQ(lists.APARIDADES.size(), parities.size());
    for (size_t i = 0; i < parities.size(); ++i) {
        EXPECT_EQ(lists.APARIDADES[i].name, parities[i].first);
        EXPECT_EQ(lists.APARIDADES[i].code, parities[i].second);
    }
}

}  // namespace
}  // namespace vitaplena
