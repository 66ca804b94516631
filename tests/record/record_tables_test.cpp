#include "record/record_tables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "record/record_error.h"
#include "store/consultation_tables.h"
#include "tests/record/record_test_folder.h"
#include "tests/support/case_names.h"
#include "xbase/error.h"
#include "xbase/file_resolver.h"

namespace vitaplena {
namespace {

using testing::impatientOptions;
using testing::kFoods;
using testing::RecordFolderTest;

// True when no handle holds the table: it opens for exclusive use.
bool released(const std::string& dir, const std::string& file) {
    try {
        xbase::Table::open(xbase::resolvePath(dir, file), xbase::OpenOptions::exclusiveUse());
        return true;
    } catch (const xbase::Error&) {
        return false;
    }
}

TEST(RecordTableNames, TwentyEightTablesWithTheFoodsTableByTheGivenName) {
    const auto names = recordTableNames("Alimentos.Dbf");
    ASSERT_EQ(names.size(), 28u);
    EXPECT_EQ(names.front(), "Vitaplena.DBF");
    EXPECT_EQ(names[1], "Pacientes.DBF");
    EXPECT_EQ(names[18], "Alimentos.Dbf");
    EXPECT_EQ(names[21], "Recomienda.Dbf");
    EXPECT_EQ(names.back(), "NinosRef2.Dbf");
}

TEST_F(RecordFolderTest, EveryTableOpensSharedOnItsFirstTagAndTheCatalogueOnCorto) {
    RecordTables tables(dir.path(), kFoods, impatientOptions());
    for (const std::string& name : recordTableNames(kFoods)) {
        SCOPED_TRACE(name);
        xbase::Table& table = tables.table(name);
        EXPECT_FALSE(table.exclusive());
        if (name == "Recomienda.Dbf") {
            ASSERT_GT(table.order(), 0u);
            EXPECT_EQ(table.tagName(table.order() - 1), "CORTO");
            EXPECT_EQ(table.getNumber("CLAVE"), 1);
        } else {
            EXPECT_EQ(table.order(), table.tagCount() > 0 ? 1u : 0u);
        }
    }
    EXPECT_EQ(tables.pacientes().tagName(0), "APELLIDOS");
}

TEST_F(RecordFolderTest, TablesAreFoundWhateverTheLetterCaseOfTheirName) {
    RecordTables tables(dir.path(), kFoods, impatientOptions());
    EXPECT_EQ(&tables.table("PACIENTES.dbf"), &tables.pacientes());
    EXPECT_EQ(&tables.table("pacientes"), &tables.pacientes());
    EXPECT_EQ(&tables.table("vpingreds.DBF"), &tables.table(kFoods));
    EXPECT_THROW(tables.table("Equivalentes.Dbf"), std::out_of_range);
}

TEST_F(RecordFolderTest, EveryDatedTableIsServedByItsDescriptor) {
    RecordTables tables(dir.path(), kFoods, impatientOptions());
    for (const ConsultationTable& descriptor : consultationTables()) {
        SCOPED_TRACE(descriptor.fileName);
        EXPECT_EQ(&tables.dated(descriptor), &tables.table(descriptor.fileName));
    }
}

TEST_F(RecordFolderTest, ClosingReleasesEveryTableAndMayBeRepeated) {
    RecordTables tables(dir.path(), kFoods, impatientOptions());
    EXPECT_TRUE(tables.isOpen());
    EXPECT_FALSE(released(dir.path(), "Pacientes.DBF"));
    tables.close();
    EXPECT_FALSE(tables.isOpen());
    for (const std::string& name : recordTableNames(kFoods))
        EXPECT_TRUE(released(dir.path(), name)) << name;
    EXPECT_NO_THROW(tables.close());
    EXPECT_THROW(tables.pacientes(), std::out_of_range);
}

TEST_F(RecordFolderTest, TheTablesCloseWhenTheirOwnerEnds) {
    { RecordTables tables(dir.path(), kFoods, impatientOptions()); }
    for (const std::string& name : recordTableNames(kFoods))
        EXPECT_TRUE(released(dir.path(), name)) << name;
}

// A table missing from the data folder: the open fails naming it, and no
// table stays open behind it.
struct MissingTableTest : RecordFolderTest, ::testing::WithParamInterface<std::string> {};

TEST_P(MissingTableTest, NamesTheTableAndLeavesNothingOpen) {
    std::filesystem::remove(xbase::resolvePath(dir.path(), GetParam()));
    try {
        RecordTables tables(dir.path(), kFoods, impatientOptions());
        FAIL() << "opened without " << GetParam();
    } catch (const RecordError& error) {
        EXPECT_TRUE(error.message().startsWith(
            QStringLiteral("No se puede abrir el expediente: No se encuentra el archivo ") +
            QString::fromStdString(GetParam())))
            << error.message().toStdString();
    }
    for (const std::string& name : recordTableNames(kFoods))
        if (name != GetParam()) {
            EXPECT_TRUE(released(dir.path(), name)) << name;
        }
}

INSTANTIATE_TEST_SUITE_P(FirstMiddleAndShipped, MissingTableTest,
                         ::testing::Values("Vitaplena.DBF", "Consulta8.DBF", "VpIngreds.Dbf",
                                           "IDR.DBF", "GrasaIdeal.DBF", "IMCNinos.Dbf",
                                           "NinosRef2.Dbf"),
                         [](const auto& param) { return testing::caseName(param.param); });

}  // namespace
}  // namespace vitaplena
