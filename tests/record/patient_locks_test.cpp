#include <functional>
#include <set>

#include "record/patient_numbers.h"
#include "record/patient_pages.h"
#include "record/patient_table.h"
#include "record/patient_writers.h"
#include "record/record_error.h"
#include "tests/record/patient_test_folder.h"

namespace vitaplena {
namespace {

using testing::PatientFolderTest;
using testing::Station;

PatientRecord newPatient(const char* surname) {
    PatientRecord record;
    INITPACIENTE(record);
    record.pages.CAPELLIDOS = QString::fromUtf8(surname);
    return record;
}

TEST_F(PatientFolderTest, ANewPatientTakesTheCounterPlusOneAndItsText) {
    Station station(dir.path());
    PatientRecord record = newPatient("Gómez");
    EXPECT_EQ(GENERAPACIENTE(record, *station.pacientes, *station.settings, neverAsked()), 1u);

    EXPECT_EQ(record.NNUMPAC, 1u);
    EXPECT_EQ(counter(), 1);
    const auto row = rowOf(1);
    ASSERT_TRUE(row->found());
    EXPECT_EQ(row->getString("CNUMERO"), "     1");
    EXPECT_EQ(row->getText("APELLIDOS"), "Gómez");
    EXPECT_FALSE(station.pacientes->isRecordLocked(station.pacientes->recno()));
}

TEST_F(PatientFolderTest, NumbersDrawnInTurnByTwoStationsDiffer) {
    Station first(dir.path());
    Station second(dir.path());
    std::set<uint32_t> numbers;
    for (int turn = 0; turn < 3; ++turn)
        for (Station* station : {&first, &second}) {
            PatientRecord record = newPatient("Turno");
            numbers.insert(
                GENERAPACIENTE(record, *station->pacientes, *station->settings, neverAsked()));
        }

    EXPECT_EQ(numbers, (std::set<uint32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(counter(), 6);
    EXPECT_EQ(rowOf(6)->getString("CNUMERO"), "     6");
}

TEST_F(PatientFolderTest, AHeldSettingsRecordRefusesANewPatientAndDrawsNothing) {
    Station holder(dir.path());
    ASSERT_TRUE(holder.settings->lockRecord(1));
    Station station(dir.path());
    PatientRecord record = newPatient("Espera");

    EXPECT_THROW(GENERAPACIENTE(record, *station.pacientes, *station.settings, neverAsked()),
                 RecordError);
    holder.settings->unlockAll();

    EXPECT_EQ(counter(), 0);
    EXPECT_EQ(station.pacientes->recCount(), 0u);
    EXPECT_EQ(record.NNUMPAC, 0u);
}

TEST_F(PatientFolderTest, TheLastSixDigitNumberRefusesANewPatient) {
    {
        Station setter(dir.path());
        setter.settings->goTo(1);
        ASSERT_TRUE(setter.settings->lockRecord(1));
        setter.settings->putNumber("NUMPAC", kLastPatientNumber);
        setter.settings->commit();
        setter.settings->unlockAll();
    }
    Station station(dir.path());
    PatientRecord record = newPatient("Lleno");

    try {
        GENERAPACIENTE(record, *station.pacientes, *station.settings, neverAsked());
        FAIL() << "a number past 999999 was drawn";
    } catch (const RecordError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("999999")));
    }
    EXPECT_EQ(counter(), kLastPatientNumber);
    EXPECT_EQ(station.pacientes->recCount(), 0u);
    EXPECT_FALSE(station.settings->isRecordLocked(1));
}

TEST_F(PatientFolderTest, ThePatientTableOfTheFolderOpensSharedWithItsThreeOrders) {
    const auto table = openPatientTable(dir.path());
    EXPECT_FALSE(table->exclusive());
    EXPECT_EQ(table->tagName(2), "EXPEDIENTE");
    Station other(dir.path());
    EXPECT_EQ(other.pacientes->recCount(), 0u);
}

TEST_F(PatientFolderTest, LoadingShowsWhatAnotherStationSavedSinceTheRowWasRead) {
    Station station(dir.path());
    PatientRecord record = newPatient("Compartido");
    GENERAPACIENTE(record, *station.pacientes, *station.settings, neverAsked());
    record.LALTA = false;
    F2MPACIENTE(record, *station.pacientes);

    Station other(dir.path());
    PatientRecord elsewhere;
    F2MPACIENTE(elsewhere, *rowOf(record.NNUMPAC));
    elsewhere.LALTA = false;
    elsewhere.NNUMPAC = record.NNUMPAC;
    elsewhere.pages.COCUPACION = QStringLiteral("Arquitecta");
    ACTUALIZAPACIENTE(elsewhere, *other.pacientes, neverAsked());

    F2MPACIENTE(record, *station.pacientes);
    EXPECT_EQ(record.pages.COCUPACION, QStringLiteral("Arquitecta"));
}

// A writer and an edit of its page.
struct WriterCase {
    const char* name;
    std::function<void(PatientRecord&, xbase::Table&)> save;
    std::function<void(PatientRow&)> edit;
};

void PrintTo(const WriterCase& c, std::ostream* out) {
    *out << c.name;
}

struct HeldRowTest : PatientFolderTest, ::testing::WithParamInterface<WriterCase> {};

TEST_P(HeldRowTest, ARowAnotherStationHoldsRefusesTheSaveAndKeepsItsFields) {
    Station station(dir.path());
    PatientRecord record = newPatient("Bloqueado");
    GENERAPACIENTE(record, *station.pacientes, *station.settings, neverAsked());
    record.LALTA = false;
    F2MPACIENTE(record, *station.pacientes);

    const PatientRow loaded = record.pages;
    auto holder = rowOf(record.NNUMPAC);
    ASSERT_TRUE(holder->lockRecord());
    GetParam().edit(record.pages);
    EXPECT_THROW(GetParam().save(record, *station.pacientes), RecordError);
    holder->unlockAll();

    PatientRecord stored;
    F2MPACIENTE(stored, *rowOf(record.NNUMPAC));
    EXPECT_EQ(stored.pages, loaded);
}

// Another station deleted the patient, or a pack there gave the row to
// another patient: every writer is refused with the same message and writes
// nothing into the row.
TEST_P(HeldRowTest, ARowGoneElsewhereRefusesTheSaveAndKeepsItsFields) {
    const struct {
        const char* what;
        std::function<void(xbase::Table&)> change;
    } cases[] = {
        {"deleted", [](xbase::Table& row) { row.deleteRecord(); }},
        {"renumbered", [](xbase::Table& row) { row.putNumber("NUMERO", 99); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Station station(dir.path());
        PatientRecord record = newPatient("Borrado");
        GENERAPACIENTE(record, *station.pacientes, *station.settings, neverAsked());
        record.LALTA = false;
        F2MPACIENTE(record, *station.pacientes);
        const uint32_t recno = station.pacientes->recno();
        {
            auto other = rowOf(record.NNUMPAC);
            ASSERT_TRUE(other->lockRecord());
            c.change(*other);
            other->unlockAll();
        }

        const PatientRow loaded = record.pages;
        GetParam().edit(record.pages);
        try {
            GetParam().save(record, *station.pacientes);
            ADD_FAILURE() << "the save went on";
        } catch (const RecordError& error) {
            EXPECT_EQ(error.message(), patientDeletedMessage());
        }

        auto stored = Station::open(dir.path(), "Pacientes.DBF");
        stored->goTo(recno);
        PatientRecord left;
        F2MPACIENTE(left, *stored);
        left.pages.NUMERO = loaded.NUMERO;  // as the other station left it
        EXPECT_EQ(left.pages, loaded);
        EXPECT_FALSE(station.pacientes->isRecordLocked(recno));
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryWriter, HeldRowTest,
    ::testing::Values(WriterCase{
                          "ACTUALIZAPACIENTE",
                          [](PatientRecord& patient, xbase::Table& pacientes) {
                              ACTUALIZAPACIENTE(patient, pacientes,
                                                PatientFolderTest::neverAsked());
                          },
                          [](PatientRow& page) { page.COCUPACION = QStringLiteral("Cocinera"); },
                      },
                      WriterCase{
                          "ACTUALIZAFAMILIARES",
                          [](PatientRecord& patient, xbase::Table& pacientes) {
                              ACTUALIZAFAMILIARES(patient, pacientes);
                          },
                          [](PatientRow& page) { page.LRENAL = true; },
                      },
                      WriterCase{
                          "ACTUALIZAANTROPOMET",
                          [](PatientRecord& patient, xbase::Table& pacientes) {
                              ACTUALIZAANTROPOMET(patient, pacientes);
                          },
                          [](PatientRow& page) { page.LHORARIO = true; },
                      }),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace vitaplena
