#include "store/settings_counter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "store/creators.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

using Reason = SettingsCounterError::Reason;

// A station's handle on the settings table of a data folder that CREABASES
// made, opened shared with locks tried once, so a held lock is refused at once.
struct SettingsCounterTest : ::testing::Test {
    xbase::testing::TempDir dir;
    void SetUp() override { CREABASES(dir.path()); }

    std::unique_ptr<xbase::Table> station() const {
        xbase::OpenOptions options;
        options.mode = xbase::OpenMode::Shared;
        return xbase::Table::open(xbase::resolvePath(dir.path(), "Vitaplena.DBF"), options);
    }

    // The counter as a station of its own reads it from the file.
    double counter(const char* field) const {
        auto table = station();
        table->goTo(1);
        return table->getNumber(field);
    }

    void setCounter(const char* field, double value) const {
        auto table = station();
        table->goTo(1);
        ASSERT_TRUE(table->lockRecord(1));
        table->putNumber(field, value);
        table->commit();
        table->unlockAll();
    }

    // The reason the draw was refused; fails the test when a number was drawn.
    static Reason refusal(xbase::Table& settings, const char* field, uint32_t limit) {
        try {
            const uint32_t drawn = drawSettingsCounter(settings, field, limit);
            ADD_FAILURE() << "drew " << drawn << " from " << field;
        } catch (const SettingsCounterError& error) {
            return error.reason();
        }
        return Reason::InUse;
    }
};

TEST_F(SettingsCounterTest, ARecordAnotherStationHoldsDrawsNothingUntilItIsFreed) {
    auto holder = station();
    ASSERT_TRUE(holder->lockRecord(1));
    auto drawer = station();

    EXPECT_EQ(refusal(*drawer, "NUMPAC", 999999), Reason::InUse);
    EXPECT_FALSE(drawer->isRecordLocked(1));
    holder->unlockAll();
    EXPECT_EQ(counter("NUMPAC"), 0);

    EXPECT_EQ(drawSettingsCounter(*drawer, "NUMPAC", 999999), 1u);
}

TEST_F(SettingsCounterTest, NumbersDrawnInTurnByTwoStationsFollowEachOther) {
    auto first = station();
    auto second = station();
    uint32_t last = 0;
    for (int turn = 0; turn < 3; ++turn)
        for (xbase::Table* drawer : {first.get(), second.get()}) {
            const uint32_t drawn = drawSettingsCounter(*drawer, "NUMPAC", 999999);
            EXPECT_EQ(drawn, last + 1);
            last = drawn;
        }

    EXPECT_EQ(last, 6u);
    EXPECT_EQ(counter("NUMPAC"), 6);
    EXPECT_FALSE(first->isRecordLocked(1));
    EXPECT_FALSE(second->isRecordLocked(1));
}

TEST_F(SettingsCounterTest, EachCounterDrawsFromItsOwnFieldAndLeavesTheOthers) {
    auto drawer = station();
    EXPECT_EQ(drawSettingsCounter(*drawer, "NUMRECO", 999999), 101u);
    EXPECT_EQ(drawSettingsCounter(*drawer, "NUMINGRED", 9999999), 20001u);

    EXPECT_EQ(counter("NUMPAC"), 0);
    EXPECT_EQ(counter("NUMRECO"), 101);
    EXPECT_EQ(counter("NUMINGRED"), 20001);
}

// A counter's value before the draw, the limit, and what the draw gives:
// the next number, or nothing at all.
struct LimitCase {
    const char* name;
    double stored;
    uint32_t limit;
    uint32_t drawn;  // 0: refused
};

void PrintTo(const LimitCase& c, std::ostream* out) {
    *out << c.name;
}

struct SettingsCounterLimitTest : SettingsCounterTest, ::testing::WithParamInterface<LimitCase> {};

TEST_P(SettingsCounterLimitTest, TheLimitIsTheLastNumberGivenOut) {
    const LimitCase& c = GetParam();
    setCounter("NUMPAC", c.stored);
    auto drawer = station();

    if (c.drawn == 0) {
        EXPECT_EQ(refusal(*drawer, "NUMPAC", c.limit), Reason::Exhausted);
        EXPECT_EQ(counter("NUMPAC"), c.stored);
    } else {
        EXPECT_EQ(drawSettingsCounter(*drawer, "NUMPAC", c.limit), c.drawn);
        EXPECT_EQ(counter("NUMPAC"), c.drawn);
    }
    EXPECT_FALSE(drawer->isRecordLocked(1));
}

INSTANTIATE_TEST_SUITE_P(SixDigits, SettingsCounterLimitTest,
                         ::testing::Values(LimitCase{"OneBelowDrawsTheLimit", 999998, 999999,
                                                     999999},
                                           LimitCase{"AtTheLimitIsRefused", 999999, 999999, 0},
                                           LimitCase{"AboveTheLimitIsRefused", 5, 4, 0}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace vitaplena
