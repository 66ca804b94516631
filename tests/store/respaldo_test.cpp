/*
 * Tests the backup and restore of a practice's data folder. It covers naming an archive from a
 * date and reading the date back from a name, which tables the backup masks take or leave, and a
 * round trip through RESPALDO and RESTAURACION. It also covers how crafted or damaged archives are
 * refused, how archives are listed, the newest backup day, and which tables other holders have
 * open. Each test builds its tables in a fresh TempDir with the creator functions, so no test sees
 * another's files. Archives live under the folder's "Respaldo" subfolder, and a restore names its
 * archive by the bare file name.
 */
#include "store/respaldo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/zip/file_mask.h"
#include "resources/shipped_data.h"
#include "store/creators.h"
#include "store/shipped_tables.h"
#include "tests/support/case_names.h"
#include "tests/support/datafolder.h"
#include "tests/support/dates.h"
#include "tests/support/files.h"
#include "tests/xbase/support/temp_dir.h"
#include "tools/dbfutil/verify.h"
#include "xbase/error.h"
#include "xbase/file_resolver.h"
#include "xbase/file_swap.h"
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

// Opens Pacientes.DBF anew on each call, appends and commits one record, then closes the table so
// no handle stays open when a backup, restore or tablesInUse runs next.
void addPatient(const TempDir& dir, int number, const std::string& name) {
    const auto table = openTable(dir.path(), "Pacientes.DBF");
    table->append();
    table->putNumber("NUMERO", number);
    table->putString("NOMBRES", name);
    table->commit();
    table->close();
}

// Walks the table in file order from goTop until eof and collects NOMBRES, so the result's order
// is the order the records were appended.
std::vector<std::string> patientNames(const TempDir& dir) {
    const auto table = openTable(dir.path(), "Pacientes.DBF");
    std::vector<std::string> names;
    for (table->goTop(); !table->eof(); table->skip())
        names.push_back(table->getString("NOMBRES"));
    return names;
}

// Traced for 5 March 2012: two-digit year 12, month 03 and day 05 follow "Vp" and precede ".zip",
// and the path puts that name under the Respaldo folder.
TEST(Respaldo, ArchiveOfFiveMarch2012IsVp120305) {
    EXPECT_EQ(backupArchiveName(ymd(2012, 3, 5)), "Vp120305.zip");
    EXPECT_EQ(backupArchivePath(ymd(2012, 3, 5)), "Respaldo/Vp120305.zip");
}

struct DateCase {
    const char* name;
    // A year of 0 marks a name from which no date can be read, and expects the default Date.
    int year, month, day;  // 0: the empty date
};

class ArchiveDate : public ::testing::TestWithParam<DateCase> {};

// "Vp991231" gives 2099-12-31, so the two digits are always read as 20YY. "VP000101.ZIP" shows
// that case does not matter, and month 13 in "Vp121340", a short name or an empty one all give the
// empty date.
TEST_P(ArchiveDate, ComesFromCharactersThreeToEightInTheTwentyFirstCentury) {
    const DateCase& c = GetParam();
    const xbase::Date expected = c.year == 0 ? xbase::Date() : ymd(c.year, c.month, c.day);
    EXPECT_EQ(archiveDate(c.name), expected) << c.name;
}

// The generator turns each archive name, the empty one included, into a valid test case name
// through caseName.
INSTANTIATE_TEST_SUITE_P(Names, ArchiveDate,
                         ::testing::Values(DateCase{"Vp120305.zip", 2012, 3, 5},
                                           DateCase{"Vp991231.zip", 2099, 12, 31},
                                           DateCase{"VP000101.ZIP", 2000, 1, 1},
                                           DateCase{"Vp121340.zip", 0, 0, 0},
                                           DateCase{"copia.zip", 0, 0, 0},
                                           DateCase{"Vp12.zip", 0, 0, 0}, DateCase{"", 0, 0, 0}),
                         [](const auto& p) { return vitaplena::testing::caseName(p.param.name); });

TEST(Respaldo, BackupThenRestoreGivesBackTheSameRecords) {
    TempDir dir;
    CREABASES(dir.path());
    addPatient(dir, 1, "Ana");
    addPatient(dir, 2, "Luis");
    // The archive name comes from the date passed in, not from the clock, so the test can name the
    // file it expects.
    const BackupResult backup = RESPALDO(dir.path(), ymd(2012, 3, 5));
    EXPECT_EQ(fs::path(backup.archive).filename(), "Vp120305.zip");
    EXPECT_TRUE(fs::exists(dir.file("Respaldo/Vp120305.zip")));
    EXPECT_NE(std::find(backup.stored.begin(), backup.stored.end(), "VITAPLENA.DBF"),
              backup.stored.end());

    // Eva goes in after the backup, so a restore that really replaces Pacientes must bring the
    // count back to two.
    addPatient(dir, 3, "Eva");
    const auto report = RESTAURACION(dir.path(), "Vp120305.zip");

    EXPECT_TRUE(report.skipped.empty());
    const std::vector<std::string> names = patientNames(dir);
    ASSERT_EQ(names.size(), 2u);
    // Only the prefix is compared, so any padding the field keeps after the name does not matter.
    EXPECT_EQ(names[0].substr(0, 3), "Ana");
    EXPECT_EQ(names[1].substr(0, 4), "Luis");
    // An empty result from verifyTable means it found no problem in the restored table's
    // structure.
    EXPECT_TRUE(dbfutil::verifyTable(xbase::resolvePath(dir.path(), "Pacientes.DBF")).empty());
}

TEST(Respaldo, LeavesOutTheShippedTablesTheProgramOnlyReads) {
    TempDir dir;
    CREATE_PACIENTES(dir.path());
    CREATE_VPINGREDS(dir.path());
    CREATE_EQUIVALENTES(dir.path());
    const BackupResult backup = RESPALDO(dir.path(), ymd(2012, 3, 5));
    EXPECT_FALSE(backup.stored.empty());
    // The name is taken by value so the upper-casing leaves backup.stored untouched; the search
    // then catches the shipped tables whatever case the archive stored them in.
    for (std::string name : backup.stored) {
        for (char& c : name)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(name.find("VPINGREDS"), std::string::npos) << name;
        EXPECT_EQ(name.find("EQUIVALENTES"), std::string::npos) << name;
    }
}

// The recommendation catalogue ships with the program, but the dietitian edits
// it: it is the one shipped table an archive carries.
TEST(Respaldo, OfTheShippedTablesTakesOnlyTheRecommendationCatalogue) {
    // A shipped file must match a backup mask exactly when its name starts with "Recomienda." in
    // any case: true for the catalogue, false for every other shipped file.
    for (const QString& file : shippedTableFiles()) {
        const bool catalogue = file.startsWith(QStringLiteral("Recomienda."), Qt::CaseInsensitive);
        EXPECT_EQ(matchesAnyMask(file.toStdString(), backupMasks()), catalogue)
            << file.toStdString();
    }
}

// The other shipped tables the practice only reads: the start puts a damaged
// one back from the program's own copy, index files alike.
TEST(Respaldo, LeavesOutTheShippedTablesTheStartPutsBack) {
    QStringList tables = shippedTablesOutsideBackup();
    // Sorted without regard to case so the comparison does not depend on the order the list is
    // built in.
    tables.sort(Qt::CaseInsensitive);
    EXPECT_EQ(tables.join(u' ').toStdString(),
              "EnergiaNinos.Dbf Equivalentes.Dbf GrasaIdeal.DBF GrasaPliegue.DBF IDR.DBF "
              "IMCNinos.Dbf NinosRef1.Dbf NinosRef2.Dbf VpIngreds.Dbf VpTanita.dbf");
    // startPutsBack ignores case and takes the index file of a shipped table as well as its DBF; a
    // dietitian table or a practice table gives false.
    EXPECT_TRUE(startPutsBack("VPINGREDS.DBF"));
    EXPECT_TRUE(startPutsBack("VpIngreds.cdx"));
    EXPECT_FALSE(startPutsBack("Recomienda.DBF"));
    EXPECT_FALSE(startPutsBack("Pacientes.DBF"));
}

// What a pack or reindex writes before it swaps the new files in is never
// worth keeping: no mask takes its temporary files or its marker.
TEST(Respaldo, TakesNoTemporaryFileOrMarkerOfAPackOrReindex) {
    for (const char* table : {"Consulta1.DBF", "Pacientes.DBF", "Personal.DBF", "Recomienda.DBF",
                              "Vitaplena.DBF", "MenuMaster.DBF", "recordat.dbf"}) {
        // The "/datos/" prefix only gives the swap-name helpers a full path; only the file name
        // part is matched against the masks below.
        const std::string dbf = std::string("/datos/") + table;
        // The table itself must be taken, so the test below shows that the masks tell the swap
        // files apart from the table rather than taking nothing.
        EXPECT_TRUE(matchesAnyMask(table, backupMasks())) << table;
        for (const std::string& name : {xbase::swapMarkerName(dbf), xbase::swapTempName(dbf),
                                        xbase::swapTempName(xbase::withExtension(dbf, ".fpt")),
                                        xbase::swapTempName(xbase::withExtension(dbf, ".cdx"))})
            EXPECT_FALSE(matchesAnyMask(fs::path(name).filename().string(), backupMasks())) << name;
    }
}

// A table the dietitian writes, made empty by its creator.
struct DietitianTable {
    const char* name;
    // Builds the empty table, together with whatever index files its creator makes, in the given
    // folder.
    void (*create)(const std::string& dir);
};

// Lets gtest print a parameter by its table name instead of its raw bytes.
void PrintTo(const DietitianTable& t, std::ostream* os) {
    *os << t.name;
}

// The names of the files in dir, the backup folder left out.
std::vector<std::string> filesIn(const std::string& dir) {
    // Sorted so the list compares equal to the sorted names the backup stored and to the listing
    // after a restore.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class DietitianTableBackup : public ::testing::TestWithParam<DietitianTable> {};

// Snapshots every file's bytes, backs up, deletes them all and restores. The archive must hold
// exactly the files the creator made, index files included, and give each one back byte for byte.
TEST_P(DietitianTableBackup, GoesIntoTheArchiveWithItsIndexAndComesBackOnRestore) {
    TempDir dir;
    GetParam().create(dir.path());
    const std::vector<std::string> files = filesIn(dir.path());
    ASSERT_FALSE(files.empty());
    std::vector<std::string> bytes;
    for (const std::string& file : files)
        bytes.push_back(slurp(dir.file(file)));

    BackupResult backup = RESPALDO(dir.path(), ymd(2012, 3, 5));
    std::sort(backup.stored.begin(), backup.stored.end());
    EXPECT_EQ(backup.stored, files);

    for (const std::string& file : files)
        fs::remove(dir.file(file));
    const ZipExtractReport report = RESTAURACION(dir.path(), "Vp120305.zip");
    EXPECT_TRUE(report.skipped.empty());
    ASSERT_EQ(filesIn(dir.path()), files);
    for (size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(slurp(dir.file(files[i])), bytes[i]) << files[i];
}

// Creators that take extra arguments, or a different table name, are wrapped in captureless
// lambdas, which convert to the plain function pointer that DietitianTable holds.
INSTANTIATE_TEST_SUITE_P(
    MenusProgrammesMealsAndRecommendations, DietitianTableBackup,
    ::testing::Values(
        DietitianTable{"MenuMaster", CREATE_MENUMASTER},
        DietitianTable{"MenuDetail", CREATE_MENUDETAIL},
        DietitianTable{"MenuIngs", [](const std::string& d) { CREATE_MENUINGS(d); }},
        DietitianTable{"MenuIngCtl", [](const std::string& d) { CREATE_MENUINGCTL(d); }},
        DietitianTable{"VpComidas", CREATE_COMIDAS}, DietitianTable{"VpSemana", CREATE_VPSEMANA},
        DietitianTable{"VpSamSemana", CREATE_VPSAMSEMANA},
        DietitianTable{"VpSapSemana", CREATE_VPSAPSEMANA},
        DietitianTable{"SemanaIngs",
                       [](const std::string& d) { CREATE_MENUINGS(d, "SemanaIngs"); }},
        DietitianTable{"SemanaIngCtl",
                       [](const std::string& d) { CREATE_MENUINGCTL(d, "SemanaIngCtl"); }},
        DietitianTable{"Recomienda", CREATE_RECOMIENDA}),
    [](const auto& p) { return std::string(p.param.name); });

// An archive written before the menus, the weekly programmes and the
// recommendations went into backups still restores what it holds, and leaves
// those tables as they are.
TEST(Restauracion, AnArchiveOfTheEarlierMasksRestoresWhatItHolds) {
    // These masks take no menu, weekly programme or recommendation file, so the archive below
    // holds only the practice tables.
    const std::vector<std::string> earlierMasks = {"Consulta*.*",  "recordat*.*",   "pacientes.*",
                                                   "VpRecetas*.*", "Vitaplena.DBF", "Personal.*"};
    TempDir before;
    CREABASES(before.path());
    addPatient(before, 1, "Ana");
    TempDir dir;
    CREABASES(dir.path());
    CREATE_MENUMASTER(dir.path());
    CREATE_RECOMIENDA(dir.path());
    fs::create_directories(dir.file("Respaldo"));
    // Archives the "before" folder, which holds Ana only, into the Respaldo folder of dir;
    // addFiles returns the names it stored, which become the expected restore list.
    const std::vector<std::string> archived =
        ZipArchive(dir.file("Respaldo/Vp120305.zip")).addFiles(before.path(), earlierMasks);
    // Eva exists only in dir, so after the restore Pacientes must hold Ana alone.
    addPatient(dir, 7, "Eva");
    const std::string menu = slurp(dir.file("MENUMASTER.DBF"));
    const std::string catalogue = slurp(dir.file("RECOMIENDA.DBF"));

    ZipExtractReport report = RESTAURACION(dir.path(), "Vp120305.zip");

    EXPECT_TRUE(report.skipped.empty());
    std::sort(report.written.begin(), report.written.end());
    std::vector<std::string> expected = archived;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(report.written, expected);
    const std::vector<std::string> names = patientNames(dir);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].substr(0, 3), "Ana");
    // Tables the archive does not hold must stay byte for byte as they were before the restore.
    EXPECT_EQ(slurp(dir.file("MENUMASTER.DBF")), menu);
    EXPECT_EQ(slurp(dir.file("RECOMIENDA.DBF")), catalogue);
}

TEST(Respaldo, FailsAloudWhenTheBackupFolderCannotBeMade) {
    TempDir dir;
    CREATE_PACIENTES(dir.path());
    // A regular file named Respaldo stands where the folder goes, so the folder cannot be made,
    // and the backup must throw xbase::Error rather than write anywhere else.
    spit(dir.file("Respaldo"), "a file where the folder goes");
    EXPECT_THROW(RESPALDO(dir.path(), ymd(2012, 3, 5)), xbase::Error);
}

TEST(Restauracion, CraftedEntriesWithPathPartsWriteNothingOutsideTheFolder) {
    TempDir dir;
    TempDir outside;
    fs::create_directories(dir.file("sub"));
    const std::string inner = dir.path() + "/sub";
    const std::string absolute = outside.path() + "/x";
    // Four entries: a parent-relative name, an absolute path, a parent-relative table name, and a
    // plain name that is no table. The test expects all four to be skipped and none to be written
    // anywhere.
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
    // The archive is then cut to half its bytes. The restore must throw, keep the current
    // Pacientes content, and create no Personal file, so no entry is written when the archive
    // fails.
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
    // An archive name with a folder part is refused with an error, not resolved against the
    // Respaldo folder.
    EXPECT_THROW(RESTAURACION(dir.path(), "../Vp120305.zip"), xbase::Error);
}

TEST(RestoreList, ListsTheArchivesNewestFirstWithTheirDates) {
    TempDir dir;
    fs::create_directories(dir.file("Respaldo"));
    // The upper-case "copia.ZIP" counts as an archive, while notas.txt must be left out of the
    // list.
    for (const char* name : {"Vp120305.zip", "Vp991231.zip", "Vp110101.zip", "copia.ZIP"})
        spit(dir.file(std::string("Respaldo/") + name), "zip");
    spit(dir.file("Respaldo/notas.txt"), "text");

    const std::vector<RestoreEntry> list = restoreList(dir.path());

    // Newest first: copia.ZIP has no date and comes before all dated ones, then 2099-12-31,
    // 2012-03-05 and 2011-01-01.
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

// A backup is any archive the restore lists: the newest day among them, an
// empty one when no name carries a day, none without an archive.
TEST(LastBackup, IsTheNewestDayTheRestoreLists) {
    // Traced through three states: with no folder, or with only a non-zip file, there is no backup
    // (nullopt); a zip without a date gives the empty Date; then the newest dated name,
    // 2026-03-12, beats 2012 and 2011.
    TempDir dir;
    EXPECT_EQ(lastBackup(dir.path()), std::nullopt);
    fs::create_directories(dir.file("Respaldo"));
    spit(dir.file("Respaldo/notas.txt"), "text");
    EXPECT_EQ(lastBackup(dir.path()), std::nullopt);
    spit(dir.file("Respaldo/copia.ZIP"), "zip");
    EXPECT_EQ(lastBackup(dir.path()), xbase::Date());
    for (const char* name : {"Vp120305.zip", "Vp260312.zip", "Vp110101.zip"})
        spit(dir.file(std::string("Respaldo/") + name), "zip");
    EXPECT_EQ(lastBackup(dir.path()), ymd(2026, 3, 12));
}

TEST(TablesInUse, NamesThePracticeTablesAnotherHolderHasOpen) {
    TempDir dir;
    CREATE_PACIENTES(dir.path());
    CREATE_PERSONAL(dir.path());
    CREATE_MENUMASTER(dir.path());
    CREATE_VPINGREDS(dir.path());
    const auto held = openTable(dir.path(), "Pacientes.DBF");
    const auto menu = openTable(dir.path(), "MenuMaster.DBF");
    const auto foods = openTable(dir.path(), "VpIngreds.DBF");
    // VpIngreds is open too but is not listed, so a shipped table held open never counts as in
    // use.
    EXPECT_EQ(tablesInUse(dir.path()),
              (std::vector<std::string>{"MenuMaster.DBF", "PACIENTES.DBF"}));
    held->close();
    menu->close();
    // foods is still open here, and the result is empty all the same.
    EXPECT_TRUE(tablesInUse(dir.path()).empty());
}

}  // namespace
}  // namespace vitaplena
