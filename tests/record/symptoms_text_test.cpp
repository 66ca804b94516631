#include "record/symptoms_text.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <ostream>
#include <vector>

// The symptoms text a diet-analysis print reports, from what the symptoms
// page holds.
namespace vitaplena {
namespace {

struct SymptomsCase {
    const char* name;
    std::vector<const char*> ticked;  // properties ticked; the rest stay unticked
    const char* text;                 // UTF-8
};

void PrintTo(const SymptomsCase& c, std::ostream* out) {
    *out << c.name;
}

DatedPageValues pageWith(const std::vector<const char*>& ticked) {
    DatedPageValues page;
    for (const SymptomBox& box : symptomBoxes())
        page.set(QString::fromLatin1(box.property), false);
    for (const char* property : ticked)
        page.set(QString::fromLatin1(property), true);
    page.set(QStringLiteral("CINTOLERANCIA"), QStringLiteral("Leche y quesos"));
    return page;
}

class SymptomsText : public ::testing::TestWithParam<SymptomsCase> {};

TEST_P(SymptomsText, ListsTheReportWordsOfTheTickedBoxesInBoxOrder) {
    EXPECT_EQ(SINTOMAS(pageWith(GetParam().ticked)), QString::fromUtf8(GetParam().text));
}

const SymptomsCase kCases[] = {
    {"NothingTicked", {}, ""},
    {"OnlyNinguna", {"CNINGUNA"}, "Ninguna"},
    {"NingunaBesideASymptom", {"CNINGUNA", "CDIARREA"}, "Diarrea Ninguna"},
    {"CaptionAndWordDiffer", {"CASCO", "CMASTICACION"}, "Masticación Asco"},
    {"SalivacionAndDeglucion", {"CSALIVACION", "CDEGLUCION"}, "Salivación Deglución"},
    {"Sabor", {"CSABOR"}, "Percepción del Sabor"},
    {"AllergiesAndIntolerances",
     {"CALERGIAS", "CGLUCOSA", "CGLUTEN"},
     "Alergias alimentarias Intolerancia a la Lactosa Intolerancia al Gluten"},
    {"TheLastSymptomAlone", {"CPOLIURIA"}, "Poliuria"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SymptomsText, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SymptomsCase>& symptoms) {
                             return std::string(symptoms.param.name);
                         });

// Each box alone gives its report word, and all 22 together give the 22
// words in box order without a blank at the end.
TEST(SymptomsTextEveryBox, EachBoxAloneGivesItsReportWord) {
    QStringList all;
    std::vector<const char*> every;
    for (const SymptomBox& box : symptomBoxes()) {
        SCOPED_TRACE(box.property);
        const QString word = QString::fromUtf8(box.reportWord);
        EXPECT_EQ(SINTOMAS(pageWith({box.property})), word);
        all << word;
        every.push_back(box.property);
    }
    const QString text = SINTOMAS(pageWith(every));
    EXPECT_EQ(text, all.join(u' '));
    EXPECT_FALSE(text.endsWith(u' '));
}

TEST(SymptomsTextEveryBox, AValueNeverSetCountsAsUnticked) {
    DatedPageValues page;
    page.set(QStringLiteral("CREFLUJO"), true);
    EXPECT_EQ(SINTOMAS(page), QStringLiteral("Reflujo"));
}

}  // namespace
}  // namespace vitaplena
