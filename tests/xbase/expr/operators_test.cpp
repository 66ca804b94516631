#include <gtest/gtest.h>

#include "test_record.h"

namespace xbase::testing {
namespace {

using Case = ShownCase;

TestRecord sampleRecord() {
    Value memo = text("nota");
    memo.type = ValueType::Memo;
    return TestRecord{
        {"NUMERO", number(7, 6, 0)},
        {"FECHA", date(2012, 3, 5)},
        {"VACIA", emptyDate()},
        {"NOMBRE", text("Jos\xE9 Luis   ")},
        {"EDAD", number(25.5, 5, 1)},
        {"ACTIVO", logical(true)},
        {"MEMO", memo},
        {"Pacientes.NUMERO", number(7, 6, 0)},
        {"Consulta1.CFECHA", text("20120305")},
    };
}

void expectAll(const std::vector<Case>& cases) {
    expectShown(cases, sampleRecord());
}

TEST(ExprOperators, ArithmeticFollowsXbasePrecedence) {
    expectAll({
        {"1 + 2", "N:3"},
        {"7 - 10", "N:-3"},
        {"2 * 3.5", "N:7"},
        {"7 / 2", "N:3.5"},
        {"7 % 3", "N:1"},
        {"2 ** 10", "N:1024"},
        {"2 ^ 3 ^ 2", "N:64"},
        {"-2 ^ 2", "N:4"},
        {"1 + 2 * 3", "N:7"},
        {"(1 + 2) * 3", "N:9"},
        {"10 - 2 - 3", "N:5"},
        {"12 / 2 / 3", "N:2"},
        {"-NUMERO", "N:-7"},
        {"+NUMERO", "N:7"},
        {"- -3", "N:3"},
        {"2 * -3", "N:-6"},
        {"NUMERO * 2 + EDAD", "N:39.5"},
    });
}

TEST(ExprOperators, TextPlusConcatenatesAndMinusMovesTrailingBlanks) {
    expectAll({
        {"'AB' + \"CD\"", "C:ABCD"},
        {"'AB  ' - 'CD'", "C:ABCD  "},
        {"'AB  ' - 'CD '", "C:ABCD   "},
        {"'' - 'CD'", "C:CD"},
        {"'   ' - 'CD'", "C:CD   "},
        {"NOMBRE + '|'", "C:Jos\xE9 Luis   |"},
        {"MEMO + '!'", "C:nota!"},
    });
}

TEST(ExprOperators, DateArithmeticCountsDays) {
    expectAll({
        {"FECHA + 1", "D:20120306"},
        {"1 + FECHA", "D:20120306"},
        {"FECHA - 5", "D:20120229"},
        {"FECHA + 1.9", "D:20120306"},
        {"FECHA - CToD('01/01/2012')", "N:64"},
        {"CToD('01/01/2012') - FECHA", "N:-64"},
        {"VACIA + 3", "D:        "},
        {"VACIA - 3", "D:        "},
    });
}

// Texts compare as raw bytes; "=" and the orderings look at the left text only
// over the length of the right one, "==" wants the same bytes throughout.
TEST(ExprOperators, TextComparisonsFollowTheExactOffRules) {
    expectAll({
        {"'ABC' = ''", "L:T"},
        {"'ABC' == ''", "L:F"},
        {"'' = 'ABC'", "L:F"},
        {"'ABCD' = 'ABC'", "L:T"},
        {"'ABC' = 'ABCD'", "L:F"},
        {"'ABC ' = 'ABC'", "L:T"},
        {"'ABC' = 'ABC '", "L:F"},
        {"'ABC' == 'ABC'", "L:T"},
        {"'ABC' == 'ABC '", "L:F"},
        {"'ABC ' == 'ABC'", "L:F"},
        {"'ABC' != 'ABCD'", "L:T"},
        {"'ABCD' != 'ABC'", "L:F"},
        {"'ABCD' <> 'ABC'", "L:F"},
        {"'ABCD' # 'ABC'", "L:F"},
        {"'ABC' < 'ABCD'", "L:T"},
        {"'ABCD' > 'ABC'", "L:F"},
        {"'ABCD' >= 'ABC'", "L:T"},
        {"'ABCD' <= 'ABC'", "L:T"},
        {"'ABC' < ''", "L:F"},
        {"'ABC' <= ''", "L:T"},
        {"'ABC' > ''", "L:F"},
        {"'' < 'ABC'", "L:T"},
        {"'DEF' > 'ABCD'", "L:T"},
        {"'ABC' < 'DEF'", "L:T"},
        {"'a' > 'B'", "L:T"},
        {"'\xC3\xA9' > 'z'", "L:T"},
        {"MEMO = 'no'", "L:T"},
        {"NOMBRE = 'Jos\xC3\xA9'", "L:T"},
        {"NOMBRE == 'Jos\xC3\xA9'", "L:F"},
    });
}

TEST(ExprOperators, NumbersDatesAndLogicalsCompare) {
    expectAll({
        {"NUMERO = 7", "L:T"},
        {"NUMERO == 7", "L:T"},
        {"NUMERO != 7", "L:F"},
        {"NUMERO < 7.5", "L:T"},
        {"NUMERO >= 8", "L:F"},
        {"NUMERO <= 7", "L:T"},
        {"FECHA > VACIA", "L:T"},
        {"VACIA < FECHA", "L:T"},
        {"FECHA = SToD('20120305')", "L:T"},
        {"FECHA # FECHA + 1", "L:T"},
        {".T. = .t.", "L:T"},
        {".F. < .T.", "L:T"},
        {".y.", "L:T"},
        {".N.", "L:F"},
    });
}

TEST(ExprOperators, LogicalOperatorsAndContains) {
    expectAll({
        {"'ESP' $ 'ESPECIAL'", "L:T"},
        {"'X' $ 'ESPECIAL'", "L:F"},
        {"'' $ 'ABC'", "L:F"},
        {".T. .AND. .F.", "L:F"},
        {".T. .OR. .F.", "L:T"},
        {".NOT. .T.", "L:F"},
        {"!.F.", "L:T"},
        {"!ACTIVO", "L:F"},
        {".not. NUMERO = 8", "L:T"},
        {".F. .AND. .T. .OR. .T.", "L:T"},
        {".T. .OR. .T. .AND. .F.", "L:T"},
        {"1 < 2 .and. 'a' $ 'abc'", "L:T"},
        {"NUMERO=7.AND.ACTIVO", "L:T"},
    });
}

TEST(ExprOperators, AndOrAndIIfSkipWhatTheyDoNotNeed) {
    expectAll({
        {".F. .AND. 1/0 = 1", "L:F"},
        {".T. .OR. 'x' + 1 = 1", "L:T"},
        {"IIf(.T., 1, 1/0)", "N:1"},
        {"IIf(.F., 'x' - 1, 'no')", "C:no"},
    });
}

TEST(ExprOperators, FieldsResolveWithOrWithoutAliasInAnyCase) {
    expectAll({
        {"Pacientes.Numero", "N:7"},
        {"pacientes->NUMERO", "N:7"},
        {"PACIENTES.numero + 1", "N:8"},
        {"Consulta1.cFecha", "C:20120305"},
        {"Consulta1 -> cFecha", "C:20120305"},
        {"numero", "N:7"},
    });
}

}  // namespace
}  // namespace xbase::testing
