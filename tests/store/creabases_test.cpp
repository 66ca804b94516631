#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/creators.h"
#include "tests/support/datafolder.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/date.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

using testing::appendConsultation;
using testing::openTable;
using xbase::testing::TempDir;

struct BaseTable {
    const char* name;
    bool hasMemo;
};

// The base tables of a first run.
const std::vector<BaseTable>& baseTables() {
    static const std::vector<BaseTable> tables = {
        {"Consulta1", false},    {"Consulta2", true},     {"Consulta3", true},
        {"Consulta4", true},     {"Consulta5", false},    {"Consulta6", false},
        {"Consulta7", true},     {"Consulta8", false},    {"Consulta9", false},
        {"Consulta10", true},    {"Consulta11", false},   {"ConsultaR1", false},
        {"ConsultaR2", true},    {"ConsultaR3", false},   {"Pacientes", true},
        {"Recordatorio", false}, {"RecordatDet", false},  {"Personal", false},
        {"VpRecetasMast", true}, {"VpRecetasIng", false}, {"Vitaplena", false},
    };
    return tables;
}

bool exists(const TempDir& dir, const std::string& name, const char* extension) {
    return xbase::pathExists(dir.path(), name + extension);
}

TEST(Creabases, EmptyFolderGetsEveryBaseTableWithItsIndexAndMemoFiles) {
    TempDir dir;
    CREABASES(dir.path());
    for (const BaseTable& t : baseTables()) {
        SCOPED_TRACE(t.name);
        const std::string name = t.name;
        EXPECT_TRUE(exists(dir, name, ".DBF"));
        EXPECT_EQ(exists(dir, name, ".CDX"), name != "Vitaplena");
        EXPECT_EQ(exists(dir, name, ".FPT"), t.hasMemo);
    }
    // The menu tables are left to the start-up's own step.
    EXPECT_FALSE(exists(dir, "MenuMaster", ".DBF"));
    EXPECT_FALSE(exists(dir, "VpComidas", ".DBF"));
}

TEST(Creabases, MissingPatientFileLeavesTheOtherTablesAndTheirRowsAlone) {
    TempDir dir;
    CREABASES(dir.path());
    {
        auto consultas = openTable(dir.path(), "Consulta1.DBF");
        appendConsultation(*consultas, 7, *xbase::Date::fromYmd(2012, 3, 5));
        appendConsultation(*consultas, 8, *xbase::Date::fromYmd(2012, 3, 6));
        auto settings = openTable(dir.path(), "Vitaplena.DBF");
        ASSERT_TRUE(settings->lockRecord(1));
        settings->putNumber("NUMPAC", 8);
        settings->commit();
        settings->unlockAll();
    }
    std::filesystem::remove(dir.file("PACIENTES.DBF"));
    std::filesystem::remove(dir.file("PACIENTES.cdx"));
    std::filesystem::remove(dir.file("PACIENTES.fpt"));

    CREABASES(dir.path());

    EXPECT_TRUE(exists(dir, "Pacientes", ".DBF"));
    auto consultas = openTable(dir.path(), "Consulta1.DBF");
    EXPECT_EQ(consultas->recCount(), 2u);
    auto settings = openTable(dir.path(), "Vitaplena.DBF");
    EXPECT_EQ(settings->recCount(), 1u);
    EXPECT_EQ(settings->getNumber("NUMPAC"), 8);
}

}  // namespace
}  // namespace vitaplena
