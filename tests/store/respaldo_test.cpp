#include "store/respaldo.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

#include "store/creators.h"
#include "tests/support/datafolder.h"
#include "tests/support/dates.h"
#include "tests/support/files.h"
#include "tests/xbase/support/temp_dir.h"
#include "tools/dbfutil/verify.h"
#include "xbase/error.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

namespace fs = std::filesystem;
using testing::craftArchive;
using testing::openTable;
using testing::slurp;
using testing::spit;
using testing::ymd;
using xbase::testing::TempDir;

void addPatient(const TempDir& dir, int number, const std::string& name) {
    const auto table = openTable(dir.path(), "Pacientes.DBF");
    table->append();
    table->putNumber("NUMERO", number);
    table->putString("NOMBRES", name);
    table->commit();
    table->close();
}

std::vector<std::string> patientNames(const TempDir& dir) {
    const auto table = openTable(dir.path(), "Pacientes.DBF");
    std::vector<std::string> names;
    for (table->goTop(); !table->eof(); table->skip())
        names.push_back(table->getString("NOMBRES"));
    return names;
}

TEST(Respaldo, ArchiveOfFiveMarch2012IsVp120305) {
    EXPECT_EQ(backupArchiveName(ymd(2012, 3, 5)), "Vp120305.zip");
    EXPECT_EQ(backupArchivePath(ymd(2012, 3, 5)), "Respaldo/Vp120305.zip");
}

struct DateCase {
    const char* name;
    int year, month, day;  // 0: the empty date
};

class ArchiveDate : public ::testing::TestWithParam<DateCase> {};

TEST_P(ArchiveDate, ComesFromCharactersThreeToEightInTheTwentyFirstCentury) {
    const DateCase& c = GetParam();
    const xbase::Date expected = c.year == 0 ? xbase::Date() : ymd(c.year, c.month, c.day);
    EXPECT_EQ(archiveDate(c.name), expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Names, ArchiveDate,
                         ::testing::Values(DateCase{"Vp120305.zip", 2012, 3, 5},
                                           DateCase{"Vp991231.zip", 2099, 12, 31},
                                           DateCase{"VP000101.ZIP", 2000, 1, 1},
                                           DateCase{"Vp121340.zip", 0, 0, 0},
                                           DateCase{"copia.zip", 0, 0, 0},
                                           DateCase{"Vp12.zip", 0, 0, 0}, DateCase{"", 0, 0, 0}));

TEST(Respaldo, BackupThenRestoreGivesBackTheSameRecords) {
    TempDir dir;
    CREABASES(dir.path());
    addPatient(dir, 1, "Ana");
    addPatient(dir, 2, "Luis");
    const BackupResult backup = RESPALDO(dir.path(), ymd(2012, 3, 5));
    EXPECT_EQ(fs::path(backup.archive).filename(), "Vp120305.zip");
    EXPECT_TRUE(fs::exists(dir.file("Respaldo/Vp120305.zip")));
    EXPECT_NE(std::find(backup.stored.begin(), backup.stored.end(), "VITAPLENA.DBF"),
              backup.stored.end());

    addPatient(dir, 3, "Eva");
    const auto report = RESTAURACION(dir.path(), "Vp120305.zip");

    EXPECT_TRUE(report.skipped.empty());
    const std::vector<std::string> names = patientNames(dir);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].substr(0, 3), "Ana");
    EXPECT_EQ(names[1].substr(0, 4), "Luis");
    EXPECT_TRUE(dbfutil::verifyTable(xbase::resolvePath(dir.path(), "Pacientes.DBF")).empty());
}

TEST(Respaldo, LeavesOutMenusAndShippedTables) {
    TempDir dir;
    CREATE_PACIENTES(dir.path());
    CREATE_MENUMASTER(dir.path());
    CREATE_VPINGREDS(dir.path());
    const BackupResult backup = RESPALDO(dir.path(), ymd(2012, 3, 5));
    EXPECT_FALSE(backup.stored.empty());
    for (std::string name : backup.stored) {
        for (char& c : name)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(name.find("MENU"), std::string::npos) << name;
        EXPECT_EQ(name.find("VPINGREDS"), std::string::npos) << name;
    }
}

TEST(Respaldo, FailsAloudWhenTheBackupFolderCannotBeMade) {
    TempDir dir;
    CREATE_PACIENTES(dir.path());
    spit(dir.file("Respaldo"), "a file where the folder goes");
    EXPECT_THROW(RESPALDO(dir.path(), ymd(2012, 3, 5)), xbase::Error);
}

TEST(Restauracion, CraftedEntriesWithPathPartsWriteNothingOutsideTheFolder) {
    TempDir dir;
    TempDir outside;
    fs::create_directories(dir.file("sub"));
    const std::string inner = dir.path() + "/sub";
    const std::string absolute = outside.path() + "/x";
    craftArchive(
        fs::path(inner) / "Respaldo/Vp120305.zip",
        {{"../x", "up"}, {absolute, "root"}, {"../Pacientes.DBF", "up"}, {"notas.txt", "other"}});

    const ZipExtractReport report = RESTAURACION(inner, "Vp120305.zip");

    EXPECT_TRUE(report.written.empty());
    EXPECT_EQ(report.skipped.size(), 4u);
    EXPECT_FALSE(fs::exists(dir.file("x")));
    EXPECT_FALSE(fs::exists(dir.file("Pacientes.DBF")));
    EXPECT_FALSE(fs::exists(absolute));
    EXPECT_FALSE(fs::exists(fs::path(inner) / "notas.txt"));
}

TEST(Restauracion, ADamagedArchiveChangesNoFile) {
    TempDir dir;
    craftArchive(dir.file("Respaldo/Vp120305.zip"), {{"Pacientes.DBF", std::string(2000, 'P')},
                                                     {"Personal.DBF", std::string(2000, 'Q')}});
    std::string bytes = slurp(dir.file("Respaldo/Vp120305.zip"));
    bytes.resize(bytes.size() / 2);
    spit(dir.file("Respaldo/Vp120305.zip"), bytes);
    spit(dir.file("Pacientes.DBF"), "current");

    EXPECT_THROW(RESTAURACION(dir.path(), "Vp120305.zip"), xbase::Error);
    EXPECT_EQ(slurp(dir.file("Pacientes.DBF")), "current");
    EXPECT_FALSE(fs::exists(dir.file("Personal.DBF")));
}

TEST(Restauracion, RefusesAnArchiveNameWithAFolder) {
    TempDir dir;
    EXPECT_THROW(RESTAURACION(dir.path(), "../Vp120305.zip"), xbase::Error);
}

TEST(RestoreList, ListsTheArchivesNewestFirstWithTheirDates) {
    TempDir dir;
    fs::create_directories(dir.file("Respaldo"));
    for (const char* name : {"Vp120305.zip", "Vp991231.zip", "Vp110101.zip", "copia.ZIP"})
        spit(dir.file(std::string("Respaldo/") + name), "zip");
    spit(dir.file("Respaldo/notas.txt"), "text");

    const std::vector<RestoreEntry> list = restoreList(dir.path());

    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].Archivo, "copia.ZIP");
    EXPECT_TRUE(list[0].Fecha.empty());
    EXPECT_EQ(list[1].Archivo, "Vp991231.zip");
    EXPECT_EQ(list[1].Fecha, ymd(2099, 12, 31));
    EXPECT_EQ(list[2].Archivo, "Vp120305.zip");
    EXPECT_EQ(list[3].Archivo, "Vp110101.zip");
}

TEST(RestoreList, IsEmptyWithoutABackupFolder) {
    TempDir dir;
    EXPECT_TRUE(restoreList(dir.path()).empty());
}

TEST(TablesInUse, NamesThePracticeTablesAnotherHolderHasOpen) {
    TempDir dir;
    CREATE_PACIENTES(dir.path());
    CREATE_PERSONAL(dir.path());
    CREATE_MENUMASTER(dir.path());
    const auto held = openTable(dir.path(), "Pacientes.DBF");
    const auto menu = openTable(dir.path(), "MenuMaster.DBF");
    EXPECT_EQ(tablesInUse(dir.path()), std::vector<std::string>{"PACIENTES.DBF"});
    held->close();
    EXPECT_TRUE(tablesInUse(dir.path()).empty());
}

}  // namespace
}  // namespace vitaplena
