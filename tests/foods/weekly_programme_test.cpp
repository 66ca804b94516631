/*
 * Tests the weekly programme store. saveWeek writes a programme row and its seven day rows,
 * drawing new numbers from the NUMSEMANA counter of the settings table. loadWeek reads the days
 * back by their day, fillWeekExport rebuilds the export grid from the days and the menu lines, and
 * weekExportFileName cleans a name. The fixture creates the tables in a temporary folder, opens
 * each once and orders the programmes by NOMBRE. Its helpers append day and menu rows directly, so
 * loads meet rows saveWeek would never write. A refused save is checked by comparing the folder's
 * bytes before and after.
 */
#include "foods/weekly_programme.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "store/creators.h"
#include "tests/foods/recipe_tables.h"
#include "tests/support/datafolder.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

using testing::openTable;

// The programme tables, the menu lines and the settings of a temporary
// folder, each opened shared, deleted rows hidden as the program runs.
struct WeeklyProgrammeTest : ::testing::Test {
    xbase::testing::TempDir dir;
    std::unique_ptr<xbase::Table> weeks;
    std::unique_ptr<xbase::Table> days;
    std::unique_ptr<xbase::Table> grid;
    std::unique_ptr<xbase::Table> detail;
    std::unique_ptr<xbase::Table> settings;

    void SetUp() override {
        // Set for the whole test and put back in TearDown, so other suites see deleted rows again.
        xbase::Table::setHideDeleted(true);
        CREATE_VPSEMANA(dir.path());
        CREATE_VPSAMSEMANA(dir.path());
        CREATE_VPSAPSEMANA(dir.path());
        CREATE_MENUDETAIL(dir.path());
        CREATE_VITAPLENA(dir.path());
        weeks = openTable(dir.path(), kWeeksFile);
        days = openTable(dir.path(), kWeekDaysFile);
        grid = openTable(dir.path(), kWeekExportFile);
        detail = openTable(dir.path(), "MenuDetail.DBF");
        settings = openTable(dir.path(), "Vitaplena.DBF");
        // Chosen here so a test can check that saveWeek leaves this order in place.
        weeks->setOrder("NOMBRE");
    }
    void TearDown() override { xbase::Table::setHideDeleted(false); }

    // The three tables saveWeek works on, by reference to the fixture's handles.
    WeekTables tables() { return {*weeks, *days, *settings}; }

    std::vector<WeekDay> week(uint32_t mondayMenu, const QString& mondayName) {
        std::vector<WeekDay> rows = blankWeek();
        // Only Monday gets a menu and a name; the other six days stay as blankWeek makes them.
        rows[0] = {1, mondayMenu, mondayName};
        return rows;
    }

    // The last number drawn, read from the first settings record.
    double counter() {
        settings->goTop();
        return settings->getNumber("NUMSEMANA");
    }

    // Each helper commits and releases its locks, so the saves and loads under test are not
    // blocked by the fixture's own handle.
    void storeDay(double number, double day, double menu, const std::string& name) {
        days->append();
        days->putNumber("SEMANA", number);
        days->putNumber("DIA", day);
        days->putNumber("MENU", menu);
        days->putString("NOMBRE", name);
        days->commit();
        days->unlockAll();
    }

    void storeLine(double menu, double meal, double position, double key) {
        detail->append();
        detail->putNumber("NUMERO", menu);
        detail->putNumber("COMIDA", meal);
        detail->putNumber("ORDEN", position);
        detail->putNumber("CLAVE", key);
        detail->commit();
        detail->unlockAll();
    }

    // A full scan from the top, so it counts every export row of the programme whatever the index
    // order.
    int gridRows(uint32_t number) {
        int count = 0;
        for (grid->goTop(); !grid->eof(); grid->skip())
            if (grid->getNumber("SEMANA") == number) ++count;
        return count;
    }
};

TEST_F(WeeklyProgrammeTest, ANewProgrammeTakesTheNextNumberAndStoresItsSevenDays) {
    // A blank name is kept as the 60 blanks of the NOMBRE field.
    const uint32_t number = saveWeek(tables(), 0, QStringLiteral(" "), week(4, "Ligero"));

    EXPECT_EQ(number, 1u);
    EXPECT_EQ(counter(), 1);
    weeks->goTop();
    EXPECT_EQ(weeks->getNumber("SEMANA"), 1);
    EXPECT_EQ(weeks->getString("NOMBRE"), std::string(60, ' '));
    const std::vector<WeekDay> loaded = loadWeek(*days, number);
    ASSERT_EQ(loaded.size(), 7u);
    EXPECT_EQ(loaded[0].menu, 4u);
    EXPECT_EQ(loaded[0].name, QStringLiteral("Ligero"));
    for (int d = 1; d < 7; ++d)
        EXPECT_EQ(loaded[size_t(d)].menu, 0u) << d;
    EXPECT_EQ(days->recCount(), 7u);
    // The tables stay in the orders their readers chose.
    EXPECT_EQ(weeks->tagName(weeks->order() - 1), "NOMBRE");
}

TEST_F(WeeklyProgrammeTest, SavingAgainRewritesTheSameRows) {
    const uint32_t number = saveWeek(tables(), 0, QStringLiteral("Semana A"), week(4, "Ligero"));
    // Passing the stored number rewrites its row and its seven days in place, and draws no new
    // number.
    saveWeek(tables(), number, QStringLiteral("Semana B"), week(9, "Fuerte"));

    EXPECT_EQ(counter(), 1);
    EXPECT_EQ(weeks->recCount(), 1u);
    EXPECT_EQ(days->recCount(), 7u);
    weeks->goTop();
    EXPECT_EQ(weeks->getText("NOMBRE"), "Semana B");
    EXPECT_EQ(loadWeek(*days, number)[0].menu, 9u);
}

// Day 0 and day 8 fall outside 1 to 7 and are skipped, the row of programme 4 is ignored, and days
// without a row come back blank with their day number set.
TEST_F(WeeklyProgrammeTest, DaysArePlacedByTheirDayAndDaysOutsideTheWeekSkipped) {
    storeDay(3, 5, 50, "Viernes");
    storeDay(3, 0, 10, "Cero");
    storeDay(3, 2, 20, "Martes");
    storeDay(3, 8, 80, "Ocho");
    storeDay(4, 1, 99, "Otro programa");

    const std::vector<WeekDay> loaded = loadWeek(*days, 3);

    ASSERT_EQ(loaded.size(), 7u);
    for (int d = 0; d < 7; ++d)
        EXPECT_EQ(loaded[size_t(d)].day, d + 1);
    EXPECT_EQ(loaded[1].menu, 20u);
    EXPECT_EQ(loaded[4].menu, 50u);
    EXPECT_EQ(loaded[4].name, QStringLiteral("Viernes"));
    for (int d : {0, 2, 3, 5, 6})
        EXPECT_EQ(loaded[size_t(d)].menu, 0u) << d;
}

// One table whose first record a second handle holds: newProgramme picks a save that draws a
// number (0) or a rewrite of the stored programme, and message is the expected start of the
// refusal.
struct Held {
    const char* what;
    const char* file;
    bool newProgramme;
    const char* message;
};

TEST_F(WeeklyProgrammeTest, ARefusedSaveWritesNothingAndDrawsNoNumber) {
    const uint32_t stored = saveWeek(tables(), 0, QStringLiteral("Semana"), week(4, "Ligero"));
    // A locked programme row stops a rewrite of that programme; a locked day row or settings
    // record stops a new programme before it writes anything.
    const Held cases[] = {
        {"a programme row", kWeeksFile, false, "La tabla VpSemana.DBF está en uso"},
        {"a day row", kWeekDaysFile, true, "La tabla VpSAMSemana.dbf está en uso"},
        {"the settings record", "Vitaplena.DBF", true,
         "Otra estación está tomando un número; intente de nuevo."},
    };
    for (const Held& c : cases) {
        SCOPED_TRACE(c.what);
        const auto other = openTable(dir.path(), c.file);
        other->goTop();
        // A handle of its own locks the record, as another station would.
        ASSERT_TRUE(other->lockRecord());
        const auto before = testing::folderBytes(dir.path());
        try {
            saveWeek(tables(), c.newProgramme ? 0 : stored, QStringLiteral("Otra"), week(5, "X"));
            ADD_FAILURE() << "saved";
        } catch (const WeekSaveError& error) {
            EXPECT_TRUE(error.message().startsWith(QString::fromUtf8(c.message)))
                << error.message().toStdString();
        }
        // A refused save must leave every byte of the folder as it was, the counter included.
        EXPECT_TRUE(testing::folderBytes(dir.path()) == before) << "a table changed";
        other->unlockAll();
        // Both tables can be locked whole once the other handle lets go, so the refused save kept
        // no lock of its own.
        for (const char* file : {kWeeksFile, kWeekDaysFile})
            EXPECT_TRUE(openTable(dir.path(), file)->lockFile()) << file;
    }
}

TEST_F(WeeklyProgrammeTest, NoNumberIsLeftOnceTheCounterReachesItsLimit) {
    // The counter is put at 99999 directly, so the next new programme finds no number left.
    ASSERT_TRUE(settings->lockRecord(1));
    settings->putNumber("NUMSEMANA", 99999);
    settings->commit();
    settings->unlockAll();
    const auto before = testing::folderBytes(dir.path());
    try {
        saveWeek(tables(), 0, QStringLiteral("Semana"), blankWeek());
        ADD_FAILURE() << "saved";
    } catch (const WeekSaveError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Ya no hay números disponibles para programas."));
    }
    EXPECT_TRUE(testing::folderBytes(dir.path()) == before) << "a table changed";
}

// Days 1 and 3 use menu 7 and day 9 lies outside the week; menu 8's line must not show, and a
// stale row of programme 2 from an earlier export must go. Running the fill twice shows it clears
// before filling rather than adding rows.
TEST_F(WeeklyProgrammeTest, TheExportGridIsClearedThenFilledDayByDay) {
    storeDay(2, 1, 7, "Lunes");
    storeDay(2, 3, 7, "Miércoles");
    storeDay(2, 9, 7, "Fuera");
    storeLine(7, 1, 1, 10);
    storeLine(7, 2, 1, 11);
    storeLine(8, 1, 1, 12);  // another menu
    // An earlier export's row that the programme no longer fills.
    grid->append();
    grid->putNumber("SEMANA", 2);
    grid->putNumber("TIEMPO", 5);
    grid->putNumber("ORDEN", 4);
    grid->putString("PLATILLO07", "Viejo");
    grid->commit();
    grid->unlockAll();
    // The name lookup handed to the fill: key 10 has a name with quotes, any other key reads "No
    // Encontrado".
    const auto name = [](double key) {
        return key == 10 ? QStringLiteral("Avena \"fina\"") : QStringLiteral("No Encontrado");
    };

    fillWeekExport(*days, *detail, *grid, 2, name);
    fillWeekExport(*days, *detail, *grid, 2, name);

    // One row per meal of menu 7, position 1 each; the stale row is gone and the second fill added
    // none.
    EXPECT_EQ(gridRows(2), 2);
    grid->setOrder("PRINCIPAL");
    // The PRINCIPAL key of programme 2, meal 1, position 1, each number padded to its width.
    ASSERT_TRUE(grid->seek(xbase::Value::character("    2 1 1")));
    EXPECT_EQ(grid->getNumber("NUMERO01"), 10);
    EXPECT_EQ(grid->getText("PLATILLO01"), "Avena \"fina\"");
    // The PLATILLO columns follow the days: Tuesday has no row, so its column stays empty, while
    // Wednesday repeats Monday's menu.
    EXPECT_EQ(grid->getText("PLATILLO02"), "");
    EXPECT_EQ(grid->getText("PLATILLO03"), "Avena \"fina\"");
    EXPECT_EQ(grid->getNumber("TIEMPO"), 1);
    ASSERT_TRUE(grid->seek(xbase::Value::character("    2 2 1")));
    EXPECT_EQ(grid->getText("PLATILLO01"), "No Encontrado");
    EXPECT_EQ(grid->getNumber("NUMERO03"), 11);
}

// Names are trimmed, path separators, reserved and control characters are dropped, as are leading
// dots and blanks, and a name left empty becomes "Semanal.csv"; letters with accents stay.
TEST(WeekExportFileName, HostileNamesGiveASafeFileName) {
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"  Semana uno  ", "Semana uno.csv"},
        {"../../etc/passwd", "etcpasswd.csv"},
        {"a/b\\c:d*e?f\"g<h>i|j", "abcdefghij.csv"},
        {"...oculto", "oculto.csv"},
        {". . x", "x.csv"},
        {"tab\there\x7F", "tabhere.csv"},
        {"   ", "Semanal.csv"},
        {"", "Semanal.csv"},
        {"/:*?", "Semanal.csv"},
        {"Menú ñ", "Menú ñ.csv"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(weekExportFileName(QString::fromUtf8(c.name)), QString::fromUtf8(c.expected))
            << c.name;
}

}  // namespace
}  // namespace vitaplena
