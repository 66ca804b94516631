#include <functional>
#include <vector>

#include "record/patient_numbers.h"
#include "record/patient_pages.h"
#include "record/patient_writers.h"
#include "record/record_error.h"
#include "tests/record/patient_test_folder.h"

namespace vitaplena {
namespace {

using testing::PatientFolderTest;
using testing::Station;

// A known patient, "López" "Juan", opened on a station of its own.
struct KnownPatientTest : PatientFolderTest {
    std::unique_ptr<Station> station;
    PatientRecord record;
    std::vector<QString> questions;
    std::vector<ui::DefaultAnswer> presets;
    std::vector<ui::EscapeAnswer> escapes;

    void SetUp() override {
        PatientFolderTest::SetUp();
        station = std::make_unique<Station>(dir.path());
        INITPACIENTE(record);
        record.pages.CAPELLIDOS = QStringLiteral("López");
        record.pages.CNOMBRES = QStringLiteral("Juan");
        record.pages.CSEXO = QStringLiteral("H");
        GENERAPACIENTE(record, *station->pacientes, *station->settings, neverAsked());
        record.LALTA = false;
        F2MPACIENTE(record, *station->pacientes);
    }

    AskYesNo answer(bool yes) {
        return [this, yes](const QString& question, const QString&, ui::DefaultAnswer preset,
                           ui::EscapeAnswer escape) {
            questions.push_back(question);
            presets.push_back(preset);
            escapes.push_back(escape);
            return yes;
        };
    }

    QString storedSurname() const {
        return QString::fromStdString(rowOf(record.NNUMPAC)->getText("APELLIDOS"));
    }
};

TEST_F(KnownPatientTest, NewSurnameAnsweredYesIsStoredAndKept) {
    record.pages.CAPELLIDOS = QStringLiteral("López Ruiz");
    ACTUALIZAPACIENTE(record, *station->pacientes, answer(true));

    EXPECT_EQ(questions, std::vector<QString>{kNameChangeQuestion});
    // Enter keeps the name typed: a No would put the stored one back.
    EXPECT_EQ(presets, std::vector<ui::DefaultAnswer>{ui::DefaultAnswer::Yes});
    // Nor does Escape answer it, since its No would.
    EXPECT_EQ(escapes, std::vector<ui::EscapeAnswer>{ui::EscapeAnswer::Nothing});
    EXPECT_EQ(kNameChangeQuestion,
              QStringLiteral("¿Realmente desea modificar el nombre del paciente?"));
    EXPECT_EQ(storedSurname(), QStringLiteral("López Ruiz"));
    EXPECT_EQ(record.CAPELLIDOS0, QStringLiteral("López Ruiz"));
}

TEST_F(KnownPatientTest, NewSurnameAnsweredNoKeepsTheOldNameButSavesTheOtherFields) {
    record.pages.CAPELLIDOS = QStringLiteral("Ruiz");
    record.pages.CNOMBRES = QStringLiteral("Juan Carlos");
    record.pages.COCUPACION = QStringLiteral("Chofer");
    record.pages.DNACIMIENTO = *xbase::Date::fromYmd(1975, 6, 1);
    ACTUALIZAPACIENTE(record, *station->pacientes, answer(false));

    EXPECT_EQ(questions.size(), 1u);
    EXPECT_EQ(storedSurname(), QStringLiteral("López"));
    EXPECT_EQ(record.pages.CAPELLIDOS, QStringLiteral("López"));
    EXPECT_EQ(record.pages.CNOMBRES, QStringLiteral("Juan"));
    const auto row = rowOf(record.NNUMPAC);
    EXPECT_EQ(row->getText("NOMBRES"), "Juan");
    EXPECT_EQ(row->getText("OCUPACION"), "Chofer");
    EXPECT_EQ(row->getDate("NACIMIENTO").dtos(), "19750601");
}

TEST_F(KnownPatientTest, OccupationAloneIsSavedWithoutAQuestion) {
    record.pages.COCUPACION = QStringLiteral("Enfermero");
    ACTUALIZAPACIENTE(record, *station->pacientes, neverAsked());

    EXPECT_EQ(rowOf(record.NNUMPAC)->getText("OCUPACION"), "Enfermero");
}

TEST_F(KnownPatientTest, ANewPatientsNameIsWrittenWithoutAQuestion) {
    EXPECT_EQ(storedSurname(), QStringLiteral("López"));
    EXPECT_EQ(record.CAPELLIDOS0, QStringLiteral("López"));
    EXPECT_EQ(record.CNOMBRES0, QStringLiteral("Juan"));
}

TEST_F(KnownPatientTest, TheRowIsFoundByItsNumberWhenAnotherPatientIsCurrent) {
    PatientRecord other;
    INITPACIENTE(other);
    other.pages.CAPELLIDOS = QStringLiteral("Otro");
    GENERAPACIENTE(other, *station->pacientes, *station->settings, neverAsked());
    station->pacientes->setOrder("APELLIDOS");

    record.pages.LGOTA = true;
    ACTUALIZAFAMILIARES(record, *station->pacientes);

    EXPECT_TRUE(rowOf(record.NNUMPAC)->getLogical("AFGOTA"));
    EXPECT_FALSE(rowOf(other.NNUMPAC)->getLogical("AFGOTA"));
    EXPECT_EQ(station->pacientes->tagName(station->pacientes->order() - 1), "APELLIDOS");
}

TEST_F(KnownPatientTest, APatientWithoutARowIsRefusedAndNothingIsWritten) {
    record.NNUMPAC = 4242;
    record.pages.LGOTA = true;
    try {
        ACTUALIZAFAMILIARES(record, *station->pacientes);
        ADD_FAILURE() << "a patient without a row was saved";
    } catch (const RecordError& error) {
        EXPECT_EQ(error.message(), patientDeletedMessage());
    }

    EXPECT_FALSE(rowOf(4242)->found());
    EXPECT_EQ(station->pacientes->recCount(), 1u);
}

TEST_F(KnownPatientTest, HabitualWeightLoadsIntoThePageAndTheWindow) {
    record.pages.NPESOHAB = 65.5;
    ACTUALIZAANTROPOMET(record, *station->pacientes);
    PatientRecord reopened;
    F2MPACIENTE(reopened, *rowOf(record.NNUMPAC));

    EXPECT_DOUBLE_EQ(reopened.pages.NPESOHAB, 65.5);
    EXPECT_DOUBLE_EQ(reopened.NPESOHABITUAL, 65.5);
}

TEST_F(KnownPatientTest, LoadingClearsTheModifiedFlagsAndSetsTheBirthDate) {
    record.pages.DNACIMIENTO = *xbase::Date::fromYmd(1990, 1, 31);
    ACTUALIZAPACIENTE(record, *station->pacientes, neverAsked());
    PatientRecord reopened;
    reopened.personalesModificado = reopened.familiaresModificado = true;
    reopened.antropometricaModificado = true;
    F2MPACIENTE(reopened, *rowOf(record.NNUMPAC));

    EXPECT_EQ(reopened.DNACIMIENTO.dtos(), "19900131");
    EXPECT_FALSE(reopened.personalesModificado || reopened.familiaresModificado ||
                 reopened.antropometricaModificado);
}

// --- While the name question waits.

// Another station's handle on the patient's row.
struct NameQuestionWaitsTest : KnownPatientTest {
    std::unique_ptr<xbase::Table> other;

    void SetUp() override {
        KnownPatientTest::SetUp();
        other = rowOf(record.NNUMPAC);
        ASSERT_TRUE(other->found());
    }

    // An answer Yes that first does what happens while the box is open.
    AskYesNo yesAfter(std::function<void()> meanwhile) {
        return [this, meanwhile](const QString& question, const QString&) {
            questions.push_back(question);
            meanwhile();
            return true;
        };
    }

    void renameTo(const QString& surname) {
        record.pages.CAPELLIDOS = surname;
        record.pages.COCUPACION = QStringLiteral("Chofer");
    }
};

TEST_F(NameQuestionWaitsTest, TheRowIsNotLockedWhileTheUserThinks) {
    renameTo(QStringLiteral("López Ruiz"));
    bool lockedElsewhere = false;
    ACTUALIZAPACIENTE(record, *station->pacientes, yesAfter([&] {
                          lockedElsewhere = other->lockRecord();
                          other->unlockAll();
                      }));

    ASSERT_EQ(questions.size(), 1u);
    EXPECT_TRUE(lockedElsewhere) << "another station waited on the answer";
    EXPECT_EQ(storedSurname(), QStringLiteral("López Ruiz"));
}

TEST_F(NameQuestionWaitsTest, TheRowIsFoundAgainWhereverTheTableWasMovedMeanwhile) {
    PatientRecord second;
    INITPACIENTE(second);
    second.pages.CAPELLIDOS = QStringLiteral("Abad");
    GENERAPACIENTE(second, *station->pacientes, *station->settings, neverAsked());
    station->pacientes->setOrder("EXPEDIENTE");
    ASSERT_TRUE(station->pacientes->seek(xbase::Value::numeric(record.NNUMPAC)));
    renameTo(QStringLiteral("López Ruiz"));
    const std::function<void()> moves[] = {
        [&] { station->pacientes->goTo(2); },
        [&] {
            station->pacientes->setOrder("APELLIDOS");
            station->pacientes->goBottom();
            station->pacientes->skip();
        },
    };
    for (const auto& move : moves) {
        record.CAPELLIDOS0 = QStringLiteral("López");
        ACTUALIZAPACIENTE(record, *station->pacientes, yesAfter(move));

        EXPECT_EQ(storedSurname(), QStringLiteral("López Ruiz"));
        EXPECT_EQ(rowOf(record.NNUMPAC)->getText("OCUPACION"), "Chofer");
        EXPECT_EQ(rowOf(second.NNUMPAC)->getText("APELLIDOS"), "Abad");
        EXPECT_EQ(rowOf(second.NNUMPAC)->getText("OCUPACION"), "");
    }
}

TEST_F(NameQuestionWaitsTest, APatientDeletedElsewhereMeanwhileIsNotWrittenAndTheUserIsTold) {
    renameTo(QStringLiteral("López Ruiz"));
    try {
        ACTUALIZAPACIENTE(record, *station->pacientes, yesAfter([&] {
                              ASSERT_TRUE(other->lockRecord());
                              other->deleteRecord();
                              other->unlockAll();
                          }));
        ADD_FAILURE() << "the save went on";
    } catch (const RecordError& error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("El paciente fue eliminado en otra estación mientras se esperaba "
                                 "la respuesta; sus datos no se guardaron."));
    }
    other->goTo(other->recno());
    EXPECT_TRUE(other->deleted());
    EXPECT_EQ(other->getText("APELLIDOS"), "López");
    EXPECT_EQ(other->getText("OCUPACION"), "");
}

TEST(INITPACIENTE, EmptiesThePagesWithABlankSexAndForgetsTheNumber) {
    PatientRecord record;
    record.pages.CAPELLIDOS = QStringLiteral("López");
    record.pages.RGBDESEO = 2;
    record.pages.LGOTA = true;
    record.NNUMPAC = 7;
    record.NPESOHABITUAL = 107.9;
    record.familiaresModificado = true;
    INITPACIENTE(record);

    PatientRow fresh;
    fresh.CSEXO = QStringLiteral(" ");
    EXPECT_EQ(record.pages, fresh);
    EXPECT_EQ(record.NNUMPAC, 0u);
    EXPECT_EQ(record.NPESOHABITUAL, 0) << "the previous patient's habitual weight";
    EXPECT_FALSE(record.familiaresModificado);
}

}  // namespace
}  // namespace vitaplena
