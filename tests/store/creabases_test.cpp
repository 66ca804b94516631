#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/creators.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/date.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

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
        {"ConsultaR2", true},    {"ConsultaR3", false},   {"Pacientes", false},
        {"Recordatorio", false}, {"RecordatDet", false},  {"Personal", false},
        {"VpRecetasMast", true}, {"VpRecetasIng", false}, {"Vitaplena", false},
    };
    return tables;
}

bool exists(const TempDir& dir, const std::string& name, const char* extension) {
    return xbase::pathExists(dir.path(), name + extension);
}

std::unique_ptr<xbase::Table> openShared(const TempDir& dir, const std::string& file) {
    return xbase::Table::open(xbase::resolvePath(dir.path(), file));
}

xbase::Date ymd(int year, int month, int day) {
    return *xbase::Date::fromYmd(year, month, day);
}

void appendConsultation(xbase::Table& table, int patient, xbase::Date date) {
    table.append();
    table.putNumber("NUMERO", patient);
    table.putDate("FECHA", date);
    table.commit();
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
    // Pacientes has a memo field too.
    EXPECT_TRUE(exists(dir, "Pacientes", ".FPT"));
    // The menu tables are left to the start-up's own step.
    EXPECT_FALSE(exists(dir, "MenuMaster", ".DBF"));
    EXPECT_FALSE(exists(dir, "VpComidas", ".DBF"));
}

TEST(Creabases, MissingPatientFileLeavesTheOtherTablesAndTheirRowsAlone) {
    TempDir dir;
    CREABASES(dir.path());
    {
        auto consultas = openShared(dir, "Consulta1.DBF");
        appendConsultation(*consultas, 7, ymd(2012, 3, 5));
        appendConsultation(*consultas, 8, ymd(2012, 3, 6));
        auto settings = openShared(dir, "Vitaplena.DBF");
        ASSERT_TRUE(settings->lockRecord(1));
        settings->putNumber("NUMPAC", 8);
        settings->commit();
        settings->unlockAll();
    }
    std::filesystem::remove(dir.file("PACIENTES.DBF"));
    std::filesystem::remove(dir.file("PACIENTES.CDX"));
    std::filesystem::remove(dir.file("PACIENTES.FPT"));

    CREABASES(dir.path());

    EXPECT_TRUE(exists(dir, "Pacientes", ".DBF"));
    auto consultas = openShared(dir, "Consulta1.DBF");
    EXPECT_EQ(consultas->recCount(), 2u);
    auto settings = openShared(dir, "Vitaplena.DBF");
    EXPECT_EQ(settings->recCount(), 1u);
    EXPECT_EQ(settings->getNumber("NUMPAC"), 8);
}

class ConsultationKey : public ::testing::Test {
  protected:
    void SetUp() override {
        CREATE_CONSULTA1(dir_.path());
        table_ = openShared(dir_, "Consulta1.DBF");
        appendConsultation(*table_, 7, ymd(2012, 3, 5));
        appendConsultation(*table_, 7, xbase::Date());
        appendConsultation(*table_, 7, ymd(2013, 1, 2));
        appendConsultation(*table_, 70, ymd(2011, 6, 1));
        table_->setOrder("PRINCIPAL");
    }

    TempDir dir_;
    std::unique_ptr<xbase::Table> table_;
};

TEST_F(ConsultationKey, PatientAndDateMakeFourteenCharactersNumberRightAligned) {
    EXPECT_TRUE(table_->seek(xbase::Value::character("     720120305")));
    EXPECT_EQ(table_->getDate("FECHA"), ymd(2012, 3, 5));
    EXPECT_FALSE(table_->seek(xbase::Value::character("7     20120305")));
}

TEST_F(ConsultationKey, EmptyDateGivesTheNumberFollowedByEightBlanks) {
    EXPECT_TRUE(table_->seek(xbase::Value::character("     7        ")));
    EXPECT_TRUE(table_->getDate("FECHA").empty());
    EXPECT_EQ(table_->getNumber("NUMERO"), 7);
}

TEST_F(ConsultationKey, DescendingTagListsPatientNewestFirstAndEmptyDateLast) {
    ASSERT_TRUE(table_->seek(xbase::Value::character("     7"), true));
    EXPECT_EQ(table_->getDate("FECHA"), ymd(2013, 1, 2));
    table_->skip();
    EXPECT_EQ(table_->getDate("FECHA"), ymd(2012, 3, 5));
    table_->skip();
    EXPECT_TRUE(table_->getDate("FECHA").empty());
    table_->skip();
    EXPECT_TRUE(table_->eof());
}

TEST(ConsultationKeyAscending, EmptyDateSortsBeforeEveryRealDate) {
    TempDir dir;
    CREATE_CONSULTAR3(dir.path());
    auto table = openShared(dir, "ConsultaR3.DBF");
    appendConsultation(*table, 7, ymd(2012, 3, 5));
    appendConsultation(*table, 7, xbase::Date());
    table->setOrder("PRINCIPAL");
    table->goTop();
    EXPECT_TRUE(table->getDate("FECHA").empty());
    table->skip();
    EXPECT_EQ(table->getDate("FECHA"), ymd(2012, 3, 5));
}

}  // namespace
}  // namespace vitaplena
