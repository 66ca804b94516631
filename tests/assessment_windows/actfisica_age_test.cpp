#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <array>

#include "assessment/windows/actfisica.h"
#include "controls/datesle.h"
#include "tests/assessment_windows/actfisica_support.h"

// The energy requirement page follows the birth date typed on "Datos
// Personales": a new patient's page, started at the age of 0 before the
// date is known, counts as an adult's or a child's once it is typed, and a
// form shown takes that layout; a stored consultation keeps the one its
// dates give.
namespace vitaplena {
namespace {

using testing::EnergyPageTest;
using testing::ymd;

class EnergyPageAgeTest : public EnergyPageTest {
  protected:
    void SetUp() override {
        EnergyPageTest::SetUp();
        // 31 months, the age of a child born on 1 March 2024 on the day of the
        // tests; boys and girls weigh 18 kg and need 70, 80 or 90 kcal per kg.
        std::array<double, 21> row{};
        row[0] = 31;
        for (size_t sex : {0u, 10u}) {
            row[1 + sex] = 18;
            row[3 + sex] = 70;
            row[6 + sex] = 80;
            row[9 + sex] = 90;
        }
        testing::writeChildEnergy(dir.path(), {row});
    }

    // Hidden first, as "&Terminar" closes it: the focus leaves the birth date
    // while the window is whole.
    void TearDown() override {
        if (window_) window_->hide();
        EnergyPageTest::TearDown();
    }

    // The record window active, as the keyboard needs it.
    void activate() {
        QApplication::setActiveWindow(window_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }
    // "N&uevo" of the record window: a patient not stored yet.
    void newPatient() {
        window_ = std::make_unique<EXPEDIENTE>(
            nullptr, dir.path(), testing::kFoods, numbers_, [] { return testing::kEnergyToday; },
            programPageMakers());
        window_->show();
        activate();
        window_->NUEVO();
        ASSERT_TRUE(window_->inRecordMode());
        page_ = ui::require<ACTFISICA>(window_.get(), QStringLiteral("ACTFISICA"));
    }
    void showTab(QWidget* page) const {
        ui::require<QTabWidget>(window_.get(), QStringLiteral("TABDATOS"))->setCurrentWidget(page);
        QApplication::processEvents();
    }
    QWidget* personal() const { return ui::require(window_.get(), QStringLiteral("PERSONALES")); }
    QWidget* givenNames() const { return ui::require(personal(), QStringLiteral("CNOMBRES")); }
    // Types the birth date as dd/mm/yyyy digits on "Datos Personales" and
    // leaves it for the given names.
    void typeBirthDate(const char* digits) {
        showTab(personal());
        auto* birth = ui::require<DATESLE>(personal(), QStringLiteral("DNACIMIENTO"));
        birth->setFocus();
        birth->selectAll();
        QTest::keyClicks(birth, QString::fromLatin1(digits));
        givenNames()->setFocus();
        QApplication::processEvents();
    }
    bool adultLayout() const { return shown("NDESCANSO") && !shown("CBDIAGNOSTICO"); }
    bool minorLayout() const { return !shown("NDESCANSO") && shown("CBDIAGNOSTICO"); }
};

// The birth date typed and whether the patient then counts as a minor.
struct BirthCase {
    const char* name;
    const char* typed;
    bool minor;
};

class NewPatientBirthTest : public EnergyPageAgeTest,
                            public ::testing::WithParamInterface<BirthCase> {};

TEST_P(NewPatientBirthTest, TheEnergyPageCountsTheAgeTypedAfterNuevoWithoutBeingOpened) {
    const BirthCase& c = GetParam();
    newPatient();
    ASSERT_TRUE(page_->LMENOR());  // started before the birth date, at the age of 0
    typeBirthDate(c.typed);
    EXPECT_EQ(page_->LMENOR(), c.minor);
    EXPECT_EQ(facts().LMENOR, c.minor);
    EXPECT_FALSE(page_->LMODIFICADO());

    showTab(page_);
    startNew();
    EXPECT_TRUE(c.minor ? minorLayout() : adultLayout());
}

INSTANTIATE_TEST_SUITE_P(Cases, NewPatientBirthTest,
                         ::testing::Values(BirthCase{"Adult", "02021980", false},
                                           BirthCase{"Child", "01032024", true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(EnergyPageAgeTest, AFormShownTakesTheLayoutOfEachBirthDateTypedWhereTheUserTypes) {
    newPatient();
    showTab(page_);
    startNew();
    ASSERT_TRUE(minorLayout());
    const bool modified = page_->LMODIFICADO();

    typeBirthDate("02021980");
    EXPECT_FALSE(page_->LMENOR());
    EXPECT_FALSE(facts().LMENOR);
    EXPECT_TRUE(adultLayout());
    EXPECT_EQ(QApplication::focusWidget(), givenNames());

    typeBirthDate("01032024");
    EXPECT_TRUE(page_->LMENOR());
    EXPECT_TRUE(facts().LMENOR);
    EXPECT_TRUE(minorLayout());
    EXPECT_EQ(QApplication::focusWidget(), givenNames());
    EXPECT_EQ(page_->LMODIFICADO(), modified);
}

TEST_F(EnergyPageAgeTest, AStoredPatientsNewConsultationTurnsToAChildsWithTheBirthDateCorrected) {
    storePatient("M", testing::kAdultBirth);
    openPatient();
    activate();
    startNew();
    ASSERT_TRUE(adultLayout());

    typeBirthDate("01032024");
    EXPECT_TRUE(page_->LMENOR());
    EXPECT_TRUE(facts().LMENOR);
    EXPECT_TRUE(minorLayout());
    EXPECT_FALSE(page_->LMODIFICADO());
}

TEST_F(EnergyPageAgeTest, AStoredConsultationKeepsTheModeItsDatesGiveWhateverTheAgeNow) {
    // 10 years old on the day of the consultation, 26 today.
    storePatient("M", ymd(2000, 1, 1));
    storeEnergy(ymd(2010, 6, 1), [](xbase::Table& table) {
        table.putNumber("FACTORACT", 2);
        table.putNumber("GET", 1500);
    });
    openPatient();
    activate();
    selectShown();
    ASSERT_TRUE(page_->LMENOR());
    ASSERT_TRUE(minorLayout());

    typeBirthDate("02012000");
    EXPECT_TRUE(page_->LMENOR());
    EXPECT_TRUE(facts().LMENOR);
    EXPECT_TRUE(minorLayout());
    EXPECT_FALSE(page_->LMODIFICADO());
}

}  // namespace
}  // namespace vitaplena
