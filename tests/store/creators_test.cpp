#include "store/creators.h"

#include <gtest/gtest.h>
#include <strings.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/datafolder.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

using testing::openTable;
using xbase::testing::TempDir;

struct ExpectedTag {
    std::string name;
    std::string key;
    bool descending = false;
};

struct CreatorCase {
    const char* creator;
    void (*create)(const std::string&);
    const char* file;
    size_t fieldCount;
    std::vector<ExpectedTag> tags;
};

const char* const kConsultationKey = "Str( NUMERO, 6,0)+DToS( FECHA )";

void createMenuIngs(const std::string& dir) {
    CREATE_MENUINGS(dir);
}
void createMenuIngCtl(const std::string& dir) {
    CREATE_MENUINGCTL(dir);
}
void createSemanaIngs(const std::string& dir) {
    CREATE_MENUINGS(dir, "SemanaIngs");
}

// Every creator with the field count and tags its table is written with.
const std::vector<CreatorCase>& creatorCases() {
    static const std::vector<CreatorCase> cases = {
        {"CREATE_CONSULTA1",
         CREATE_CONSULTA1,
         "CONSULTA1.DBF",
         50,
         {{"PRINCIPAL", kConsultationKey, true}}},
        {"CREATE_CONSULTA2",
         CREATE_CONSULTA2,
         "CONSULTA2.DBF",
         25,
         {{"PRINCIPAL", kConsultationKey, true}}},
        {"CREATE_CONSULTA3",
         CREATE_CONSULTA3,
         "CONSULTA3.DBF",
         25,
         {{"PRINCIPAL", kConsultationKey, true}}},
        {"CREATE_CONSULTA4",
         CREATE_CONSULTA4,
         "CONSULTA4.DBF",
         10,
         {{"PRINCIPAL", kConsultationKey, true}}},
        {"CREATE_CONSULTA5",
         CREATE_CONSULTA5,
         "CONSULTA5.DBF",
         12,
         {{"PRINCIPAL", kConsultationKey, true}}},
        {"CREATE_CONSULTA6",
         CREATE_CONSULTA6,
         "CONSULTA6.DBF",
         14,
         {{"PRINCIPAL", kConsultationKey, true}}},
        {"CREATE_CONSULTA7",
         CREATE_CONSULTA7,
         "CONSULTA7.DBF",
         15,
         {{"PRINCIPAL", kConsultationKey, true}}},
        {"CREATE_CONSULTA8",
         CREATE_CONSULTA8,
         "CONSULTA8.DBF",
         9,
         {{"PRINCIPAL", "Str( NUMERO , 6, 0 ) +DToS( FECHA ) + Str( GRUPO, 2 )"}}},
        {"CREATE_CONSULTA9",
         CREATE_CONSULTA9,
         "CONSULTA9.DBF",
         10,
         {{"PRINCIPAL", "Str( NUMERO , 6, 0 )  + DToS( FECHA )", true}}},
        {"CREATE_CONSULTA10",
         CREATE_CONSULTA10,
         "CONSULTA10.DBF",
         7,
         {{"PRINCIPAL", "Str(NUMERO ,6, 0) + Dtos(FECHA )", true},
          {"ESPECIAL", "CNUMERO + CFECHA"}}},
        {"CREATE_CONSULTA11",
         CREATE_CONSULTA11,
         "CONSULTA11.DBF",
         6,
         {{"PRINCIPAL", "Str( NUMERO ,6,0) + DToS( FECHA ) + Str( ORDEN, 2 )"},
          {"ESPECIAL", "CNUMERO + CFECHA + Str( ORDEN, 2 )"}}},
        {"CREATE_CONSULTAR1",
         CREATE_CONSULTAR1,
         "ConsultaR1.DBF",
         14,
         {{"PRINCIPAL", "Str( NUMERO , 6, 0 ) +DToS( FECHA ) + Str( GRUPO, 2,0 )"},
          {"ESPECIAL", "CNUMERO +CFECHA + Str( GRUPO, 2,0 )"}}},
        {"CREATE_CONSULTAR2",
         CREATE_CONSULTAR2,
         "CONSULTAR2.DBF",
         27,
         {{"PRINCIPAL", "Str(NUMERO, 6, 0) + Dtos(FECHA)"}}},
        {"CREATE_CONSULTAR3",
         CREATE_CONSULTAR3,
         "CONSULTAR3.DBF",
         16,
         {{"PRINCIPAL", kConsultationKey}}},
        {"CREATE_PACIENTES",
         CREATE_PACIENTES,
         "PACIENTES.DBF",
         36,
         {{"APELLIDOS", "APELLIDOS"}, {"NOMBRES", "NOMBRES"}, {"EXPEDIENTE", "NUMERO"}}},
        {"CREATE_RECORDATORIO",
         CREATE_RECORDATORIO,
         "Recordatorio.DBF",
         53,
         {{"Principal", "Str( Campo01, 6, 0 )+DToS( Campo02 )+Str( Campo03, 1)+Str( Campo04, 1)"}}},
        {"CREATE_RECORDATDET",
         CREATE_RECORDATDET,
         "RecordatDet.DBF",
         12,
         {{"Principal",
           "Str( NUMERO, 6, 0)+DToS( FECHA )+Str( DIA, 1)+Str( COMIDA, 1)+Str( ORDEN, 2)"}}},
        {"CREATE_PERSONAL",
         CREATE_PERSONAL,
         "Personal.DBF",
         73,
         {{"NOMBRE", "Campo03"}, {"CLAVE", "Campo02"}}},
        {"CREATE_PERSONAL1",
         CREATE_PERSONAL1,
         "Personal.DBF",
         73,
         {{"NOMBRE", "ALIMENTO"}, {"CLAVE", "CLAVE"}}},
        {"CREATE_VPRECETASMAST",
         CREATE_VPRECETASMAST,
         "VpRecetasMast.DBF",
         71,
         {{"NOMBRE", "Campo03"}, {"NUMERO", "Campo01"}}},
        {"CREATE_VPRECETASMAST1",
         CREATE_VPRECETASMAST1,
         "VpRecetasMast.DBF",
         70,
         {{"NOMBRE", "RDNOMBRE"}, {"NUMERO", "RDNUMERO"}}},
        {"CREATE_VPRECETASING",
         CREATE_VPRECETASING,
         "VpRecetasIng.DBF",
         16,
         {{"RECETA", "Str( RIRECETA,7 ) +Str( RIORDEN,2)"}}},
        {"CREATE_VITAPLENA", CREATE_VITAPLENA, "VITAPLENA.DBF", 20, {}},
        {"CREATE_MENUMASTER",
         CREATE_MENUMASTER,
         "MenuMaster.DBF",
         56,
         {{"Principal", "Str( Campo01, 6, 0 )+Str( Campo04, 2)"}, {"Nombre", "Campo02"}}},
        {"CREATE_MENUINGS",
         createMenuIngs,
         "MenuIngs.DBF",
         12,
         {{"Producto", "Str(Menu,7,0) + Str(Clave,7,0)"},
          {"Proveed", "Str(Menu,7,0) + Str(Proveed,6,0) + Str(Clave,7,0)"}}},
        {"CREATE_MENUINGS SemanaIngs",
         createSemanaIngs,
         "SemanaIngs.DBF",
         12,
         {{"Producto", "Str(Menu,7,0) + Str(Clave,7,0)"},
          {"Proveed", "Str(Menu,7,0) + Str(Proveed,6,0) + Str(Clave,7,0)"}}},
        {"CREATE_MENUINGCTL", createMenuIngCtl, "MenuIngCtl.DBF", 11, {{"Menu", "Menu"}}},
        {"CREATE_MENUDETAIL",
         CREATE_MENUDETAIL,
         "MenuDetail.DBF",
         10,
         {{"Principal", "Str( NUMERO, 6, 0)+Str( COMIDA, 2)+Str( ORDEN, 2)"}}},
        {"CREATE_COMIDAS", CREATE_COMIDAS, "VpComidas.DBF", 3, {{"REGISTRO", "NUMERO"}}},
        {"CREATE_VPSAPSEMANA",
         CREATE_VPSAPSEMANA,
         "VPSAPSEMANA.DBF",
         17,
         {{"PRINCIPAL", "Str(Semana,5,0)+Str(Tiempo,2,0)+Str(Orden,2,0)"}}},
        {"CREATE_VPSAMSEMANA",
         CREATE_VPSAMSEMANA,
         "VPSAMSEMANA.DBF",
         4,
         {{"NOMBRE", "NOMBRE"}, {"NUMERO", "Str(SEMANA,5,0)+Str(Dia,2,0)"}}},
        {"CREATE_VPSEMANA",
         CREATE_VPSEMANA,
         "VPSEMANA.DBF",
         2,
         {{"NOMBRE", "NOMBRE"}, {"NUMERO", "SEMANA"}}},
        {"CREATE_VPINGREDS",
         CREATE_VPINGREDS,
         "VpIngreds.DBF",
         73,
         {{"NOMBRE", "ALIMENTO"}, {"CLAVE", "CLAVE"}}},
        {"CREATE_RECOMIENDA",
         CREATE_RECOMIENDA,
         "RECOMIENDA.DBF",
         3,
         {{"CLAVE", "CLAVE"}, {"CORTO", "CORTO"}}},
        {"CREATE_EQUIVALENTES", CREATE_EQUIVALENTES, "EQUIVALENTES.DBF", 10, {}},
    };
    return cases;
}

bool sameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && ::strcasecmp(a.c_str(), b.c_str()) == 0;
}

TEST(Creators, EachTableGetsItsFieldCountAndTagsInOrderWithTheirDirection) {
    TempDir dir;
    for (const CreatorCase& c : creatorCases()) {
        SCOPED_TRACE(c.creator);
        c.create(dir.path());
        auto table = openTable(dir.path(), c.file);
        EXPECT_EQ(table->fieldCount(), c.fieldCount);
        ASSERT_EQ(table->tagCount(), c.tags.size());
        for (size_t i = 0; i < c.tags.size(); ++i) {
            EXPECT_TRUE(sameName(table->tagName(i), c.tags[i].name)) << table->tagName(i);
            EXPECT_EQ(table->tagKeyExpr(i), c.tags[i].key);
            EXPECT_EQ(table->tagDescending(i), c.tags[i].descending) << c.tags[i].name;
        }
        // The index takes the lowercase extension other programs look for.
        EXPECT_EQ(std::filesystem::exists(
                      xbase::withExtension(xbase::resolvePath(dir.path(), c.file), ".cdx")),
                  !c.tags.empty());
        table->close();
    }
}

TEST(Creators, DescendingConditionIsSpentOnTheFirstTag) {
    TempDir dir;
    CREATE_CONSULTA10(dir.path());
    auto table = openTable(dir.path(), "Consulta10.DBF");
    ASSERT_EQ(table->tagCount(), 2u);
    EXPECT_TRUE(table->tagDescending(0));
    EXPECT_FALSE(table->tagDescending(1));
}

TEST(Creators, SettingsTableHoldsOneRecordWithItsKeyCountersAndNoIndex) {
    TempDir dir;
    CREATE_VITAPLENA(dir.path());
    auto table = openTable(dir.path(), "Vitaplena.DBF");
    ASSERT_EQ(table->recCount(), 1u);
    table->goTop();
    EXPECT_EQ(table->getNumber("NUMINGRED"), 20000);
    EXPECT_EQ(table->getNumber("NUMRECO"), 100);
    EXPECT_EQ(table->getNumber("NUMPAC"), 0);
    EXPECT_EQ(table->getNumber("NUMMENU"), 0);
    EXPECT_EQ(table->getNumber("NUMSEMANA"), 0);
    EXPECT_EQ(table->getString("USUARIO").find_first_not_of(' '), std::string::npos);
    EXPECT_FALSE(xbase::pathExists(dir.path(), "Vitaplena.cdx"));
}

TEST(Creators, MealTimeTableHoldsItsOneDefaultMeal) {
    TempDir dir;
    CREATE_COMIDAS(dir.path());
    auto table = openTable(dir.path(), "VpComidas.DBF");
    ASSERT_EQ(table->recCount(), 1u);
    table->goTop();
    EXPECT_EQ(table->getString("COMIDA"), "Comida         ");
    EXPECT_EQ(table->getNumber("COMENSALES"), 20);
    EXPECT_EQ(table->getNumber("NUMERO"), 1);
}

TEST(Creators, ShoppingListCreatorsTakeAnotherBaseName) {
    TempDir dir;
    CREATE_MENUINGS(dir.path(), "SemanaIngs");
    CREATE_MENUINGCTL(dir.path(), "SemanaIngCtl");
    EXPECT_TRUE(std::filesystem::exists(dir.file("SemanaIngs.DBF")));
    EXPECT_TRUE(std::filesystem::exists(dir.file("SemanaIngs.cdx")));
    EXPECT_TRUE(std::filesystem::exists(dir.file("SemanaIngCtl.DBF")));
    EXPECT_TRUE(std::filesystem::exists(dir.file("SemanaIngCtl.cdx")));
    EXPECT_FALSE(xbase::pathExists(dir.path(), "MenuIngs.DBF"));
    auto table = openTable(dir.path(), "SemanaIngs.DBF");
    ASSERT_EQ(table->tagCount(), 2u);
    EXPECT_TRUE(sameName(table->tagName(0), "Producto"));
    EXPECT_TRUE(sameName(table->tagName(1), "Proveed"));
    table->close();

    CREATE_MENUINGS(dir.path());
    EXPECT_TRUE(std::filesystem::exists(dir.file("MenuIngs.DBF")));
}

TEST(Creators, ExistingTableInAnotherLetterCaseIsReplacedByAnEmptyOne) {
    TempDir dir;
    CREATE_CONSULTA4(dir.path());
    std::filesystem::rename(dir.file("CONSULTA4.DBF"), dir.file("Consulta4.dbf"));
    std::filesystem::rename(dir.file("CONSULTA4.cdx"), dir.file("Consulta4.cdx"));
    std::filesystem::rename(dir.file("CONSULTA4.fpt"), dir.file("Consulta4.fpt"));
    {
        auto table = openTable(dir.path(), "Consulta4.DBF");
        table->append();
        table->putNumber("NUMERO", 5);
        table->commit();
    }

    CREATE_CONSULTA4(dir.path());

    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 3u);  // one DBF, one CDX, one FPT
    auto table = openTable(dir.path(), "Consulta4.DBF");
    EXPECT_EQ(table->recCount(), 0u);
    EXPECT_EQ(table->tagCount(), 1u);
}

}  // namespace
}  // namespace vitaplena
