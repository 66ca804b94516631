/*
 * Checks the recall print and the variables it is given. The fixture stores recalls for two
 * patients over two days through the record's save and copies the shipped Recordatorios.RPT next
 * to them. One test renders the report, filtered to one patient's day, to PDF and reads its text
 * back. The other checks how the energy share is written out.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "diet/recall_summary.h"
#include "diet/windows/recall_print.h"
#include "platform/report/page_painter.h"
#include "platform/report/rpreport.h"
#include "tests/diet/recall_test_folder.h"
#include "tests/platform/report/report_tables.h"

namespace vitaplena {
namespace {

using testing::kPatient;
using testing::mealRows;
using testing::recallLine;

// All the stored recalls fall on this one date, so only the patient and the day number tell them
// apart in the filter.
const xbase::Date kDay = testing::ymd(2013, 5, 6);
constexpr uint32_t kOtherPatient = 8;

// Recalls of two patients and two days stored by the record's save, and the
// shipped recall report beside them.
class RecallReport : public testing::RecallFolderTest {
  protected:
    void SetUp() override {
        RecallFolderTest::SetUp();
        addPatient(kOtherPatient);
        storeRecall(kPatient, 1,
                    {{1, mealRows({weighed(recallLine(1, 2, "taza"), 480)})},
                     {3, mealRows({recallLine(2, 3, "pieza")})}});
        storeRecall(kPatient, 2, {{1, mealRows({recallLine(4, 1, "cucharada")})}});
        storeRecall(kOtherPatient, 1, {{5, mealRows({recallLine(3, 1, "pieza")})}});
        ASSERT_TRUE(QFile::copy(QStringLiteral(VITAPLENA_REPORTS_DIR "/Recordatorios.RPT"),
                                QString::fromStdString(dir.path() + "/Recordatorios.RPT")));
    }

    // Sets the line's net grams directly, so the stored Leche reads 480.0 g; foodline columns
    // count from 1, hence the minus one.
    static BARRAYSERVER::Row weighed(BARRAYSERVER::Row line, double grams) {
        line[foodline::kPesoNeto - 1] = grams;
        return line;
    }

    // Switches the record to patient, fills that day's page with meals and saves it. It then
    // initialises the day's recall from the new section context.
    void storeRecall(uint32_t patient, int day,
                     const std::vector<std::pair<int, std::vector<BARRAYSERVER::Row>>>& meals) {
        model_->record().NNUMPAC = patient;
        model_->record().LALTA = false;
        fill(day, kDay, meals);
        ASSERT_EQ(save().outcome, SaveOutcome::Saved);
        recall(day).initialise(*std::make_unique<SectionContext>(model_->sectionContext()));
    }
};

TEST_F(RecallReport, PrintsOnlyTheChosenPatientsDay) {
    report::RPREPORT report(nullptr, QStringLiteral("Recordatorios.RPT"),
                            QString::fromStdString(dir.path()));
    ASSERT_TRUE(report.ISVALID()) << report.ERRORTEXT().toStdString();
    // Keeps only kPatient's recall for day 1.
    report.FILTEREXPRESSION(recallReportFilter(kPatient, kDay, 1));
    SettingsGlobals settings;
    settings.CNOMUSUARIO = QStringLiteral("Consultorio Vida Plena");
    // The summary rows are all blank except the last one's energy column, so any "37%" in the PDF
    // can only come from these variables.
    std::vector<BARRAYSERVER::Row> summary(kRecallSummaryRows, BARRAYSERVER::Row(46));
    summary.back()[1] = QStringLiteral("37%");
    for (const auto& [name, value] : recallReportVariables(settings, kPatient, kDay, summary))
        report.SETVARIABLEVALUE(name, value);
    report.SETLANDSCAPE(false);
    const QString pdf = QString::fromStdString(dir.path() + "/recordatorio.pdf");
    ASSERT_TRUE(report::writePdf(report.RENDER(), pdf, QStringLiteral("Recordatorio")));
    const QString text = report::testing::pdfText(pdf);
    SCOPED_TRACE(text.toStdString());
    // 513 kcal matches 288 for the 480 g of Leche plus 225 for three 30 g pieces of Pan, at 60 and
    // 250 kcal per 100 g.
    for (const char* shown : {"Consultorio Vida Plena", "Pérez", "06/05/2013", "Recordatorio Día 1",
                              "Desayuno", "Leche", "taza", "480.0", "Comida", "Pan", "pieza",
                              "Energía del día", "513 kcal", "37%"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown;
    }
    // Day 2's title and the other patient's dinner must not show.
    for (const char* hidden : {"Yema", "Manteca", "Recordatorio Día 2", "Cena"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(hidden))) << hidden;
    EXPECT_EQ(report::testing::pdfPages(pdf), 1);
}

TEST(RecallReportVariables, TheEnergyShareIsNotApplicableWithoutAnEnergyRequirement) {
    struct Case {
        double NGET;
        const char* idrKcal;
    };
    MealTotals meals;
    meals.meals.assign(kRecallMeals, NutrientVector{});
    meals.meals[0]->slot(1) = 606;
    // With NGET 2020, breakfast's 606 kcal is 606 / 2020 = 30%. With NGET 0 there is no
    // requirement to divide by, so the share reads N/A.
    for (const Case& c : {Case{0, "N/A"}, Case{2020, "30%"}}) {
        PatientFacts facts;
        facts.NGET = c.NGET;
        const auto summary = recallSummaryRows(meals, intakeBases(facts, std::nullopt));
        QVariant shown;
        for (const auto& [name, value] : recallReportVariables({}, kPatient, kDay, summary))
            if (name == QStringLiteral("idrKcal")) shown = value;
        EXPECT_EQ(shown.toString(), QString::fromLatin1(c.idrKcal)) << c.NGET;
    }
}

}  // namespace
}  // namespace vitaplena
