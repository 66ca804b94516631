#include "record/habits_texts.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <string>

// The three texts the diet-analysis print reads from the eating-habits page,
// from the answers the page holds.
namespace vitaplena {
namespace {

struct CodeCase {
    const char* name;
    QVariant code;
    const char* text;
};

void PrintTo(const CodeCase& c, std::ostream* out) {
    *out << c.name;
}

std::string nameOf(const ::testing::TestParamInfo<CodeCase>& param) {
    return param.param.name;
}

DatedPageValues with(const char* property, const QVariant& value) {
    DatedPageValues values;
    values.set(QString::fromLatin1(property), value);
    return values;
}

class Disfruta : public ::testing::TestWithParam<CodeCase> {};

TEST_P(Disfruta, NamesHowThePatientEnjoysEating) {
    EXPECT_EQ(DISFRUTA(with("RGBDISFRUTA", GetParam().code)), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Codes, Disfruta,
                         ::testing::Values(CodeCase{"none", QVariant(), ""},
                                           CodeCase{"zero", 0, ""}, CodeCase{"one", 1, "Siempre"},
                                           CodeCase{"two", 2, "Casi Siempre"},
                                           CodeCase{"three", 3, "En Ocasiones"},
                                           CodeCase{"four", 4, "Nunca"}, CodeCase{"five", 5, ""},
                                           CodeCase{"negative", -1, ""},
                                           CodeCase{"stored_number", 2.0, "Casi Siempre"},
                                           CodeCase{"text", QStringLiteral("4"), "Nunca"}),
                         nameOf);

class Apetito : public ::testing::TestWithParam<CodeCase> {};

TEST_P(Apetito, NamesTheCurrentAppetite) {
    EXPECT_EQ(APETITO(with("RGBAPETACT", GetParam().code)), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Codes, Apetito,
                         ::testing::Values(CodeCase{"none", QVariant(), ""},
                                           CodeCase{"zero", 0, ""}, CodeCase{"one", 1, "Bueno"},
                                           CodeCase{"two", 2, "Moderado"},
                                           CodeCase{"three", 3, "Pobre"}, CodeCase{"four", 4, ""},
                                           CodeCase{"negative", -3, ""}),
                         nameOf);

struct FeelingsCase {
    const char* name;
    QStringList ticked;
    const char* text;
};

void PrintTo(const FeelingsCase& c, std::ostream* out) {
    *out << c.name;
}

std::string feelingsName(const ::testing::TestParamInfo<FeelingsCase>& param) {
    return param.param.name;
}

class Cuando : public ::testing::TestWithParam<FeelingsCase> {};

TEST_P(Cuando, ListsTheTickedFeelingsInBoxOrder) {
    DatedPageValues values;
    for (const char* box : {"LHAMBRE", "LANTOJO", "LANSIEDAD", "LMIEDO", "LALEGRIA", "LDISCIPLINA"})
        values.set(QString::fromLatin1(box), GetParam().ticked.contains(QString::fromLatin1(box)));
    EXPECT_EQ(CUANDO(values), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, Cuando,
    ::testing::Values(FeelingsCase{"none", {}, ""}, FeelingsCase{"hunger", {"LHAMBRE"}, "Hambre"},
                      FeelingsCase{"hunger_and_fear", {"LHAMBRE", "LMIEDO"}, "Hambre, Miedo"},
                      FeelingsCase{"craving_keeps_its_blank", {"LANTOJO"}, " Antojo"},
                      FeelingsCase{"joy", {"LALEGRIA"}, " Alegría"},
                      FeelingsCase{"time_then_anxiety_in_box_order",
                                   {"LDISCIPLINA", "LANSIEDAD"},
                                   " Ansiedad, 'Que es Hora'"},
                      FeelingsCase{
                          "all_six",
                          {"LHAMBRE", "LANTOJO", "LANSIEDAD", "LMIEDO", "LALEGRIA", "LDISCIPLINA"},
                          "Hambre, Antojo, Ansiedad, Miedo, Alegría, 'Que es Hora'"}),
    feelingsName);

TEST(CuandoWithoutValues, IsEmptyWhenThePageGaveNoFeelings) {
    EXPECT_EQ(CUANDO(DatedPageValues{}), QString());
}

}  // namespace
}  // namespace vitaplena
