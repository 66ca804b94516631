/*
 * Tests appendPersonalFood against a temporary data folder. The folder holds the settings and
 * personal-food tables, opened shared and placed in an AppContext's servers. Each call appends a
 * personal food and returns its record number. A second handle on the same file then checks the
 * stored key and that the new rows can be locked again. When another handle holds settings record
 * 1, the call throws IngredientNumberError and appends nothing.
 */
#include "foods/new_personal_food.h"

#include <gtest/gtest.h>

#include <memory>

#include "foods/ingredient_number.h"
#include "store/creators.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

// The settings and personal-food servers of a data folder as the shell holds
// them, with locks tried once so a held lock is refused at once.
struct NewPersonalFoodTest : ::testing::Test {
    xbase::testing::TempDir dir;
    AppContext context;

    void SetUp() override {
        CREATE_VITAPLENA(dir.path());
        CREATE_PERSONAL(dir.path());
        context.servers.OBDCONTROL = open("Vitaplena.DBF");
        context.servers.OBDPERSONAL = open("Personal.DBF");
        context.servers.OBDPERSONAL->setOrder(size_t{0});
    }

    // Each call opens a separate shared handle, so its locks clash with the context's handles as
    // another station's would.
    std::unique_ptr<xbase::Table> open(const char* file) const {
        xbase::OpenOptions options;
        options.mode = xbase::OpenMode::Shared;
        return xbase::Table::open(xbase::resolvePath(dir.path(), file), options);
    }
};

// Keys start at 20001 and rise by one for each new food, and Campo03 is left empty.
TEST_F(NewPersonalFoodTest, TwoNewFoodsTakeConsecutiveKeysAtTheBottom) {
    EXPECT_EQ(appendPersonalFood(context), 1u);
    EXPECT_EQ(appendPersonalFood(context), 2u);

    auto station = open("Personal.DBF");
    station->goTo(1);
    EXPECT_EQ(station->getNumber("Campo02"), 20001);
    // The second handle can lock both rows, which shows the append did not keep either row locked.
    EXPECT_TRUE(station->lockRecord(1)) << "the new row's lock went once its key was written";
    EXPECT_TRUE(station->lockRecord(2));
    station->goTo(2);
    EXPECT_EQ(station->getNumber("Campo02"), 20002);
    EXPECT_EQ(station->getText("Campo03"), "");
}

TEST_F(NewPersonalFoodTest, ASettingsRecordHeldElsewhereAppendsNoFood) {
    auto holder = open("Vitaplena.DBF");
    ASSERT_TRUE(holder->lockRecord(1));

    // The file is reopened to count rows, so the count reflects what is stored on disk rather than
    // the context's handle.
    EXPECT_THROW(appendPersonalFood(context), IngredientNumberError);
    EXPECT_EQ(open("Personal.DBF")->recCount(), 0u);
}

}  // namespace
}  // namespace vitaplena
