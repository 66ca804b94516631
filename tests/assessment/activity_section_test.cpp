#include <gtest/gtest.h>

#include <QDate>
#include <string>

#include "assessment/activity_section.h"
#include "record/consultation_section.h"
#include "tests/record/new_patient.h"
#include "tests/record/section_test_folder.h"

// The energy requirement's consultations in "Consulta6.DBF": what a new one
// holds, what is stored and loaded back for an adult and for a minor, when
// the page counts as a minor's, when it is saved, and what is refused.
namespace vitaplena {
namespace {

using testing::kSectionsToday;
using testing::PatientFolderTest;
using testing::SectionFolderTest;
using testing::ymd;

const std::string kEnergy = "Consulta6.DBF";
const QString kMinor = QStringLiteral("LMENOR");
const QString kLevel = QStringLiteral("CBDIAGNOSTICO");

class ActivitySectionTest : public SectionFolderTest {
  protected:
    void SetUp() override {
        SectionFolderTest::SetUp();
        model_->addSection(makeACTFISICA());
    }

    ConsultationSection& energy() { return section("ACTFISICA"); }
    DatedPageValues& page() { return energy().page(); }

    // An adult patient shown with a stored row, so a save needs no name.
    uint32_t openSavedPatient() {
        const uint32_t number =
            testing::saveNewPatient(*model_, {"Pérez", "Luis", "", ymd(1980, 1, 1)});
        EXPECT_TRUE(model_->selectPatient(number));
        return number;
    }

    // The patient shown made a boy of 6, his energy page started as a minor's.
    SectionContext startMinorsPage() {
        model_->record().DNACIMIENTO = ymd(2005, 1, 1);
        model_->facts().NEDAD = 6;
        SectionContext context = model_->sectionContext(PatientFolderTest::neverAsked());
        energy().initialise(context);
        EXPECT_TRUE(page().value(kMinor).toBool());
        return context;
    }

    void typeAdultDiary() {
        page().set(QStringLiteral("NDESCANSO"), 8.0);
        page().set(QStringLiteral("NMUYLIGERA"), 8.0);
        page().set(QStringLiteral("NLIGERA"), 6.5);
        page().set(QStringLiteral("NMODERADA"), 1.25);
        page().set(QStringLiteral("NINTENSA"), 0.25);
        page().set(QStringLiteral("NFACTORACT"), 1.79);
        page().set(QStringLiteral("NGEB"), 1500.0);
        page().set(QStringLiteral("NGEA"), 375.0);
        page().set(QStringLiteral("NGEMBARAZO"), 300.0);
        page().set(QStringLiteral("NGSOBREPESO"), -500.0);
        page().set(QStringLiteral("NGENFERMEDAD"), -100.0);
        page().set(QStringLiteral("NGET"), 1575.0);
    }
};

TEST_F(ActivitySectionTest, ANewConsultationHoldsZerosLevelTwoAndTheMinorByAge) {
    SectionContext context = contextFor(7);
    for (const auto& [age, minor] : {std::pair{17u, true}, std::pair{18u, false}}) {
        model_->facts().NEDAD = age;
        page().set(QStringLiteral("NGET"), 99.0);
        energy().initialise(context);
        EXPECT_EQ(page().DFECHA, kSectionsToday);
        EXPECT_TRUE(page().DFECHAF.empty());
        EXPECT_FALSE(page().LMODIFICADO);
        for (const SectionRow& row : energy().rows())
            EXPECT_EQ(page().value(row.property), QVariant(0.0)) << row.field;
        EXPECT_EQ(page().value(kLevel), QVariant(2));
        EXPECT_EQ(page().value(kMinor).toBool(), minor) << age;
        EXPECT_EQ(model_->facts().LMENOR, minor) << age;
    }
}

TEST_F(ActivitySectionTest, AnAdultsDiaryIsStoredAndLoadedBackAsTyped) {
    const uint32_t patient = openSavedPatient();
    SectionContext context = model_->sectionContext(PatientFolderTest::neverAsked());
    energy().initialise(context);
    typeAdultDiary();
    energy().store(context, true);

    const auto stored = recordOf(kEnergy, static_cast<int>(patient), kSectionsToday);
    ASSERT_FALSE(stored->eof());
    EXPECT_EQ(stored->getNumber("ACLIGERA"), 6.5);
    EXPECT_EQ(stored->getNumber("FACTORACT"), 1.79);
    EXPECT_EQ(stored->getNumber("GESYO"), -500);
    EXPECT_EQ(stored->getNumber("GEENF"), -100);
    EXPECT_EQ(stored->getNumber("GET"), 1575);

    const DatedPageValues typed = page();
    energy().initialise(context);
    ASSERT_EQ(energy().SELECCIONA(context, kSectionsToday).outcome, SelectOutcome::Loaded);
    EXPECT_EQ(page().DFECHAF, kSectionsToday);
    EXPECT_FALSE(page().LMODIFICADO);
    for (const SectionRow& row : energy().rows())
        EXPECT_EQ(page().value(row.property), typed.value(row.property)) << row.field;
    EXPECT_EQ(page().value(kLevel), QVariant(1));
    EXPECT_FALSE(page().value(kMinor).toBool());
}

TEST_F(ActivitySectionTest, AMinorsLevelIsStoredAsTheFactorAndComesBackAsTheLevel) {
    const uint32_t patient = openSavedPatient();
    SectionContext context = startMinorsPage();
    page().set(kLevel, 3);
    page().set(QStringLiteral("NFACTORACT"), 2.0);
    page().set(QStringLiteral("NGET"), 1800.0);
    energy().store(context, true);
    EXPECT_EQ(recordOf(kEnergy, static_cast<int>(patient), kSectionsToday)->getNumber("FACTORACT"),
              3);

    energy().initialise(context);
    ASSERT_EQ(energy().SELECCIONA(context, kSectionsToday).outcome, SelectOutcome::Loaded);
    EXPECT_EQ(page().value(QStringLiteral("NFACTORACT")), QVariant(3.0));
    EXPECT_EQ(page().value(kLevel), QVariant(3));
    EXPECT_TRUE(page().value(kMinor).toBool());
    EXPECT_TRUE(model_->facts().LMENOR);
}

TEST_F(ActivitySectionTest, AMinorsRowStoresNoHoursWhateverThePageHolds) {
    const uint32_t patient = openSavedPatient();
    SectionContext context = startMinorsPage();
    const char* hours[] = {"NDESCANSO", "NMUYLIGERA", "NLIGERA", "NMODERADA", "NINTENSA"};
    for (const char* property : hours)
        page().set(QString::fromLatin1(property), 4.8);
    page().set(QStringLiteral("NGET"), 1800.0);
    energy().store(context, true);
    const auto stored = recordOf(kEnergy, static_cast<int>(patient), kSectionsToday);
    for (const char* field : {"ACDESCANSO", "ACMUYLIGER", "ACLIGERA", "ACMODERADA", "ACINTENSA"})
        EXPECT_EQ(stored->getNumber(field), 0) << field;
}

// A new consultation dated back counts by its own date, as it reloads once
// stored; one without a date yet by today.
TEST_F(ActivitySectionTest, ANewConsultationCountsByItsOwnDate) {
    openSavedPatient();
    SectionContext context = model_->sectionContext(PatientFolderTest::neverAsked());
    model_->record().DNACIMIENTO = xbase::Date::fromJulian(kSectionsToday.julian() - 6600);
    model_->facts().NEDAD = 18;
    energy().initialise(context);
    ASSERT_FALSE(page().value(kMinor).toBool());

    page().DFECHA = xbase::Date::fromJulian(kSectionsToday.julian() - 30);
    EXPECT_TRUE(followPatientAge(page(), context));
    EXPECT_TRUE(page().value(kMinor).toBool());
    EXPECT_EQ(consultationDay(page(), kSectionsToday), page().DFECHA);

    page().DFECHA = {};
    EXPECT_TRUE(followPatientAge(page(), context));
    EXPECT_FALSE(page().value(kMinor).toBool());
    EXPECT_EQ(consultationDay(page(), kSectionsToday), kSectionsToday);
}

// A stored row, the days from the birth date to its date, the layout it
// loads in (its own) and the one it takes once the user changes it.
struct MinorCase {
    const char* name;
    bool withHours;  // an adult's row: hours at rest, factor 1
    int days;        // -1: no birth date
    bool loadedMinor;
    bool changedMinor;
};

class MinorByDaysTest : public ActivitySectionTest,
                        public ::testing::WithParamInterface<MinorCase> {};

TEST_P(MinorByDaysTest, LoadsInItsOwnLayoutAndOnceChangedAsAMinorsBelow6574Days) {
    const MinorCase& c = GetParam();
    const uint32_t patient = openSavedPatient();
    const xbase::Date consulted = ymd(2010, 6, 1);
    storeRecord(kEnergy, static_cast<int>(patient), consulted, [&c](xbase::Table& table) {
        if (c.withHours) table.putNumber("ACDESCANSO", 24);
        table.putNumber("FACTORACT", c.withHours ? 1 : 2);
    });
    model_->record().DNACIMIENTO =
        c.days < 0 ? xbase::Date{} : xbase::Date::fromJulian(consulted.julian() - c.days);
    model_->facts().LMENOR = !c.loadedMinor;
    SectionContext context = model_->sectionContext(PatientFolderTest::neverAsked());
    ASSERT_EQ(energy().SELECCIONA(context, consulted).outcome, SelectOutcome::Loaded);
    EXPECT_EQ(minorsRow(page()), !c.withHours);
    EXPECT_EQ(page().value(kMinor).toBool(), c.loadedMinor);
    EXPECT_EQ(model_->facts().LMENOR, c.loadedMinor);
    EXPECT_FALSE(page().LMODIFICADO);
    EXPECT_EQ(storedInOtherLayout(page(), context), c.loadedMinor != c.changedMinor);

    // Left alone it keeps its layout; changed, it takes the one its days give.
    EXPECT_FALSE(followPatientAge(page(), context));
    page().LMODIFICADO = true;
    EXPECT_EQ(followPatientAge(page(), context), c.loadedMinor != c.changedMinor);
    EXPECT_EQ(page().value(kMinor).toBool(), c.changedMinor);
    EXPECT_EQ(model_->facts().LMENOR, c.changedMinor);
    EXPECT_FALSE(storedInOtherLayout(page(), context));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MinorByDaysTest,
    ::testing::Values(MinorCase{"ChildsRowOnDay6573", false, 6573, true, true},
                      MinorCase{"ChildsRowOnDay6574", false, 6574, true, false},
                      MinorCase{"AdultsRowOnDay6573", true, 6573, false, true},
                      MinorCase{"AdultsRowOnDay6574", true, 6574, false, false},
                      MinorCase{"ChildsRowWithoutBirthDate", false, -1, true, false}),
    [](const auto& p) { return std::string(p.param.name); });

// The birth date corrected after a stored row is loaded: one the user left
// alone stays in the layout it was worked out in, whatever the days now
// give; a new one follows them.
TEST_F(ActivitySectionTest, OnlyAStoredRowLeftAloneKeepsItsLayoutWhenTheBirthDateIsCorrected) {
    const uint32_t patient = openSavedPatient();
    const xbase::Date consulted = ymd(2010, 6, 1);
    storeRecord(kEnergy, static_cast<int>(patient), consulted,
                [](xbase::Table& table) { table.putNumber("FACTORACT", 2); });
    model_->record().DNACIMIENTO = ymd(2000, 1, 1);  // 10 on the day of the row
    SectionContext context = model_->sectionContext(PatientFolderTest::neverAsked());
    ASSERT_EQ(energy().SELECCIONA(context, consulted).outcome, SelectOutcome::Loaded);
    ASSERT_TRUE(page().value(kMinor).toBool());

    model_->record().DNACIMIENTO = ymd(1980, 1, 1);
    EXPECT_FALSE(followPatientAge(page(), context));
    EXPECT_TRUE(page().value(kMinor).toBool());
    EXPECT_TRUE(storedInOtherLayout(page(), context));

    energy().initialise(context);
    EXPECT_FALSE(page().value(kMinor).toBool());
    model_->record().DNACIMIENTO = ymd(2000, 1, 1);
    EXPECT_TRUE(followPatientAge(page(), context));
    EXPECT_TRUE(page().value(kMinor).toBool());
    EXPECT_FALSE(storedInOtherLayout(page(), context));
}

// A consultation started at one age, the patient's age and birth date as
// they become, and what the page counts as then.
struct AgeCase {
    const char* name;
    bool stored;         // loaded from the table, dated kConsulted
    uint32_t ageBefore;  // the age the page was started or loaded with
    int bornBefore;      // the days from the birth date then to the page's day
    uint32_t ageAfter;
    int bornAfter;  // -1: no birth date
    bool minor;
};

const xbase::Date kConsulted = ymd(2010, 6, 1);

// The birth date days before day; none for a negative count.
xbase::Date bornDaysBefore(xbase::Date day, int days) {
    return days < 0 ? xbase::Date{} : xbase::Date::fromJulian(day.julian() - days);
}

class FollowAgeTest : public ActivitySectionTest, public ::testing::WithParamInterface<AgeCase> {};

TEST_P(FollowAgeTest, CountsAsAMinorByTheRuleThatSetItWithoutMarkingThePage) {
    const AgeCase& c = GetParam();
    const uint32_t patient = openSavedPatient();
    SectionContext context = model_->sectionContext(PatientFolderTest::neverAsked());
    // A stored consultation counts from its date, a new one from today.
    const xbase::Date day = c.stored ? kConsulted : kSectionsToday;
    model_->record().DNACIMIENTO = bornDaysBefore(day, c.bornBefore);
    model_->facts().NEDAD = c.ageBefore;
    if (c.stored) {
        storeRecord(kEnergy, static_cast<int>(patient), kConsulted,
                    [](xbase::Table& table) { table.putNumber("FACTORACT", 2); });
        ASSERT_EQ(energy().SELECCIONA(context, kConsulted).outcome, SelectOutcome::Loaded);
    } else {
        energy().initialise(context);
    }
    const bool before = page().value(kMinor).toBool();
    page().LMODIFICADO = true;

    model_->record().DNACIMIENTO = bornDaysBefore(day, c.bornAfter);
    model_->facts().NEDAD = c.ageAfter;
    EXPECT_EQ(followPatientAge(page(), context), before != c.minor);
    EXPECT_EQ(page().value(kMinor).toBool(), c.minor);
    EXPECT_EQ(model_->facts().LMENOR, c.minor);
    EXPECT_TRUE(page().LMODIFICADO);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FollowAgeTest,
    ::testing::Values(AgeCase{"NewAtNoAgeThenAdult", false, 0, 0, 46, 20000, false},
                      AgeCase{"NewAtNoAgeThen18", false, 0, 0, 18, 6574, false},
                      AgeCase{"NewAtNoAgeThen17", false, 0, 0, 17, 6573, true},
                      AgeCase{"NewAsAnAdultThenAChild", false, 46, 20000, 8, 3000, true},
                      // 18 years by the month of the birthday, not by the days.
                      AgeCase{"NewInTheMonthOfThe18thBirthday", false, 0, 0, 18, 6564, true},
                      AgeCase{"NewWithoutABirthDateByTheAge", false, 46, 20000, 17, -1, true},
                      AgeCase{"StoredWithoutABirthDateIsAnAdults", true, 8, 3000, 8, -1, false},
                      AgeCase{"StoredMinorStaysAMinorAtAnyAge", true, 32, 6000, 33, 6000, true},
                      AgeCase{"StoredAdultStaysAnAdultAtAnyAge", true, 16, 6574, 2, 6574, false},
                      AgeCase{"StoredFollowsACorrectedBirthDate", true, 46, 6574, 46, 6573, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ActivitySectionTest, OpeningAPatientGivesTheWindowTheNewestTotal) {
    const uint32_t patient = openSavedPatient();
    storeRecord(kEnergy, static_cast<int>(patient), ymd(2010, 1, 5),
                [](xbase::Table& table) { table.putNumber("GET", 1400); });
    storeRecord(kEnergy, static_cast<int>(patient), ymd(2010, 2, 5),
                [](xbase::Table& table) { table.putNumber("GET", 1650); });
    ASSERT_TRUE(model_->selectPatient(patient));
    EXPECT_EQ(model_->facts().NGET, 1650);
    ASSERT_EQ(energy().history().rows().size(), 2u);
    const BARRAYSERVER::Row& newest = energy().history().rows().front();
    ASSERT_EQ(newest.size(), 9);
    EXPECT_EQ(newest.back(), QVariant(1650.0));
}

// What the page holds beside being modified and dated, and whether it is saved.
struct SaveCase {
    const char* name;
    double factor;
    double total;
    bool saved;
};

class ActivitySaveTest : public ActivitySectionTest,
                         public ::testing::WithParamInterface<SaveCase> {};

TEST_P(ActivitySaveTest, IsSavedOnlyWithAFactorAndATotal) {
    const SaveCase& c = GetParam();
    SectionContext context = contextFor(7);
    energy().initialise(context);
    page().set(QStringLiteral("NFACTORACT"), c.factor);
    page().set(QStringLiteral("NGET"), c.total);
    page().LMODIFICADO = true;
    EXPECT_EQ(energy().wantsSave(), c.saved);
    if (!c.saved) {
        EXPECT_EQ(energy().passedOverReason(model_->record()),
                  QStringLiteral("faltan el factor de actividad o el gasto energético total"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ActivitySaveTest,
                         ::testing::Values(SaveCase{"Both", 1.5, 1800, true},
                                           SaveCase{"NegativeTotal", 1.5, -20, true},
                                           SaveCase{"NoFactor", 0, 1800, false},
                                           SaveCase{"NoTotal", 1.5, 0, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// A value the page cannot store and the label its refusal names.
struct RefusedCase {
    const char* name;
    const char* property;
    double value;
    const char* label;
};

class ActivityRefusalTest : public ActivitySectionTest,
                            public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(ActivityRefusalTest, StoresNothingAndNamesTheValue) {
    const RefusedCase& c = GetParam();
    const uint32_t patient = openSavedPatient();
    typeAdultDiary();
    page().set(QString::fromLatin1(c.property), c.value);
    page().LMODIFICADO = true;

    const SaveResult result = model_->PBGUARDAR(PatientFolderTest::neverAsked());
    EXPECT_EQ(result.outcome, SaveOutcome::Refused);
    EXPECT_TRUE(result.message.contains(QString::fromUtf8(c.label)))
        << result.message.toStdString();
    EXPECT_TRUE(datesOf(kEnergy, static_cast<int>(patient)).empty());
    EXPECT_TRUE(page().LMODIFICADO);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ActivityRefusalTest,
    ::testing::Values(RefusedCase{"NegativeRest", "NDESCANSO", -1, "«Descanso»"},
                      RefusedCase{"NegativeIntense", "NINTENSA", -0.5, "«Intensa»"},
                      RefusedCase{"HundredHours", "NMUYLIGERA", 100, "«Muy Ligera»"},
                      RefusedCase{"NegativeBasal", "NGEB", -1, "«Gasto Energético Basal»"},
                      RefusedCase{"NegativeExtra", "NGEMBARAZO", -300, "«Embarazo / Lactancia»"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ActivitySectionTest, TheCorrectionTheAdjustmentAndTheTotalMayBeNegative) {
    const uint32_t patient = openSavedPatient();
    typeAdultDiary();
    page().set(QStringLiteral("NGET"), -50.0);
    page().LMODIFICADO = true;
    EXPECT_EQ(model_->PBGUARDAR(PatientFolderTest::neverAsked()).outcome, SaveOutcome::Saved);
    const auto stored = recordOf(kEnergy, static_cast<int>(patient), kSectionsToday);
    ASSERT_FALSE(stored->eof());
    EXPECT_EQ(stored->getNumber("GESYO"), -500);
    EXPECT_EQ(stored->getNumber("GEENF"), -100);
    EXPECT_EQ(stored->getNumber("GET"), -50);
}

}  // namespace
}  // namespace vitaplena
