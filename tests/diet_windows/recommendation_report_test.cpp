/*
 * Prints the recommendations definition to a PDF through RPREPORT and checks the text extracted
 * from it. SetUp stores three sets through the record's save: two dates for one patient and one
 * date for another. It then writes the definition beside them. printed() applies the filter and
 * the variables built for kRecommendedPatient and a date, renders, and returns the PDF's text. A
 * last test checks the variables' order and types and the filter's text directly.
 */
#include <gtest/gtest.h>

#include <QString>
#include <vector>

#include "diet/windows/recommendation_print.h"
#include "platform/report/page_painter.h"
#include "platform/report/rpreport.h"
#include "tests/diet/recommendation_test_folder.h"
#include "tests/diet_windows/recommendation_definition.h"
#include "tests/platform/report/report_tables.h"

namespace vitaplena {
namespace {

using testing::kRecommendedPatient;

// Two dates for kRecommendedPatient plus a second patient, so every print must leave out the other
// date and the other patient.
const xbase::Date kMay = testing::ymd(2013, 5, 6);
const xbase::Date kApril = testing::ymd(2013, 4, 8);
constexpr uint32_t kOtherPatient = 8;

// Recommendations of two patients and two dates stored by the record's save,
// April's without any chosen, and a definition beside them.
class RecommendationReport : public testing::RecommendationFolderTest {
  protected:
    void SetUp() override {
        RecommendationFolderTest::SetUp();
        // The second patient must exist before store() shows it.
        addPatient(kOtherPatient);
        store(kRecommendedPatient, kMay, "Texto de mayo", "Cierre de mayo", {{1, 5}, {2, 3}});
        // April's set has no pairs placed, so its print has no detail rows but must still show
        // both texts.
        store(kRecommendedPatient, kApril, "Texto de abril", "Cierre de abril", {});
        store(kOtherPatient, kMay, "Texto de otro", "Cierre de otro", {{1, 1}});
        ASSERT_TRUE(testing::writeRecommendationDefinition(dir.path()));
    }

    void store(uint32_t patient, xbase::Date date, const char* opening, const char* closing,
               const std::vector<std::pair<int, int>>& placed) {
        showPatient(patient);
        fill(date, QString::fromUtf8(opening), QString::fromUtf8(closing), placed);
        ASSERT_EQ(save().outcome, SaveOutcome::Saved);
    }

    // Builds a fresh report from the folder on every call. It filters to kRecommendedPatient on
    // the given date, sets each variable by name before rendering in portrait, and overwrites the
    // same PDF.
    QString printed(xbase::Date date) const {
        report::RPREPORT report(nullptr, QStringLiteral("Recomendaciones.RPT"),
                                QString::fromStdString(dir.path()));
        EXPECT_TRUE(report.ISVALID()) << report.ERRORTEXT().toStdString();
        report.FILTEREXPRESSION(recommendationReportFilter(kRecommendedPatient, date));
        SettingsGlobals settings;
        settings.CNOMUSUARIO = QStringLiteral("Consultorio Vida Plena");
        for (const auto& [name, value] :
             recommendationReportVariables(settings, kRecommendedPatient, date))
            report.SETVARIABLEVALUE(name, value);
        report.SETLANDSCAPE(false);
        const QString pdf = QString::fromStdString(dir.path() + "/recomendaciones.pdf");
        EXPECT_TRUE(report::writePdf(report.RENDER(), pdf, QStringLiteral("Recomendaciones")));
        return report::testing::pdfText(pdf);
    }
};

TEST_F(RecommendationReport, PrintsThePatientsDateWithItsTextsAndTitles) {
    const QString text = printed(kMay);
    SCOPED_TRACE(text.toStdString());
    // The group header joins Usuario, the patient number padded to six by Str, and cFecha, giving
    // " 7 20130506" for May.
    for (const char* shown :
         {"Consultorio Vida Plena", " 7 20130506", "Texto de mayo",
          "Beba ocho vasos de agua al día", "Recomendación 3", "Cierre de mayo"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown;
    // Recomendación 1 was placed only for the other patient, whose texts, like April's, the filter
    // leaves out.
    for (const char* hidden : {"abril", "otro", "Recomendación 1"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(hidden))) << hidden;
}

TEST_F(RecommendationReport, TheTextsPrintWhenNothingWasChosen) {
    const QString text = printed(kApril);
    SCOPED_TRACE(text.toStdString());
    EXPECT_TRUE(text.contains(QStringLiteral("Texto de abril")));
    EXPECT_TRUE(text.contains(QStringLiteral("Cierre de abril")));
    EXPECT_FALSE(text.contains(QStringLiteral("mayo")));
}

// The names must come in this order. NumPaciente is a double for the definition's Str, and the
// date is yyyymmdd text, the same form the filter compares cFecha with.
TEST(RecommendationReportVariables, ThePatientAndDateComeBeforeTheHeader) {
    SettingsGlobals settings;
    settings.CNOMUSUARIO = QStringLiteral("Dra. Ana");
    settings.CDIRREPORTE3 = QStringLiteral("ana@example.com");
    const auto variables = recommendationReportVariables(settings, 12, kMay);
    QStringList names;
    for (const auto& [name, value] : variables)
        names << name;
    EXPECT_EQ(names, (QStringList{"NumPaciente", "cFecha", "Usuario", "dgp", "ssa", "Direccion",
                                  "Telefonos", "Email"}));
    EXPECT_EQ(variables[0].second.typeId(), QMetaType::Double);
    EXPECT_EQ(variables[0].second.toDouble(), 12);
    EXPECT_EQ(variables[1].second.toString(), QStringLiteral("20130506"));
    EXPECT_EQ(variables[2].second.toString(), QStringLiteral("Dra. Ana"));
    EXPECT_EQ(variables[7].second.toString(), QStringLiteral("ana@example.com"));
    EXPECT_EQ(recommendationReportFilter(12, kMay).toStdString(),
              "Pacientes.Numero == 12 .and. Consulta10.cFecha == '20130506'");
}

}  // namespace
}  // namespace vitaplena
