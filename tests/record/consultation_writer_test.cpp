/*
 * Tests how a consultation section writes its page back to its dated table: SELECCIONA loads a
 * patient's record of a date, the page is then edited, and store writes it. The first fixture
 * seeds the biochemistry table with three glucose records and reads them back through recordOf, so
 * each test checks both what store changed and what it left alone. The tests pass true to store
 * when a new record is to be appended and false when an existing one is to be updated. The second
 * fixture rebuilds the symptoms table in an older 24-field layout without NINGUNA before the model
 * opens, and checks that saving, loading and the history all work without that field.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "record/consultation_section.h"
#include "record/record_error.h"
#include "store/table_layouts.h"
#include "tests/record/section_test_folder.h"

namespace vitaplena {
namespace {

using testing::kSectionsToday;
using testing::SectionFolderTest;
using testing::ymd;

// The biochemistry table, which the section named "BIOQUIMICA" reads and writes.
const std::string kBiochemistry = "Consulta4.DBF";
const xbase::Date kMarch3 = ymd(2011, 3, 3);
const xbase::Date kMarch5 = ymd(2011, 3, 5);

// Patient 7 has biochemistry records of 3 and 5 March, glucose 80 and 90;
// patient 8 one of 3 March.
class ConsultationWriterTest : public SectionFolderTest {
  protected:
    void SetUp() override {
        SectionFolderTest::SetUp();
        // Patient 7 gets two dates and patient 8 gets one, so each test can check that a write
        // reaches only the one record it should.
        storeGlucose(7, kMarch3, 80);
        storeGlucose(7, kMarch5, 90);
        storeGlucose(8, kMarch3, 70);
    }

    void storeGlucose(int patient, xbase::Date date, double glucose) {
        storeRecord(kBiochemistry, patient, date,
                    [glucose](xbase::Table& t) { t.putNumber("GLUCOSA", glucose); });
    }

    // Reads GLUCOSA from the patient's record of that date; if the record is missing, EXPECT_FALSE
    // fails the test instead of a read past the end.
    double glucoseOf(int patient, xbase::Date date) const {
        const auto table = recordOf(kBiochemistry, patient, date);
        EXPECT_FALSE(table->eof());
        return table->getNumber("GLUCOSA");
    }

    ConsultationSection& biochemistry() { return section("BIOQUIMICA"); }

    // The page typed with glucose 120 and dated date.
    void typeGlucose(xbase::Date date) {
        // The page's DFECHA, not the date it was loaded under, decides which record store writes,
        // as the tests below check.
        biochemistry().page().DFECHA = date;
        biochemistry().page().set(QStringLiteral("NGLUCOSA"), 120.0);
    }
};

// The record loaded keeps its values when the page is re-dated: only the
// record of the page's own date is ever written.
TEST_F(ConsultationWriterTest, NeverWritesTheRecordLoadedUnderAnotherDate) {
    SectionContext context = contextFor(7);
    ASSERT_EQ(biochemistry().SELECCIONA(context, kMarch3).outcome, SelectOutcome::Loaded);
    typeGlucose(ymd(2011, 3, 8));
    // No record of 8 March exists and false forbids an append, so nothing is written and the 3
    // March record keeps 80.
    biochemistry().store(context, false);

    EXPECT_EQ(glucoseOf(7, kMarch3), 80);
    EXPECT_EQ(glucoseOf(7, kMarch5), 90);
    // Dates come out newest first, and no 8 March date has appeared.
    EXPECT_EQ(datesOf(kBiochemistry, 7), (std::vector<xbase::Date>{kMarch5, kMarch3}));
}

TEST_F(ConsultationWriterTest, UpdatesTheRecordOfThePagesDate) {
    SectionContext context = contextFor(7);
    ASSERT_EQ(biochemistry().SELECCIONA(context, kMarch3).outcome, SelectOutcome::Loaded);
    typeGlucose(kMarch3);
    biochemistry().store(context, false);

    // The loaded record of the same date goes from 80 to 120, while 5 March stays at 90.
    EXPECT_EQ(glucoseOf(7, kMarch3), 120);
    EXPECT_EQ(glucoseOf(7, kMarch5), 90);
}

TEST_F(ConsultationWriterTest, ANewRecordIsAppendedWithItsValuesOnce) {
    SectionContext context = contextFor(7);
    typeGlucose(ymd(2011, 3, 8));
    biochemistry().store(context, true);
    // The second store with true must not append again: the list below gains only one 8 March.
    biochemistry().store(context, true);

    EXPECT_EQ(glucoseOf(7, ymd(2011, 3, 8)), 120);
    EXPECT_EQ(datesOf(kBiochemistry, 7),
              (std::vector<xbase::Date>{ymd(2011, 3, 8), kMarch5, kMarch3}));
}

TEST_F(ConsultationWriterTest, SeeksThePagesDateWhenTheTableStandsOnAnotherPatient) {
    SectionContext context = contextFor(8);
    ASSERT_EQ(biochemistry().SELECCIONA(context, kMarch3).outcome, SelectOutcome::Loaded);
    // Rewrites the shared context, so store works for patient 7 while the table still stands on
    // patient 8's row.
    contextFor(7);  // the context shows patient 7 from now on
    typeGlucose(kMarch5);
    // store has to seek patient 7's 5 March record rather than write at the row the table stands
    // on.
    biochemistry().store(context, false);

    EXPECT_EQ(glucoseOf(7, kMarch5), 120);
    EXPECT_EQ(glucoseOf(7, kMarch3), 80);
    EXPECT_EQ(glucoseOf(8, kMarch3), 70);
}

TEST_F(ConsultationWriterTest, WritesNothingWhenThePatientHasNoRecordOfThePagesDate) {
    SectionContext context = contextFor(8);
    ASSERT_EQ(biochemistry().SELECCIONA(context, kMarch3).outcome, SelectOutcome::Loaded);
    contextFor(7);  // the context shows patient 7 from now on
    typeGlucose(ymd(2011, 3, 9));
    // Patient 7 has no 9 March record and false forbids an append, so no row changes for either
    // patient.
    biochemistry().store(context, false);

    EXPECT_EQ(glucoseOf(7, kMarch3), 80);
    EXPECT_EQ(glucoseOf(7, kMarch5), 90);
    EXPECT_EQ(glucoseOf(8, kMarch3), 70);
    EXPECT_EQ(datesOf(kBiochemistry, 7), (std::vector<xbase::Date>{kMarch5, kMarch3}));
}

TEST_F(ConsultationWriterTest, ARecordAnotherStationHoldsIsRefusedAndNothingIsWritten) {
    SectionContext context = contextFor(7);
    ASSERT_EQ(biochemistry().SELECCIONA(context, kMarch3).outcome, SelectOutcome::Loaded);
    const auto holder = recordOf(kBiochemistry, 7, kMarch3);
    // A second handle locks the row, standing for another station.
    ASSERT_TRUE(holder->lockRecord());
    typeGlucose(kMarch3);

    try {
        // The held row must make store throw RecordError with the in-use message before anything
        // is written.
        biochemistry().store(context, false);
        ADD_FAILURE() << "the write went through a held lock";
    } catch (const RecordError& error) {
        EXPECT_EQ(error.message(), recordInUseMessage());
    }
    holder->unlockAll();
    // Still 80 once the lock is released, so the refused store wrote nothing.
    EXPECT_EQ(glucoseOf(7, kMarch3), 80);
}

TEST_F(ConsultationWriterTest, ARecordLoadedWhileAnotherStationHoldsItIsReadAllTheSame) {
    const auto holder = recordOf(kBiochemistry, 7, kMarch5);
    ASSERT_TRUE(holder->lockRecord());
    SectionContext context = contextFor(7);
    // Loading only reads, so it succeeds despite the lock and fills the page with 90.
    ASSERT_EQ(biochemistry().SELECCIONA(context, kMarch5).outcome, SelectOutcome::Loaded);
    EXPECT_EQ(biochemistry().page().value(QStringLiteral("NGLUCOSA")), QVariant(90.0));
    holder->unlockAll();
}

// "Consulta3.DBF" of the older layout: 24 fields, without NINGUNA.
class OlderSymptomsTableTest : public SectionFolderTest {
  protected:
    void SetUp() override {
        SectionFolderTest::SetUp();
        // The model is dropped before the table is rebuilt and opened again afterwards, so that it
        // sees the older layout.
        model_.reset();
        writeOlderLayout();
        openModel();
    }

    void writeOlderLayout() const {
        namespace fs = std::filesystem;
        // Removes every file named consulta3 with any extension, compared case-insensitively, so
        // the table is created from scratch.
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            std::string name = entry.path().filename().string();
            for (char& ch : name)
                ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            if (name.starts_with("consulta3.")) fs::remove(entry.path());
        }
        const TableLayout& layout = layouts::consulta3();
        std::vector<xbase::FieldSpec> fields = layout.fields;
        // Dropping the last field is how the older layout is made, so that field must be NINGUNA;
        // 24 fields remain.
        ASSERT_EQ(fields.back().name, "NINGUNA");
        fields.pop_back();
        const std::string path = dir.path() + "/Consulta3.DBF";
        xbase::Table::create(path, fields);
        auto table = xbase::Table::open(path, xbase::OpenOptions::exclusiveUse());
        const TagLayout& tag = layout.tags.front();
        // Only the layout's first tag is created on the rebuilt table.
        table->createTag(tag.name, tag.keyText, tag.descending);
        table->close();
    }
};

TEST_F(OlderSymptomsTableTest, NingunaIsNeverStoredAndLoadsUnticked) {
    SectionContext context = contextFor(7);
    ConsultationSection& symptoms = section("HABITOS2");
    symptoms.initialise(context);
    // CNINGUNA is ticked, but no field can hold it; store must skip it and still write MASTICACIO.
    symptoms.page().set(QStringLiteral("CNINGUNA"), true);
    symptoms.page().set(QStringLiteral("CMASTICACION"), true);
    symptoms.store(context, true);

    const auto stored = recordOf("Consulta3.DBF", 7, kSectionsToday);
    ASSERT_FALSE(stored->eof());
    EXPECT_EQ(stored->fieldCount(), 24u);
    // CMASTICACION on the page is stored in the ten-character field MASTICACIO.
    EXPECT_TRUE(stored->getLogical("MASTICACIO"));

    // Ticked again before loading, so the load itself must clear it to false.
    symptoms.page().set(QStringLiteral("CNINGUNA"), true);
    ASSERT_EQ(symptoms.SELECCIONA(context, kSectionsToday).outcome, SelectOutcome::Loaded);
    EXPECT_EQ(symptoms.page().value(QStringLiteral("CNINGUNA")), QVariant(false));
    EXPECT_EQ(symptoms.page().value(QStringLiteral("CMASTICACION")), QVariant(true));
}

TEST_F(OlderSymptomsTableTest, TheHistoryReadsWithoutNinguna) {
    storeRecord("Consulta3.DBF", 7, kSectionsToday,
                [](xbase::Table& t) { t.putLogical("POLIURIA", true); });
    SectionContext context = contextFor(7);
    ConsultationSection& symptoms = section("HABITOS2");
    symptoms.SELECCION(context);
    ASSERT_EQ(symptoms.history().rows().size(), 1u);
    // One record gives one history row, whose column 1 lists the ticked symptoms as text.
    EXPECT_EQ(symptoms.history().value(0, 1), QVariant(QStringLiteral("Poliuria ")));
}

}  // namespace
}  // namespace vitaplena
