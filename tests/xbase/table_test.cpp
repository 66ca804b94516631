#include "xbase/table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/xbase/support/temp_dir.h"
#include "xbase/error.h"

namespace xbase {
namespace {

using testing::TempDir;

const std::vector<FieldSpec> kPatientFields = {
    {"NUMERO", 'N', 6, 0}, {"FECHA", 'D', 8, 0},  {"NOMBRE", 'C', 30, 0},
    {"PESO", 'N', 6, 2},   {"ACTIVO", 'L', 1, 0}, {"NOTAS", 'M', 10, 0},
};

std::unique_ptr<Table> createPatients(const TempDir& dir, OpenMode mode = OpenMode::Exclusive) {
    Table::create(dir.file("Pacientes.DBF"), kPatientFields);
    OpenOptions options;
    options.mode = mode;
    return Table::open(dir.file("Pacientes.DBF"), options);
}

ErrorCode errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& e) {
        return e.code();
    }
    ADD_FAILURE() << "no error was raised";
    return ErrorCode::Io;
}

TEST(Table, EveryFieldTypeRoundTripsThroughTheFile) {
    TempDir dir;
    {
        auto t = createPatients(dir);
        t->append();
        t->putNumber("numero", 7);
        t->putDate("Fecha", *Date::fromYmd(2012, 3, 5));
        t->putString("NOMBRE", "Íñigo Pequeña");
        t->putNumber("PESO", -12.345);
        t->putLogical("ACTIVO", true);
        t->putString("NOTAS", "Nota con acentos: ñ á é\r\nSegunda línea");
        t->close();
    }
    auto t = Table::open(dir.file("PACIENTES.dbf"));
    ASSERT_EQ(t->recCount(), 1u);
    EXPECT_EQ(t->getNumber("NUMERO"), 7);
    EXPECT_EQ(t->getDate("FECHA").dtos(), "20120305");
    EXPECT_EQ(t->getString("NOMBRE"), "Íñigo Pequeña" + std::string(17, ' '));
    EXPECT_DOUBLE_EQ(t->getNumber("PESO"), -12.35);  // rounded half away from zero
    EXPECT_TRUE(t->getLogical("ACTIVO"));
    EXPECT_EQ(t->getString("NOTAS"), "Nota con acentos: ñ á é\r\nSegunda línea");
    EXPECT_EQ(t->get("NOMBRE").text.substr(0, 5), "\xCD\xF1igo");  // Windows-1252 in the file
}

TEST(Table, GetTextGivesUtf8WithoutTrailingBlanks) {
    TempDir dir;
    auto t = createPatients(dir);
    t->append();
    t->putString("NOMBRE", "  Íñigo Pequeña  ");
    t->putString("NOTAS", "línea\r\n  ");
    EXPECT_EQ(t->getText("NOMBRE"), "  Íñigo Pequeña");
    EXPECT_EQ(t->getText("NOTAS"), "línea\r\n");
    t->putString("NOMBRE", "");
    EXPECT_EQ(t->getText("NOMBRE"), "");
    t->goTo(2);
    EXPECT_EQ(t->getText("NOMBRE"), "");  // at EOF
    EXPECT_THROW(t->getText("NINGUNO"), Error);
}

TEST(Table, NumberTooWideForItsFieldIsAnErrorNotACut) {
    TempDir dir;
    auto t = createPatients(dir);
    t->append();
    EXPECT_EQ(errorOf([&] { t->putNumber("NUMERO", 1234567); }), ErrorCode::Overflow);
    EXPECT_EQ(errorOf([&] { t->putNumber("PESO", 1000.0); }), ErrorCode::Overflow);
    t->putNumber("PESO", 999.99);
    t->putNumber("NUMERO", -99999);
    EXPECT_EQ(t->getNumber("NUMERO"), -99999);
}

TEST(Table, ReadingAtEofGivesEmptyValues) {
    TempDir dir;
    auto t = createPatients(dir);
    t->goTop();
    EXPECT_TRUE(t->eof());
    EXPECT_TRUE(t->bof());
    EXPECT_EQ(t->recno(), 1u);
    EXPECT_EQ(t->getString("NOMBRE"), std::string(30, ' '));
    EXPECT_EQ(t->getNumber("NUMERO"), 0);
    EXPECT_TRUE(t->getDate("FECHA").empty());
    EXPECT_FALSE(t->getLogical("ACTIVO"));
    EXPECT_EQ(t->getString("NOTAS"), "");
}

TEST(Table, SkippingWalksRecordOrderAndStopsAtBothEnds) {
    TempDir dir;
    auto t = createPatients(dir);
    for (int i = 1; i <= 3; ++i) {
        t->append();
        t->putNumber("NUMERO", i);
    }
    t->goTop();
    EXPECT_EQ(t->recno(), 1u);
    t->skip(-1);
    EXPECT_TRUE(t->bof());
    EXPECT_EQ(t->recno(), 1u);
    t->skip(2);
    EXPECT_EQ(t->recno(), 3u);
    t->skip();
    EXPECT_TRUE(t->eof());
    EXPECT_EQ(t->recno(), 4u);
    t->skip(-1);
    EXPECT_EQ(t->recno(), 3u);
    t->goTo(2);
    EXPECT_EQ(t->getNumber("NUMERO"), 2);
    t->goTo(99);
    EXPECT_TRUE(t->eof());
}

TEST(Table, HiddenDeletedRecordsAreSkippedByEveryMove) {
    TempDir dir;
    auto t = createPatients(dir);
    for (int i = 1; i <= 4; ++i) {
        t->append();
        t->putNumber("NUMERO", i);
    }
    t->goTo(1);
    t->deleteRecord();
    t->goTo(3);
    t->deleteRecord();
    t->commit();
    Table::setHideDeleted(true);
    t->goTop();
    EXPECT_EQ(t->recno(), 2u);
    t->skip();
    EXPECT_EQ(t->recno(), 4u);
    t->goBottom();
    t->skip(-1);
    EXPECT_EQ(t->recno(), 2u);
    Table::setHideDeleted(false);
    t->goTop();
    EXPECT_EQ(t->recno(), 1u);
    EXPECT_TRUE(t->deleted());
    t->recall();
    t->commit();
    EXPECT_FALSE(t->deleted());
}

TEST(Table, PackRemovesDeletedRecordsAndKeepsTheirNeighboursMemos) {
    TempDir dir;
    auto t = createPatients(dir);
    for (int i = 1; i <= 5; ++i) {
        t->append();
        t->putNumber("NUMERO", i);
        t->putString("NOTAS",
                     "memo " + std::to_string(i) + std::string(static_cast<size_t>(i) * 50, 'x'));
        if (i % 2 == 0) t->deleteRecord();
    }
    t->pack();
    ASSERT_EQ(t->recCount(), 3u);
    const int expected[] = {1, 3, 5};
    for (uint32_t r = 1; r <= 3; ++r) {
        t->goTo(r);
        const int n = expected[r - 1];
        EXPECT_EQ(t->getNumber("NUMERO"), n);
        EXPECT_EQ(t->getString("NOTAS"),
                  "memo " + std::to_string(n) + std::string(static_cast<size_t>(n) * 50, 'x'));
    }
    EXPECT_LT(std::filesystem::file_size(dir.file("Pacientes.fpt")), 512u + 64u * 12u);
}

TEST(Table, RewrittenMemoLongerThanItsBlocksMovesToTheEnd) {
    TempDir dir;
    auto t = createPatients(dir);
    t->append();
    t->putString("NOTAS", "corto");
    t->append();
    t->putString("NOTAS", "otro");
    t->goTo(1);
    t->putString("NOTAS", std::string(300, 'a'));
    t->commit();
    t->goTo(2);
    EXPECT_EQ(t->getString("NOTAS"), "otro");
    t->goTo(1);
    EXPECT_EQ(t->getString("NOTAS"), std::string(300, 'a'));
}

TEST(Table, ZapLeavesAnEmptyTable) {
    TempDir dir;
    auto t = createPatients(dir);
    t->append();
    t->putString("NOTAS", "x");
    t->zap();
    EXPECT_EQ(t->recCount(), 0u);
    EXPECT_TRUE(t->eof());
}

TEST(Table, AppendFromMatchesFieldsByNameAndSkipsDeletedRows) {
    TempDir dir;
    auto source = createPatients(dir);
    for (int i = 1; i <= 3; ++i) {
        source->append();
        source->putNumber("NUMERO", i);
        source->putString("NOTAS", "n" + std::to_string(i));
        if (i == 2) source->deleteRecord();
    }
    source->commit();
    Table::create(dir.file("Otra.dbf"), {{"NOTAS", 'M', 10, 0}, {"numero", 'N', 8, 1}});
    auto target = Table::open(dir.file("Otra.dbf"), OpenOptions::exclusiveUse());
    target->appendFrom(*source);
    ASSERT_EQ(target->recCount(), 2u);
    target->goTo(2);
    EXPECT_EQ(target->getNumber("NUMERO"), 3);
    EXPECT_EQ(target->getString("NOTAS"), "n3");
}

TEST(Table, ReadOnlyHandleRefusesChanges) {
    TempDir dir;
    createPatients(dir)->close();
    OpenOptions options;
    options.readOnly = true;
    auto t = Table::open(dir.file("pacientes.dbf"), options);
    EXPECT_EQ(errorOf([&] { t->append(); }), ErrorCode::ReadOnly);
}

TEST(Table, MissingFileIsNotFound) {
    TempDir dir;
    EXPECT_EQ(errorOf([&] { Table::open(dir.file("Nada.dbf")); }), ErrorCode::NotFound);
}

TEST(Table, BadFieldListsAreRefusedAtCreation) {
    TempDir dir;
    const std::vector<std::vector<FieldSpec>> bad = {
        {},
        {{"NOMBREDEMASIADOLARGO", 'C', 10, 0}},
        {{"X", 'Q', 10, 0}},
        {{"X", 'N', 5, 4}},
        {{"X", 'C', 0, 0}},
        {{"A", 'C', 1, 0}, {"a", 'N', 2, 0}},
    };
    for (const auto& fields : bad)
        EXPECT_EQ(errorOf([&] { Table::create(dir.file("Mala.dbf"), fields); }), ErrorCode::Type);
}

}  // namespace
}  // namespace xbase
