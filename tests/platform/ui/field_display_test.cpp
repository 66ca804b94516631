#include <gtest/gtest.h>

#include <string>

#include "platform/ui/field_display.h"

namespace vitaplena::ui {
namespace {

using xbase::Value;

struct DisplayCase {
    const char* name;
    xbase::FieldDescriptor field;
    Value value;
    const char* shown;  // UTF-8
};

void PrintTo(const DisplayCase& c, std::ostream* out) {
    *out << c.name;
}

class FieldDisplay : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(FieldDisplay, ShowsTheValueAsAGridCellDoes) {
    const DisplayCase& c = GetParam();
    EXPECT_EQ(fieldDisplayText(c.field, c.value), QString::fromUtf8(c.shown));
}

xbase::FieldDescriptor field(char type, uint16_t length, uint8_t decimals = 0) {
    return {"CAMPO", type, 1, length, decimals};
}

INSTANTIATE_TEST_SUITE_P(
    Types, FieldDisplay,
    ::testing::Values(DisplayCase{"TextWithoutTrailingBlanks", field('C', 10),
                                  Value::character(" Ana   "), " Ana"},
                      DisplayCase{"TextFromWindows1252", field('C', 10),
                                  Value::character("Mu\xF1oz"), "Muñoz"},
                      DisplayCase{"NumberWithTheFieldsDecimals", field('N', 7, 3),
                                  Value::numeric(72.5), "72.500"},
                      DisplayCase{"WholeNumber", field('N', 6), Value::numeric(1234), "1234"},
                      DisplayCase{"DateDayFirst", field('D', 8),
                                  Value::ofDate(*xbase::Date::fromYmd(1987, 3, 9)), "09/03/1987"},
                      DisplayCase{"EmptyDate", field('D', 8), Value::ofDate({}), ""},
                      DisplayCase{"TrueLogical", field('L', 1), Value::ofLogical(true), "T"},
                      DisplayCase{"FalseLogical", field('L', 1), Value::ofLogical(false), "F"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace vitaplena::ui
