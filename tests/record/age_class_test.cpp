#include "record/age_class.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/dates.h"

namespace vitaplena {
namespace {

using testing::ymd;

PatientAge knownAge(uint32_t years) {
    return {AgeStatus::Known, years, 0};
}

struct ClassCase {
    const char* name;
    const char* sex;
    uint32_t years;
    const char* text;  // UTF-8
    bool woman;
    bool gynaecology;
};

void PrintTo(const ClassCase& c, std::ostream* os) {
    *os << c.name;
}

class AgeClassCases : public ::testing::TestWithParam<ClassCase> {};

TEST_P(AgeClassCases, ShowsTheFirstClassWhoseLimitIsAboveTheAge) {
    const ClassCase& c = GetParam();
    const std::optional<AgeClassView> view =
        ageClassView(QString::fromUtf8(c.sex), knownAge(c.years));
    ASSERT_TRUE(view.has_value());
    EXPECT_EQ(view->CCLASIFICACION, QString::fromUtf8(c.text));
    EXPECT_EQ(view->LESMUJER, c.woman);
    EXPECT_EQ(view->showsGynaecology, c.gynaecology);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AgeClassCases,
    ::testing::Values(
        ClassCase{"girl_under_one", "Mujer", 0, "Recién Nacida", true, false},
        ClassCase{"boy_under_one", "Hombre", 0, "Recién Nacido", false, false},
        ClassCase{"girl_of_one", "Mujer", 1, "Niña Preescolar", true, false},
        ClassCase{"boy_of_one", "Hombre", 1, "Niño Preescolar", false, false},
        ClassCase{"girl_of_three", "Mujer", 3, "Niña Preescolar", true, false},
        ClassCase{"girl_of_four", "Mujer", 4, "Niña Escolar", true, false},
        ClassCase{"boy_of_four", "Hombre", 4, "Niño Escolar", false, false},
        ClassCase{"girl_of_ten_has_no_gynaecology", "Mujer", 10, "Niña Escolar", true, false},
        ClassCase{"girl_of_eleven_has_gynaecology", "Mujer", 11, "Mujer Adolescente", true, true},
        ClassCase{"boy_of_eleven", "Hombre", 11, "Hombre Adolescente", false, false},
        ClassCase{"woman_of_eighteen", "Mujer", 18, "Mujer Adolescente", true, true},
        ClassCase{"woman_of_nineteen", "Mujer", 19, "Mujer Joven", true, true},
        ClassCase{"man_of_nineteen", "Hombre", 19, "Hombre Joven", false, false},
        ClassCase{"woman_of_thirty", "Mujer", 30, "Mujer Joven", true, true},
        ClassCase{"woman_of_thirty_one", "Mujer", 31, "Mujer Adulta", true, true},
        ClassCase{"man_of_thirty_one", "Hombre", 31, "Hombre Adulto", false, false},
        ClassCase{"woman_of_sixty", "Mujer", 60, "Mujer Adulta", true, true},
        ClassCase{"man_of_sixty", "Hombre", 60, "Hombre Adulto", false, false},
        ClassCase{"woman_of_sixty_one", "Mujer", 61, "Mujer 3a. Edad", true, true},
        ClassCase{"man_of_sixty_one", "Hombre", 61, "Hombre 3a. Edad", false, false},
        ClassCase{"woman_of_one_hundred_nineteen", "Mujer", 119, "Mujer 3a. Edad", true, true},
        ClassCase{"woman_of_one_hundred_twenty_keeps_the_last_class", "Mujer", 120,
                  "Mujer 3a. Edad", true, true},
        ClassCase{"man_of_one_hundred_thirty_keeps_the_last_class", "Hombre", 130,
                  "Hombre 3a. Edad", false, false},
        ClassCase{"stored_letter_m_is_a_woman", "M", 11, "Mujer Adolescente", true, true},
        ClassCase{"stored_letter_h_is_a_man", "H", 11, "Hombre Adolescente", false, false},
        ClassCase{"other_letter_takes_the_womens_table_but_is_no_woman", "X", 25, "Mujer Joven",
                  false, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(AgeClass, HiddenWithoutSexOrKnownAge) {
    const PatientAge adult = knownAge(30);
    EXPECT_FALSE(ageClassView("", adult));
    EXPECT_FALSE(ageClassView(" ", adult));
    EXPECT_FALSE(ageClassView("Mujer", PatientAge{}));
    EXPECT_FALSE(ageClassView("Mujer", patientAge(ymd(2030, 1, 1), ymd(2024, 3, 1))));
}

TEST(AgeClass, TablesHaveSevenRowsUpTo120) {
    for (const AgeClassTable* table : {&ACLMUJERES(), &ACLHOMBRES()}) {
        EXPECT_EQ(table->front().limit, 1u);
        EXPECT_EQ(table->back().limit, 120u);
        for (size_t i = 1; i < table->size(); ++i)
            EXPECT_LT((*table)[i - 1].limit, (*table)[i].limit);
    }
}

TEST(AgeClass, BirthDateThisMonthLastYearGivesTheSecondClass) {
    const PatientAge age = patientAge(ymd(2023, 3, 31), ymd(2024, 3, 1));
    EXPECT_EQ(ageClassView("Mujer", age)->CCLASIFICACION, QString::fromUtf8("Niña Preescolar"));
    EXPECT_EQ(ageClassView("Hombre", age)->CCLASIFICACION, QString::fromUtf8("Niño Preescolar"));
}

}  // namespace
}  // namespace vitaplena
