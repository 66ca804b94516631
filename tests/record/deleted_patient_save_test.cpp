// A save of a patient that another station deleted while the record was
// open: whatever page it would write, it is told and writes nothing, and the
// pages keep their changes.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "record/patient_row_hold.h"
#include "record/record_error.h"
#include "tests/record/patient_deleted_elsewhere.h"
#include "tests/record/section_test_folder.h"
#include "tests/support/files.h"

namespace vitaplena {
namespace {

using testing::ageFolder;
using testing::expectFolderUntouched;
using testing::FileState;
using testing::folderState;
using testing::impatientOptions;
using testing::kFoods;
using testing::kSectionsToday;
using testing::PatientFolderTest;
using testing::SectionFolderTest;
using testing::ymd;

const xbase::Date kLastVisit = ymd(2010, 5, 12);
const xbase::Date kVisitRedated = ymd(2011, 3, 4);

AskYesNo yesToDeleting() {
    return [](const QString&, const QString&) { return true; };
}

// What a save would have to write: the patient's pages' and the dated pages'
// modified flags.
struct UnsavedFlags {
    bool personales = false;
    bool familiares = false;
    bool antropometrica = false;
    std::map<std::string, bool> dated;
    bool operator==(const UnsavedFlags&) const = default;
};

class DeletedPatientSave : public SectionFolderTest {
  protected:
    void SetUp() override {
        SectionFolderTest::SetUp();
        openNewPatient();
    }

    // A new patient with a consultation of kLastVisit in every dated table,
    // opened.
    void openNewPatient() {
        patient_ = storePatientWithEveryConsultation("M", kLastVisit);
        ASSERT_TRUE(model_->selectPatient(patient_));
    }

    // Another station's record window deletes the patient; the folder as it
    // then stands is what a save must leave.
    void deleteElsewhere() {
        ASSERT_NO_FATAL_FAILURE(
            testing::deleteAtAnotherStation(dir.path(), patient_, kSectionsToday));
        ageFolder(dir.path());
        before_ = folderState(dir.path());
    }

    UnsavedFlags unsaved() const {
        const PatientRecord& record = model_->record();
        UnsavedFlags flags{record.personalesModificado,
                           record.familiaresModificado,
                           record.antropometricaModificado,
                           {}};
        for (DatedSection* section : model_->sectionsIn(&SectionOrders::save))
            flags.dated[section->pageName()] = section->page().LMODIFICADO;
        return flags;
    }

    // Nothing of the patient is left in any table another station reads.
    void expectNothingUnderTheNumber() const {
        EXPECT_FALSE(rowOf(patient_)->found());
        for (const ConsultationTable& descriptor : consultationTables()) {
            SCOPED_TRACE(descriptor.fileName);
            EXPECT_FALSE(hasRows(descriptor));
        }
    }

    // Whether the table holds a row of the patient, as the deletion walks it.
    bool hasRows(const ConsultationTable& descriptor) const {
        auto table = station(descriptor.fileName);
        table->setOrder(descriptor.tagName);
        table->seek(xbase::Value::character(consultationPatientKey(static_cast<int>(patient_))),
                    true);
        return !table->eof() && table->getNumber(descriptor.patientField) == patient_;
    }

    std::unique_ptr<xbase::Table> rowOf(uint32_t patient) const {
        auto table = station("Pacientes.DBF");
        table->setOrder("EXPEDIENTE");
        table->seek(xbase::Value::numeric(patient));
        return table;
    }

    DatedPageValues& symptoms() { return model_->section("HABITOS2")->page(); }

    uint32_t patient_ = 0;
    std::map<std::string, FileState> before_;
};

// What the user changed before pressing "Guardar".
struct PageEdit {
    const char* what;
    std::function<void(RecordModel&)> edit;
};

void PrintTo(const PageEdit& edit, std::ostream* out) {
    *out << edit.what;
}

void editPersonales(RecordModel& model) {
    model.record().pages.COCUPACION = QStringLiteral("Maestra");
    model.record().personalesModificado = true;
}

void editFamiliares(RecordModel& model) {
    model.record().pages.LGOTA = true;
    model.record().familiaresModificado = true;
}

void editAntropometrica(RecordModel& model) {
    model.record().pages.NPESOHAB = 70.5;
    model.record().antropometricaModificado = true;
}

// The consultation loaded, changed in place.
void editSymptoms(RecordModel& model) {
    DatedPageValues& page = model.section("HABITOS2")->page();
    page.set(QStringLiteral("CMASTICACION"), true);
    page.LMODIFICADO = true;
}

const PageEdit kPageEdits[] = {
    {"Personales", editPersonales},
    {"RenamedPersonales",
     [](RecordModel& model) {
         model.record().pages.CAPELLIDOS = QStringLiteral("Soto Gil");
         model.record().personalesModificado = true;
     }},
    {"Familiares", editFamiliares},
    {"Antropometrica", editAntropometrica},
    {"Symptoms", editSymptoms},
    {"NewConsultationToday",
     [](RecordModel& model) {
         DatedPageValues& page = model.section("DIAGNOSTICO")->page();
         page.DFECHA = kSectionsToday;
         page.set(QStringLiteral("LDGOTA"), true);
         page.LMODIFICADO = true;
     }},
    {"EveryPage",
     [](RecordModel& model) {
         editPersonales(model);
         editFamiliares(model);
         editAntropometrica(model);
         for (DatedSection* section : model.sectionsIn(&SectionOrders::save))
             section->page().LMODIFICADO = true;
     }},
};

struct DeletedPatientEdits : DeletedPatientSave, ::testing::WithParamInterface<PageEdit> {};

TEST_P(DeletedPatientEdits, GuardarIsToldAndWritesNothing) {
    GetParam().edit(*model_);
    const UnsavedFlags edited = unsaved();
    deleteElsewhere();

    const SaveResult result = model_->PBGUARDAR(PatientFolderTest::neverAsked());

    EXPECT_EQ(result.outcome, SaveOutcome::Refused);
    EXPECT_EQ(result.message, patientDeletedMessage());
    EXPECT_EQ(patientDeletedMessage(),
              QStringLiteral(
                  "El paciente fue eliminado en otra estación; no se guardó nada de lo escrito."));
    expectFolderUntouched(dir.path(), before_);
    EXPECT_EQ(unsaved(), edited);
    EXPECT_TRUE(model_->hasUnsavedChanges());
    EXPECT_EQ(model_->record().NNUMPAC, patient_);
}

INSTANTIATE_TEST_SUITE_P(Pages, DeletedPatientEdits, ::testing::ValuesIn(kPageEdits),
                         [](const auto& edit) { return std::string(edit.param.what); });

// The one-page save the prints make first: the print says nothing was printed.
TEST_F(DeletedPatientSave, APageSavedAloneIsToldAndWritesNothing) {
    editSymptoms(*model_);
    deleteElsewhere();

    const SaveResult result = model_->savePage("HABITOS2", PatientFolderTest::neverAsked());

    EXPECT_EQ(result.outcome, SaveOutcome::Refused);
    EXPECT_EQ(result.message, patientDeletedPrintMessage());
    expectFolderUntouched(dir.path(), before_);
    EXPECT_TRUE(symptoms().LMODIFICADO);
}

// The row is let go while a question of the save waits, so the deletion
// elsewhere goes ahead; once answered, the save finds the patient gone and
// writes nothing more.
TEST_F(DeletedPatientSave, APatientDeletedWhileAQuestionWaitsStopsTheSaveThere) {
    const struct {
        const char* what;
        std::function<void(RecordModel&)> edit;
    } cases[] = {
        {"the name question",
         [](RecordModel& model) {
             model.record().pages.CAPELLIDOS = QStringLiteral("Soto Gil");
             model.record().personalesModificado = true;
         }},
        {"the question of a consultation of another day",
         [](RecordModel& model) {
             DatedPageValues& page = model.section("HABITOS2")->page();
             page.DFECHA = kVisitRedated;
             page.LMODIFICADO = true;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openNewPatient();
        c.edit(*model_);
        int asked = 0;
        const SaveResult result = model_->PBGUARDAR([&](const QString&, const QString&) {
            ++asked;
            deleteElsewhere();
            return true;
        });

        EXPECT_EQ(asked, 1);
        EXPECT_EQ(result.outcome, SaveOutcome::Refused);
        EXPECT_TRUE(result.message.startsWith(patientDeletedWhileAskedMessage()))
            << result.message.toStdString();
        expectFolderUntouched(dir.path(), before_);
        expectNothingUnderTheNumber();
        EXPECT_TRUE(model_->hasUnsavedChanges());
    }
}

// The deletion while a question waits also takes what the save had written
// before it: none of it is told as saved, and every page keeps its changes.
TEST_F(DeletedPatientSave, PagesWrittenBeforeAQuestionGoWithThePatientAndStayModified) {
    const std::vector<DatedSection*> order = model_->sectionsIn(&SectionOrders::save);
    ASSERT_NE(order.front()->pageName(), "HABITOS2");
    editPersonales(*model_);
    order.front()->page().LMODIFICADO = true;
    symptoms().DFECHA = kVisitRedated;
    symptoms().LMODIFICADO = true;
    const UnsavedFlags edited = unsaved();

    const SaveResult result = model_->PBGUARDAR([&](const QString&, const QString&) {
        deleteElsewhere();
        return true;
    });

    EXPECT_EQ(result.outcome, SaveOutcome::Refused);
    EXPECT_EQ(result.message, patientDeletedWhileAskedMessage());
    EXPECT_TRUE(unsaved() == edited) << "a page lost its changes";
    expectFolderUntouched(dir.path(), before_);
    expectNothingUnderTheNumber();
}

// While a save holds the row, a deletion elsewhere is stopped before it
// deletes anything; once the row is let go it deletes, and the save, taking
// the row again, finds the patient gone.
TEST_F(DeletedPatientSave, AHeldRowStopsADeletionElsewhere) {
    PatientRowHold hold(model_->tables().pacientes(), patient_, patientDeletedMessage());
    {
        RecordModel other(
            dir.path(), kFoods, [] { return kSectionsToday; }, impatientOptions());
        xbase::Table& pacientes = other.tables().pacientes();
        pacientes.setOrder("EXPEDIENTE");
        ASSERT_TRUE(pacientes.seek(xbase::Value::numeric(patient_)));
        EXPECT_EQ(other.ELIMINAR(yesToDeleting()).outcome, DeletionOutcome::Stopped);
    }
    EXPECT_TRUE(rowOf(patient_)->found());
    for (const ConsultationTable& descriptor : consultationTables()) {
        SCOPED_TRACE(descriptor.fileName);
        EXPECT_TRUE(hasRows(descriptor));
    }

    hold.release();
    deleteElsewhere();
    try {
        hold.take(patientDeletedWhileAskedMessage());
        ADD_FAILURE() << "the row of a deleted patient was held";
    } catch (const RecordError& error) {
        EXPECT_EQ(error.message(), patientDeletedWhileAskedMessage());
    }
    EXPECT_FALSE(model_->tables().pacientes().isRecordLocked(model_->tables().pacientes().recno()));
}

}  // namespace
}  // namespace vitaplena
