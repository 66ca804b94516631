#include "platform/report/value_format.h"

#include <gtest/gtest.h>

#include "tests/platform/richtext/qstring_printer.h"
#include "tests/support/case_names.h"
#include "xbase/codepage.h"

namespace vitaplena::report {
namespace {

struct Case {
    const char* what;
    xbase::Value value;
    ValueFormat format;
    const char* printed;
};

ValueFormat decimals(int n, bool thousands = false, bool blankZero = false) {
    ValueFormat f;
    f.decimals = n;
    f.thousands = thousands;
    f.blankZero = blankZero;
    return f;
}

ValueFormat dated(const char* pattern) {
    ValueFormat f;
    f.date = QString::fromUtf8(pattern);
    return f;
}

class Formats : public ::testing::TestWithParam<Case> {};

TEST_P(Formats, PrintTheValueAsADietitianReadsIt) {
    const Case& c = GetParam();
    EXPECT_EQ(formatValue(c.value, c.format), QString::fromUtf8(c.printed)) << c.what;
}

const xbase::Date kDate = xbase::Date::fromYmd(2024, 3, 5).value();

INSTANTIATE_TEST_SUITE_P(
    Cases, Formats,
    ::testing::Values(
        Case{"own decimals", xbase::Value::numeric(12.5, 7, 2), {}, "12.50"},
        Case{"rounded half away", xbase::Value::numeric(2.675), decimals(2), "2.68"},
        Case{"thousands", xbase::Value::numeric(1234567.891), decimals(2, true), "1,234,567.89"},
        Case{"negative thousands", xbase::Value::numeric(-1234), decimals(0, true), "-1,234"},
        Case{"no minus zero", xbase::Value::numeric(-0.001), decimals(2), "0.00"},
        Case{"blank zero", xbase::Value::numeric(0), decimals(1, false, true), ""},
        Case{"date", xbase::Value::ofDate(kDate), {}, "05/03/2024"},
        Case{"long Spanish date", xbase::Value::ofDate(kDate), dated("d 'de' MMMM 'de' yyyy"),
             "5 de marzo de 2024"},
        Case{"empty date", xbase::Value::ofDate(xbase::Date()), {}, ""},
        Case{"text from Windows-1252, trailing blanks gone",
             xbase::Value::character(xbase::utf8ToCp1252("Piña   ")),
             {},
             "Piña"},
        Case{"logical", xbase::Value::ofLogical(true), {}, "Sí"}),
    [](const auto& p) { return vitaplena::testing::caseName(p.param.what); });

}  // namespace
}  // namespace vitaplena::report
