#include "record/patient_deletion.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "store/creators.h"
#include "store/shared_open.h"
#include "tests/support/case_names.h"
#include "tests/support/dates.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/file_resolver.h"
#include "xbase/record_lock.h"

namespace vitaplena {

// A failing case names its table.
static void PrintTo(const ConsultationTable& table, std::ostream* os) {
    *os << table.fileName;
}

namespace {

using testing::ymd;
using xbase::Table;
using xbase::testing::TempDir;

constexpr int kDeleted = 7;  // between 6 and 8; 17 and 70 end in its digit
constexpr int kWithoutConsultations = 9;
const std::vector<int> kNeighbours = {6, 8, 17, 70};

// Shared as the program opens its tables, but a refused lock fails at once
// and commits skip the disk sync: the tests wait for nothing.
xbase::OpenOptions testOptions() {
    xbase::OpenOptions options = sharedTableOptions();
    options.lockTimeoutMs = 0;
    options.durable = false;
    return options;
}

std::unique_ptr<Table> openShared(const std::string& dir, const std::string& file) {
    return Table::open(xbase::resolvePath(dir, file), testOptions());
}

void addPatient(Table& patients, int number, const std::string& names,
                const std::string& surnames) {
    patients.append();
    patients.putNumber("NUMERO", number);
    patients.putString("NOMBRES", names);
    patients.putString("APELLIDOS", surnames);
    patients.commit();
}

void addRow(Table& table, const ConsultationTable& descriptor, int patient, xbase::Date date) {
    table.append();
    table.putNumber(descriptor.patientField, patient);
    table.putDate(descriptor.dateField, date);
    table.commit();
}

// Whether the patient list still shows the patient, as the list's number
// order finds it.
bool listed(Table& patients, int number) {
    patients.setOrder("EXPEDIENTE");
    return patients.seek(xbase::Value::numeric(number));
}

// The visible rows of each patient in a table, in record order.
std::map<int, int> rowsByPatient(Table& table, const ConsultationTable& descriptor) {
    std::map<int, int> rows;
    table.setOrder(size_t{0});
    for (table.goTop(); !table.eof(); table.skip())
        ++rows[static_cast<int>(table.getNumber(descriptor.patientField))];
    return rows;
}

// A data folder made by the program with patients 6, 7, 8, 9, 17 and 70;
// every one but 9 has rows in every dated table, patient 7 three of them.
// Deleted records are hidden, as the shell has them for the whole run.
class PatientDeletion : public ::testing::Test {
  protected:
    void SetUp() override {
        Table::setHideDeleted(true);
        CREABASES(dir_.path());
        patients_ = openShared(dir_.path(), "Pacientes.DBF");
        addPatient(*patients_, 6, "Luis", "Soto");
        addPatient(*patients_, kDeleted, "Ana María", "Pérez López");
        addPatient(*patients_, 8, "Eva", "Ruiz");
        addPatient(*patients_, kWithoutConsultations, "Juan", "Gil");
        addPatient(*patients_, 17, "Rosa", "Vega");
        addPatient(*patients_, 70, "Pablo", "Mora");
        patients_->unlockAll();
        for (const ConsultationTable& d : consultationTables())
            fillDatedTable(d);
    }

    void TearDown() override { Table::setHideDeleted(hiddenBefore_); }

    // The patient's rows among the others', out of order, so the walk relies
    // on the tag.
    void fillDatedTable(const ConsultationTable& d) {
        auto table = openShared(dir_.path(), d.fileName);
        addRow(*table, d, 8, ymd(2011, 1, 5));
        addRow(*table, d, kDeleted, ymd(2012, 3, 5));
        addRow(*table, d, 70, ymd(2010, 7, 1));
        addRow(*table, d, kDeleted, ymd(2010, 2, 1));
        addRow(*table, d, 6, ymd(2013, 4, 9));
        addRow(*table, d, 17, ymd(2012, 3, 5));
        addRow(*table, d, kDeleted, ymd(2014, 6, 30));
        table->unlockAll();
        dated_[d.fileName] = std::move(table);
    }

    Table& dated(const ConsultationTable& d) { return *dated_.at(d.fileName); }

    DatedTableOf tableOf() {
        return [this](const ConsultationTable& d) -> Table& { return dated(d); };
    }

    // Puts the patients table on a patient's row, as the list's current row.
    void select(int number) { ASSERT_TRUE(listed(*patients_, number)); }

    DeletionResult deleteWithAnswer(int number, bool yes) {
        select(number);
        return ELIMINAR(*patients_, tableOf(),
                        [&](const QString& question, const QString&, ui::DefaultAnswer preset) {
                            questions_.push_back(question);
                            presets_.push_back(preset);
                            return yes;
                        });
    }

    // Asks about patient number and answers Yes, having first done what
    // happens while the box is open.
    DeletionResult deleteAfter(int number, const std::function<void()>& meanwhile) {
        select(number);
        return ELIMINAR(*patients_, tableOf(), [&](const QString& question, const QString&) {
            questions_.push_back(question);
            meanwhile();
            return true;
        });
    }

    // Another station's change to the row of patient number.
    void changeElsewhere(int number, const std::function<void(Table&)>& change) {
        const auto other = openShared(dir_.path(), "Pacientes.DBF");
        ASSERT_TRUE(listed(*other, number));
        const xbase::RecordLock lock(*other);
        change(*other);
        other->commit();
    }

    TempDir dir_;
    bool hiddenBefore_ = Table::hideDeleted();
    std::unique_ptr<Table> patients_;
    std::map<std::string, std::unique_ptr<Table>> dated_;
    std::vector<QString> questions_;
    std::vector<ui::DefaultAnswer> presets_;
};

// --- Asking.

TEST_F(PatientDeletion, AsksWithTheNamesWithoutTrailingBlanksAfterALineBreak) {
    deleteWithAnswer(kDeleted, false);
    ASSERT_EQ(questions_.size(), 1u);
    EXPECT_EQ(
        questions_.front(),
        QStringLiteral(
            "¿Está usted seguro de querer eliminar el expediente de\r\nAna María Pérez López?"));
    EXPECT_EQ(deletionTitle(), QStringLiteral("Expedientes"));
    // Enter keeps the patient.
    EXPECT_EQ(presets_, std::vector<ui::DefaultAnswer>{ui::DefaultAnswer::No});
}

TEST_F(PatientDeletion, TheAnswerNoKeepsThePatientAndEveryRow) {
    const DeletionResult result = deleteWithAnswer(kDeleted, false);
    EXPECT_EQ(result.outcome, DeletionOutcome::Declined);
    EXPECT_TRUE(result.message.isEmpty());
    EXPECT_TRUE(listed(*patients_, kDeleted));
    for (const ConsultationTable& d : consultationTables()) {
        SCOPED_TRACE(d.fileName);
        EXPECT_EQ(rowsByPatient(dated(d), d)[kDeleted], 3);
    }
}

// --- Deleting.

TEST_F(PatientDeletion, ThePatientIsNoLongerListedWhileTheOthersStay) {
    const DeletionResult result = deleteWithAnswer(kDeleted, true);
    EXPECT_EQ(result.outcome, DeletionOutcome::Deleted);
    EXPECT_TRUE(result.message.isEmpty());
    EXPECT_FALSE(listed(*patients_, kDeleted));
    for (const int other : {6, 8, kWithoutConsultations, 17, 70}) {
        SCOPED_TRACE(other);
        EXPECT_TRUE(listed(*patients_, other));
    }
}

TEST_F(PatientDeletion, LeavesTheCounterSoTheNumberIsNeverGivenAgain) {
    {
        const auto settings = openShared(dir_.path(), "Vitaplena.DBF");
        const xbase::RecordLock lock(*settings);
        settings->putNumber("NUMPAC", 70);
        settings->commit();
    }
    ASSERT_EQ(deleteWithAnswer(70, true).outcome, DeletionOutcome::Deleted);
    EXPECT_EQ(openShared(dir_.path(), "Vitaplena.DBF")->getNumber("NUMPAC"), 70);
}

TEST_F(PatientDeletion, APatientWithoutConsultationsLosesOnlyThePatientRow) {
    EXPECT_EQ(deleteWithAnswer(kWithoutConsultations, true).outcome, DeletionOutcome::Deleted);
    EXPECT_FALSE(listed(*patients_, kWithoutConsultations));
    EXPECT_TRUE(listed(*patients_, kDeleted));
    for (const ConsultationTable& d : consultationTables()) {
        SCOPED_TRACE(d.fileName);
        const std::map<int, int> expected = {{6, 1}, {kDeleted, 3}, {8, 1}, {17, 1}, {70, 1}};
        EXPECT_EQ(rowsByPatient(dated(d), d), expected);
    }
}

class PatientDeletionOfEveryDatedTable : public PatientDeletion,
                                         public ::testing::WithParamInterface<ConsultationTable> {};

TEST_P(PatientDeletionOfEveryDatedTable, DeletesEveryRowOfThePatientAndKeepsTheOthers) {
    ASSERT_EQ(deleteWithAnswer(kDeleted, true).outcome, DeletionOutcome::Deleted);
    const ConsultationTable& d = GetParam();
    const auto fresh = openShared(dir_.path(), d.fileName);
    const std::map<int, int> expected = {{6, 1}, {8, 1}, {17, 1}, {70, 1}};
    EXPECT_EQ(rowsByPatient(*fresh, d), expected);
    fresh->setOrder(d.tagName);
    EXPECT_FALSE(fresh->seek(xbase::Value::character(consultationPatientKey(kDeleted))));
}

INSTANTIATE_TEST_SUITE_P(Tables, PatientDeletionOfEveryDatedTable,
                         ::testing::ValuesIn(consultationTables()),
                         [](const auto& p) { return testing::caseName(p.param.fileName); });

// --- Another workstation holding a row.

TEST_F(PatientDeletion, ARowLockedElsewhereStopsTheDeletionAndKeepsThePatientListed) {
    const ConsultationTable& held = *findConsultationTable("Consulta5.DBF");
    const auto other = openShared(dir_.path(), held.fileName);
    other->setOrder(held.tagName);
    ASSERT_TRUE(other->seek(xbase::Value::character(consultationPatientKey(kDeleted))));
    ASSERT_TRUE(other->lockRecord());

    const DeletionResult result = deleteWithAnswer(kDeleted, true);

    EXPECT_EQ(result.outcome, DeletionOutcome::Stopped);
    EXPECT_EQ(result.message, QStringLiteral("No se pudo eliminar el expediente: otra estación "
                                             "está usando sus datos. Intente más tarde."));
    const auto patients = openShared(dir_.path(), "Pacientes.DBF");
    EXPECT_TRUE(listed(*patients, kDeleted));
    // The tables before the held one lost the patient's rows for good; the
    // held one, whose first row of the patient is held, and those after it
    // keep theirs.
    bool before = true;
    for (const ConsultationTable& d : consultationTables()) {
        SCOPED_TRACE(d.fileName);
        if (&d == &held) before = false;
        const auto fresh = openShared(dir_.path(), d.fileName);
        EXPECT_EQ(rowsByPatient(*fresh, d)[kDeleted], before ? 0 : 3);
    }
}

TEST_F(PatientDeletion, APatientRowLockedElsewhereStopsTheDeletionBeforeAnyRowGoes) {
    const auto other = openShared(dir_.path(), "Pacientes.DBF");
    ASSERT_TRUE(listed(*other, kDeleted));
    ASSERT_TRUE(other->lockRecord());

    const DeletionResult result = deleteWithAnswer(kDeleted, true);

    EXPECT_EQ(result.outcome, DeletionOutcome::Stopped);
    EXPECT_FALSE(result.message.isEmpty());
    EXPECT_TRUE(listed(*patients_, kDeleted));
    for (const ConsultationTable& d : consultationTables()) {
        SCOPED_TRACE(d.fileName);
        EXPECT_EQ(rowsByPatient(dated(d), d)[kDeleted], 3);
    }
}

TEST_F(PatientDeletion, AStoppedDeletionCanBeDoneAgainOnceTheRowIsFree) {
    const ConsultationTable& held = consultationTables().back();
    const auto other = openShared(dir_.path(), held.fileName);
    other->setOrder(held.tagName);
    ASSERT_TRUE(other->seek(xbase::Value::character(consultationPatientKey(kDeleted))));
    ASSERT_TRUE(other->lockRecord());
    ASSERT_EQ(deleteWithAnswer(kDeleted, true).outcome, DeletionOutcome::Stopped);

    other->unlockAll();
    EXPECT_EQ(deleteWithAnswer(kDeleted, true).outcome, DeletionOutcome::Deleted);
    EXPECT_FALSE(listed(*patients_, kDeleted));
    EXPECT_EQ(rowsByPatient(dated(held), held).count(kDeleted), 0u);
}

// --- While the question waits.

TEST_F(PatientDeletion, ThePatientAskedAboutIsDeletedWhereverTheTableWasMovedMeanwhile) {
    struct Case {
        int asked;
        const char* name;
        std::function<void(Table&)> move;
    };
    const Case cases[] = {
        {6, "Luis Soto", [](Table& t) { ASSERT_TRUE(listed(t, 70)); }},
        {8, "Eva Ruiz",
         [](Table& t) {
             t.setOrder("NOMBRES");
             t.goBottom();
             t.skip();
         }},
        {17, "Rosa Vega", [](Table& t) { t.goTo(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        questions_.clear();
        const DeletionResult result = deleteAfter(c.asked, [&] { c.move(*patients_); });
        EXPECT_EQ(result.outcome, DeletionOutcome::Deleted);
        EXPECT_EQ(result.patient, c.asked);
        EXPECT_FALSE(listed(*patients_, c.asked));
        EXPECT_EQ(questions_,
                  std::vector<QString>{
                      QStringLiteral("¿Está usted seguro de querer eliminar el expediente de\r\n") +
                      QString::fromUtf8(c.name) + u'?'});
    }
    for (const int kept : {kDeleted, kWithoutConsultations, 70}) {
        SCOPED_TRACE(kept);
        EXPECT_TRUE(listed(*patients_, kept));
    }
    for (const ConsultationTable& d : consultationTables()) {
        SCOPED_TRACE(d.fileName);
        const std::map<int, int> expected = {{kDeleted, 3}, {70, 1}};
        EXPECT_EQ(rowsByPatient(dated(d), d), expected);
    }
}

TEST_F(PatientDeletion, APatientDeletedOrChangedElsewhereMeanwhileIsToldAndNothingGoes) {
    struct Case {
        const char* what;
        int asked;
        const char* name;
        std::function<void(Table&)> change;
    };
    const Case cases[] = {
        {"deleted", 8, "Eva Ruiz", [](Table& t) { t.deleteRecord(); }},
        {"renumbered", 17, "Rosa Vega", [](Table& t) { t.putNumber("NUMERO", 99); }},
        {"renamed", 70, "Pablo Mora", [](Table& t) { t.putString("APELLIDOS", "Mora Gil"); }},
        {"given names changed", 6, "Luis Soto", [](Table& t) { t.putString("NOMBRES", "Luisa"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DeletionResult result =
            deleteAfter(c.asked, [&] { changeElsewhere(c.asked, c.change); });
        EXPECT_EQ(result.outcome, DeletionOutcome::Gone);
        EXPECT_EQ(result.message,
                  QStringLiteral("No se eliminó nada: el expediente de %1 fue eliminado o "
                                 "cambiado en otra estación mientras se esperaba la respuesta.")
                      .arg(QString::fromUtf8(c.name)));
        for (const ConsultationTable& d : consultationTables()) {
            SCOPED_TRACE(d.fileName);
            EXPECT_EQ(rowsByPatient(dated(d), d)[c.asked], 1);
        }
    }
    EXPECT_TRUE(listed(*patients_, 99))
        << "the renumbered row was left as the other station left it";
    for (const int renamed : {70, 6}) {
        SCOPED_TRACE(renamed);
        EXPECT_TRUE(listed(*patients_, renamed));
    }
    EXPECT_EQ(patients_->getText("NOMBRES"), "Luisa");
}

}  // namespace
}  // namespace vitaplena
