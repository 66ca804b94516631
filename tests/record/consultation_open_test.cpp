/*
 * Opens a saved patient through the model and checks what each consultation section shows
 * afterwards. That covers which record the page loads, its dates and flag, and the history list.
 * It also covers what choosing a history row, an empty date or a new patient does. SetUp saves a
 * new patient to get a real number. storeSymptoms then writes that patient's records out of date
 * order, between records of the neighbouring numbers, so the tests prove selection by patient and
 * date rather than by the order of writing.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <string>
#include <vector>

#include "record/consultation_section.h"
#include "tests/record/section_test_folder.h"

namespace vitaplena {
namespace {

using testing::kSectionsToday;
using testing::PatientFolderTest;
using testing::SectionFolderTest;
using testing::ymd;

const std::string kSymptoms = "Consulta3.DBF";
const xbase::Date kJanuary = ymd(2010, 1, 12);
const xbase::Date kMarch = ymd(2010, 3, 12);
const xbase::Date kMay = ymd(2010, 5, 12);

// Opening a saved patient through the record model. Its symptoms are
// stored for January (chewing), March (nausea) and May (reflux), between
// records of the patients numbered around it.
class ConsultationOpenTest : public SectionFolderTest {
  protected:
    void SetUp() override {
        SectionFolderTest::SetUp();
        // The patient is saved first so NNUMPAC holds the number its records are filed under; the
        // save must be refused no question.
        model_->NUEVO();
        model_->record().pages.CAPELLIDOS = QStringLiteral("Soto");
        model_->record().pages.CSEXO = QStringLiteral("M");
        model_->record().personalesModificado = true;
        ASSERT_EQ(model_->PBGUARDAR(PatientFolderTest::neverAsked()).outcome, SaveOutcome::Saved);
        patient_ = static_cast<int>(model_->record().NNUMPAC);
    }

    void storeSymptoms() {
        // Neighbours on either side, one of them on the newest date, must never show in this
        // patient's page or history.
        storeRecord(kSymptoms, patient_ + 1, kSectionsToday);
        storeRecord(kSymptoms, patient_, kMarch, tick("NAUSEA"));
        storeRecord(kSymptoms, patient_, kMay, tick("REFLUJO"));
        storeRecord(kSymptoms, patient_, kJanuary, tick("MASTICACIO"));
        storeRecord(kSymptoms, patient_ - 1, kMay);
    }

    // field must outlive the returned function; every caller passes a string literal.
    static std::function<void(xbase::Table&)> tick(const char* field) {
        return [field](xbase::Table& t) { t.putLogical(field, true); };
    }

    ConsultationSection& symptoms() { return section("HABITOS2"); }

    bool ticked(const char* property) {
        return symptoms().page().value(QString::fromLatin1(property)).toBool();
    }

    std::vector<QVariant> historyDates() {
        std::vector<QVariant> dates;
        for (const BARRAYSERVER::Row& row : symptoms().history().rows())
            dates.push_back(row.front());
        return dates;
    }

    void open() { ASSERT_TRUE(model_->selectPatient(static_cast<uint32_t>(patient_))); }

    int patient_ = 0;
};

TEST_F(ConsultationOpenTest, LoadsTheNewestRecordAndListsTheHistoryNewestFirst) {
    storeSymptoms();
    open();
    // DFECHA and DFECHAF both take the loaded record's date, kMay being the newest of the three.
    EXPECT_EQ(symptoms().page().DFECHA, kMay);
    EXPECT_EQ(symptoms().page().DFECHAF, kMay);
    EXPECT_TRUE(ticked("CREFLUJO"));
    EXPECT_FALSE(ticked("CNAUSEA"));
    EXPECT_FALSE(symptoms().page().LMODIFICADO);
    EXPECT_EQ(historyDates(),
              (std::vector<QVariant>{QDate(2010, 5, 12), QDate(2010, 3, 12), QDate(2010, 1, 12)}));
    // Row 2 is kJanuary, the oldest; its single label is followed by a blank.
    EXPECT_EQ(symptoms().history().value(2, 1), QVariant(QStringLiteral("Masticación ")));
    // A load leaves nothing to save.
    EXPECT_FALSE(model_->hasUnsavedChanges());
}

TEST_F(ConsultationOpenTest, ASectionWithoutRecordsIsEmptyAndDatedToday) {
    storeSymptoms();
    open();
    for (const char* page : {"HABITOS", "BIOQUIMICA", "GINECOLOGICOS", "DIAGNOSTICO"}) {
        const ConsultationSection& section = this->section(page);
        EXPECT_EQ(section.page().DFECHA, kSectionsToday) << page;
        EXPECT_TRUE(section.page().DFECHAF.empty()) << page;
        EXPECT_TRUE(section.history().rows().empty()) << page;
        // Each row must hold its fresh value; the loop dereferences fresh, which the round-trip
        // test asserts is set for every row.
        for (const SectionRow& row : section.rows())
            EXPECT_EQ(section.page().value(row.property), *row.fresh) << page << " " << row.field;
    }
}

TEST_F(ConsultationOpenTest, ChoosingAHistoryRowLoadsThatConsultation) {
    storeSymptoms();
    open();
    const SelectResult result = model_->SELECCIONA("HABITOS2", kMarch);
    EXPECT_EQ(result.outcome, SelectOutcome::Loaded);
    EXPECT_EQ(symptoms().page().DFECHAF, kMarch);
    EXPECT_TRUE(ticked("CNAUSEA"));
    EXPECT_FALSE(ticked("CREFLUJO"));
}

TEST_F(ConsultationOpenTest, ARowWhoseRecordIsGoneLoadsNothingAndListsWhatIsLeft) {
    storeSymptoms();
    open();
    {
        // A separate handle locks, deletes, commits and unlocks the kMarch record after the
        // history was listed, as another station would.
        const auto other = recordOf(kSymptoms, patient_, kMarch);
        ASSERT_TRUE(other->lockRecord());
        other->deleteRecord();
        other->commit();
        other->unlockAll();
    }
    const SelectResult result = model_->SELECCIONA("HABITOS2", kMarch);
    EXPECT_EQ(result.outcome, SelectOutcome::Missing);
    // The message names the missing date in day/month/year form.
    EXPECT_EQ(result.message,
              QStringLiteral("La consulta del 12/03/2010 ya no está guardada; pudo eliminarse en "
                             "otra estación. La lista muestra las consultas que quedan."));
    // The page keeps the kMay record it showed, while the history is rebuilt without kMarch.
    EXPECT_EQ(symptoms().page().DFECHAF, kMay);
    EXPECT_TRUE(ticked("CREFLUJO"));
    EXPECT_EQ(historyDates(), (std::vector<QVariant>{QDate(2010, 5, 12), QDate(2010, 1, 12)}));
}

TEST_F(ConsultationOpenTest, AnEmptyDateStartsANewConsultation) {
    storeSymptoms();
    open();
    // Set so the check below shows that starting a new consultation clears it.
    symptoms().page().LMODIFICADO = true;
    EXPECT_EQ(model_->SELECCIONA("HABITOS2", {}).outcome, SelectOutcome::Started);
    EXPECT_EQ(symptoms().page().DFECHA, kSectionsToday);
    EXPECT_TRUE(symptoms().page().DFECHAF.empty());
    EXPECT_FALSE(ticked("CREFLUJO"));
    EXPECT_FALSE(symptoms().page().LMODIFICADO);
    // Starting a new consultation leaves the history list as it was.
    EXPECT_EQ(historyDates().size(), 3u);
}

TEST_F(ConsultationOpenTest, AGynaecologyRecordSetsTheWindowsPregnancyAndANewPageKeepsIt) {
    storeRecord("Consulta5.DBF", patient_, kMarch, [](xbase::Table& t) {
        t.putLogical("EMBARAZOAC", true);
        t.putLogical("LACTANCIA", true);
    });
    open();
    // Opening the patient takes both facts from the stored gynaecology record.
    EXPECT_TRUE(model_->facts().LEMBARAZO);
    EXPECT_TRUE(model_->facts().LLACTANCIA);

    model_->newConsultation("GINECOLOGICOS");
    // The new page's pregnancy box starts clear, while the model's facts keep what the stored
    // record said.
    EXPECT_FALSE(section("GINECOLOGICOS").page().value(QStringLiteral("LEMBARAZO")).toBool());
    EXPECT_TRUE(model_->facts().LEMBARAZO);
    EXPECT_TRUE(model_->facts().LLACTANCIA);
}

TEST_F(ConsultationOpenTest, ANewPatientShowsEveryPageEmptyWithoutHistory) {
    storeSymptoms();
    open();
    // NUEVO empties every page and its history and leaves nothing unsaved.
    model_->NUEVO();
    EXPECT_TRUE(symptoms().history().rows().empty());
    EXPECT_EQ(symptoms().page().DFECHA, kSectionsToday);
    EXPECT_FALSE(ticked("CREFLUJO"));
    EXPECT_FALSE(model_->hasUnsavedChanges());
}

}  // namespace
}  // namespace vitaplena
