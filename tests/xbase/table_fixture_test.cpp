#include <gtest/gtest.h>

#include <filesystem>

#include "tests/xbase/support/temp_dir.h"
#include "xbase/table.h"

namespace xbase {
namespace {

using testing::TempDir;

// Copies a fixture's files into dir, so tests may write to them.
std::string copyFixture(const TempDir& dir, const std::string& base) {
    for (const auto& entry : std::filesystem::directory_iterator(testing::fixturePath("")))
        if (entry.path().stem() == base)
            std::filesystem::copy_file(entry.path(), dir.file(entry.path().filename()));
    return dir.file(base + ".DBF");
}

std::unique_ptr<Table> openReadOnly(const std::string& path) {
    OpenOptions options;
    options.readOnly = true;
    return Table::open(path, options);
}

TEST(TableFixture, DemoRecordsReadWithAccentsEmptyDateDeletedFlagAndMemos) {
    TempDir dir;
    auto t = openReadOnly(copyFixture(dir, "DEMO"));
    ASSERT_EQ(t->recCount(), 10u);
    ASSERT_EQ(t->fieldCount(), 6u);
    t->goTo(1);
    EXPECT_EQ(t->getString("NOMBRE"), "José Núñez Peña" + std::string(15, ' '));
    EXPECT_DOUBLE_EQ(t->getNumber("PESO"), 72.5);
    EXPECT_TRUE(t->getLogical("ACTIVO"));
    EXPECT_EQ(t->getString("NOTAS"), "Primera nota de José.\r\nAcentos: áéíóú ÁÉÍÓÚ ñÑ üÜ ¿¡ €");
    t->goTo(3);
    EXPECT_TRUE(t->getDate("FECHA").empty());
    EXPECT_EQ(t->getString("NOTAS"), "");
    t->goTo(4);
    EXPECT_TRUE(t->deleted());
    t->goTo(5);
    EXPECT_EQ(t->get("NOTAS").text.size(), 208u);
    t->goTo(10);
    EXPECT_DOUBLE_EQ(t->getNumber("PESO"), -1.5);
    EXPECT_EQ(t->getDate("FECHA").dtos(), "19991231");
}

TEST(TableFixture, BigTableScansEveryRecordInOrder) {
    TempDir dir;
    auto t = openReadOnly(copyFixture(dir, "BIG"));
    uint32_t expected = 1;
    for (t->goTop(); !t->eof(); t->skip())
        ASSERT_EQ(t->recno(), expected++);
    EXPECT_EQ(expected, 5301u);
}

TEST(TableFixture, MemoWrittenHereIsReadBackFromAFileMadeElsewhere) {
    TempDir dir;
    auto t = Table::open(copyFixture(dir, "DEMO"), OpenOptions::exclusiveUse());
    t->goTo(2);
    t->putString("NOTAS", "Nota añadida aquí");
    t->close();
    auto again = openReadOnly(dir.file("DEMO.DBF"));
    again->goTo(2);
    EXPECT_EQ(again->getString("NOTAS"), "Nota añadida aquí");
    again->goTo(5);
    EXPECT_EQ(again->getString("NOTAS").substr(0, 17), "Memo largo de Ós");
}

}  // namespace
}  // namespace xbase
