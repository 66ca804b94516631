#include "store/maintenance.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "store/creators.h"
#include "tests/support/datafolder.h"
#include "tests/xbase/support/temp_dir.h"
#include "tools/dbfutil/verify.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

using testing::openTable;
using xbase::testing::TempDir;

// Patients 1..count, the even ones deleted.
void addPatients(const TempDir& dir, int count) {
    const auto table = openTable(dir.path(), "Pacientes.DBF");
    for (int number = 1; number <= count; ++number) {
        table->append();
        table->putNumber("NUMERO", number);
        table->putString("NOMBRES", "Paciente " + std::to_string(number));
        if (number % 2 == 0) table->deleteRecord();
        table->commit();
    }
    table->close();
}

std::vector<int> patientNumbers(const TempDir& dir) {
    const auto table = openTable(dir.path(), "Pacientes.DBF");
    std::vector<int> numbers;
    for (uint32_t r = 1; r <= table->recCount(); ++r) {
        table->goTo(r);
        numbers.push_back(static_cast<int>(table->getNumber("NUMERO")));
    }
    table->close();
    return numbers;
}

TEST(Compactar, RemovesDeletedRowsAndRebuildsTheTags) {
    TempDir dir;
    CREATE_PACIENTES(dir.path());
    addPatients(dir, 9);

    const MaintenanceReport report = COMPACTAR(dir.path(), {"Pacientes.DBF"});

    EXPECT_TRUE(report.allDone());
    EXPECT_EQ(patientNumbers(dir), (std::vector<int>{1, 3, 5, 7, 9}));
    EXPECT_TRUE(dbfutil::verifyTable(xbase::resolvePath(dir.path(), "Pacientes.DBF")).empty());
    const auto table = openTable(dir.path(), "Pacientes.DBF");
    EXPECT_GT(table->tagCount(), 0u);
}

TEST(Compactar, SkipsATableHeldElsewhereAndLeavesItsDeletedRows) {
    TempDir dir;
    CREATE_PACIENTES(dir.path());
    CREATE_CONSULTA1(dir.path());
    addPatients(dir, 4);
    const auto holder = openTable(dir.path(), "Pacientes.DBF");

    const MaintenanceReport report = COMPACTAR(dir.path(), {"Pacientes.DBF", "Consulta1.DBF"});

    EXPECT_EQ(report.files(TableOutcome::InUse), std::vector<std::string>{"Pacientes.DBF"});
    EXPECT_EQ(report.files(TableOutcome::Done), std::vector<std::string>{"Consulta1.DBF"});
    holder->close();
    EXPECT_EQ(patientNumbers(dir), (std::vector<int>{1, 2, 3, 4}));
}

TEST(Compactar, NamesTheTablesItDidNotFind) {
    TempDir dir;
    const MaintenanceReport report = COMPACTAR(dir.path(), {"Recomienda.Dbf"});
    EXPECT_EQ(report.files(TableOutcome::Missing), std::vector<std::string>{"Recomienda.Dbf"});
}

TEST(Compactar, KeepsTheEngineErrorOfATableItCouldNotProcess) {
    TempDir dir;
    CREATE_PACIENTES(dir.path());
    const std::string patients = xbase::resolvePath(dir.path(), "Pacientes.DBF");
    std::fstream(patients, std::ios::in | std::ios::out | std::ios::binary)
        .write(std::string(32, '\0').data(), 32);

    const MaintenanceReport report = COMPACTAR(dir.path(), {"Pacientes.DBF"});

    EXPECT_EQ(report.files(TableOutcome::Failed), std::vector<std::string>{"Pacientes.DBF"});
    ASSERT_TRUE(report.tables.front().error.has_value());
    EXPECT_EQ(report.tables.front().error->code(), xbase::ErrorCode::Damaged);
}

TEST(Compactar, ListsTheRecordTablesInPackOrderWithoutTheRecipesOrSettings) {
    const std::vector<std::string>& files = COMPACTARTABLES();
    ASSERT_EQ(files.size(), 17u);
    EXPECT_EQ(files.front(), "Pacientes.DBF");
    EXPECT_EQ(files.back(), "Recomienda.Dbf");
    for (const std::string& file : files) {
        EXPECT_NE(file, "ConsultaR3.DBF");
        EXPECT_NE(file, "Vitaplena.DBF");
    }
}

TEST(RegeneraIndices, RebuildsTheTagsATableHasAndCreatesNone) {
    TempDir dir;
    CREATE_PACIENTES(dir.path());
    addPatients(dir, 6);
    size_t tags = 0;
    {
        const auto table = openTable(dir.path(), "Pacientes.DBF");
        tags = table->tagCount();
    }
    const std::string noIndex = dir.file("IDR.DBF");
    xbase::Table::create(noIndex, {{"SEXO", 'C', 1, 0}});

    const MaintenanceReport report = REGENERAINDICES(dir.path(), {"Pacientes.DBF", "IDR.DBF"});

    EXPECT_TRUE(report.allDone());
    EXPECT_TRUE(dbfutil::verifyTable(xbase::resolvePath(dir.path(), "Pacientes.DBF")).empty());
    EXPECT_EQ(openTable(dir.path(), "Pacientes.DBF")->tagCount(), tags);
    EXPECT_FALSE(xbase::pathExists(dir.path(), "IDR.CDX"));
}

TEST(RegeneraIndices, SkipsATableHeldElsewhere) {
    TempDir dir;
    CREATE_PACIENTES(dir.path());
    const auto holder = openTable(dir.path(), "Pacientes.DBF");
    const MaintenanceReport report = REGENERAINDICES(dir.path(), {"Pacientes.DBF"});
    EXPECT_EQ(report.files(TableOutcome::InUse), std::vector<std::string>{"Pacientes.DBF"});
}

}  // namespace
}  // namespace vitaplena
