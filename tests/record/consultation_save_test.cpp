/*
 * Saves consultation pages through the model's PBGUARDAR and checks what is written, which
 * questions are asked with which default answers, and what the pages and history show afterwards.
 * ConsultationSaveTest has helpers to save and reopen a patient, tick a symptom on a chosen date
 * as the user would, read a stored record back and list the history dates. Questions supplies the
 * yes/no callback and records every question. The cases cover a page stored as new, updated in
 * place, redated, or written over another day's record. They also cover saves refused by a held
 * record or by a value its field cannot hold, after which nothing is written and the pages stay
 * modified.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <string>
#include <vector>

#include "record/consultation_section.h"
#include "record/record_error.h"
#include "tests/record/section_test_folder.h"

namespace vitaplena {
namespace {

using testing::kSectionsToday;
using testing::PatientFolderTest;
using testing::SectionFolderTest;
using testing::Station;
using testing::ymd;

const std::string kSymptoms = "Consulta3.DBF";
const xbase::Date kMarch3 = ymd(2011, 3, 3);
const xbase::Date kMarch4 = ymd(2011, 3, 4);
const xbase::Date kMarch5 = ymd(2011, 3, 5);

// The questions a save asked, answered with answer, or one by one with
// answers while they last.
struct Questions {
    // Answer given to every question past the end of answers.
    bool answer = false;
    std::vector<std::pair<QString, QString>> asked;
    std::vector<bool> answers = {};
    // The default answer each question was asked with, in the order asked.
    std::vector<ui::DefaultAnswer> presets = {};

    AskYesNo ask() {
        // Captures this, so the Questions object must outlive every save that uses the callback.
        return [this](const QString& question, const QString& title, ui::DefaultAnswer preset) {
            const size_t n = asked.size();
            asked.emplace_back(question, title);
            presets.push_back(preset);
            // With answers {true, false} and answer false, the first question gets yes, the second
            // no, and any later one no.
            return n < answers.size() ? answers[n] : answer;
        };
    }
    // Question texts only, without titles, in the order asked.
    std::vector<QString> texts() const {
        std::vector<QString> out;
        for (const auto& [question, title] : asked)
            out.push_back(question);
        return out;
    }
};

// A saved patient whose symptoms page the tests change and save through the
// record model.
class ConsultationSaveTest : public SectionFolderTest {
  protected:
    // Starts a new patient with names on the personal page.
    void typeNewPatient() {
        model_->NUEVO();
        model_->record().pages.CAPELLIDOS = QStringLiteral("Pérez");
        model_->record().pages.CNOMBRES = QStringLiteral("Ana");
        model_->record().pages.CSEXO = QStringLiteral("M");
        // Marks the personal page modified so PBGUARDAR has a patient to save.
        model_->record().personalesModificado = true;
    }

    // A saved patient, opened again; its number.
    uint32_t openSavedPatient() {
        typeNewPatient();
        // Saved and then opened again, so the sections start from a loaded patient rather than
        // from NUEVO.
        EXPECT_EQ(model_->PBGUARDAR(PatientFolderTest::neverAsked()).outcome, SaveOutcome::Saved);
        const uint32_t number = model_->record().NNUMPAC;
        EXPECT_TRUE(model_->selectPatient(number));
        return number;
    }

    ConsultationSection& symptoms() { return section("HABITOS2"); }

    // Ticks chewing on the symptoms page, dated date, as the user would.
    void tickChewing(xbase::Date date) {
        DatedPageValues& page = symptoms().page();
        page.DFECHA = date;
        page.set(QStringLiteral("CMASTICACION"), true);
        // The flag is what brings the page into the save.
        page.LMODIFICADO = true;
    }

    bool chewingOf(int patient, xbase::Date date) const {
        const auto table = recordOf(kSymptoms, patient, date);
        // A missing record fails here rather than going unnoticed.
        EXPECT_FALSE(table->eof());
        return table->getLogical("MASTICACIO");
    }

    std::vector<QVariant> historyDates() {
        std::vector<QVariant> dates;
        for (const BARRAYSERVER::Row& row : symptoms().history().rows())
            dates.push_back(row.front());
        return dates;
    }

    SaveOutcome save(const AskYesNo& ask = PatientFolderTest::neverAsked()) {
        const SaveResult result = model_->PBGUARDAR(ask);
        // No save through this helper may be refused; the message is printed if one is.
        EXPECT_TRUE(result.outcome != SaveOutcome::Refused) << result.message.toStdString();
        return result.outcome;
    }
};

TEST_F(ConsultationSaveTest, APageWithNothingLoadedIsStoredAsNewWithoutAQuestion) {
    const uint32_t patient = openSavedPatient();
    tickChewing(kMarch4);
    EXPECT_EQ(save(), SaveOutcome::Saved);

    // datesOf lists dates newest first, as the later checks with two and three dates show.
    EXPECT_EQ(datesOf(kSymptoms, patient), (std::vector<xbase::Date>{kMarch4}));
    EXPECT_TRUE(chewingOf(patient, kMarch4));
    // After the store, DFECHAF takes the page's date, so a later save of the same date updates
    // this record.
    EXPECT_EQ(symptoms().page().DFECHAF, kMarch4);
    EXPECT_FALSE(symptoms().page().LMODIFICADO);
    EXPECT_EQ(historyDates(), (std::vector<QVariant>{QDate(2011, 3, 4)}));
    // The history row is built from the stored record: chewing's label followed by a blank.
    EXPECT_EQ(symptoms().history().value(0, 1), QVariant(QStringLiteral("Masticación ")));
}

TEST_F(ConsultationSaveTest, TheSameDateUpdatesTheRecordShownWithoutAQuestion) {
    const uint32_t patient = openSavedPatient();
    storeRecord(kSymptoms, patient, kMarch3);
    ASSERT_TRUE(model_->selectPatient(patient));
    ASSERT_EQ(symptoms().page().DFECHAF, kMarch3);
    tickChewing(kMarch3);
    // The page date equals DFECHAF, so the shown record is updated and no second record is added.
    EXPECT_EQ(save(), SaveOutcome::Saved);

    EXPECT_EQ(datesOf(kSymptoms, patient), (std::vector<xbase::Date>{kMarch3}));
    EXPECT_TRUE(chewingOf(patient, kMarch3));
}

TEST_F(ConsultationSaveTest, ARedatedPageAnsweredYesIsAddedAndTheLoadedOneStaysAsItWas) {
    const uint32_t patient = openSavedPatient();
    storeRecord(kSymptoms, patient, kMarch3);
    ASSERT_TRUE(model_->selectPatient(patient));
    tickChewing(kMarch4);
    // Yes to every question.
    Questions questions{true, {}};
    EXPECT_EQ(save(questions.ask()), SaveOutcome::Saved);

    ASSERT_EQ(questions.asked.size(), 1u);
    // The question names the section and the new date, and its title is the section name.
    EXPECT_EQ(questions.asked[0].first,
              QStringLiteral("¿Desea guardar la información de Síntomas para el 04/03/2011 ?"));
    EXPECT_EQ(questions.asked[0].second, QStringLiteral("Síntomas"));
    EXPECT_EQ(datesOf(kSymptoms, patient), (std::vector<xbase::Date>{kMarch4, kMarch3}));
    EXPECT_TRUE(chewingOf(patient, kMarch4));
    // The kMarch3 record keeps its empty content, because the redated page went to a new record.
    EXPECT_FALSE(chewingOf(patient, kMarch3));
    EXPECT_EQ(symptoms().page().DFECHAF, kMarch4);
    EXPECT_EQ(historyDates(), (std::vector<QVariant>{QDate(2011, 3, 4), QDate(2011, 3, 3)}));

    // Stored under its date, the page is updated in place from then on.
    EXPECT_EQ(save(), SaveOutcome::NothingToSave);
    symptoms().page().LMODIFICADO = true;
    EXPECT_EQ(save(), SaveOutcome::Saved);
    EXPECT_EQ(datesOf(kSymptoms, patient), (std::vector<xbase::Date>{kMarch4, kMarch3}));
}

// No leaves the earlier consultation as it was: the page stays modified
// and the next save asks again.
TEST_F(ConsultationSaveTest, ARedatedPageAnsweredNoStoresNothingAndAsksAgainNextTime) {
    const uint32_t patient = openSavedPatient();
    storeRecord(kSymptoms, patient, kMarch3);
    ASSERT_TRUE(model_->selectPatient(patient));
    tickChewing(kMarch4);
    Questions questions{false, {}};
    // The outcome is still Saved, although this page was not stored.
    EXPECT_EQ(save(questions.ask()), SaveOutcome::Saved);

    EXPECT_EQ(questions.asked.size(), 1u);
    EXPECT_EQ(datesOf(kSymptoms, patient), (std::vector<xbase::Date>{kMarch3}));
    EXPECT_FALSE(chewingOf(patient, kMarch3));
    // DFECHAF stays on the loaded record and the flag stays set, which is why the next save asks
    // again.
    EXPECT_EQ(symptoms().page().DFECHAF, kMarch3);
    EXPECT_TRUE(symptoms().page().LMODIFICADO);
    EXPECT_TRUE(model_->hasUnsavedChanges());
    save(questions.ask());
    EXPECT_EQ(questions.asked.size(), 2u);
}

TEST_F(ConsultationSaveTest, TodayIsAddedWithoutAQuestion) {
    const uint32_t patient = openSavedPatient();
    storeRecord(kSymptoms, patient, kMarch3);
    ASSERT_TRUE(model_->selectPatient(patient));
    // kSectionsToday differs from the loaded date, yet it is added with no question.
    tickChewing(kSectionsToday);
    EXPECT_EQ(save(), SaveOutcome::Saved);

    EXPECT_EQ(datesOf(kSymptoms, patient), (std::vector<xbase::Date>{kSectionsToday, kMarch3}));
    EXPECT_TRUE(chewingOf(patient, kSectionsToday));
    EXPECT_FALSE(chewingOf(patient, kMarch3));
    EXPECT_EQ(symptoms().page().DFECHAF, kSectionsToday);
}

// A consultation to be stored as new on a date the patient has a record of
// already asks before it goes over it: Yes writes into that record (never a
// second one), No stores nothing of the page.
struct ReplaceCase {
    const char* name;
    xbase::Date loaded;  // empty: "&Nuevo" on the page, nothing loaded
    xbase::Date dated;
    // Answers in the order the questions come; past their end, the answer is no.
    std::vector<bool> answers;
    // The exact question texts expected, in order.
    std::vector<QString> questions;
    // Whether the record of the dated day ends up with chewing ticked.
    bool replaced;
};

class SameDayReplace : public ConsultationSaveTest,
                       public ::testing::WithParamInterface<ReplaceCase> {};

const QString kVerifyMarch3 =
    QStringLiteral("¿Desea guardar la información de Síntomas para el 03/03/2011 ?");
const QString kReplaceMarch3 =
    QStringLiteral("Ya existe la información de Síntomas del 03/03/2011. ¿Desea reemplazarla?");
const QString kReplaceToday =
    QStringLiteral("Ya existe la información de Síntomas del 10/03/2011. ¿Desea reemplazarla?");

TEST_P(SameDayReplace, AsksBeforeGoingOverTheRecordOfThatDate) {
    const ReplaceCase& c = GetParam();
    const uint32_t patient = openSavedPatient();
    // kMarch3 and kSectionsToday already have records when the page is redated onto them, and
    // kMarch5 serves as the loaded record.
    for (const xbase::Date date : {kMarch3, kMarch5, kSectionsToday})
        storeRecord(kSymptoms, patient, date);
    ASSERT_TRUE(model_->selectPatient(patient));
    // An empty loaded date means a new consultation with nothing loaded.
    if (c.loaded.empty())
        model_->newConsultation("HABITOS2");
    else
        ASSERT_EQ(model_->SELECCIONA("HABITOS2", c.loaded).outcome, SelectOutcome::Loaded);
    tickChewing(c.dated);
    Questions questions{false, {}, c.answers};
    EXPECT_EQ(save(questions.ask()), SaveOutcome::Saved);

    EXPECT_EQ(questions.texts(), c.questions);
    // Enter keeps what is stored: No for the replacement, Yes for VERIFICA.
    std::vector<ui::DefaultAnswer> presets;
    for (const QString& question : c.questions)
        presets.push_back(question == kVerifyMarch3 ? ui::DefaultAnswer::Yes
                                                    : ui::DefaultAnswer::No);
    EXPECT_EQ(questions.presets, presets);
    // Still three records: Yes writes into the existing record and No writes nothing.
    EXPECT_EQ(datesOf(kSymptoms, patient),
              (std::vector<xbase::Date>{kSectionsToday, kMarch5, kMarch3}));
    EXPECT_EQ(chewingOf(patient, c.dated), c.replaced);
    EXPECT_FALSE(chewingOf(patient, kMarch5));
    // When replaced, the page shows its dated record; otherwise it stays on the loaded record, an
    // empty date for a new page, and stays modified.
    EXPECT_EQ(symptoms().page().DFECHAF, c.replaced ? c.dated : c.loaded);
    EXPECT_EQ(symptoms().page().LMODIFICADO, !c.replaced);
    EXPECT_EQ(historyDates().size(), 3u);
}

// No to the verify question stops there, and redating onto kSectionsToday skips the verify
// question and asks only about the replacement.
INSTANTIATE_TEST_SUITE_P(
    Cases, SameDayReplace,
    ::testing::Values(
        ReplaceCase{"NewPageYes", {}, kMarch3, {true}, {kReplaceMarch3}, true},
        ReplaceCase{"NewPageNo", {}, kMarch3, {false}, {kReplaceMarch3}, false},
        ReplaceCase{"RedatedYesThenYes",
                    kMarch5,
                    kMarch3,
                    {true, true},
                    {kVerifyMarch3, kReplaceMarch3},
                    true},
        ReplaceCase{"RedatedYesThenNo",
                    kMarch5,
                    kMarch3,
                    {true, false},
                    {kVerifyMarch3, kReplaceMarch3},
                    false},
        ReplaceCase{"RedatedNoAsksNothingMore", kMarch5, kMarch3, {false}, {kVerifyMarch3}, false},
        ReplaceCase{"RedatedToTodayYes", kMarch5, kSectionsToday, {true}, {kReplaceToday}, true},
        ReplaceCase{"RedatedToTodayNo", kMarch5, kSectionsToday, {false}, {kReplaceToday}, false}),
    [](const ::testing::TestParamInfo<ReplaceCase>& param) {
        return std::string(param.param.name);
    });

TEST_F(ConsultationSaveTest, ANewPageOnADateWithoutARecordAsksNothing) {
    const uint32_t patient = openSavedPatient();
    storeRecord(kSymptoms, patient, kMarch5);
    ASSERT_TRUE(model_->selectPatient(patient));
    model_->newConsultation("HABITOS2");
    tickChewing(kMarch3);
    // kMarch3 has no record, so the new page is added with no question.
    EXPECT_EQ(save(), SaveOutcome::Saved);
    EXPECT_EQ(datesOf(kSymptoms, patient), (std::vector<xbase::Date>{kMarch5, kMarch3}));
    EXPECT_TRUE(chewingOf(patient, kMarch3));
}

TEST_F(ConsultationSaveTest, ARecordAnotherStationHoldsRefusesTheWholeSave) {
    const uint32_t patient = openSavedPatient();
    storeRecord(kSymptoms, patient, kMarch3);
    ASSERT_TRUE(model_->selectPatient(patient));
    // The family page, the diagnosis page and the symptoms page all have changes pending, and the
    // held symptoms record must stop all of them.
    model_->record().pages.LGOTA = true;
    model_->record().familiaresModificado = true;
    section("DIAGNOSTICO").page().set(QStringLiteral("LDGOTA"), true);
    section("DIAGNOSTICO").page().LMODIFICADO = true;
    tickChewing(kMarch3);
    const auto holder = recordOf(kSymptoms, patient, kMarch3);
    // A separate handle holds the kMarch3 symptoms record through the first save.
    ASSERT_TRUE(holder->lockRecord());

    const SaveResult result = model_->PBGUARDAR(PatientFolderTest::neverAsked());
    EXPECT_EQ(result.outcome, SaveOutcome::Refused);
    EXPECT_EQ(result.message, recordInUseMessage());
    holder->unlockAll();
    EXPECT_FALSE(chewingOf(patient, kMarch3));
    // Consulta7.DBF takes the diagnosis records, as the last test shows, and none was written
    // although the diagnosis page was modified.
    EXPECT_TRUE(datesOf("Consulta7.DBF", patient).empty());
    EXPECT_TRUE(symptoms().page().LMODIFICADO);
    // The flags stay set, so the second save below writes everything once the lock is gone.
    EXPECT_TRUE(model_->record().familiaresModificado);

    EXPECT_EQ(save(), SaveOutcome::Saved);
    EXPECT_TRUE(chewingOf(patient, kMarch3));
}

TEST_F(ConsultationSaveTest, ANewPatientWhoseRecordIsHeldDrawsNoNumber) {
    // A record left under the number the new patient would draw, held.
    storeRecord(kSymptoms, 1, kSectionsToday);
    const auto holder = recordOf(kSymptoms, 1, kSectionsToday);
    // The record under number 1 is locked before the new patient is saved.
    ASSERT_TRUE(holder->lockRecord());
    typeNewPatient();
    tickChewing(kSectionsToday);

    const SaveResult result = model_->PBGUARDAR(PatientFolderTest::neverAsked());
    EXPECT_EQ(result.outcome, SaveOutcome::Refused);
    EXPECT_EQ(result.message, recordInUseMessage());
    holder->unlockAll();
    // The NUMPAC counter of Vitaplena.DBF stays 0, so no number was taken, and the record keeps
    // NNUMPAC 0 with LALTA set.
    auto settings = Station::open(dir.path(), "Vitaplena.DBF");
    settings->goTo(1);
    EXPECT_EQ(settings->getNumber("NUMPAC"), 0);
    EXPECT_EQ(model_->record().NNUMPAC, 0u);
    EXPECT_TRUE(model_->record().LALTA);
}

TEST_F(ConsultationSaveTest, AnAddedRecordIsLeftFreeForOtherStations) {
    const uint32_t patient = openSavedPatient();
    tickChewing(kSectionsToday);
    EXPECT_EQ(save(), SaveOutcome::Saved);
    const auto other = recordOf(kSymptoms, patient, kSectionsToday);
    // The lock succeeds from another handle, so the save released the record it added.
    EXPECT_TRUE(other->lockRecord());
    other->unlockAll();
}

TEST_F(ConsultationSaveTest, TheSectionsTakeTheirPlacesInTheFixedOrders) {
    // Takes a pointer to one SectionOrders member and lists the page names of the sections in that
    // order.
    const auto names = [this](int SectionOrders::*order) {
        std::vector<std::string> pages;
        for (DatedSection* section : model_->sectionsIn(order))
            pages.push_back(section->pageName());
        return pages;
    };
    const std::vector<std::string> byNumber{"HABITOS", "HABITOS2", "BIOQUIMICA", "GINECOLOGICOS",
                                            "DIAGNOSTICO"};
    EXPECT_EQ(names(&SectionOrders::open), byNumber);
    EXPECT_EQ(names(&SectionOrders::start), byNumber);
    EXPECT_EQ(names(&SectionOrders::save), byNumber);
    // Only the reset order differs from the order of section numbers.
    EXPECT_EQ(names(&SectionOrders::reset),
              (std::vector<std::string>{"HABITOS", "HABITOS2", "DIAGNOSTICO", "GINECOLOGICOS",
                                        "BIOQUIMICA"}));
}

// A value its field cannot hold refuses the whole save, naming the value as
// the page labels it; nothing of the consultation is written.
struct RefusedValue {
    const char* name;
    const char* page;
    const char* property;
    QVariant value;
    // The label the page shows for the value, quoted as it appears in the message.
    const char* label;
};

class RefusedValueTest : public ConsultationSaveTest,
                         public ::testing::WithParamInterface<RefusedValue> {};

TEST_P(RefusedValueTest, StoresNothingAndNamesTheValue) {
    const RefusedValue& c = GetParam();
    const uint32_t patient = openSavedPatient();
    // A valid symptoms page is pending too, so the checks below show that a bad value on another
    // page stops it from being written.
    tickChewing(kMarch4);
    DatedPageValues& page = section(c.page).page();
    page.DFECHA = kMarch4;
    page.set(QString::fromLatin1(c.property), c.value);
    page.LMODIFICADO = true;

    const SaveResult result = model_->PBGUARDAR(PatientFolderTest::neverAsked());
    EXPECT_EQ(result.outcome, SaveOutcome::Refused);
    EXPECT_TRUE(result.message.contains(QString::fromUtf8(c.label)))
        << result.message.toStdString();
    // Only the negative cases check the full text; the other cases check only that the label
    // appears.
    if (QVariant(c.value).toDouble() < 0) {
        EXPECT_EQ(result.message,
                  QStringLiteral("El valor de %1 no puede ser negativo. No se guardó nada de la "
                                 "consulta; corríjalo y guarde de nuevo.")
                      .arg(QString::fromUtf8(c.label)));
    }
    // No record in any of the three tables, so the refusal comes before anything is written.
    EXPECT_TRUE(datesOf(kSymptoms, patient).empty());
    EXPECT_TRUE(datesOf("Consulta4.DBF", patient).empty());
    EXPECT_TRUE(datesOf("Consulta5.DBF", patient).empty());
    EXPECT_TRUE(page.LMODIFICADO);
    EXPECT_TRUE(symptoms().page().LMODIFICADO);
}

// Values with more whole digits than their field allows, as the case names say, and negative
// values are refused alike.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedValueTest,
    ::testing::Values(
        RefusedValue{"GlucoseOfFiveDigits", "BIOQUIMICA", "NGLUCOSA", 12345.0, "«Glucosa»"},
        RefusedValue{"HaemoglobinPastItsWholeDigits", "BIOQUIMICA", "NHEMOGLOBINA", 123.4,
                     "«Hemoglobina»"},
        RefusedValue{"NegativeCycle", "GINECOLOGICOS", "NCICLO", -3.0, "«Duración del Ciclo»"},
        RefusedValue{"NegativeGlucose", "BIOQUIMICA", "NGLUCOSA", -1.0, "«Glucosa»"},
        RefusedValue{"NegativeCholesterol", "BIOQUIMICA", "NCOLESTEROL", -5.0, "«Colesterol»"},
        RefusedValue{"NegativeLdl", "BIOQUIMICA", "NLDL", -0.5, "«LDL»"},
        RefusedValue{"NegativeHdl", "BIOQUIMICA", "NHDL", -40.0, "«HDL»"},
        RefusedValue{"NegativeTriglycerides", "BIOQUIMICA", "NTRIGLICERIDOS", -150.0,
                     "«Triglicéridos»"},
        RefusedValue{"NegativeHaemoglobin", "BIOQUIMICA", "NHEMOGLOBINA", -12.5, "«Hemoglobina»"},
        RefusedValue{"NegativeAlbumin", "BIOQUIMICA", "NALBUMINA", -3.5, "«Albúmina»"},
        RefusedValue{"PregnanciesOfThreeDigits", "GINECOLOGICOS", "NEMBARAZOS", 100.0,
                     "«Número de Embarazos»"}),
    [](const ::testing::TestParamInfo<RefusedValue>& param) {
        return std::string(param.param.name);
    });

TEST_F(ConsultationSaveTest, AModifiedPageWithoutADateIsNamedAndStaysModified) {
    const uint32_t patient = openSavedPatient();
    tickChewing(kMarch4);
    DatedPageValues& diagnosis = section("DIAGNOSTICO").page();
    // An empty date on a page that is still marked modified.
    diagnosis.DFECHA = {};
    diagnosis.set(QStringLiteral("LDGOTA"), true);
    diagnosis.LMODIFICADO = true;

    const SaveResult result = model_->PBGUARDAR(PatientFolderTest::neverAsked());
    // The save still goes through for the other pages, with a message naming the page that has no
    // date.
    EXPECT_EQ(result.outcome, SaveOutcome::Saved);
    EXPECT_TRUE(
        result.message.contains(QStringLiteral("Diagnostico: la fecha de la consulta está vacía")))
        << result.message.toStdString();
    EXPECT_TRUE(chewingOf(static_cast<int>(patient), kMarch4));
    // The undated page stays modified, so the model still reports unsaved changes.
    EXPECT_TRUE(diagnosis.LMODIFICADO);
    EXPECT_TRUE(model_->hasUnsavedChanges());
}

// A lock taken by another station between the check and the write stops
// the save there; the message says what was stored and what was not.
TEST_F(ConsultationSaveTest, AFailureMidSaveSaysWhatWasStoredAndKeepsTheRestModified) {
    const uint32_t patient = openSavedPatient();
    // A diagnosis record on kMarch4, which the page shows once the patient is opened.
    storeRecord("Consulta7.DBF", patient, kMarch4);
    ASSERT_TRUE(model_->selectPatient(patient));
    tickChewing(kMarch4);
    DatedPageValues& diagnosis = section("DIAGNOSTICO").page();
    diagnosis.set(QStringLiteral("LDGOTA"), true);
    diagnosis.LMODIFICADO = true;
    // The diagnosis shown (4 March) is copied to 5 March, which is stored
    // already; while the user answers the question, another station takes
    // the 5 March record. Symptoms come first in a save.
    storeRecord("Consulta7.DBF", patient, kMarch5);
    // Redated from the shown kMarch4 onto kMarch5, which has a record, so the save asks before
    // writing.
    diagnosis.DFECHAF = kMarch4;
    diagnosis.DFECHA = kMarch5;
    std::unique_ptr<xbase::Table> holder;
    // Each question locks the kMarch5 diagnosis record through a handle kept in holder and answers
    // yes; holder outlives the save, so the lock holds until it is released below.
    const AskYesNo takeLockOnQuestion = [&](const QString&, const QString&) {
        holder = recordOf("Consulta7.DBF", patient, kMarch5);
        EXPECT_TRUE(holder->lockRecord());
        return true;
    };

    const SaveResult result = model_->PBGUARDAR(takeLockOnQuestion);
    // holder is set only if a question was asked.
    ASSERT_NE(holder, nullptr);
    holder->unlockAll();
    EXPECT_EQ(result.outcome, SaveOutcome::Refused);
    // Symptoms were stored before the diagnosis failed, and the message names each group.
    EXPECT_TRUE(result.message.contains(QStringLiteral("Se guardaron: Síntomas.")))
        << result.message.toStdString();
    EXPECT_TRUE(result.message.contains(QStringLiteral("No se guardaron: Diagnostico.")))
        << result.message.toStdString();
    EXPECT_TRUE(chewingOf(static_cast<int>(patient), kMarch4));
    // The page that was stored is clean, while the one that was not stays modified.
    EXPECT_FALSE(symptoms().page().LMODIFICADO);
    EXPECT_TRUE(diagnosis.LMODIFICADO);
}

}  // namespace
}  // namespace vitaplena
