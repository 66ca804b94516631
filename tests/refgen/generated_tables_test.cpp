#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>

#include "built_tables.h"
#include "layouts.h"
#include "resources/shipped_data.h"
#include "shipped_folder.h"
#include "store/table_layouts.h"
#include "tests/support/case_names.h"
#include "tools/dbfutil/verify.h"
#include "xbase/codepage.h"

namespace refgen {
namespace {

std::string baseName(const std::string& fileName) {
    return fileName.substr(0, fileName.rfind('.'));
}

bool ships(const std::string& name) {
    return vitaplena::shippedTableFiles().contains(QString::fromStdString(name));
}

bool hasMemo(const ShippedTable& t) {
    return std::any_of(t.fields.begin(), t.fields.end(),
                       [](const FieldDef& f) { return f.type == 'M'; });
}

TEST(ShippedFiles, EveryTableShipsWithItsLowercaseIndexWhenItHasTagsAndMemoFile) {
    qsizetype expected = 0;
    for (const ShippedTable& t : builtTables()) {
        EXPECT_TRUE(ships(t.fileName)) << t.fileName;
        EXPECT_EQ(ships(baseName(t.fileName) + ".cdx"), !t.tags.empty()) << t.fileName;
        EXPECT_EQ(ships(baseName(t.fileName) + ".fpt"), hasMemo(t)) << t.fileName;
        expected += 1 + !t.tags.empty() + hasMemo(t);
    }
    EXPECT_EQ(vitaplena::shippedTableFiles().size(), expected);
    for (const QString& name : vitaplena::shippedTableFiles())
        EXPECT_TRUE(QFile::exists(":/shipped/" + name)) << name.toStdString();
}

TEST(ShippedFiles, IntakeTableShipsWithoutAnIndexSoStartUpBuildsItsOwn) {
    for (const QString& name : vitaplena::shippedTableFiles())
        EXPECT_NE(name.toUpper(), "IDR.CDX");
    EXPECT_TRUE(intakeLayout().tags.empty());
}

TEST(GeneratedTables, EveryTableVerifies) {
    for (const ShippedTable& t : builtTables()) {
        const auto findings = dbfutil::verifyTable(shippedFolder() + "/" + t.fileName);
        EXPECT_TRUE(findings.empty()) << t.fileName << ": " << findings.front();
    }
}

// The tags a table has in the data folder: its own, or for "IDR.DBF" the one start-up builds.
std::vector<std::pair<std::string, std::string>> tagsInDataFolder(const ShippedTable& t) {
    if (t.fileName != "IDR.DBF") return t.tags;
    return {{"PRINCIPAL", kIntakeIndexKey}};
}

TEST(GeneratedTables, FieldsTagsAndRecordCountAreThoseOfTheBuiltTable) {
    for (const ShippedTable& t : builtTables()) {
        auto table = openShipped(t.fileName);
        ASSERT_EQ(table->fieldCount(), t.fields.size()) << t.fileName;
        for (std::size_t i = 0; i < t.fields.size(); ++i) {
            const xbase::FieldDescriptor& f = table->field(i);
            EXPECT_EQ(f.name, t.fields[i].name) << t.fileName;
            EXPECT_EQ(f.type, t.fields[i].type) << t.fileName << " " << f.name;
            if (f.type == 'M') continue;
            EXPECT_EQ(f.length, t.fields[i].length) << t.fileName << " " << f.name;
            EXPECT_EQ(f.decimals, t.fields[i].decimals) << t.fileName << " " << f.name;
        }
        EXPECT_EQ(table->recCount(), t.rows.size()) << t.fileName;
        const auto tags = tagsInDataFolder(t);
        ASSERT_EQ(table->tagCount(), tags.size()) << t.fileName;
        for (std::size_t i = 0; i < tags.size(); ++i) {
            EXPECT_EQ(table->tagName(i), tags[i].first) << t.fileName;
            EXPECT_EQ(table->tagKeyExpr(i), tags[i].second) << t.fileName;
        }
    }
}

struct CreatorTable {
    const char* fileName;
    const vitaplena::TableLayout& (*layout)();
};

void PrintTo(const CreatorTable& table, std::ostream* os) {
    *os << table.fileName;
}

class CreatorLayouts : public testing::TestWithParam<CreatorTable> {};

TEST_P(CreatorLayouts, ShippedTableHasTheLayoutItsCreatorMakes) {
    const vitaplena::TableLayout& layout = GetParam().layout();
    auto table = openShipped(GetParam().fileName);
    ASSERT_EQ(table->fieldCount(), layout.fields.size());
    for (std::size_t i = 0; i < layout.fields.size(); ++i) {
        const xbase::FieldSpec& spec = layout.fields[i];
        const xbase::FieldDescriptor& f = table->field(i);
        EXPECT_EQ(f.name, spec.name);
        EXPECT_EQ(f.type, spec.type) << spec.name;
        if (spec.type == 'M') continue;
        EXPECT_EQ(f.length, spec.length) << spec.name;
        EXPECT_EQ(f.decimals, spec.decimals) << spec.name;
    }
    ASSERT_EQ(table->tagCount(), layout.tags.size());
    for (std::size_t i = 0; i < layout.tags.size(); ++i) {
        EXPECT_EQ(table->tagName(i), layout.tags[i].name);
        EXPECT_EQ(table->tagKeyExpr(i), layout.tags[i].keyText);
        EXPECT_EQ(table->tagDescending(i), layout.tags[i].descending);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Store, CreatorLayouts,
    testing::Values(CreatorTable{"VpIngreds.Dbf", vitaplena::layouts::vpIngreds},
                    CreatorTable{"Recomienda.DBF", vitaplena::layouts::recomienda},
                    CreatorTable{"Equivalentes.Dbf", vitaplena::layouts::equivalentes}),
    [](const auto& p) { return vitaplena::testing::caseName(p.param.fileName); });

// The field's bytes in the current record, as the file holds them.
std::string storedText(const xbase::Table& table, std::size_t index) {
    const xbase::FieldDescriptor& f = table.field(index);
    const auto& record = table.currentRecord();
    return std::string(record.begin() + f.offset, record.begin() + f.offset + f.length);
}

// What a built value looks like in the file: text padded with blanks, numbers right-aligned.
std::string expectedText(const FieldDef& f, const std::string& value) {
    const std::string text = f.type == 'C' ? xbase::utf8ToCp1252(value) : value;
    const std::size_t pad = static_cast<std::size_t>(f.length) - text.size();
    return f.type == 'N' ? std::string(pad, ' ') + text : text + std::string(pad, ' ');
}

TEST(GeneratedTables, EveryValueReadsBackFromTheFileAsBuilt) {
    for (const ShippedTable& t : builtTables()) {
        auto table = openShipped(t.fileName);
        for (std::size_t r = 0; r < t.rows.size(); ++r, table->skip()) {
            ASSERT_FALSE(table->eof()) << t.fileName;
            for (std::size_t f = 0; f < t.fields.size(); ++f) {
                const std::string& built = t.rows[r][f];
                const FieldDef& field = t.fields[f];
                const std::string stored =
                    field.type == 'M' ? table->getString(field.name) : storedText(*table, f);
                const std::string expected = field.type == 'M' ? built : expectedText(field, built);
                ASSERT_EQ(stored, expected) << t.fileName << " row " << r + 1 << " " << field.name;
            }
        }
    }
}

}  // namespace
}  // namespace refgen
