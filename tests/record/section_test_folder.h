#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "record/consultation_sections.h"
#include "record/record_model.h"
#include "store/consultation_tables.h"
#include "tests/record/model_folder_test.h"
#include "tests/record/new_patient.h"
#include "tests/record/patient_test_folder.h"
#include "tests/record/record_test_folder.h"
#include "tests/support/dates.h"
#include "xbase/table.h"

namespace vitaplena::testing {

// The day every test of the sections takes for today.
inline const xbase::Date kSectionsToday = ymd(2011, 3, 10);

// A record model over a folder with the record's tables, deleted rows hidden
// as the shell hides them, with the consultation sections added and another
// station's handles on the dated tables.
class SectionFolderTest : public ModelFolderTest {
  protected:
    void SetUp() override {
        ModelFolderTest::SetUp();
        openModel();
    }

    // (Re)opens the model with every consultation section.
    void openModel() {
        newModel(kSectionsToday);
        for (auto& section : makeConsultationSections())
            model_->addSection(std::move(section));
    }

    ConsultationSection& section(const char* pageName) {
        return dynamic_cast<ConsultationSection&>(*model_->section(pageName));
    }

    // Another station appends the record (patient, date) and fills it.
    void storeRecord(const std::string& file, int patient, xbase::Date date,
                     const std::function<void(xbase::Table&)>& fill = {}) const {
        auto table = station(file);
        table->append();
        table->putNumber("NUMERO", patient);
        table->putDate("FECHA", date);
        if (fill) fill(*table);
        table->commit();
        table->unlockAll();
    }

    // Another station's handle on the record (patient, date); EOF when none.
    std::unique_ptr<xbase::Table> recordOf(const std::string& file, int patient,
                                           xbase::Date date) const {
        auto table = station(file);
        table->seek(xbase::Value::character(consultationKey(patient, date)));
        return table;
    }

    // The patient's dates in the table, newest first.
    std::vector<xbase::Date> datesOf(const std::string& file, int patient) const {
        auto table = station(file);
        return consultationDates(*table, *findConsultationTable(file), patient);
    }

    // Saves a new patient, Ana Soto of sex (as stored, "F" or "M"), through
    // the model; another station then gives her a consultation of date in
    // every dated table. Her number.
    uint32_t storePatientWithEveryConsultation(const char* sex, xbase::Date date) {
        const uint32_t patient = saveNewPatient(*model_, {"Soto", "Ana", sex});
        for (const ConsultationTable& descriptor : consultationTables()) {
            auto table = station(descriptor.fileName);
            table->append();
            table->putNumber(descriptor.patientField, patient);
            table->putDate(descriptor.dateField, date);
            table->commit();
            table->unlockAll();
        }
        return patient;
    }

    // Shows patient on the model without opening anything, as a save needs.
    SectionContext contextFor(uint32_t patient) {
        model_->record().NNUMPAC = patient;
        model_->record().LALTA = false;
        return model_->sectionContext(PatientFolderTest::neverAsked());
    }
};

}  // namespace vitaplena::testing
