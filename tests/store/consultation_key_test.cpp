#include <gtest/gtest.h>

#include <memory>

#include "store/creators.h"
#include "tests/support/datafolder.h"
#include "tests/support/dates.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/date.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"

// The key of the dated patient tables: Str(NUMERO,6,0)+DToS(FECHA).
namespace vitaplena {
namespace {

using testing::appendConsultation;
using testing::openTable;
using testing::ymd;
using xbase::testing::TempDir;

class ConsultationKey : public ::testing::Test {
  protected:
    void SetUp() override {
        CREATE_CONSULTA1(dir_.path());
        table_ = openTable(dir_.path(), "Consulta1.DBF");
        appendConsultation(*table_, 7, ymd(2012, 3, 5));
        appendConsultation(*table_, 7, xbase::Date());
        appendConsultation(*table_, 7, ymd(2013, 1, 2));
        appendConsultation(*table_, 70, ymd(2011, 6, 1));
        table_->setOrder("PRINCIPAL");
    }

    TempDir dir_;
    std::unique_ptr<xbase::Table> table_;
};

TEST_F(ConsultationKey, PatientAndDateMakeFourteenCharactersNumberRightAligned) {
    EXPECT_TRUE(table_->seek(xbase::Value::character("     720120305")));
    EXPECT_EQ(table_->getDate("FECHA"), ymd(2012, 3, 5));
    EXPECT_FALSE(table_->seek(xbase::Value::character("7     20120305")));
}

TEST_F(ConsultationKey, EmptyDateGivesTheNumberFollowedByEightBlanks) {
    EXPECT_TRUE(table_->seek(xbase::Value::character("     7        ")));
    EXPECT_TRUE(table_->getDate("FECHA").empty());
    EXPECT_EQ(table_->getNumber("NUMERO"), 7);
}

TEST_F(ConsultationKey, DescendingTagListsPatientNewestFirstAndEmptyDateLast) {
    ASSERT_TRUE(table_->seek(xbase::Value::character("     7"), true));
    EXPECT_EQ(table_->getDate("FECHA"), ymd(2013, 1, 2));
    table_->skip();
    EXPECT_EQ(table_->getDate("FECHA"), ymd(2012, 3, 5));
    table_->skip();
    EXPECT_TRUE(table_->getDate("FECHA").empty());
    table_->skip();
    EXPECT_TRUE(table_->eof());
}

TEST(ConsultationKeyAscending, EmptyDateSortsBeforeEveryRealDate) {
    TempDir dir;
    CREATE_CONSULTAR3(dir.path());
    auto table = openTable(dir.path(), "ConsultaR3.DBF");
    appendConsultation(*table, 7, ymd(2012, 3, 5));
    appendConsultation(*table, 7, xbase::Date());
    table->setOrder("PRINCIPAL");
    table->goTop();
    EXPECT_TRUE(table->getDate("FECHA").empty());
    table->skip();
    EXPECT_EQ(table->getDate("FECHA"), ymd(2012, 3, 5));
}

}  // namespace
}  // namespace vitaplena
