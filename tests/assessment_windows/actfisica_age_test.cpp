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
// dates give. A form that changes layout gets back what the user chose for
// that layout, shows the energies of its layout and counts as changed; a
// consultation is a minor's by the days from the birth date, new or stored.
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
        // 103 months, the age of a boy born on 1 March 2018: 25 kg, and 60, 70
        // or 80 kcal per kg.
        testing::writeChildEnergy(
            dir.path(), {childRow(31, 18, {70, 80, 90}), childRow(103, 25, {60, 70, 80})});
    }

    static std::array<double, 21> childRow(double months, double weight,
                                           const std::array<double, 3>& kcalPerKg) {
        std::array<double, 21> row{};
        row[0] = months;
        for (size_t sex : {0u, 10u}) {
            row[1 + sex] = weight;
            for (size_t level = 0; level < kcalPerKg.size(); ++level)
                row[3 + 3 * level + sex] = kcalPerKg[level];
        }
        return row;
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
            nullptr, dir.path(), testing::kFoods, numbers_, [this] { return today; },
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
    EXPECT_TRUE(page_->LMODIFICADO());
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
    EXPECT_TRUE(page_->LMODIFICADO());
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

// A boy of 8 (28 kg, 128 cm) as the anthropometric page leaves the window:
// the basal energy it gives for his weight, the index of his weight and height.
class BoysEnergyTest : public EnergyPageAgeTest {
  protected:
    static constexpr double kBasal = 1114;

    // Opens the boy stored with storePatient.
    void openBoy() {
        openPatient();
        activate();
        facts().NPESO = 28;
        facts().NGEB = kBasal;
        facts().NIMC = 17.1;
    }
    int level() const { return levels()->currentData().toInt(); }
    // The patient's stored consultation of date.
    std::unique_ptr<xbase::Table> storedOn(xbase::Date date) const {
        auto table = energyTable();
        for (table->goTop(); !table->eof(); table->skip()) {
            if (table->getNumber("NUMERO") == patient_ && table->getDate("FECHA") == date)
                return table;
        }
        ADD_FAILURE() << "no consultation stored on that date";
        return nullptr;
    }

    static inline const xbase::Date kBoyBirth = ymd(2018, 3, 1);
    static constexpr const char* kBoyTyped = "01032018";
    static constexpr const char* kAdultTyped = "02021980";
};

TEST_F(BoysEnergyTest, TheLevelChosenComesBackWhenAnAdultsDateTypedIsCorrected) {
    storePatient("H", kBoyBirth);
    openBoy();
    startNew();
    pickLevel(3);
    ASSERT_EQ(number("NGSOBREPESO"), 28 * 80);

    typeBirthDate(kAdultTyped);
    ASSERT_TRUE(adultLayout());
    typeBirthDate(kBoyTyped);
    ASSERT_TRUE(minorLayout());
    EXPECT_EQ(level(), 3);
    EXPECT_EQ(number("NFACTORACT"), 3);
    EXPECT_EQ(number("NGSOBREPESO"), 28 * 80);
    EXPECT_EQ(number("NGEMBARAZO"), 25 * 80);
    EXPECT_EQ(number("NGET"), 28 * 80);

    save();
    const auto stored = storedOn(today);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->getNumber("FACTORACT"), 3);
    EXPECT_EQ(stored->getNumber("GET"), 28 * 80);
}

// A birth date typed over a stored consultation, and the energies the page
// then shows and "Guardar" stores at once.
struct SwitchStep {
    const char* typed;
    bool minor;
    int level;
    double factor;
    double basal;
    double activity;
    double extra;
    double correction;
    double total;
};

TEST_F(BoysEnergyTest, AStoredBoysPageMadeAnAdultsAndBackShowsAndStoresTheFiguresOfEach) {
    const xbase::Date consulted = ymd(2026, 9, 1);
    storePatient("H", kBoyBirth);
    storeEnergy(consulted, [](xbase::Table& table) {
        table.putNumber("ACDESCANSO", 8);
        table.putNumber("ACMUYLIGER", 8);
        table.putNumber("ACLIGERA", 8);
        table.putNumber("FACTORACT", 3);
        table.putNumber("GEB", 1140);
        table.putNumber("GEYL", 25 * 80);
        table.putNumber("GESYO", 28 * 80);
        table.putNumber("GET", 28 * 80);
    });
    openBoy();
    selectShown();
    ASSERT_TRUE(minorLayout());
    ASSERT_EQ(level(), 3);

    // A man: the diary of 8, 8 and 8 hours is "Ligera" (0.2), no pregnancy
    // or lactation energy, +200 for an index under 19.
    const SwitchStep steps[] = {
        {kAdultTyped, false, 0, 1.67, kBasal, 223, 0, 200, kBasal + 223 + 200},
        {kBoyTyped, true, 3, 3, kBasal, 0, 25 * 80, 28 * 80, 28 * 80},
    };
    for (const SwitchStep& step : steps) {
        SCOPED_TRACE(step.typed);
        typeBirthDate(step.typed);
        EXPECT_TRUE(step.minor ? minorLayout() : adultLayout());
        EXPECT_TRUE(page_->LMODIFICADO());
        EXPECT_EQ(level(), step.level);
        EXPECT_NEAR(number("NFACTORACT"), step.factor, 0.005);
        const std::pair<const char*, double> shown[] = {{"NGEB", step.basal},
                                                        {"NGEA", step.activity},
                                                        {"NGEMBARAZO", step.extra},
                                                        {"NGSOBREPESO", step.correction},
                                                        {"NGET", step.total}};
        for (const auto& [name, value] : shown)
            EXPECT_EQ(number(name), value) << name;

        save();
        EXPECT_FALSE(page_->LMODIFICADO());
        const auto stored = storedOn(consulted);
        ASSERT_NE(stored, nullptr);
        const std::pair<const char*, double> fields[] = {
            {"FACTORACT", step.factor}, {"GEB", step.basal},        {"GEA", step.activity},
            {"GEYL", step.extra},       {"GESYO", step.correction}, {"GET", step.total}};
        for (const auto& [name, value] : fields)
            EXPECT_EQ(stored->getNumber(name), value) << name;
    }
}

// The day the program runs on, the days from the birth date to the day of
// the consultation, new (today's) or stored, and whether it is a minor's.
struct DaysCase {
    const char* name;
    xbase::Date today;
    xbase::Date birth;
    bool stored;
    bool minor;
};

class MinorByDaysWindowTest : public EnergyPageAgeTest,
                              public ::testing::WithParamInterface<DaysCase> {};

TEST_P(MinorByDaysWindowTest, ANewAndAStoredConsultationCountTheDaysFromTheBirthDate) {
    const DaysCase& c = GetParam();
    today = c.today;
    storePatient("H", c.birth);
    if (c.stored) {
        storeEnergy(c.today, [](xbase::Table& table) {
            table.putNumber("FACTORACT", 2);
            table.putNumber("GET", 1500);
        });
    }
    openPatient();
    activate();
    c.stored ? selectShown() : startNew();
    EXPECT_EQ(page_->LMENOR(), c.minor);
    EXPECT_TRUE(c.minor ? minorLayout() : adultLayout());
}

const xbase::Date kMarchFirst = ymd(2026, 3, 1);

xbase::Date daysBefore(xbase::Date day, int days) {
    return xbase::Date::fromJulian(day.julian() - days);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MinorByDaysWindowTest,
    ::testing::Values(
        DaysCase{"NewOnDay6573", kMarchFirst, daysBefore(kMarchFirst, 6573), false, true},
        DaysCase{"NewOnDay6574", kMarchFirst, daysBefore(kMarchFirst, 6574), false, false},
        DaysCase{"StoredOnDay6573", kMarchFirst, daysBefore(kMarchFirst, 6573), true, true},
        DaysCase{"StoredOnDay6574", kMarchFirst, daysBefore(kMarchFirst, 6574), true, false},
        // 18 years by the month of the birthday, 6555 days.
        DaysCase{"NewInTheMonthOfThe18thBirthday", kMarchFirst, ymd(2008, 3, 20), false, true},
        DaysCase{"StoredInTheMonthOfThe18thBirthday", kMarchFirst, ymd(2008, 3, 20), true, true}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vitaplena
