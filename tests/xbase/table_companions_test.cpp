// The names of a table's memo and index files: lowercase extensions beside
// the table's own name for new files, older upper-case names still opened,
// and the table's own file chosen when both letter cases stand side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "tests/xbase/support/temp_dir.h"
#include "xbase/error.h"
#include "xbase/file.h"
#include "xbase/table.h"
#include "xbase/table_files.h"

namespace xbase {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

const std::vector<FieldSpec> kFields = {{"NUMERO", 'N', 6, 0}, {"NOTAS", 'M', 10, 0}};

std::set<std::string> filesOf(const TempDir& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        names.insert(entry.path().filename().string());
    return names;
}

// A table of three records, each with a memo, and a tag on NUMERO.
void makeTable(const std::string& path, int base) {
    Table::create(path, kFields);
    auto t = Table::open(path, OpenOptions::exclusiveUse());
    t->createTag("NUMERO", "Str(NUMERO, 6)");
    for (int n = 1; n <= 3; ++n) {
        t->append();
        t->putNumber("NUMERO", base + n);
        t->putString("NOTAS", "nota " + std::to_string(base + n));
    }
    t->close();
}

// The numbers and memos of the table in its tag's order.
std::vector<std::string> contents(Table& t) {
    std::vector<std::string> out;
    t.setOrder("NUMERO");
    for (t.goTop(); !t.eof(); t.skip())
        out.push_back(std::to_string(static_cast<int>(t.getNumber("NUMERO"))) + " " +
                      t.getString("NOTAS"));
    return out;
}

const std::vector<std::string> kOwn = {"1 nota 1", "2 nota 2", "3 nota 3"};

TEST(TableCompanions, ANewTableTakesLowercaseMemoAndIndexNamesBesideItsOwnName) {
    TempDir dir;
    makeTable(dir.file("Recomienda.DBF"), 0);
    EXPECT_EQ(filesOf(dir),
              (std::set<std::string>{"Recomienda.DBF", "Recomienda.cdx", "Recomienda.fpt"}));
}

TEST(TableCompanions, CreatingATableAgainRemovesItsOldFilesInAnyLetterCase) {
    TempDir dir;
    makeTable(dir.file("T.DBF"), 0);
    fs::rename(dir.file("T.cdx"), dir.file("T.CDX"));
    fs::rename(dir.file("T.fpt"), dir.file("T.FPT"));
    Table::create(dir.file("T.DBF"), kFields);
    EXPECT_EQ(filesOf(dir), (std::set<std::string>{"T.DBF", "T.fpt"}));
    auto t = Table::open(dir.file("T.DBF"));
    EXPECT_EQ(t->recCount(), 0u);
    EXPECT_EQ(t->tagCount(), 0u);
}

TEST(TableCompanions, UpperCaseNamesOpenSharedAsTheyAreAndTakeLowercaseAtAnExclusiveOpen) {
    TempDir dir;
    makeTable(dir.file("T.DBF"), 0);
    fs::rename(dir.file("T.cdx"), dir.file("T.CDX"));
    fs::rename(dir.file("T.fpt"), dir.file("T.FPT"));
    {
        auto t = Table::open(dir.file("T.DBF"));
        EXPECT_EQ(contents(*t), kOwn);
    }
    EXPECT_EQ(filesOf(dir), (std::set<std::string>{"T.DBF", "T.CDX", "T.FPT"}));
    {
        auto t = Table::open(dir.file("T.DBF"), OpenOptions::exclusiveUse());
        EXPECT_EQ(contents(*t), kOwn);
        t->append();
        t->putNumber("NUMERO", 4);
        t->putString("NOTAS", "nota 4");
    }
    EXPECT_EQ(filesOf(dir), (std::set<std::string>{"T.DBF", "T.cdx", "T.fpt"}));
    auto t = Table::open(dir.file("T.DBF"));
    EXPECT_EQ(contents(*t).back(), "4 nota 4");
    EXPECT_TRUE(t->verifyIndexes().empty());
}

// "X.CDX" and "X.FPT" come from another table of the same name (numbers from
// 100): the lowercase files are the table's own.
TEST(TableCompanions, WithBothLetterCasesTheLowercaseFileIsTheTables) {
    TempDir dir;
    TempDir other;
    makeTable(other.file("X.DBF"), 100);
    makeTable(dir.file("X.DBF"), 0);
    fs::copy_file(other.file("X.cdx"), dir.file("X.CDX"));
    fs::copy_file(other.file("X.fpt"), dir.file("X.FPT"));
    const std::set<std::string> all = {"X.DBF", "X.CDX", "X.FPT", "X.cdx", "X.fpt"};
    {
        auto t = Table::open(dir.file("X.DBF"));
        EXPECT_EQ(contents(*t), kOwn);
    }
    EXPECT_EQ(filesOf(dir), all) << "a shared open leaves the other files alone";
    {
        auto t = Table::open(dir.file("X.DBF"), OpenOptions::exclusiveUse());
        EXPECT_EQ(contents(*t), kOwn);
    }
    EXPECT_EQ(filesOf(dir), (std::set<std::string>{"X.DBF", "X.cdx", "X.fpt"}));
    EXPECT_EQ(contents(*Table::open(dir.file("X.DBF"))), kOwn);
}

TEST(TableCompanions, ALowercaseExtensionWinsOverTheTablesOwnBaseName) {
    TempDir dir;
    makeTable(dir.file("PACIENTES.DBF"), 0);
    fs::rename(dir.file("PACIENTES.cdx"), dir.file("pacientes.cdx"));
    std::ofstream(dir.file("PACIENTES.CDX")) << "not an index";
    EXPECT_EQ(findCompanion(dir.file("PACIENTES.DBF"), Companion::Index),
              dir.file("pacientes.cdx"));
    EXPECT_EQ(contents(*Table::open(dir.file("PACIENTES.DBF"))), kOwn);
    Table::open(dir.file("PACIENTES.DBF"), OpenOptions::exclusiveUse())->close();
    EXPECT_EQ(filesOf(dir),
              (std::set<std::string>{"PACIENTES.DBF", "PACIENTES.cdx", "PACIENTES.fpt"}));
}

TEST(TableCompanions, TidyingATableAnotherHolderHasOpenChangesNoName) {
    TempDir dir;
    makeTable(dir.file("T.DBF"), 0);
    fs::rename(dir.file("T.cdx"), dir.file("T.CDX"));
    auto held = Table::open(dir.file("T.DBF"));
    try {
        tidyTableFiles(dir.file("T.DBF"));
        ADD_FAILURE() << "a held table was tidied";
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), ErrorCode::InUse);
    }
    EXPECT_TRUE(fs::exists(dir.file("T.CDX")));
    held->close();
    tidyTableFiles(dir.file("T.DBF"));
    EXPECT_EQ(filesOf(dir), (std::set<std::string>{"T.DBF", "T.cdx", "T.fpt"}));
}

}  // namespace
}  // namespace xbase
