#include <gtest/gtest.h>

#include <stdexcept>

#include "field_text.h"

namespace refgen {
namespace {

TEST(NumberText, RoundsHalfAwayFromZeroToTheFieldDecimals) {
    EXPECT_EQ(numberText(3.15, {"P", 'N', 6, 1}), "3.2");
    EXPECT_EQ(numberText(2.675, {"P", 'N', 6, 2}), "2.68");
    EXPECT_EQ(numberText(-0.04, {"P", 'N', 6, 1}), "0.0");
    EXPECT_EQ(numberText(12, {"P", 'N', 3, 0}), "12");
}

TEST(NumberText, AValueTooWideIsAnErrorNotACut) {
    EXPECT_THROW(numberText(100000, {"E", 'N', 5, 0}), std::range_error);
    EXPECT_THROW(numberText(999.96, {"E", 'N', 5, 1}), std::range_error);
    EXPECT_EQ(numberText(999.94, {"E", 'N', 5, 1}), "999.9");
}

TEST(CheckTable, RefusesTextLongerThanItsFieldCountingCharactersNotBytes) {
    ShippedTable t{"T.DBF", {{"NOMBRE", 'C', 5, 0}}, {}, {{"Azúca"}}};
    EXPECT_NO_THROW(checkTable(t));
    t.rows.push_back({"Azúcar"});
    EXPECT_THROW(checkTable(t), std::range_error);
}

TEST(CheckTable, RefusesMalformedNumbersDatesAndLogicals) {
    const std::vector<FieldDef> fields = {{"N", 'N', 4, 1}, {"D", 'D', 8, 0}, {"L", 'L', 1, 0}};
    for (const auto& row : std::vector<std::vector<std::string>>{{"1.25", "", ""},
                                                                 {"12345", "", ""},
                                                                 {"x", "", ""},
                                                                 {"", "2011091", ""},
                                                                 {"", "", "Y"}}) {
        ShippedTable t{"T.DBF", fields, {}, {row}};
        EXPECT_THROW(checkTable(t), std::range_error) << row[0] << row[1] << row[2];
    }
    ShippedTable good{"T.DBF", fields, {}, {{"12.5", "20110901", "T"}}};
    EXPECT_NO_THROW(checkTable(good));
}

}  // namespace
}  // namespace refgen
