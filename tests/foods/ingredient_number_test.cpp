/*
 * Tests GETNUMINGRED, which draws ingredient and recipe keys by advancing NUMINGRED in record 1 of
 * the settings table. The fixture gives the context its own shared handle, and counter(),
 * setCounter() and the holder in a test each open a separate handle, as another station would.
 */
#include "foods/ingredient_number.h"

#include <gtest/gtest.h>

#include <memory>

#include "store/creators.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

// The settings table of a data folder held as the shell holds it, with locks
// tried once so a held lock is refused at once; other stations open their own.
struct IngredientNumberTest : ::testing::Test {
    xbase::testing::TempDir dir;
    AppContext context;

    void SetUp() override {
        CREATE_VITAPLENA(dir.path());
        context.servers.OBDCONTROL = station();
    }

    // Each call opens a fresh shared handle, so a read or a lock through it acts like another
    // station's.
    std::unique_ptr<xbase::Table> station() const {
        xbase::OpenOptions options;
        options.mode = xbase::OpenMode::Shared;
        return xbase::Table::open(xbase::resolvePath(dir.path(), "Vitaplena.DBF"), options);
    }

    double counter() const {
        auto table = station();
        table->goTo(1);
        return table->getNumber("NUMINGRED");
    }

    // The record must be locked before the write. The lock is released after the commit so the
    // context's handle can take it.
    void setCounter(double value) const {
        auto table = station();
        table->goTo(1);
        ASSERT_TRUE(table->lockRecord(1));
        table->putNumber("NUMINGRED", value);
        table->commit();
        table->unlockAll();
    }

    // If GETNUMINGRED throws, ADD_FAILURE is never completed, because its message is built first,
    // and the error's message is returned. If a key is drawn, the failure records it and the
    // result is an empty string.
    QString refusal() {
        try {
            ADD_FAILURE() << "drew " << GETNUMINGRED(context);
        } catch (const IngredientNumberError& error) {
            return error.message();
        }
        return {};
    }
};

TEST_F(IngredientNumberTest, KeysFollowOnFromTheLastOneGiven) {
    // A fresh folder's counter holds 20000, so the first key is 20001, and the counter keeps the
    // last key given.
    EXPECT_EQ(GETNUMINGRED(context), 20001u);
    EXPECT_EQ(GETNUMINGRED(context), 20002u);
    EXPECT_EQ(counter(), 20002);
}

TEST_F(IngredientNumberTest, ASettingsRecordAnotherStationHoldsGivesNoKey) {
    auto holder = station();
    ASSERT_TRUE(holder->lockRecord(1));

    // While another handle holds record 1, no key is drawn and the counter stays at 20000. Once
    // the lock is released, drawing works again.
    EXPECT_EQ(refusal(), QStringLiteral("Otra estación está tomando un número; intente de nuevo."));
    holder->unlockAll();
    EXPECT_EQ(counter(), 20000);
    EXPECT_EQ(GETNUMINGRED(context), 20001u);
}

TEST_F(IngredientNumberTest, TheLastFiveDigitKeyIsTheLastOneGiven) {
    // From 99998, the one key left is 99999. After that, the draw is refused and the counter stays
    // at 99999.
    setCounter(99998);
    EXPECT_EQ(GETNUMINGRED(context), 99999u);

    EXPECT_EQ(refusal(),
              QStringLiteral("Ya no hay claves disponibles para ingredientes ni recetas."));
    EXPECT_EQ(counter(), 99999);
}

}  // namespace
}  // namespace vitaplena
