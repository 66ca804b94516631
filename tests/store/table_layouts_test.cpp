#include "store/table_layouts.h"

#include <gtest/gtest.h>
#include <strings.h>

#include <set>
#include <string>

#include "store/column_groups.h"
#include "store/field_list.h"

namespace vitaplena {
namespace {

using xbase::FieldSpec;

std::string describe(const FieldSpec& f) {
    return f.name + " " + f.type + std::to_string(f.length) + "." + std::to_string(f.decimals);
}

void expectField(const TableLayout& layout, size_t number, const FieldSpec& expected) {
    ASSERT_LT(number - 1, layout.fields.size()) << layout.baseName;
    EXPECT_EQ(describe(layout.fields[number - 1]), describe(expected))
        << layout.baseName << " field " << number;
}

bool sameWidth(const FieldSpec& a, const FieldSpec& b) {
    return a.type == b.type && a.length == b.length && a.decimals == b.decimals;
}

TEST(TableLayouts, EveryFieldNameFitsADbfDescriptorAndIsUniqueInItsTable) {
    std::vector<const TableLayout*> layouts = layouts::all();
    layouts.push_back(&layouts::personalNamed());
    layouts.push_back(&layouts::vpRecetasMastNamed());
    for (const TableLayout* layout : layouts) {
        std::set<std::string> seen;
        for (const FieldSpec& f : layout->fields) {
            EXPECT_LE(f.name.size(), 10u) << layout->baseName << " " << f.name;
            std::string upper = f.name;
            for (char& c : upper)
                c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
            EXPECT_TRUE(seen.insert(upper).second) << layout->baseName << " repeats " << f.name;
        }
    }
}

TEST(TableLayouts, NutrientColumnsHoldTheVectorSlotsThenAspartameAndGroup) {
    const fields::FieldList& block = columns::nutrientColumns();
    ASSERT_EQ(block.size(), 48u);
    EXPECT_EQ(describe(block[0]), "E_KCAL N5.0");
    EXPECT_EQ(describe(block[1]), "HUMEDAD N6.1");
    EXPECT_EQ(describe(block[7]), "COLESTEROL N5.0");
    EXPECT_EQ(describe(block[24]), "COBRE N7.3");
    EXPECT_EQ(describe(block[33]), "ETANOL N5.1");
    EXPECT_EQ(describe(block[34]), "EAZUCARES N5.2");
    EXPECT_EQ(describe(block[45]), "EVERDURAS N5.2");
    EXPECT_EQ(describe(block[46]), "ASPARTAME N5.1");
    EXPECT_EQ(describe(block[47]), "EQUIV C20.0");
}

struct NutrientBlockCase {
    const TableLayout& layout;
    int firstColumn;  // number of the Campo that holds slot 1
};

TEST(TableLayouts, NutrientColumnsSitAtTheirGenericPositionsInEachTable) {
    const NutrientBlockCase cases[] = {
        {layouts::vpRecetasMast(), 23},
        {layouts::recordatorio(), 5},
        {layouts::menuMaster(), 5},
    };
    const fields::FieldList& block = columns::nutrientColumns();
    for (const NutrientBlockCase& c : cases) {
        for (size_t i = 0; i < block.size(); ++i) {
            const size_t position = c.firstColumn + i;  // 1-based
            const FieldSpec& field = c.layout.fields.at(position - 1);
            EXPECT_EQ(field.name, fields::genericName(static_cast<int>(position)))
                << c.layout.baseName;
            EXPECT_TRUE(sameWidth(field, block[i])) << c.layout.baseName << " " << describe(field);
        }
    }
}

TEST(TableLayouts, GenericTablesEndWithTheirOwnColumnsAfterTheNutrientBlock) {
    expectField(layouts::vpRecetasMast(), 1, {"Campo01", 'N', 7, 0});
    expectField(layouts::vpRecetasMast(), 3, {"Campo03", 'C', 40, 0});
    expectField(layouts::vpRecetasMast(), 5, {"Campo05", 'M', 10, 0});
    expectField(layouts::vpRecetasMast(), 22, {"Campo22", 'C', 8, 0});
    expectField(layouts::vpRecetasMast(), 71, {"Campo71", 'N', 7, 1});
    expectField(layouts::recordatorio(), 2, {"Campo02", 'D', 8, 0});
    expectField(layouts::recordatorio(), 4, {"Campo04", 'N', 1, 0});
    expectField(layouts::recordatorio(), 53, {"Campo53", 'N', 5, 0});
    expectField(layouts::menuMaster(), 2, {"Campo02", 'C', 70, 0});
    expectField(layouts::menuMaster(), 53, {"Campo53", 'N', 5, 0});
    expectField(layouts::menuMaster(), 54, {"Campo54", 'N', 9, 2});
    expectField(layouts::menuMaster(), 55, {"Fecha", 'D', 8, 0});
    expectField(layouts::menuMaster(), 56, {"Hora", 'C', 8, 0});
}

TEST(TableLayouts, NamedRecipeMasterMatchesTheLiveOneWithoutPortionWeight) {
    const TableLayout& named = layouts::vpRecetasMastNamed();
    const TableLayout& live = layouts::vpRecetasMast();
    ASSERT_EQ(named.fields.size(), 70u);
    for (size_t i = 0; i < named.fields.size(); ++i)
        EXPECT_TRUE(sameWidth(named.fields[i], live.fields[i])) << describe(named.fields[i]);
    expectField(named, 21, {"Fecha", 'D', 8, 0});
    expectField(named, 23, {"E_KCAL", 'N', 5, 0});
    expectField(named, 70, {"EQUIV", 'C', 20, 0});
}

TEST(TableLayouts, FoodsTablesShareTheirPositionsAndDifferOnlyInListedWidths) {
    const TableLayout& personal = layouts::personal();
    const TableLayout& shipped = layouts::vpIngreds();
    ASSERT_EQ(personal.fields.size(), 73u);
    ASSERT_EQ(shipped.fields.size(), 73u);
    const std::set<size_t> widened = {8, 12, 13, 14, 15, 16, 17, 19, 20, 21, 22, 29, 30, 42, 49};
    for (size_t position = 1; position <= 73; ++position) {
        const FieldSpec& mine = personal.fields[position - 1];
        EXPECT_EQ(mine.name, fields::genericName(static_cast<int>(position)));
        EXPECT_EQ(shipped.fields[position - 1].name,
                  layouts::personalNamed().fields[position - 1].name);
        EXPECT_EQ(sameWidth(mine, shipped.fields[position - 1]), !widened.contains(position))
            << "position " << position;
    }
    expectField(personal, 8, {"Campo08", 'N', 4, 2});
    expectField(shipped, 8, {"POR_COMES", 'N', 5, 2});
    expectField(personal, 12, {"Campo12", 'N', 6, 2});
    expectField(shipped, 12, {"HUMEDAD", 'N', 6, 1});
    expectField(shipped, 2, {"CLAVE", 'N', 7, 0});
    expectField(shipped, 3, {"ALIMENTO", 'C', 70, 0});
    expectField(shipped, 45, {"EQUIV", 'C', 20, 0});
    expectField(shipped, 73, {"FECHACOT", 'D', 8, 0});
}

TEST(TableLayouts, ShippedFoodsNutrientPositionsFeedTheVectorSlotsInOrder) {
    const TableLayout& shipped = layouts::vpIngreds();
    const fields::FieldList& block = columns::nutrientColumns();
    for (size_t slot = 1; slot <= 46; ++slot) {
        const size_t position = slot <= 34 ? slot + 10 : slot + 15;
        const FieldSpec& source = shipped.fields.at(position - 1);
        if (slot > 1) {
            EXPECT_EQ(source.name, block[slot - 1].name) << "slot " << slot;
        }
        EXPECT_TRUE(sameWidth(source, block[slot - 1])) << "slot " << slot;
    }
    EXPECT_EQ(shipped.fields[10].name, "E_KCAL100G");
}

TEST(TableLayouts, StoredFoodLinesEndWithTheSameFourColumns) {
    const std::vector<std::string> tail = {"UNIDADB C16.0", "PesoUnit N8.3", "PorComes N8.3",
                                           "PesoNeto N10.3"};
    for (const TableLayout* layout :
         {&layouts::recordatDet(), &layouts::menuDetail(), &layouts::vpRecetasIng()}) {
        const size_t n = layout->fields.size();
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(describe(layout->fields[n - 4 + i]), tail[i]) << layout->baseName;
    }
    expectField(layouts::recordatDet(), 6, {"CLAVE", 'N', 7, 0});
    expectField(layouts::menuDetail(), 4, {"CLAVE", 'N', 7, 0});
    expectField(layouts::vpRecetasIng(), 4, {"RICVEING", 'N', 5, 0});
    expectField(layouts::vpRecetasIng(), 5, {"RICANTIDAD", 'N', 8, 3});
    expectField(layouts::vpRecetasIng(), 6, {"RIUNIDAD", 'C', 16, 0});
}

TEST(TableLayouts, ConsultationTablesKeepTheFieldOrderTheHistoriesReadByPosition) {
    expectField(layouts::pacientes(), 19, {"APERSPAT", 'M', 10, 0});
    expectField(layouts::pacientes(), 34, {"CNUMERO", 'C', 6, 0});
    expectField(layouts::pacientes(), 35, {"TELEFONOS", 'C', 40, 0});
    expectField(layouts::pacientes(), 36, {"EMAIL", 'C', 60, 0});
    expectField(layouts::consulta1(), 12, {"GEB", 'N', 5, 0});
    expectField(layouts::consulta1(), 26, {"GRASAEXESO", 'N', 7, 3});
    expectField(layouts::consulta1(), 27, {"IMPEDANCPD", 'N', 7, 3});
    expectField(layouts::consulta1(), 31, {"PCTGRASAPD", 'N', 7, 3});
    expectField(layouts::consulta1(), 35, {"PCTGRASATR", 'N', 7, 3});
    expectField(layouts::consulta1(), 50, {"MSAMUSCETR", 'N', 7, 3});
    expectField(layouts::consulta2(), 19, {"TIPOALIM", 'M', 10, 0});
    expectField(layouts::consulta2(), 20, {"Hambre", 'L', 1, 0});
    expectField(layouts::consulta3(), 25, {"NINGUNA", 'L', 1, 0});
    expectField(layouts::consulta7(), 3, {"DGOBESIDAD", 'L', 1, 0});
    expectField(layouts::consulta7(), 15, {"DIAGNOSTIC", 'M', 10, 0});
    expectField(layouts::consultaR1(), 12, {"CONSUMO", 'N', 6, 1});
    expectField(layouts::consultaR2(), 25, {"DXCINTURA", 'C', 20, 0});
    expectField(layouts::consultaR3(), 16, {"MENOR2A", 'L', 1, 0});
}

TEST(TableLayouts, SettingsAndMenuTablesHoldTheirCountersAndDayColumns) {
    expectField(layouts::vitaplena(), 5, {"NUMPAC", 'N', 6, 0});
    expectField(layouts::vitaplena(), 6, {"NUMINGRED", 'N', 7, 0});
    expectField(layouts::vitaplena(), 7, {"NUMRECO", 'N', 6, 0});
    expectField(layouts::vitaplena(), 20, {"NUMSEMANA", 'N', 6, 0});
    expectField(layouts::vpSapSemana(), 4, {"NUMERO01", 'N', 7, 0});
    expectField(layouts::vpSapSemana(), 5, {"PLATILLO01", 'C', 70, 0});
    expectField(layouts::vpSapSemana(), 17, {"PLATILLO07", 'C', 70, 0});
    expectField(layouts::menuIngCtl(), 11, {"Comensal8", 'N', 6, 0});
}

TEST(TableLayouts, FieldPositionsAndLayoutsAreFoundWhateverTheLetterCase) {
    EXPECT_EQ(layouts::find("Consulta1.DBF"), &layouts::consulta1());
    EXPECT_EQ(layouts::find("vpingreds.dbf"), &layouts::vpIngreds());
    EXPECT_EQ(layouts::find("VpComidas"), &layouts::vpComidas());
    EXPECT_EQ(layouts::find("Vitaplena.DBF"), &layouts::vitaplena());
    EXPECT_EQ(layouts::find("SemanaIngs.DBF"), nullptr);
    EXPECT_EQ(layouts::recordatDet().fieldIndex("pesounit"), 9u);
    EXPECT_EQ(layouts::consulta2().fieldIndex("HAMBRE"), 19u);
    EXPECT_FALSE(layouts::consulta2().fieldIndex("NINGUNA").has_value());
    EXPECT_EQ(layouts::vitaplena().field("numingred").length, 7);
    EXPECT_THROW(layouts::vitaplena().field("NUMERO"), std::out_of_range);
}

TEST(TableLayouts, OnlyTablesWithTextNotesHaveMemoFiles) {
    std::set<std::string> withMemo;
    for (const TableLayout* layout : layouts::all())
        if (layout->hasMemo()) withMemo.insert(layout->baseName);
    EXPECT_EQ(withMemo, (std::set<std::string>{"PACIENTES", "CONSULTA2", "CONSULTA3", "CONSULTA4",
                                               "CONSULTA7", "CONSULTA10", "CONSULTAR2",
                                               "VpRecetasMast", "RECOMIENDA"}));
}

}  // namespace
}  // namespace vitaplena
