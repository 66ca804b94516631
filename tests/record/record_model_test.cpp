#include "record/record_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "record/patient_pages.h"
#include "record/record_error.h"
#include "tests/record/patient_test_folder.h"
#include "tests/record/record_test_folder.h"
#include "tests/support/case_names.h"
#include "tests/support/dates.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

using testing::impatientOptions;
using testing::kFoods;
using testing::RecordFolderTest;
using testing::Station;
using testing::ymd;

const xbase::Date kToday = ymd(2024, 6, 15);

AskYesNo neverAsked() {
    return testing::PatientFolderTest::neverAsked();
}

AskYesNo answerYes() {
    return [](const QString&, const QString&) { return true; };
}

// The record window's model over a folder with the 28 tables, deleted rows
// hidden as the shell has them for the whole run.
class RecordModelTest : public RecordFolderTest {
  protected:
    void SetUp() override {
        RecordFolderTest::SetUp();
        xbase::Table::setHideDeleted(true);
        model_ = std::make_unique<RecordModel>(
            dir.path(), kFoods, [] { return kToday; }, impatientOptions());
    }
    void TearDown() override {
        model_.reset();
        xbase::Table::setHideDeleted(hiddenBefore_);
    }

    // Starts a new patient and types the personal page.
    void typeNewPatient(const QString& surnames, const QString& names) {
        model_->NUEVO();
        PatientRecord& record = model_->record();
        record.pages.CAPELLIDOS = surnames;
        record.pages.CNOMBRES = names;
        record.pages.CSEXO = QStringLiteral("M");
        record.pages.DNACIMIENTO = ymd(1990, 3, 2);
        record.personalesModificado = true;
    }

    uint32_t saveNewPatient(const QString& surnames, const QString& names) {
        typeNewPatient(surnames, names);
        const SaveResult saved = model_->PBGUARDAR(neverAsked());
        EXPECT_EQ(saved.outcome, SaveOutcome::Saved) << saved.message.toStdString();
        return model_->record().NNUMPAC;
    }

    // The rows of Pacientes.DBF another station sees.
    uint32_t storedPatients() const {
        auto table = Station::open(dir.path(), "Pacientes.DBF");
        uint32_t count = 0;
        for (table->goTop(); !table->eof(); table->skip())
            ++count;
        return count;
    }

    double counter() const {
        auto settings = Station::open(dir.path(), "Vitaplena.DBF");
        settings->goTo(1);
        return settings->getNumber("NUMPAC");
    }

    std::unique_ptr<RecordModel> model_;
    bool hiddenBefore_ = xbase::Table::hideDeleted();
};

TEST_F(RecordModelTest, AFreshModelShowsANewPatientWithNothingToSave) {
    EXPECT_TRUE(model_->record().LALTA);
    EXPECT_EQ(model_->record().NNUMPAC, 0u);
    EXPECT_FALSE(model_->hasUnsavedChanges());
}

TEST_F(RecordModelTest, ASavedNewPatientOpensAgainWithItsPagesAgeAndSex) {
    const uint32_t number = saveNewPatient(QStringLiteral("Pérez López"), QStringLiteral("Ana"));
    EXPECT_EQ(number, 1u);
    EXPECT_FALSE(model_->record().LALTA);
    EXPECT_FALSE(model_->hasUnsavedChanges());
    EXPECT_EQ(counter(), 1);

    RecordModel reopened(
        dir.path(), kFoods, [] { return kToday; }, impatientOptions());
    ASSERT_TRUE(reopened.selectPatient(number));
    EXPECT_FALSE(reopened.record().LALTA);
    EXPECT_EQ(reopened.record().NNUMPAC, number);
    EXPECT_EQ(reopened.record().pages.CAPELLIDOS, QStringLiteral("Pérez López"));
    EXPECT_EQ(reopened.record().pages.CNOMBRES, QStringLiteral("Ana"));
    EXPECT_EQ(reopened.record().DNACIMIENTO, ymd(1990, 3, 2));
    EXPECT_EQ(reopened.facts().NEDAD, 34u);
    EXPECT_TRUE(reopened.facts().LESMUJER);
    EXPECT_FALSE(reopened.hasUnsavedChanges());
}

// The birth date as stored is kept beside the one the page shows: a mend
// not saved yet differs from it, and a save makes it the stored one.
TEST_F(RecordModelTest, TheStoredBirthDateIsKeptUntilAMendOfItIsSaved) {
    const uint32_t number = saveNewPatient(QStringLiteral("Pérez"), QStringLiteral("Ana"));
    EXPECT_EQ(model_->record().DNACIMIENTO0, ymd(1990, 3, 2));
    ASSERT_TRUE(model_->selectPatient(number));
    EXPECT_EQ(model_->record().DNACIMIENTO0, ymd(1990, 3, 2));

    model_->record().DNACIMIENTO = ymd(1991, 3, 2);
    model_->record().pages.DNACIMIENTO = ymd(1991, 3, 2);
    EXPECT_EQ(model_->record().DNACIMIENTO0, ymd(1990, 3, 2));
    model_->record().personalesModificado = true;
    ASSERT_EQ(model_->PBGUARDAR(neverAsked()).outcome, SaveOutcome::Saved);
    EXPECT_EQ(model_->record().DNACIMIENTO0, ymd(1991, 3, 2));

    model_->NUEVO();
    EXPECT_TRUE(model_->record().DNACIMIENTO0.empty());
}

TEST_F(RecordModelTest, SelectionByRecordNumberOpensThatRow) {
    saveNewPatient(QStringLiteral("Soto"), QStringLiteral("Luis"));
    saveNewPatient(QStringLiteral("Vega"), QStringLiteral("Rosa"));
    model_->SELECCION(1);
    EXPECT_EQ(model_->record().NNUMPAC, 1u);
    EXPECT_EQ(model_->record().pages.CNOMBRES, QStringLiteral("Luis"));
    EXPECT_FALSE(model_->selectPatient(9));
}

TEST_F(RecordModelTest, StartingOrOpeningAPatientForgetsThePreviousPatientsFacts) {
    const uint32_t number = saveNewPatient(QStringLiteral("Pérez"), QStringLiteral("Ana"));
    ASSERT_TRUE(model_->selectPatient(number));
    model_->facts().NGET = 2100;
    model_->facts().LEMBARAZO = true;
    model_->record().NPESOHABITUAL = 60;

    model_->NUEVO();
    EXPECT_EQ(model_->facts().NEDAD, 0u);
    EXPECT_FALSE(model_->facts().LESMUJER);
    EXPECT_FALSE(model_->facts().LEMBARAZO);
    EXPECT_EQ(model_->facts().NGET, 0);
    EXPECT_EQ(model_->facts().NPCTPROT, 15);
    EXPECT_TRUE(model_->record().DNACIMIENTO.empty());
    EXPECT_EQ(model_->record().NPESOHABITUAL, 0);
    EXPECT_TRUE(model_->record().pages.CAPELLIDOS.isEmpty());
    EXPECT_TRUE(model_->record().LALTA);

    model_->facts().NGET = 2100;
    ASSERT_TRUE(model_->selectPatient(number));
    EXPECT_EQ(model_->facts().NGET, 0);
}

TEST_F(RecordModelTest, SavingAnUntouchedNewPatientStoresNothingAndSaysNothing) {
    model_->NUEVO();
    const SaveResult result = model_->PBGUARDAR(neverAsked());
    EXPECT_EQ(result.outcome, SaveOutcome::NothingToSave);
    EXPECT_TRUE(result.message.isEmpty());
    EXPECT_EQ(storedPatients(), 0u);
    EXPECT_EQ(counter(), 0);
}

// A new patient whose pages were changed but whose names were never given.
struct NamelessCase {
    std::string name;
    void (*edit)(PatientRecord&);
};

struct NamelessPatientTest : RecordModelTest, ::testing::WithParamInterface<NamelessCase> {};

TEST_P(NamelessPatientTest, IsRefusedWithAMessageAndStoresNothing) {
    model_->NUEVO();
    GetParam().edit(model_->record());
    const SaveResult result = model_->PBGUARDAR(neverAsked());
    EXPECT_EQ(result.outcome, SaveOutcome::Refused);
    EXPECT_EQ(result.message, missingNameMessage());
    EXPECT_EQ(storedPatients(), 0u);
    EXPECT_EQ(counter(), 0);
    EXPECT_TRUE(model_->hasUnsavedChanges());
    EXPECT_TRUE(model_->record().LALTA);
}

INSTANTIATE_TEST_SUITE_P(EveryPage, NamelessPatientTest,
                         ::testing::Values(NamelessCase{"blank_names_typed",
                                                        [](PatientRecord& record) {
                                                            record.pages.CAPELLIDOS =
                                                                QStringLiteral("   ");
                                                            record.pages.COCUPACION =
                                                                QStringLiteral("Cocinera");
                                                            record.personalesModificado = true;
                                                        }},
                                           NamelessCase{"family_history_only",
                                                        [](PatientRecord& record) {
                                                            record.pages.LDIABETES1 = true;
                                                            record.familiaresModificado = true;
                                                        }},
                                           NamelessCase{"weight_history_only",
                                                        [](PatientRecord& record) {
                                                            record.pages.NPESOHAB = 70;
                                                            record.antropometricaModificado = true;
                                                        }}),
                         [](const auto& param) { return param.param.name; });

TEST_F(RecordModelTest, AKnownPatientsModifiedHistoriesAreWritten) {
    const uint32_t number = saveNewPatient(QStringLiteral("Soto"), QStringLiteral("Luis"));
    model_->record().pages.LGOTA = true;
    model_->record().familiaresModificado = true;
    model_->record().pages.NPESOMAX = 88;
    model_->record().antropometricaModificado = true;
    EXPECT_EQ(model_->PBGUARDAR(neverAsked()).outcome, SaveOutcome::Saved);
    EXPECT_FALSE(model_->hasUnsavedChanges());

    ASSERT_TRUE(model_->selectPatient(number));
    EXPECT_TRUE(model_->record().pages.LGOTA);
    EXPECT_EQ(model_->record().pages.NPESOMAX, 88);
    EXPECT_EQ(counter(), 1);
}

TEST_F(RecordModelTest, AKnownPatientWhoseNamesWereBlankedKeepsTheStoredRow) {
    const uint32_t number = saveNewPatient(QStringLiteral("Soto"), QStringLiteral("Luis"));
    model_->record().pages.CAPELLIDOS.clear();
    model_->record().pages.CNOMBRES = QStringLiteral("  ");
    model_->record().personalesModificado = true;
    model_->record().pages.LGOTA = true;
    model_->record().familiaresModificado = true;

    const SaveResult result = model_->PBGUARDAR(neverAsked());
    EXPECT_EQ(result.outcome, SaveOutcome::Refused);
    EXPECT_EQ(result.message, missingNameMessage());
    EXPECT_TRUE(model_->hasUnsavedChanges());

    ASSERT_TRUE(model_->selectPatient(number));
    EXPECT_EQ(model_->record().pages.CAPELLIDOS, QStringLiteral("Soto"));
    EXPECT_FALSE(model_->record().pages.LGOTA);
}

TEST_F(RecordModelTest, AHeldSettingsRecordRefusesANewPatientAndKeepsItNew) {
    typeNewPatient(QStringLiteral("Ruiz"), QStringLiteral("Eva"));
    Station holder(dir.path());
    ASSERT_TRUE(holder.settings->lockRecord(1));

    const SaveResult result = model_->PBGUARDAR(neverAsked());
    EXPECT_EQ(result.outcome, SaveOutcome::Refused);
    EXPECT_FALSE(result.message.isEmpty());
    EXPECT_TRUE(model_->record().LALTA);
    EXPECT_EQ(model_->record().NNUMPAC, 0u);
    EXPECT_TRUE(model_->record().personalesModificado);
    EXPECT_EQ(storedPatients(), 0u);

    holder.settings->unlockAll();
    EXPECT_EQ(model_->PBGUARDAR(neverAsked()).outcome, SaveOutcome::Saved);
    EXPECT_EQ(model_->record().NNUMPAC, 1u);
    EXPECT_EQ(storedPatients(), 1u);
}

TEST_F(RecordModelTest, DeletingThePatientShownLeavesNothingForALaterSave) {
    const uint32_t number = saveNewPatient(QStringLiteral("Gil"), QStringLiteral("Juan"));
    ASSERT_TRUE(model_->selectPatient(number));
    model_->record().pages.LCANCER = true;
    model_->record().familiaresModificado = true;

    EXPECT_EQ(model_->ELIMINAR(answerYes()).outcome, DeletionOutcome::Deleted);
    EXPECT_EQ(model_->record().NNUMPAC, 0u);
    EXPECT_FALSE(model_->hasUnsavedChanges());

    const SaveResult result = model_->PBGUARDAR(neverAsked());
    EXPECT_EQ(result.outcome, SaveOutcome::NothingToSave);
    EXPECT_EQ(storedPatients(), 0u);
    EXPECT_EQ(counter(), 1);
}

TEST_F(RecordModelTest, DeletingAnotherPatientKeepsThePatientShown) {
    saveNewPatient(QStringLiteral("Soto"), QStringLiteral("Luis"));
    const uint32_t shown = saveNewPatient(QStringLiteral("Vega"), QStringLiteral("Rosa"));
    model_->record().familiaresModificado = true;
    model_->tables().pacientes().goTo(1);

    EXPECT_EQ(model_->ELIMINAR(answerYes()).outcome, DeletionOutcome::Deleted);
    EXPECT_EQ(model_->record().NNUMPAC, shown);
    EXPECT_TRUE(model_->hasUnsavedChanges());
    EXPECT_EQ(storedPatients(), 1u);
}

TEST_F(RecordModelTest, ARowAnotherStationHoldsRefusesTheSaveAndKeepsThePagesModified) {
    const uint32_t number = saveNewPatient(QStringLiteral("Mora"), QStringLiteral("Pablo"));
    model_->record().pages.LRENAL = true;
    model_->record().familiaresModificado = true;

    Station holder(dir.path());
    holder.pacientes->setOrder("EXPEDIENTE");
    ASSERT_TRUE(holder.pacientes->seek(xbase::Value::numeric(number)));
    ASSERT_TRUE(holder.pacientes->lockRecord());

    const SaveResult result = model_->PBGUARDAR(neverAsked());
    EXPECT_EQ(result.outcome, SaveOutcome::Refused);
    EXPECT_FALSE(result.message.isEmpty());
    EXPECT_TRUE(model_->record().familiaresModificado);
    EXPECT_TRUE(model_->hasUnsavedChanges());

    holder.pacientes->unlockAll();
    EXPECT_EQ(model_->PBGUARDAR(neverAsked()).outcome, SaveOutcome::Saved);
    EXPECT_FALSE(model_->hasUnsavedChanges());
}

// A weight below 0 on the weight-history page refuses the whole save: the
// row keeps what it had and the page stays modified.
struct NegativeWeight {
    const char* name;
    double PatientRow::*member;
    const char* label;
};

class NegativeWeightTest : public RecordModelTest,
                           public ::testing::WithParamInterface<NegativeWeight> {};

TEST_P(NegativeWeightTest, RefusesTheSaveAndStoresNothing) {
    const NegativeWeight& c = GetParam();
    const uint32_t number = saveNewPatient(QStringLiteral("Soto"), QStringLiteral("Luis"));
    model_->record().pages.LGOTA = true;
    model_->record().familiaresModificado = true;
    model_->record().pages.*c.member = -61.5;
    model_->record().antropometricaModificado = true;

    const SaveResult result = model_->PBGUARDAR(neverAsked());
    EXPECT_EQ(result.outcome, SaveOutcome::Refused);
    EXPECT_EQ(result.message,
              QStringLiteral("El valor de «%1» no puede ser negativo. No se guardó nada de la "
                             "consulta; corríjalo y guarde de nuevo.")
                  .arg(QString::fromUtf8(c.label)));
    EXPECT_TRUE(model_->record().antropometricaModificado);
    EXPECT_TRUE(model_->hasUnsavedChanges());

    ASSERT_TRUE(model_->selectPatient(number));
    EXPECT_EQ(model_->record().pages.*c.member, 0);
    EXPECT_FALSE(model_->record().pages.LGOTA);
}

INSTANTIATE_TEST_SUITE_P(Cases, NegativeWeightTest,
                         ::testing::Values(NegativeWeight{"Habitual", &PatientRow::NPESOHAB,
                                                          "Peso Habitual (Kg)"},
                                           NegativeWeight{"Highest", &PatientRow::NPESOMAX,
                                                          "Peso máximo alcanzado (sin embarazo)"}),
                         [](const ::testing::TestParamInfo<NegativeWeight>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(RecordModelTest, TelephonesAndEmailAreStoredReloadedAndGoWithADeletedPatient) {
    typeNewPatient(QStringLiteral("Núñez"), QStringLiteral("Ana"));
    model_->record().pages.CTELEFONOS = QStringLiteral("55 1234 5678");
    model_->record().pages.CEMAIL = QStringLiteral("ana@example.org");
    ASSERT_EQ(model_->PBGUARDAR(neverAsked()).outcome, SaveOutcome::Saved);
    const uint32_t number = model_->record().NNUMPAC;

    model_->NUEVO();
    EXPECT_TRUE(model_->record().pages.CTELEFONOS.isEmpty());
    EXPECT_TRUE(model_->record().pages.CEMAIL.isEmpty());
    ASSERT_TRUE(model_->selectPatient(number));
    EXPECT_EQ(model_->record().pages.CTELEFONOS, QStringLiteral("55 1234 5678"));
    EXPECT_EQ(model_->record().pages.CEMAIL, QStringLiteral("ana@example.org"));

    // Changed on a known patient, they are written with the personal page.
    model_->record().pages.CEMAIL = QStringLiteral("ana.nunez@example.org");
    model_->record().personalesModificado = true;
    ASSERT_EQ(model_->PBGUARDAR(neverAsked()).outcome, SaveOutcome::Saved);
    ASSERT_TRUE(model_->selectPatient(number));
    EXPECT_EQ(model_->record().pages.CEMAIL, QStringLiteral("ana.nunez@example.org"));

    EXPECT_EQ(model_->ELIMINAR(answerYes()).outcome, DeletionOutcome::Deleted);
    EXPECT_TRUE(model_->record().pages.CTELEFONOS.isEmpty());
    EXPECT_FALSE(model_->selectPatient(number));
}

TEST_F(RecordModelTest, TheNextTabWalksTheRegisteredPagesByThePatientsSexAndAge) {
    model_->pages().add({"HABITOS", QStringLiteral("Habitos Alimentarios"), 5, true});
    model_->pages().add({"PERSONALES", QStringLiteral("Datos Personales"), 1, false});
    model_->pages().add({"GINECOLOGICOS", QStringLiteral("Datos Ginecológicos"), 4, true});
    model_->pages().add({"HABITOS2", QStringLiteral("Síntomas"), 3, true});

    EXPECT_EQ(model_->nextTab("HABITOS2"), "HABITOS");
    model_->facts().LESMUJER = true;
    model_->facts().NEDAD = 11;
    EXPECT_EQ(model_->nextTab("HABITOS2"), "GINECOLOGICOS");
    EXPECT_EQ(model_->nextTab("HABITOS"), "PERSONALES");
}

}  // namespace
}  // namespace vitaplena
