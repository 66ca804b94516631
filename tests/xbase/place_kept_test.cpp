#include "xbase/place_kept.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/xbase/support/temp_dir.h"
#include "xbase/table.h"

namespace xbase {
namespace {

using testing::TempDir;

// Five numbers, with a tag that lists them the other way round.
std::string makeNumbers(const TempDir& dir) {
    const std::string path = dir.file("Numeros.DBF");
    Table::create(path, {{"VALOR", 'N', 6, 0}});
    auto t = Table::open(path, OpenOptions::exclusiveUse());
    t->createTag("VALOR", "VALOR", true);
    for (int n = 1; n <= 5; ++n) {
        t->append();
        t->putNumber("VALOR", n);
    }
    t->close();
    return path;
}

class PlaceKeptTest : public ::testing::Test {
  protected:
    TempDir dir_;
    std::string path_ = makeNumbers(dir_);
    std::unique_ptr<Table> table_ = Table::open(path_);
};

TEST_F(PlaceKeptTest, GivesBackTheOrderAndTheRecordHoweverTheScopeEnds) {
    table_->setOrder(size_t{0});
    table_->goTo(3);
    EXPECT_THROW(
        {
            const PlaceKept kept(*table_);
            table_->setOrder("VALOR");
            table_->goTop();
            throw std::runtime_error("a read went wrong");
        },
        std::runtime_error);
    EXPECT_EQ(table_->order(), 0u);
    EXPECT_EQ(table_->recno(), 3u);
    EXPECT_FALSE(table_->eof());
}

TEST_F(PlaceKeptTest, AnEndStaysTheEndThoughAnotherHandleAppendedMeanwhile) {
    table_->setOrder("VALOR");
    table_->goBottom();
    table_->skip();
    ASSERT_TRUE(table_->eof());
    {
        const PlaceKept kept(*table_);
        auto other = Table::open(path_);
        other->append();
        other->putNumber("VALOR", 6);
        other->commit();
        other->unlockAll();
        table_->goTop();
    }
    EXPECT_TRUE(table_->eof());
    EXPECT_EQ(table_->order(), 1u);
    EXPECT_EQ(table_->recCount(), 6u);
}

}  // namespace
}  // namespace xbase
