/*
 * Tests the report tables a print fills for a patient and date: ACTREPORTES writes the diet
 * analysis rows to ConsultaR1 and, for a diagnosis, one assessment row to ConsultaR2 for adults or
 * to ConsultaR3 in minor mode. prepareReport drives those writes and builds the print job, so its
 * tests cover held locks, a deleted or renumbered patient and dates with no diagnosis stored. The
 * reports section, DATOSCONSUMO and reportFile are checked on the same fixture, whose recall
 * totals and guides are stored through putRecallTotal and putGuide.
 */
#include "diet/report_tables.h"

#include <gtest/gtest.h>

#include <QDate>
#include <tuple>

#include "platform/ui/date_text.h"

#include "diet/diet_analysis.h"
#include "diet/report_prints.h"
#include "diet/reports_section.h"
#include "diet/stored_guide.h"
#include "record/fact_copies.h"
#include "record/record_error.h"
#include "store/consultation_tables.h"
#include "tests/diet/report_test_folder.h"
#include "tests/support/files.h"
#include "xbase/record_lock.h"

namespace vitaplena {
namespace {

using testing::ageFolder;
using testing::expectFolderUntouched;
using testing::folderState;
using testing::kOtherPatient;
using testing::kPatient;
using testing::kRecallToday;
using testing::kReportDay;

// Recall total fields used below: the first test shows field 5 feeding analysis group 8 and field
// 50 feeding group 0.
constexpr int kEnergyField = 5;
constexpr int kVegetablesField = 50;

class ReportTablesTest : public testing::ReportFolderTest {
  protected:
    AnalysisRows analysisOf(uint32_t patient, xbase::Date date) {
        // Runs analyseDiet for the patient and date with the guide stored for them, and keeps only
        // its AANALISIS rows.
        return analyseDiet(MRECORDAT(*model_), patient, date, 1, rows_,
                           storedGuide(model_->tables(), patient, date))
            .AANALISIS;
    }

    void write(xbase::Date date, DiagnosisRows diagnosis = DiagnosisRows::Write) {
        // Writes with the current assessment and kPatient's analysis on that date; diagnosis rows
        // are written unless asked otherwise.
        ACTREPORTES(*model_, *assessment_, date, analysisOf(kPatient, date), diagnosis);
    }

    // Every row of a report table as (NUMERO, FECHA, a field's value).
    std::vector<std::tuple<uint32_t, xbase::Date, double>> rowsOf(const std::string& file,
                                                                  const char* field) {
        std::vector<std::tuple<uint32_t, xbase::Date, double>> rows;
        auto table = station(file);
        for (table->goTop(); !table->eof(); table->skip())
            rows.emplace_back(static_cast<uint32_t>(table->getNumber("NUMERO")),
                              table->getDate("FECHA"), table->getNumber(field));
        return rows;
    }

    void setAdult() {
        DatedPageValues& anthropometry = pageOf("EVANTROPOMETRICA");
        anthropometry.set(QStringLiteral("NALTURA"), 160.0);
        anthropometry.set(QStringLiteral("NPESO"), 70.0);
        anthropometry.set(QStringLiteral("NCINTURA"), 85.0);
        anthropometry.set(QStringLiteral("NIMC"), 27.3);
        anthropometry.set(QStringLiteral("NICC"), 0.9);
        // A fat percentage of 0 leaves DXGRASA empty, yet PCTGRASA2 is still stored above zero.
        anthropometry.set(QStringLiteral("NPCTGRASACORP"), 0.0);
        anthropometry.set(QStringLiteral("NTIPOCUERPO"), 2);
        pageOf("BIOQUIMICA").set(QStringLiteral("NGLUCOSA"), 96.0);
        // The height of 160 cm is the 1.6 m the pregnancy weights below are worked from.
        model_->facts().LESMUJER = true;
        model_->facts().NEDAD = 34;
    }

    void setPregnancy(xbase::Date DFUM) {
        model_->facts().LEMBARAZO = true;
        pageOf("GINECOLOGICOS").set(QStringLiteral("DFUM"), ui::toQDate(DFUM));
    }
};

TEST_F(ReportTablesTest, RowsAreWrittenOnlyForThePatientAndDateAndUpdatedInPlace) {
    putRecallTotal(kPatient, kReportDay, 1, {{kEnergyField, 1400}, {kVegetablesField, 2}});
    putRecallTotal(kOtherPatient, kReportDay, 1, {{kEnergyField, 9000}, {kVegetablesField, 9}});
    putRecallTotal(kPatient, kReportDay.addDays(1), 1, {{kEnergyField, 8000}});
    setAdult();
    write(kReportDay);
    write(kReportDay);  // again: in place, nothing appended
    const auto groups = rowsOf("ConsultaR1.DBF", "CONSUMO");
    // Only kPatient's totals on kReportDay count; the other patient's and the next day's are
    // ignored, and the second write replaced rows instead of appending.
    ASSERT_EQ(groups.size(), kAnalysisRows);
    for (const auto& [patient, date, consumed] : groups) {
        EXPECT_EQ(patient, kPatient);
        EXPECT_EQ(date, kReportDay);
    }
    EXPECT_EQ(std::get<2>(groups[0]), 2);
    // Vegetables 2 land in group 0, energy 1400 in group 8.
    EXPECT_EQ(std::get<2>(groups[8]), 1400);
    auto r1 = station("ConsultaR1.DBF");
    r1->setOrder("ESPECIAL");
    // The ESPECIAL key built from kPatient and kReportDay leads to the group printed as Verduras,
    // the one holding the 2 above.
    ASSERT_TRUE(r1->seek(xbase::Value::character("     720130506 1")));
    EXPECT_EQ(r1->getText("IMPRESION"), "Verduras");
    EXPECT_EQ(rowsOf("ConsultaR2.DBF", "PESO").size(), 1u);
    // Not in minor mode, so the assessment row goes to ConsultaR2 and none to ConsultaR3.
    EXPECT_TRUE(rowsOf("ConsultaR3.DBF", "PESO").empty());
}

TEST_F(ReportTablesTest, TheMinorModeChoosesTheChildrensTable) {
    struct Case {
        bool LMENOR;
        uint32_t NEDAD;
        size_t adults;
        size_t children;
        bool MENOR2A;
    };
    const Case cases[] = {{false, 30, 1, 0, false}, {true, 8, 0, 1, false}, {true, 1, 0, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.LMENOR << " " << c.NEDAD);
        model_->facts().LMENOR = c.LMENOR;
        model_->facts().NEDAD = c.NEDAD;
        // The birth date puts the patient NEDAD years and about 40 days before today.
        model_->record().DNACIMIENTO = kRecallToday.addDays(-365 * static_cast<int>(c.NEDAD) - 40);
        pageOf("EVANTROPOMETRICA").set(QStringLiteral("NCINTURA"), 45.0);
        pageOf("EVANTROPOMETRICA").set(QStringLiteral("NIMC"), 16.0);
        // Each case writes on its own date, so its rows can be told apart from earlier cases'.
        const xbase::Date date = kReportDay.addDays(static_cast<int>(c.NEDAD));
        write(date);
        size_t adults = 0;
        for (const auto& row : rowsOf("ConsultaR2.DBF", "PESO"))
            adults += std::get<1>(row) == date;
        EXPECT_EQ(adults, c.adults);
        auto children = station("ConsultaR3.DBF");
        size_t found = 0;
        for (children->goTop(); !children->eof(); children->skip()) {
            if (children->getDate("FECHA") != date) continue;
            ++found;
            EXPECT_EQ(children->getLogical("MENOR2A"), c.MENOR2A);
            // Under two years the waist value 45 is stored as CIRCCEF and IMC stays 0; an older
            // child stores IMC 16 and CIRCCEF 0.
            EXPECT_EQ(children->getNumber(c.MENOR2A ? "CIRCCEF" : "IMC"), c.MENOR2A ? 45 : 16);
            EXPECT_EQ(children->getNumber(c.MENOR2A ? "IMC" : "CIRCCEF"), 0);
            EXPECT_FALSE(children->getText("EDAD").empty());
        }
        EXPECT_EQ(found, c.children);
    }
}

TEST_F(ReportTablesTest, PregnancyWeeksOutsideZeroToFortyTwoAddNoGain) {
    struct Case {
        int daysSincePeriod;
        int SEMEMBARZO;
        double PESO1;  // 20 x 1.6 x 1.6 = 51.2 plus the weeks' gain
    };
    // The expected weeks are the days since the period divided by 7, less 2: 70 days give 8 and a
    // gain of 2.0, 308 days give 42 and 10.8. Minus 7 days and 315 days (43 weeks) fall outside
    // 0-42 and store week 0 with no gain, as 14 days does at week 0.
    const Case cases[] = {
        {-7, 0, 51.2}, {14, 0, 51.2}, {70, 8, 51.2 + 2.0}, {308, 42, 51.2 + 10.8}, {315, 0, 51.2}};
    setAdult();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.daysSincePeriod);
        // One date per case, so each seek finds that case's row.
        const xbase::Date date = kReportDay.addDays(n++);
        setPregnancy(date.addDays(-c.daysSincePeriod));
        write(date);
        auto table = station("ConsultaR2.DBF");
        ASSERT_TRUE(table->seek(xbase::Value::character(consultationKey(kPatient, date))));
        EXPECT_EQ(table->getNumber("SEMEMBARZO"), c.SEMEMBARZO);
        EXPECT_NEAR(table->getNumber("PESO1"), c.PESO1, 1e-9);
    }
}

TEST_F(ReportTablesTest, TheAdultRowCarriesTheClassesAndEmptyOnesForUnknownValues) {
    setAdult();
    write(kReportDay);
    auto table = station("ConsultaR2.DBF");
    ASSERT_TRUE(table->seek(xbase::Value::character(consultationKey(kPatient, kReportDay))));
    // With an IMC of 27.3, an ICC of 0.9 and an 85 cm waist, setAdult's woman is classed Obesidad
    // I, RIESGO and Riesgo Bajo.
    EXPECT_EQ(table->getText("DXIMC"), "Obesidad I");
    EXPECT_EQ(table->getText("DXICC"), "RIESGO");
    EXPECT_EQ(table->getText("DXCINTURA"), "Riesgo Bajo");
    EXPECT_EQ(table->getText("DXGRASA"), "");
    EXPECT_EQ(table->getNumber("ESTATURA"), 160);
    EXPECT_EQ(table->getNumber("COMPLEXION"), 2);
    EXPECT_EQ(table->getNumber("GLUCOSA"), 96);
    EXPECT_GT(table->getNumber("PCTGRASA2"), 0);
}

TEST_F(ReportTablesTest, ALockHeldElsewhereWritesNothing) {
    setAdult();
    putRecallTotal(kPatient, kReportDay, 1, {{kVegetablesField, 2}});
    write(kReportDay);
    // A changed analysis, so a write that got through would show as 6 in group 0.
    AnalysisRows changed = analysisOf(kPatient, kReportDay);
    changed[0].CONSUMO = 6;
    for (const char* file : {"ConsultaR1.DBF", "ConsultaR2.DBF"}) {
        SCOPED_TRACE(file);
        auto other = station(file);
        other->goBottom();
        // The other station's lock lasts until the end of this iteration.
        xbase::RecordLock held(*other);
        try {
            ACTREPORTES(*model_, *assessment_, kReportDay, changed, DiagnosisRows::Write);
            ADD_FAILURE() << "written";
        } catch (const RecordError& error) {
            EXPECT_EQ(error.message(), recordInUseMessage());
        }
        // Whichever table is locked, ConsultaR1 keeps its first write: a lock on ConsultaR2 alone
        // still stops the analysis rows.
        EXPECT_EQ(std::get<2>(rowsOf("ConsultaR1.DBF", "CONSUMO")[0]), 2);
        EXPECT_EQ(rowsOf("ConsultaR1.DBF", "CONSUMO").size(), kAnalysisRows);
    }
}

TEST_F(ReportTablesTest, TheDateListHoldsTheStoredGuidesNewestFirstAndEachLoads) {
    const xbase::Date older = kReportDay.addDays(-30);
    putGuide(kPatient, older, 1500, {});
    putGuide(kPatient, kReportDay, 1850, {});
    // The other patient's guide must not appear in kPatient's list.
    putGuide(kOtherPatient, kReportDay.addDays(2), 2500, {});
    DatedSection& reports = *model_->section("REPORTES");
    SectionContext context = model_->sectionContext();
    // SELECCION lists kPatient's two guides newest first, with the 1850 given to putGuide in the
    // second column, and leaves the page at today, unstored.
    reports.SELECCION(context);
    EXPECT_EQ(reports.page().DFECHA, kRecallToday);
    EXPECT_TRUE(reports.page().DFECHAF.empty());
    ASSERT_EQ(reports.history().rows().size(), 2u);
    EXPECT_EQ(reports.history().rows()[0][0].toDate(), ui::toQDate(kReportDay));
    EXPECT_EQ(reports.history().rows()[0][1].toDouble(), 1850);
    EXPECT_EQ(reports.history().rows()[1][0].toDate(), ui::toQDate(older));
    for (const xbase::Date date : {older, kReportDay}) {
        EXPECT_EQ(model_->SELECCIONA("REPORTES", date).outcome, SelectOutcome::Loaded);
        EXPECT_EQ(reports.page().DFECHA, date);
        EXPECT_EQ(reports.page().DFECHAF, date);
        // Each listed date loads as stored on that date and unmodified.
        EXPECT_FALSE(reports.page().LMODIFICADO);
    }
}

TEST_F(ReportTablesTest, TheReportsPageNeverAsksToBeSaved) {
    DatedSection& reports = *model_->section("REPORTES");
    reports.page().DFECHA = kReportDay;
    // Even with a date set, the page asks for no save and has no caption to verify.
    EXPECT_FALSE(reports.wantsSave());
    EXPECT_EQ(reports.orders().save, 0);
    EXPECT_EQ(reports.orders().open, 9);
    EXPECT_EQ(reports.orders().reset, 13);
    EXPECT_FALSE(reports.verifyCaption().has_value());
    EXPECT_FALSE(model_->hasUnsavedChanges());
}

TEST_F(ReportTablesTest, DatosConsumoGivesTheSummaryOfTheDaysRecallPage) {
    SectionContext context = model_->sectionContext();
    for (int day = 1; day <= 3; ++day) {
        // Every recall page starts initialised on kReportDay; only day 3 gets a meal line and a
        // RESUMEN.
        recall(day).initialise(context);
        recall(day).page().DFECHA = kReportDay;
    }
    recall(3).setMeal(1, testing::mealRows({testing::recallLine(2, 1, "pieza")}));
    recall(3).RESUMEN(context);
    for (const int day : {1, 2, 3, 7}) {
        SCOPED_TRACE(day);
        // Days 1-3 give their own page's summary, and day 7 gives day 3's.
        EXPECT_EQ(DATOSCONSUMO(*model_, day), recall(day == 7 ? 3 : day).summary());
    }
    // Day 3's line makes its summary differ from day 1's empty one.
    EXPECT_NE(DATOSCONSUMO(*model_, 7), DATOSCONSUMO(*model_, 1));
}

TEST_F(ReportTablesTest, APastDiagnosisPrintsOnlyWhatThatDayStored) {
    setAdult();
    // The first name's trailing space does not reach the print name below.
    model_->record().CNOMBRES0 = QStringLiteral("Ana María ");
    model_->record().CAPELLIDOS0 = QStringLiteral("López Hernández");
    const SettingsGlobals settings;
    auto prepare = [&](ReportTab tab, xbase::Date date) {
        return prepareReport(tab, *model_, *assessment_, rows_, settings, date);
    };
    try {
        prepare(ReportTab::Diagnosis, kReportDay);
        ADD_FAILURE() << "printed";
    } catch (const RecordError& error) {
        // No diagnosis rows were stored for kReportDay, so its diagnosis is refused with that
        // date's message.
        EXPECT_EQ(error.message(), noDiagnosisRowsMessage(kReportDay));
    }
    const ReportJob analysis = prepare(ReportTab::DietAnalysis, kReportDay);
    EXPECT_EQ(analysis.name,
              QStringLiteral("Análisis de la Dieta - Ana María López Hernández - 06-05-2013"));
    EXPECT_EQ(analysis.jobFile, QStringLiteral("ADieta.PRN"));
    // The analysis filter compares the character date cFecha; the diagnosis filter below compares
    // the date Fecha through DToS.
    EXPECT_EQ(analysis.filter.toStdString(),
              "Pacientes.Numero == 7 .and. Consultar1.cFecha == '20130506'");
    EXPECT_EQ(rowsOf("ConsultaR1.DBF", "CONSUMO").size(), kAnalysisRows);
    // A past date's analysis writes its analysis rows but no assessment row, so that date's
    // diagnosis stays refused.
    EXPECT_TRUE(rowsOf("ConsultaR2.DBF", "PESO").empty());
    EXPECT_THROW(prepare(ReportTab::Diagnosis, kReportDay), RecordError);

    const ReportJob today = prepare(ReportTab::Diagnosis, kRecallToday);
    EXPECT_EQ(today.name, QStringLiteral("Diagnóstico - Ana María López Hernández - 20-05-2013"));
    EXPECT_EQ(today.filter.toStdString(),
              "Pacientes.Numero == 7 .and. DToS(Consultar2.Fecha) == \"20130520\"");
    ASSERT_EQ(today.variables.size(), 8u);
    EXPECT_EQ(today.variables[6].first, QStringLiteral("NumPaciente"));
    EXPECT_EQ(today.variables[7].second.toString(), QStringLiteral("20130520"));
    // Today's diagnosis writes today's analysis rows as well, doubling ConsultaR1, and one
    // assessment row.
    EXPECT_EQ(rowsOf("ConsultaR1.DBF", "CONSUMO").size(), 2 * kAnalysisRows);
    EXPECT_EQ(rowsOf("ConsultaR2.DBF", "PESO").size(), 1u);
    // Preparing the same day's print again gives the same job name.
    EXPECT_EQ(prepare(ReportTab::Diagnosis, kRecallToday).name, today.name);

    model_->facts().LMENOR = true;
    // In minor mode the filter turns to Consultar3.
    EXPECT_TRUE(prepare(ReportTab::Diagnosis, kRecallToday)
                    .filter.contains(QStringLiteral("DToS(Consultar3.Fecha)")));
}

TEST_F(ReportTablesTest, APatientNeverSavedHasNoReports) {
    // Number 0 marks a patient never saved: both tabs are refused and nothing is written.
    model_->record().NNUMPAC = 0;
    for (const ReportTab tab : {ReportTab::DietAnalysis, ReportTab::Diagnosis}) {
        try {
            prepareReport(tab, *model_, *assessment_, rows_, {}, kRecallToday);
            ADD_FAILURE() << "printed";
        } catch (const RecordError& error) {
            EXPECT_EQ(error.message(), reportsUnsavedPatientMessage());
        }
    }
    EXPECT_TRUE(rowsOf("ConsultaR1.DBF", "CONSUMO").empty());
}

// Whatever the tab and date, a print for a patient another station deleted
// writes nothing under their number and says why, before a past date's
// diagnosis would be told as never stored.
TEST_F(ReportTablesTest, APatientDeletedElsewhereGetsNoRowsAndNoPrint) {
    setAdult();
    putRecallTotal(kPatient, kReportDay, 1, {{kVegetablesField, 2}});
    putRecallTotal(kPatient, kRecallToday, 1, {{kVegetablesField, 3}});
    // Analysis rows for kReportDay and a diagnosis for today are stored while the patient still
    // exists.
    prepareReport(ReportTab::DietAnalysis, *model_, *assessment_, rows_, {}, kReportDay);
    prepareReport(ReportTab::Diagnosis, *model_, *assessment_, rows_, {}, kRecallToday);
    deletePatientElsewhere();
    // The folder is aged and its state taken only after the first prints, so expectFolderUntouched
    // flags any write made by the four refused prints.
    ageFolder(dir.path());
    const auto before = folderState(dir.path());
    const std::tuple<ReportTab, xbase::Date> prints[] = {
        {ReportTab::DietAnalysis, kRecallToday},
        {ReportTab::DietAnalysis, kReportDay},
        {ReportTab::Diagnosis, kRecallToday},
        {ReportTab::Diagnosis, kReportDay},
    };
    for (const auto& [tab, date] : prints) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(tab) << " " << date.dtos());
        try {
            prepareReport(tab, *model_, *assessment_, rows_, {}, date);
            ADD_FAILURE() << "printed";
        } catch (const PatientGoneError& error) {
            EXPECT_EQ(error.message(), patientDeletedPrintMessage());
        }
    }
    expectFolderUntouched(dir.path(), before);
}

// The patient's row is held while the rows are written, and free for another
// station once the print is prepared.
TEST_F(ReportTablesTest, ThePatientsRowIsHeldOnlyWhileThePrintIsPrepared) {
    auto other = station("Pacientes.DBF");
    other->setOrder("EXPEDIENTE");
    // The other station finds the patient's row by number through the EXPEDIENTE order and locks
    // it.
    ASSERT_TRUE(other->seek(xbase::Value::numeric(kPatient)));
    {
        const xbase::RecordLock held(*other);
        try {
            prepareReport(ReportTab::Diagnosis, *model_, *assessment_, rows_, {}, kRecallToday);
            ADD_FAILURE() << "printed";
        } catch (const RecordError& error) {
            // While it is held the print is refused and no analysis row is written.
            EXPECT_EQ(error.message(), printInUseMessage());
        }
        EXPECT_TRUE(rowsOf("ConsultaR1.DBF", "CONSUMO").empty());
    }
    prepareReport(ReportTab::Diagnosis, *model_, *assessment_, rows_, {}, kRecallToday);
    // Once the lock is gone the same print writes its assessment row.
    EXPECT_EQ(rowsOf("ConsultaR2.DBF", "PESO").size(), 1u);
    // Taking the row's lock afterwards succeeds, so the print let its own lock go.
    EXPECT_NO_THROW(xbase::RecordLock{*other});
}

// A pack at another station may give the patient's place to someone else:
// their number is not written under.
TEST_F(ReportTablesTest, ARowNowHoldingAnotherNumberGetsNoRows) {
    {
        auto other = station("Pacientes.DBF");
        other->setOrder("EXPEDIENTE");
        ASSERT_TRUE(other->seek(xbase::Value::numeric(kPatient)));
        const xbase::RecordLock renumbering(*other);
        // The patient's row now holds number 9, so kPatient is treated as gone.
        other->putNumber("NUMERO", 9);
        other->commit();
    }
    try {
        prepareReport(ReportTab::DietAnalysis, *model_, *assessment_, rows_, {}, kRecallToday);
        ADD_FAILURE() << "printed";
    } catch (const PatientGoneError& error) {
        EXPECT_EQ(error.message(), patientDeletedPrintMessage());
    }
    EXPECT_TRUE(rowsOf("ConsultaR1.DBF", "CONSUMO").empty());
}

TEST_F(ReportTablesTest, TheDiagnosisFileFollowsTheMinorMode) {
    const ReportNames names;
    model_->facts().LMENOR = false;
    EXPECT_EQ(reportFile(ReportTab::Diagnosis, *model_, names), QStringLiteral("Diagnostico.RPT"));
    EXPECT_EQ(reportFile(ReportTab::DietAnalysis, *model_, names),
              QStringLiteral("AnalisisDieta.RPT"));
    model_->facts().LMENOR = true;
    // Minor mode switches only the diagnosis file.
    EXPECT_EQ(reportFile(ReportTab::Diagnosis, *model_, names), QStringLiteral("Ninos.RPT"));
}

}  // namespace
}  // namespace vitaplena
