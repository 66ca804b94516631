#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "assessment/activity_section.h"
#include "assessment/anthropometry_section.h"
#include "assessment/record_assessment.h"
#include "diet/analysis_rows.h"
#include "diet/reports_section.h"
#include "record/consultation_sections.h"
#include "record/record_model.h"
#include "tests/assessment/shipped_record_folder.h"
#include "tests/diet/recall_test_folder.h"
#include "tests/record/patient_deleted_elsewhere.h"
#include "xbase/table.h"
#include "xbase/value.h"

namespace vitaplena::testing {

inline const xbase::Date kReportDay = ymd(2013, 5, 6);
inline constexpr uint32_t kOtherPatient = 8;

// The record's tables with the shipped "Equivalentes.Dbf" and reference
// tables, a model with the recall, anthropometry, energy, biochemistry,
// gynaecology and reports sections, today kRecallToday.
class ReportFolderTest : public RecallFolderTest {
  protected:
    void SetUp() override {
        RecallFolderTest::SetUp();
        model_.reset();
        shipReferenceTable(dir.path(), "Equivalentes.Dbf");
        for (const std::string& file : shippedStandIns())
            shipReferenceTable(dir.path(), file);
        addPatient(kOtherPatient);
        openModel();
        model_->addSection(makeEVANTROPOMETRICA());
        model_->addSection(makeACTFISICA());
        model_->addSection(makeBIOQUIMICA());
        model_->addSection(makeGINECOLOGICOS());
        model_->addSection(
            std::make_unique<ReportsSection>(std::make_shared<EquivalentsSource>(dir.path())));
        assessment_ = std::make_unique<RecordAssessment>(*model_);
        rows_ = readAnalysisRows(dir.path());
        showPatient();
    }
    void TearDown() override {
        assessment_.reset();
        RecallFolderTest::TearDown();
    }

    // A stored day-total row of a recall: fields by number.
    void putRecallTotal(uint32_t patient, xbase::Date date, int day,
                        const std::map<int, double>& fields) {
        auto table = station("Recordatorio.DBF");
        table->append();
        table->putNumber("Campo01", patient);
        table->putDate("Campo02", date);
        table->putNumber("Campo03", day);
        table->putNumber("Campo04", 0);
        for (const auto& [number, value] : fields)
            table->putNumber(fieldName(number), value);
        table->commit();
        table->unlockAll();
    }

    // A stored guide: "Consulta9.DBF" with its energy and shares, and a
    // "Consulta8.DBF" row per guide row given.
    void putGuide(uint32_t patient, xbase::Date date, double GENERTOT,
                  const std::map<int, double>& equivalents) {
        auto totals = station("Consulta9.DBF");
        totals->append();
        totals->putNumber("NUMERO", patient);
        totals->putDate("FECHA", date);
        totals->putNumber("GENERTOT", GENERTOT);
        totals->putNumber("TKCAL", GENERTOT);
        totals->putNumber("PCTPROTEIN", 15);
        totals->putNumber("PCTLIPIDOS", 25);
        totals->putNumber("PCTHDEC", 60);
        totals->commit();
        totals->unlockAll();
        auto rows = station("Consulta8.DBF");
        for (const auto& [group, count] : equivalents) {
            rows->append();
            rows->putNumber("NUMERO", patient);
            rows->putDate("FECHA", date);
            rows->putNumber("GRUPO", group);
            rows->putNumber("NUMEQUIV", count);
            rows->commit();
        }
        rows->unlockAll();
    }

    static std::string fieldName(int number) {
        return (number < 10 ? "Campo0" : "Campo") + std::to_string(number);
    }

    DatedPageValues& pageOf(const char* page) { return model_->section(page)->page(); }

    // Another station's record window deletes the patient shown, with every
    // dated row of theirs, while this one still shows them.
    void deletePatientElsewhere() { deleteAtAnotherStation(dir.path(), kPatient, kRecallToday); }

    std::unique_ptr<RecordAssessment> assessment_;
    AnalysisTemplate rows_;
};

}  // namespace vitaplena::testing
