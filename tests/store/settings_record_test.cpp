#include "store/settings_record.h"

#include <gtest/gtest.h>

#include "store/creators.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/error.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

using xbase::testing::TempDir;

}  // namespace

// Failures show the record's fields, not its bytes.
void PrintTo(const SettingsRecord& r, std::ostream* out) {
    *out << "{" << r.usuario << "|" << r.dir1 << "|" << r.dir2 << "|" << r.dir3 << "|" << r.tanita
         << "|" << r.puerto << "|" << r.velocidad << "|" << r.paridad << "|" << r.bitsDatos << "|"
         << r.stopBits << "|" << r.ponderacion << "|" << r.reg01 << "|" << r.reg02 << "}";
}

namespace {

SettingsRecord practice() {
    SettingsRecord record;
    record.usuario = "Consultorio Núñez";
    record.dir1 = "Av. Reforma 12";
    record.dir2 = "55 1234 5678";
    record.dir3 = "nunez@example.org";
    record.tanita = "Tanita BC-418";
    record.puerto = "Com3";
    record.velocidad = 4800;
    record.paridad = 0;
    record.bitsDatos = 8;
    record.stopBits = 1;
    record.ponderacion = 4;
    return record;
}

struct SettingsRecordTest : ::testing::Test {
    TempDir dir;
    void SetUp() override { CREATE_VITAPLENA(dir.path()); }
    std::unique_ptr<xbase::Table> other(int lockTimeoutMs = 0) {
        xbase::OpenOptions options;
        options.lockTimeoutMs = lockTimeoutMs;
        return xbase::Table::open(xbase::resolvePath(dir.path(), "Vitaplena.DBF"), options);
    }
};

TEST_F(SettingsRecordTest, FreshTableReadsBlankWithWeightingOne) {
    auto table = openSettingsTable(dir.path());
    const SettingsRecord record = readSettingsRecord(*table);
    EXPECT_TRUE(neverSaved(record));
    EXPECT_EQ(record.ponderacion, 1);
    EXPECT_EQ(record.velocidad, 0);
    EXPECT_EQ(record.usuario, "");
}

TEST_F(SettingsRecordTest, SavedFieldsReadBackUnchanged) {
    auto table = openSettingsTable(dir.path());
    writeSettingsRecord(*table, practice());
    table->close();
    auto again = openSettingsTable(dir.path());
    EXPECT_EQ(readSettingsRecord(*again), practice());
    EXPECT_FALSE(neverSaved(readSettingsRecord(*again)));
}

TEST_F(SettingsRecordTest, SaveKeepsCountersAnotherHandleRaisedAfterTheRecordWasRead) {
    auto window = openSettingsTable(dir.path());
    readSettingsRecord(*window);

    auto counters = other();
    counters->goTo(1);
    ASSERT_TRUE(counters->lockRecord(1));
    counters->putNumber("NUMPAC", 41);
    counters->putNumber("NUMMENU", 7);
    counters->putString("Reg01", "DGP-1234");
    counters->commit();
    counters->unlockAll();

    writeSettingsRecord(*window, practice());

    auto check = other();
    check->goTo(1);
    EXPECT_EQ(check->getNumber("NUMPAC"), 41);
    EXPECT_EQ(check->getNumber("NUMMENU"), 7);
    EXPECT_EQ(check->getNumber("NUMINGRED"), 20000);
    EXPECT_EQ(check->getNumber("NUMRECO"), 100);
    EXPECT_EQ(check->getString("Reg01"), "DGP-1234            ");
    SettingsRecord expected = practice();
    expected.reg01 = "DGP-1234";
    EXPECT_EQ(readSettingsRecord(*check), expected);
}

TEST_F(SettingsRecordTest, SaveReleasesItsLock) {
    auto window = openSettingsTable(dir.path());
    writeSettingsRecord(*window, practice());
    auto counters = other();
    counters->goTo(1);
    EXPECT_TRUE(counters->lockRecord(1));
}

TEST_F(SettingsRecordTest, SaveRefusedWhileAnotherHandleHoldsTheRecordWritesNothing) {
    auto holder = other();
    holder->goTo(1);
    ASSERT_TRUE(holder->lockRecord(1));
    auto window = other();
    try {
        writeSettingsRecord(*window, practice());
        FAIL() << "the save went through a held lock";
    } catch (const xbase::Error& error) {
        EXPECT_EQ(error.code(), xbase::ErrorCode::LockFailed);
    }
    holder->unlockAll();
    auto check = other();
    EXPECT_TRUE(neverSaved(readSettingsRecord(*check)));
}

TEST_F(SettingsRecordTest, EmptyTableGetsItsRecordOnSave) {
    xbase::Table::create(xbase::resolvePath(dir.path(), "Vitaplena.DBF"),
                         {{"USUARIO", 'C', 70, 0},
                          {"Dir1", 'C', 70, 0},
                          {"Dir2", 'C', 70, 0},
                          {"Dir3", 'C', 70, 0},
                          {"PUERTO", 'C', 4, 0},
                          {"VELOCIDAD", 'N', 5, 0},
                          {"PARIDAD", 'N', 1, 0},
                          {"BITSDATOS", 'N', 1, 0},
                          {"STOPBITS", 'N', 1, 0},
                          {"Tanita", 'C', 20, 0},
                          {"Ponderacn", 'N', 1, 0}});
    auto window = openSettingsTable(dir.path());
    writeSettingsRecord(*window, practice());
    window->close();
    auto check = other();
    EXPECT_EQ(check->recCount(), 1u);
    EXPECT_EQ(readSettingsRecord(*check), practice());
}

TEST(FirstRunSettings, OfferTheUsualAnalyserAndNoTexts) {
    const SettingsRecord record = firstRunSettings();
    EXPECT_EQ(record.tanita, "Tanita TBF-300");
    EXPECT_EQ(record.puerto, "Com1");
    EXPECT_EQ(record.velocidad, 2400);
    EXPECT_EQ(record.bitsDatos, 7);
    EXPECT_EQ(record.stopBits, 2);
    EXPECT_EQ(record.paridad, 2);
    EXPECT_EQ(record.ponderacion, 1);
    EXPECT_EQ(record.usuario + record.dir1 + record.dir2 + record.dir3, "");
    EXPECT_FALSE(neverSaved(record));
}

}  // namespace
}  // namespace vitaplena
