#include "platform/report/report_filter.h"

#include <gtest/gtest.h>

#include "tests/support/case_names.h"
#include "xbase/expr/expression.h"

namespace vitaplena::report {
namespace {

struct NoNames : xbase::ExprResolver {
    std::optional<xbase::FieldRef> resolve(std::string_view, std::string_view) const override {
        return std::nullopt;
    }
};
struct NoFields : xbase::ExprContext {
    xbase::Value fieldValue(xbase::FieldRef) const override { return {}; }
};

TEST(ReportFilter, WritesNumbersAndDatesAndJoinsWithAnd) {
    const auto date = xbase::Date::fromYmd(2024, 3, 5).value();
    ReportFilter f;
    f.equal("Pacientes.Numero", 12).equal("Consultar1.cFecha", date).equal("X.Peso", 70.25);
    EXPECT_EQ(f.text(),
              "Pacientes.Numero == 12 .and. DToS(Consultar1.cFecha) == \"20240305\" .and. "
              "X.Peso == 70.25");
}

TEST(ReportFilter, RefusesAFieldNameThatIsNotOne) {
    ReportFilter f;
    EXPECT_THROW(f.equal("Pacientes.Numero == 1 .or. .T.", 1), std::invalid_argument);
    EXPECT_THROW(f.equal("", 1), std::invalid_argument);
}

class QuotedTexts : public ::testing::TestWithParam<const char*> {};

// Whatever the text, its literal evaluates back to exactly that text: a quote in
// a name cannot end the literal and run the rest as code.
TEST_P(QuotedTexts, EvaluateBackToTheText) {
    const QString text = QString::fromUtf8(GetParam());
    const std::string literal = quoteText(text);
    const xbase::Value v = xbase::Expression::compile(literal, NoNames()).evaluate(NoFields());
    EXPECT_EQ(v.type, xbase::ValueType::Character) << literal;
    EXPECT_EQ(QByteArray::fromStdString(v.text), text.toLatin1()) << literal;
}

INSTANTIATE_TEST_SUITE_P(Cases, QuotedTexts,
                         ::testing::Values("", "López", "O'Brien", "dice \"hola\"",
                                           "a' .or. .T. .or. 'b", "'\"'\"", "\"", "''",
                                           "mezcla ' y \" juntas"),
                         [](const auto& p) { return vitaplena::testing::caseName(p.param); });

}  // namespace
}  // namespace vitaplena::report
