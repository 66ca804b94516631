/*
 * Checks that redoWeek answers Done for a programme saveWeek stored and Gone for a number never
 * stored, without writing any file in the folder and leaving the programmes table in its own
 * order.
 */
#include "foods/week_redo.h"

#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <vector>

#include "foods/weekly_programme.h"
#include "store/creators.h"
#include "tests/foods/recipe_tables.h"
#include "tests/support/datafolder.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

TEST(WeekRedo, AListedProgrammeIsDoneAndOneNeverListedIsGoneWithNothingWritten) {
    xbase::testing::TempDir dir;
    // Deleted rows are hidden as the program runs; the test sets this back at its end.
    xbase::Table::setHideDeleted(true);
    CREATE_VPSEMANA(dir.path());
    CREATE_VPSAMSEMANA(dir.path());
    CREATE_VITAPLENA(dir.path());
    const auto weeks = testing::openTable(dir.path(), kWeeksFile);
    const auto days = testing::openTable(dir.path(), kWeekDaysFile);
    const auto settings = testing::openTable(dir.path(), "Vitaplena.DBF");
    std::vector<WeekDay> week = blankWeek();
    week[0] = {1, 3, QStringLiteral("Lunes ligero")};
    const uint32_t number =
        saveWeek({*weeks, *days, *settings}, 0, QStringLiteral("Semana de prueba"), week);
    weeks->setOrder("NOMBRE");
    const size_t order = weeks->order();
    // Taken after the save, so only bytes written by redoWeek can make the folders differ.
    const auto before = testing::folderBytes(dir.path());

    EXPECT_EQ(redoWeek(*weeks, number), RedoOutcome::Done);
    EXPECT_EQ(redoWeek(*weeks, number + 1), RedoOutcome::Gone);

    EXPECT_TRUE(testing::folderBytes(dir.path()) == before) << "a table changed";
    EXPECT_EQ(weeks->order(), order) << "the programmes are back in their own order";
    xbase::Table::setHideDeleted(false);
}

}  // namespace
}  // namespace vitaplena
