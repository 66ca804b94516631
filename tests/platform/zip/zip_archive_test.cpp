#include "platform/zip/zip_archive.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <random>

#include "tests/support/case_names.h"
#include "tests/support/files.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/error.h"

namespace vitaplena {
namespace {
namespace fs = std::filesystem;
using testing::craftArchive;
using testing::FileSizeLimit;
using testing::slurp;
using testing::spit;
using xbase::testing::TempDir;

const std::vector<std::string> kBackupMasks{"Consulta*.*",  "recordat*.*",   "pacientes.*",
                                            "VpRecetas*.*", "Vitaplena.DBF", "Personal.*"};

std::string randomBytes(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(folder))
        names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> namesOf(const std::vector<ZipEntry>& entries) {
    std::vector<std::string> names;
    for (const auto& e : entries)
        names.push_back(e.name);
    return names;
}

class ZipArchiveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directory(data);
        fs::create_directory(target);
        fs::create_directory(backups);
    }
    TempDir dir;
    fs::path data = dir.file("datos");
    fs::path target = dir.file("destino");
    fs::path backups = dir.file("Respaldo");
    ZipArchive archive{dir.file("Respaldo/Vp261214.zip")};
};

TEST_F(ZipArchiveTest, BackupTakesTheMatchingFilesAndRestoreBringsThemBackByteForByte) {
    const std::vector<std::string> tables{
        "CONSULTA1X.DBF",    "Consulta1.CDX", "Consulta1.DBF",     "PACIENTES.DBF", "Personal.CDX",
        "Recordatorios.RPT", "Vitaplena.DBF", "VpRecetasMast.Dbf", "pacientes.cdx"};
    unsigned seed = 1;
    for (const auto& name : tables) {
        spit(data / name, randomBytes(70000 + seed * 1000, seed));
        ++seed;
    }
    for (const char* other : {"VpIngreds.Dbf", "MenuMaster.DBF", "Vitaplena.CDX", "Idr.CDX"})
        spit(data / other, "no");
    fs::create_directory(data / "Consulta9.DBF");

    const auto added = archive.addFiles(data, kBackupMasks);
    EXPECT_EQ(added, tables);
    EXPECT_EQ(namesOf(archive.entries()), tables);

    const auto report = archive.extract(target, kBackupMasks);
    EXPECT_TRUE(report.skipped.empty());
    EXPECT_EQ(filesIn(target), tables);
    for (const auto& name : tables)
        EXPECT_EQ(slurp(target / name), slurp(data / name)) << name;
}

TEST_F(ZipArchiveTest, EntriesGiveUncompressedSizes) {
    spit(data / "Pacientes.DBF", std::string(5000, 'x'));
    archive.addFiles(data, kBackupMasks);
    const auto entries = archive.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].size, 5000u);
}

TEST_F(ZipArchiveTest, SecondBackupReplacesEntriesAndKeepsThoseOfVanishedFiles) {
    spit(data / "Pacientes.DBF", "first");
    spit(data / "Personal.DBF", "gone later");
    archive.addFiles(data, kBackupMasks);
    spit(data / "Pacientes.DBF", "second");
    fs::remove(data / "Personal.DBF");
    archive.addFiles(data, kBackupMasks);

    EXPECT_EQ(namesOf(archive.entries()),
              (std::vector<std::string>{"Pacientes.DBF", "Personal.DBF"}));
    archive.extract(target, kBackupMasks);
    EXPECT_EQ(slurp(target / "Pacientes.DBF"), "second");
    EXPECT_EQ(slurp(target / "Personal.DBF"), "gone later");
}

TEST_F(ZipArchiveTest, NothingToStoreLeavesNoArchive) {
    spit(data / "MenuMaster.DBF", "x");
    EXPECT_TRUE(archive.addFiles(data, kBackupMasks).empty());
    EXPECT_FALSE(fs::exists(archive.path()));
}

TEST_F(ZipArchiveTest, RestoreReplacesHeldFilesInAnyLetterCaseAndLeavesOthersAlone) {
    spit(data / "PACIENTES.DBF", "from backup");
    archive.addFiles(data, kBackupMasks);
    spit(target / "Pacientes.DBF", "current");
    spit(target / "MenuMaster.DBF", "untouched");

    const auto report = archive.extract(target, kBackupMasks);
    EXPECT_EQ(report.written, std::vector<std::string>{"Pacientes.DBF"});
    EXPECT_EQ(filesIn(target), (std::vector<std::string>{"MenuMaster.DBF", "Pacientes.DBF"}));
    EXPECT_EQ(slurp(target / "Pacientes.DBF"), "from backup");
    EXPECT_EQ(slurp(target / "MenuMaster.DBF"), "untouched");
}

TEST_F(ZipArchiveTest, ExtractionNeverWritesOutsideTheFolderOrOutsideTheMasks) {
    const std::string escape = "/tmp/vp-zip-escape-" + std::to_string(getpid()) + ".DBF";
    craftArchive(archive.path(), {{"../Pacientes.DBF", "up"},
                                  {escape, "root"},
                                  {"sub/Personal.DBF", "nested"},
                                  {"sub\\Personal.CDX", "backslash"},
                                  {"..", "dots"},
                                  {"sub/", ""},
                                  {"notas.txt", "other"},
                                  {"Vitaplena.DBF", "ok"}});
    ASSERT_EQ(archive.entries().size(), 8u);

    const auto report = archive.extract(target, kBackupMasks);

    EXPECT_EQ(report.written, std::vector<std::string>{"Vitaplena.DBF"});
    const std::vector<std::pair<std::string, ZipSkipReason>> expected{
        {"../Pacientes.DBF", ZipSkipReason::PathPart},
        {escape, ZipSkipReason::PathPart},
        {"sub/Personal.DBF", ZipSkipReason::PathPart},
        {"sub\\Personal.CDX", ZipSkipReason::PathPart},
        {"..", ZipSkipReason::PathPart},
        {"sub/", ZipSkipReason::Folder},
        {"notas.txt", ZipSkipReason::NotInMasks}};
    ASSERT_EQ(report.skipped.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(report.skipped[i].name, expected[i].first);
        EXPECT_EQ(report.skipped[i].reason, expected[i].second) << expected[i].first;
    }
    EXPECT_EQ(filesIn(target), std::vector<std::string>{"Vitaplena.DBF"});
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"Respaldo", "datos", "destino"}));
    EXPECT_FALSE(fs::exists(escape));
}

class TruncatedArchive : public ZipArchiveTest, public ::testing::WithParamInterface<double> {};

TEST_P(TruncatedArchive, GivesAnErrorAndWritesNothing) {
    spit(data / "Pacientes.DBF", randomBytes(40000, 7));
    spit(data / "Personal.DBF", randomBytes(40000, 8));
    archive.addFiles(data, kBackupMasks);
    const auto size = fs::file_size(archive.path());
    fs::resize_file(archive.path(), static_cast<uintmax_t>(static_cast<double>(size) * GetParam()));

    EXPECT_THROW(archive.entries(), xbase::Error);
    try {
        archive.extract(target, kBackupMasks);
        ADD_FAILURE() << "a truncated archive was extracted";
    } catch (const xbase::Error& e) {
        EXPECT_EQ(e.code(), xbase::ErrorCode::Damaged) << e.what();
    }
    EXPECT_TRUE(filesIn(target).empty());
}

INSTANTIATE_TEST_SUITE_P(Cuts, TruncatedArchive, ::testing::Values(0.0, 0.1, 0.5, 0.9, 0.999),
                         [](const auto& p) {
                             return vitaplena::testing::caseName(
                                 "cut at " + vitaplena::testing::numberText(p.param));
                         });

TEST_F(ZipArchiveTest, DamagedEntryDataFailsTheWholeRestore) {
    craftArchive(archive.path(), {{"Pacientes.DBF", std::string(1000, 'P')},
                                  {"Personal.DBF", std::string(1000, 'Q')}});
    std::string bytes = slurp(archive.path());
    bytes[bytes.find(std::string(1000, 'Q')) + 500] = 'R';
    spit(archive.path(), bytes);
    spit(target / "Pacientes.DBF", "current");

    try {
        archive.extract(target, kBackupMasks);
        ADD_FAILURE() << "a damaged archive was extracted";
    } catch (const xbase::Error& e) {
        EXPECT_EQ(e.code(), xbase::ErrorCode::Damaged) << e.what();
    }
    EXPECT_EQ(filesIn(target), std::vector<std::string>{"Pacientes.DBF"});
    EXPECT_EQ(slurp(target / "Pacientes.DBF"), "current");
}

TEST_F(ZipArchiveTest, MissingArchiveOrFolderIsNotFound) {
    try {
        archive.extract(target, kBackupMasks);
        ADD_FAILURE();
    } catch (const xbase::Error& e) {
        EXPECT_EQ(e.code(), xbase::ErrorCode::NotFound);
    }
    EXPECT_THROW(archive.addFiles(dir.file("nowhere"), kBackupMasks), xbase::Error);
}

TEST_F(ZipArchiveTest, FileThatIsNoArchiveIsDamaged) {
    spit(archive.path(), "PK but not really an archive at all");
    try {
        archive.entries();
        ADD_FAILURE();
    } catch (const xbase::Error& e) {
        EXPECT_EQ(e.code(), xbase::ErrorCode::Damaged);
    }
}

TEST_F(ZipArchiveTest, ArchiveThatCannotBeWrittenIsAnError) {
    spit(data / "Pacientes.DBF", "x");
    ZipArchive lost(dir.file("no/such/folder/Vp261214.zip"));
    EXPECT_THROW(lost.addFiles(data, kBackupMasks), xbase::Error);
}

TEST_F(ZipArchiveTest, DanglingLinksAndFoldersAreNoFilesToStore) {
    spit(data / "Pacientes.DBF", "x");
    fs::create_symlink(data / "missing.DBF", data / "Personal.DBF");
    fs::create_directory(data / "Personal.CDX");
    EXPECT_EQ(archive.addFiles(data, kBackupMasks), std::vector<std::string>{"Pacientes.DBF"});
}

TEST_F(ZipArchiveTest, FullDiskWhileWritingTheArchiveIsAnErrorAndKeepsTheOldArchive) {
    spit(data / "Pacientes.DBF", "first");
    archive.addFiles(data, kBackupMasks);
    spit(data / "Personal.DBF", randomBytes(200000, 3));
    {
        FileSizeLimit limit(50000);
        EXPECT_THROW(archive.addFiles(data, kBackupMasks), xbase::Error);
    }
    EXPECT_EQ(namesOf(archive.entries()), std::vector<std::string>{"Pacientes.DBF"});
    EXPECT_EQ(filesIn(backups), std::vector<std::string>{"Vp261214.zip"});
}

TEST_F(ZipArchiveTest, FullDiskWhileRestoringIsAnErrorAndLeavesTheFolderAsItWas) {
    spit(data / "Pacientes.DBF", "small");
    spit(data / "Personal.DBF", randomBytes(200000, 4));
    archive.addFiles(data, kBackupMasks);
    spit(target / "Pacientes.DBF", "current");
    {
        FileSizeLimit limit(50000);
        EXPECT_THROW(archive.extract(target, kBackupMasks), xbase::Error);
    }
    EXPECT_EQ(filesIn(target), std::vector<std::string>{"Pacientes.DBF"});
    EXPECT_EQ(slurp(target / "Pacientes.DBF"), "current");
}

}  // namespace
}  // namespace vitaplena

namespace vitaplena {
namespace {

// Progress that records each file named and asks to stop once stopAfter files were named.
struct Recorder {
    std::vector<std::string> named;
    size_t stopAfter = SIZE_MAX;

    ZipProgress progress() {
        return {[this](const std::string& name, size_t index, size_t count) {
                    named.push_back(name + " " + std::to_string(index + 1) + "/" +
                                    std::to_string(count));
                },
                [this] { return named.size() >= stopAfter; }};
    }
};

TEST_F(ZipArchiveTest, StoringNamesEachFileWithItsPlaceAndCount) {
    spit(data / "Pacientes.DBF", "p");
    spit(data / "Personal.DBF", "q");
    Recorder recorder;
    archive.addFiles(data, kBackupMasks, recorder.progress());
    EXPECT_EQ(recorder.named, (std::vector<std::string>{"Pacientes.DBF 1/2", "Personal.DBF 2/2"}));
}

TEST_F(ZipArchiveTest, CancelledFirstBackupLeavesNoArchiveUnderAnyName) {
    spit(data / "Pacientes.DBF", randomBytes(100000, 5));
    spit(data / "Personal.DBF", randomBytes(100000, 6));
    Recorder recorder{{}, 1};
    EXPECT_THROW(archive.addFiles(data, kBackupMasks, recorder.progress()), ZipCancelled);
    EXPECT_EQ(filesIn(backups), std::vector<std::string>{});
}

TEST_F(ZipArchiveTest, CancelledLaterBackupKeepsTheEarlierArchiveOfTheDay) {
    spit(data / "Pacientes.DBF", "first");
    archive.addFiles(data, kBackupMasks);
    const std::string before = slurp(archive.path());
    spit(data / "Personal.DBF", randomBytes(100000, 7));
    Recorder recorder{{}, 2};
    EXPECT_THROW(archive.addFiles(data, kBackupMasks, recorder.progress()), ZipCancelled);
    EXPECT_EQ(filesIn(backups), std::vector<std::string>{"Vp261214.zip"});
    EXPECT_EQ(slurp(archive.path()), before);
}

TEST_F(ZipArchiveTest, CancelledRestoreLeavesTheFolderAsItWas) {
    spit(data / "Pacientes.DBF", "saved");
    spit(data / "Personal.DBF", "saved too");
    archive.addFiles(data, kBackupMasks);
    spit(target / "Pacientes.DBF", "current");
    Recorder recorder{{}, 2};
    EXPECT_THROW(archive.extract(target, kBackupMasks, recorder.progress()), ZipCancelled);
    EXPECT_EQ(filesIn(target), std::vector<std::string>{"Pacientes.DBF"});
    EXPECT_EQ(slurp(target / "Pacientes.DBF"), "current");
}

}  // namespace
}  // namespace vitaplena
