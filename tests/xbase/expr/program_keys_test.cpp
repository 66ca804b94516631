// Every index key and filter text the program writes, compiled and evaluated
// on a sample record, down to the exact bytes of the key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_record.h"

namespace xbase::testing {
namespace {

struct KeyCase {
    const char* key;
    std::vector<std::pair<std::string, Value>> fields;
    std::string expected;  // as show() prints it
};

const std::string kPatient7 = "     7";
const std::string kMarch5 = "20120305";

std::vector<std::pair<std::string, Value>> consultation(Value fecha) {
    return {{"NUMERO", number(7, 6, 0)}, {"FECHA", std::move(fecha)}};
}

std::vector<std::pair<std::string, Value>> withRow(const char* name, double row, int width) {
    auto fields = consultation(date(2012, 3, 5));
    fields.emplace_back(name, number(row, width, 0));
    fields.emplace_back("CNUMERO", text(kPatient7));
    fields.emplace_back("CFECHA", text(kMarch5));
    return fields;
}

std::vector<KeyCase> programKeys() {
    const std::string dated = "C:" + kPatient7 + kMarch5;
    return {
        {"Str( NUMERO, 6,0)+DToS( FECHA )", consultation(date(2012, 3, 5)), dated},
        {"Str( NUMERO, 6,0)+DToS( FECHA )", consultation(emptyDate()),
         "C:" + kPatient7 + "        "},
        {"Str( NUMERO , 6, 0 ) +DToS( FECHA ) + Str( GRUPO, 2 )", withRow("GRUPO", 3, 2),
         dated + " 3"},
        {"Str( NUMERO , 6, 0 )  + DToS( FECHA )", consultation(date(2012, 3, 5)), dated},
        {"Str(NUMERO ,6, 0) + Dtos(FECHA )", consultation(date(2012, 3, 5)), dated},
        {"CNUMERO + CFECHA", withRow("ORDEN", 1, 2), dated},
        {"Str( NUMERO ,6,0) + DToS( FECHA ) + Str( ORDEN, 2 )", withRow("ORDEN", 12, 2),
         dated + "12"},
        {"CNUMERO + CFECHA + Str( ORDEN, 2 )", withRow("ORDEN", 12, 2), dated + "12"},
        {"Str( NUMERO , 6, 0 ) +DToS( FECHA ) + Str( GRUPO, 2,0 )", withRow("GRUPO", 11, 2),
         dated + "11"},
        {"CNUMERO +CFECHA + Str( GRUPO, 2,0 )", withRow("GRUPO", 11, 2), dated + "11"},
        {"Str(NUMERO, 6, 0) + Dtos(FECHA)", consultation(date(2012, 3, 5)), dated},
        {"Str( Campo01, 6, 0 )+DToS( Campo02 )+Str( Campo03, 1)+Str( Campo04, 1)",
         {{"Campo01", number(3, 6, 0)},
          {"Campo02", date(2012, 3, 5)},
          {"Campo03", number(2, 1, 0)},
          {"Campo04", number(0, 1, 0)}},
         "C:     3" + kMarch5 + "20"},
        {"Str( NUMERO, 6, 0)+DToS( FECHA )+Str( DIA, 1)+Str( COMIDA, 1)+Str( ORDEN, 2)",
         {{"NUMERO", number(3, 6, 0)},
          {"FECHA", date(2012, 3, 5)},
          {"DIA", number(2, 1, 0)},
          {"COMIDA", number(4, 1, 0)},
          {"ORDEN", number(12, 2, 0)}},
         "C:     3" + kMarch5 + "2412"},
        {"Str( RIRECETA,7 ) +Str( RIORDEN,2)",
         {{"RIRECETA", number(150, 7, 0)}, {"RIORDEN", number(3, 2, 0)}},
         "C:    150 3"},
        {"Str( Campo01, 6, 0 )+Str( Campo04, 2)",
         {{"Campo01", number(12, 6, 0)}, {"Campo04", number(0, 2, 0)}},
         "C:    12 0"},
        {"Str( NUMERO, 6, 0)+Str( COMIDA, 2)+Str( ORDEN, 2)",
         {{"NUMERO", number(12, 6, 0)}, {"COMIDA", number(3, 2, 0)}, {"ORDEN", number(4, 2, 0)}},
         "C:    12 3 4"},
        {"Str(Menu,7,0) + Str(Clave,7,0)",
         {{"MENU", number(12, 7, 0)}, {"CLAVE", number(20001, 7, 0)}},
         "C:     12  20001"},
        {"Str(Menu,7,0) + Str(Proveed,6,0) + Str(Clave,7,0)",
         {{"MENU", number(12, 7, 0)}, {"PROVEED", number(5, 6, 0)}, {"CLAVE", number(20001, 7, 0)}},
         "C:     12     5  20001"},
        {"Str(SEMANA,5,0)+Str(Dia,2,0)",
         {{"SEMANA", number(4, 5, 0)}, {"DIA", number(7, 2, 0)}},
         "C:    4 7"},
        {"Str(Semana,5,0)+Str(Tiempo,2,0)+Str(Orden,2,0)",
         {{"SEMANA", number(4, 5, 0)}, {"TIEMPO", number(2, 2, 0)}, {"ORDEN", number(10, 2, 0)}},
         "C:    4 210"},
        {"SEXO +Str( EDAD , 5, 1) + ESPECIAL",
         {{"SEXO", text("F")}, {"EDAD", number(25.5, 5, 1)}, {"ESPECIAL", text("E")}},
         "C:F 25.5E"},
        {"Upper(NOMBRE)",
         {{"NOMBRE", text("mar\xED"
                          "a")}},
         "C:MAR\xCD"
         "A"},
        {"APELLIDOS", {{"APELLIDOS", text("G\xF3mez     ")}}, "C:G\xF3mez     "},
        {"NUMERO", {{"NUMERO", number(7, 6, 0)}}, "N:7"},
        {"Campo03", {{"Campo03", text("Arroz")}}, "C:Arroz"},
        {"Menu", {{"Menu", number(12, 7, 0)}}, "N:12"},
    };
}

TEST(ExprProgramKeys, EveryKeyTextGivesTheExactKeyBytes) {
    for (const auto& c : programKeys()) {
        TestRecord record;
        for (const auto& [name, value] : c.fields)
            record.set(name, value);
        EXPECT_EQ(evalShown(c.key, record), c.expected) << c.key;
    }
}

// Tags keyed by one field take the field's value unchanged.
TEST(ExprProgramKeys, SingleFieldKeysGiveTheFieldValue) {
    TestRecord record{
        {"NOMBRES", text("Ana  ")}, {"Campo01", number(31, 7, 0)},  {"Campo02", text("0042")},
        {"ALIMENTO", text("Pan")},  {"CLAVE", number(20001, 6, 0)}, {"CORTO", text("Agua")},
        {"NOMBRE", text("Lunes")},  {"SEMANA", number(4, 5, 0)},
    };
    const std::pair<const char*, const char*> keys[] = {
        {"NOMBRES", "C:Ana  "}, {"Campo01", "N:31"}, {"Campo02", "C:0042"}, {"ALIMENTO", "C:Pan"},
        {"CLAVE", "N:20001"},   {"CORTO", "C:Agua"}, {"NOMBRE", "C:Lunes"}, {"SEMANA", "N:4"},
    };
    for (const auto& [key, expected] : keys)
        EXPECT_EQ(evalShown(key, record), expected) << key;
}

TEST(ExprProgramKeys, KeysOfOnePatientSortByDateWithTheEmptyDateFirst) {
    const char* key = "Str( NUMERO, 6,0)+DToS( FECHA )";
    TestRecord record{{"NUMERO", number(7, 6, 0)}, {"FECHA", emptyDate()}};
    const Expression e = Expression::compile(key, record);
    const std::string empty = e.evaluate(record).text;
    record.set("FECHA", date(1999, 12, 31));
    const std::string older = e.evaluate(record).text;
    record.set("FECHA", date(2012, 3, 5));
    const std::string newer = e.evaluate(record).text;
    record.set("NUMERO", number(8, 6, 0));
    const std::string nextPatient = e.evaluate(record).text;
    EXPECT_LT(empty, older);
    EXPECT_LT(older, newer);
    EXPECT_LT(newer, nextPatient);
}

TEST(ExprProgramKeys, ReportFiltersSelectTheRecordsOfOneConsultation) {
    TestRecord record{
        {"Pacientes.NUMERO", number(7, 6, 0)},      {"Consulta9.FECHA", date(2012, 3, 5)},
        {"Consulta10.CFECHA", text(kMarch5)},       {"Consulta11.CFECHA", text(kMarch5)},
        {"Recordatorio.Campo02", date(2012, 3, 5)}, {"Recordatorio.Campo03", number(2, 1, 0)},
        {"Recordatorio.Campo04", number(0, 1, 0)},  {"CLAVE", number(15, 4, 0)},
    };
    const std::vector<std::string> filters = {
        "Pacientes.Numero== 7 .and. Dtos(Consulta9.Fecha) == '20120305'",
        "Pacientes.Numero== 7 .and. Consulta10.cFecha == '20120305' .and. Consulta11.cFecha == "
        "'20120305'",
        "Pacientes.Numero== 7 .and. Dtos(Recordatorio.Campo02) == '20120305' .and. "
        "Recordatorio.Campo03 = 2 .and. Recordatorio.Campo04 = 0 ",
        "Clave > 0",
    };
    for (const auto& f : filters)
        EXPECT_EQ(evalShown(f, record), "L:T") << f;
    record.set("Pacientes.NUMERO", number(8, 6, 0));
    EXPECT_EQ(evalShown(filters[0], record), "L:F");
    record.set("CLAVE", number(0, 4, 0));
    EXPECT_EQ(evalShown(filters[3], record), "L:F");
}

}  // namespace
}  // namespace xbase::testing
