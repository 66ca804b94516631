#include "platform/report/definition_parser.h"

#include <gtest/gtest.h>

#include "platform/report/definition_error.h"
#include "tests/support/case_names.h"

namespace vitaplena::report {
namespace {

TEST(DefinitionParser, ReadsTablesJoinsVariablesGroupsAndBands) {
    const Definition d = parseDefinition(QStringLiteral(
        "# comment\n"
        "report \"Título\"\n"
        "page paper=a4 orientation=landscape margins=10,11,12,13 cell=2\n"
        "font family=\"DejaVu Serif\" size=11\n"
        "table Pacientes file=\"Pacientes.DBF\" order=NUMERO\n"
        "join Consulta10 file=\"Consulta10.DBF\" tag=ESPECIAL key={Pacientes.CNUMERO +\n"
        "     Pacientes.CFECHA} many\n"
        "variable Total value={0} update={Total + 1} reset=Paciente\n"
        "group Paciente key={Pacientes.Numero} newpage\n"
        "filter {Pacientes.Numero > 0}\n"
        "band group-header Paciente height=7.5 if={.T.} newpage\n"
        "  field 1 2 30 4 {Pacientes.Nombre} align=right bold italic size=12 decimals=1\n"
        "  text 0 0 10 4 \"Dijo \\\"hola\\\"\" color=#336699\n"
        "  line 0 5 100 5 width=0.5\n"
        "  memo 0 6 100 4 {Consulta10.INICIAL}\n"
        "end\n"));
    EXPECT_EQ(d.title, QStringLiteral("Título"));
    EXPECT_EQ(d.page.paper, Paper::A4);
    EXPECT_TRUE(d.page.landscape);
    EXPECT_DOUBLE_EQ(d.page.marginBottom, 13);
    EXPECT_DOUBLE_EQ(d.page.exportCell, 2);
    EXPECT_EQ(d.page.font.family, QStringLiteral("DejaVu Serif"));
    ASSERT_EQ(d.tables.size(), 2u);
    EXPECT_EQ(d.tables[0].order, "NUMERO");
    EXPECT_EQ(d.tables[1].key.text, "Pacientes.CNUMERO +      Pacientes.CFECHA");
    EXPECT_EQ(d.tables[1].key.line, 6);
    EXPECT_TRUE(d.tables[1].many);
    ASSERT_EQ(d.variables.size(), 1u);
    EXPECT_EQ(d.variables[0].reset, "Paciente");
    EXPECT_TRUE(d.groups.at(0).newPage);
    EXPECT_EQ(d.filter.line, 10);
    ASSERT_EQ(d.bands.size(), 1u);
    const Band& b = d.bands[0];
    EXPECT_EQ(b.kind, BandKind::GroupHeader);
    EXPECT_DOUBLE_EQ(b.height, 7.5);
    EXPECT_TRUE(b.newPage);
    ASSERT_EQ(b.elements.size(), 4u);
    EXPECT_EQ(b.elements[0].align, Align::Right);
    EXPECT_TRUE(b.elements[0].font.bold && b.elements[0].font.italic);
    EXPECT_EQ(b.elements[0].format.decimals, 1);
    EXPECT_EQ(b.elements[1].text, QStringLiteral("Dijo \"hola\""));
    EXPECT_EQ(b.elements[1].color, QColor("#336699"));
    EXPECT_DOUBLE_EQ(b.elements[2].w, 100);
    EXPECT_TRUE(b.elements[3].grow);
    EXPECT_FALSE(b.repeat);
}

TEST(DefinitionParser, AGroupHeaderMarkedRepeatRepeatsAndOthersDoNot) {
    const Definition d =
        parseDefinition(QStringLiteral("group Dia key={1}\n"
                                       "band group-header Dia height=5 repeat\nend\n"
                                       "band group-header Dia height=5\nend\n"
                                       "band group-header Dia height=5 REPEAT newpage\nend\n"));
    ASSERT_EQ(d.bands.size(), 3u);
    EXPECT_TRUE(d.bands[0].repeat);
    EXPECT_FALSE(d.bands[1].repeat);
    EXPECT_TRUE(d.bands[2].repeat);
    EXPECT_TRUE(d.bands[2].newPage);
}

TEST(DefinitionParser, FitMarksOnlyTheTextsAndFieldsThatAskForIt) {
    const Definition d =
        parseDefinition(QStringLiteral("band page-header height=10\n"
                                       "  field 0 0 176 8 {Usuario} align=center size=15 bold fit\n"
                                       "  text 0 8 176 5 \"Consultorio\" FIT\n"
                                       "  field 0 13 176 5 {Direccion}\n"
                                       "end\n"));
    const std::vector<Element>& e = d.bands.at(0).elements;
    ASSERT_EQ(e.size(), 3u);
    EXPECT_TRUE(e[0].fit);
    EXPECT_DOUBLE_EQ(e[0].font.size, 15);
    EXPECT_TRUE(e[0].font.bold);
    EXPECT_TRUE(e[1].fit);
    EXPECT_FALSE(e[2].fit);
}

struct Fault {
    const char* name;
    const char* text;
    int line;
    const char* says;
};

class DefinitionFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(DefinitionFaults, NameTheLineAtFault) {
    const Fault& f = GetParam();
    try {
        parseDefinition(QString::fromUtf8(f.text));
        FAIL() << "parsed: " << f.text;
    } catch (const DefinitionError& e) {
        EXPECT_EQ(e.line(), f.line) << e.what();
        EXPECT_TRUE(e.description().contains(QString::fromUtf8(f.says))) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DefinitionFaults,
    ::testing::Values(
        Fault{"UnknownStatement", "report \"x\"\nfoo bar\n", 2, "instrucción desconocida"},
        Fault{"BandWithoutEnd", "band detail height=5\n  text 0 0 1 1 \"a\"\n", 1,
              "no termina con «end»"},
        Fault{"NumberExpected", "band detail height=5\n  field 0 zero 1 1 {1}\nend\n", 2,
              "se esperaba un número"},
        Fault{"UnclosedParenthesis", "band detail height=5\n  field 0 0 1 1 {Str(1}\nend\n", 2,
              "no es válida"},
        Fault{"UnknownFunction", "band detail height=5\n  field 0 0 1 1 {NoSuchFn(1)}\nend\n", 2,
              "no es válida"},
        Fault{"UnclosedBrace", "band detail height=5\n\n  field 0 0 1 1 {1 +\n 2\n", 3,
              "falta la llave"},
        Fault{"UnclosedQuote", "report \"sin cerrar\n", 1, "falta la comilla"},
        Fault{"UnknownOption", "band detail height=5\n  text 0 0 1 1 \"a\" aling=left\nend\n", 2,
              "opción desconocida «aling=»"},
        Fault{"UnknownAlignment", "band detail height=5\n  text 0 0 1 1 \"a\" align=middle\nend\n",
              2, "alineación desconocida"},
        Fault{"UndeclaredGroup", "band group-footer Nada height=5\nend\n", 1, "no está declarado"},
        Fault{"JoinBeforeTheTable", "join A file=\"a.dbf\" tag=T key={1}\n", 1,
              "después de la tabla principal"},
        Fault{"JoinWithoutTag", "table A file=\"a.dbf\"\njoin B file=\"b.dbf\" key={1}\n", 2,
              "tag="},
        Fault{"JoinWithTagAndRecno",
              "table A file=\"a.dbf\"\njoin B file=\"b.dbf\" tag=T recno key={1}\n", 2,
              "solo uno de los dos"},
        Fault{"ManyJoinByRecno",
              "table A file=\"a.dbf\"\njoin B file=\"b.dbf\" recno key={1} many\n", 2,
              "sobra «many»"},
        Fault{"BandWithoutHeight", "band detail\nend\n", 1, "height="},
        Fault{"RepeatOnADetail", "band detail height=5 repeat\nend\n", 1, "sobra «repeat»"},
        Fault{"RepeatOnAGroupFooter", "group G key={1}\nband group-footer G height=5 repeat\nend\n",
              2, "sobra «repeat»"},
        Fault{"UnknownReset", "variable X reset=nunca\n", 1, "reset="},
        Fault{"UnknownElement", "band detail height=5\n  circle 0 0 1 1\nend\n", 2,
              "elemento desconocido"},
        Fault{"FitOnAGrowingField", "band detail height=5\n  field 0 0 1 1 {1} grow fit\nend\n", 2,
              "«fit» es para un texto o un campo de una sola línea"},
        Fault{"FitOnAMemo", "band detail height=5\n  memo 0 0 1 1 {1} fit\nend\n", 2,
              "«fit» es para un texto o un campo de una sola línea"},
        Fault{"FitOnABox", "band detail height=5\n  box 0 0 1 1 fit\nend\n", 2,
              "«fit» es para un texto o un campo de una sola línea"}),
    [](const auto& p) { return vitaplena::testing::caseName(p.param.name); });

}  // namespace
}  // namespace vitaplena::report
