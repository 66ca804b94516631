#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <array>
#include <functional>
#include <utility>
#include <vector>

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

// A boy of 8 (28 kg, 128 cm) with his anthropometric evaluation stored: the
// window takes the basal energy from it as the program works it out for the
// age of each birth date typed. Schofield's for 28 kg: a boy from 3 to 10,
// 22.706 × 28 + 504.3; a man from 30 to 60, 11.472 × 28 + 873.1. The index,
// 17.1, is under 19.
class BoysEnergyTest : public EnergyPageAgeTest {
  protected:
    static constexpr double kBoysBasal = 1140;
    static constexpr double kMansBasal = 1194;

    // Stores the boy's evaluation, with the basal energy of the age it was
    // stored at, and opens him, every page in its history view.
    void openBoy(double storedBasal = kBoysBasal) {
        storeEvaluation(kEvaluated, 28, 128, storedBasal);
        openPatient();
        activate();
    }
    int level() const { return levels()->currentData().toInt(); }
    // The patient's stored consultation of date.
    std::unique_ptr<xbase::Table> storedOn(xbase::Date date) const {
        return storedRow("Consulta6.DBF", date);
    }
    double evaluationsBasal() const {
        const auto row = storedRow("Consulta1.DBF", kEvaluated);
        return row ? row->getNumber("GEB") : -1;
    }
    // "Tab&la" of the record window: every page back to its history view.
    void table() const {
        ui::require<QPushButton>(window_.get(), QStringLiteral("TABLA"))->click();
    }

    static inline const xbase::Date kBoyBirth = ymd(2018, 3, 1);
    static inline const xbase::Date kEvaluated = ymd(2026, 9, 1);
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

// A birth date typed over a stored consultation, the user's change that
// makes the row his, and the energies the page then shows and "Guardar"
// stores at once.
struct SwitchStep {
    const char* typed;
    std::function<void()> change;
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

    // Each row stays as stored until the user changes it: a level picked on
    // the boy's, hours typed on the man's. A man: the diary of 8, 8 and 8
    // hours is "Ligera" (0.2), no pregnancy or lactation energy, +200 for an
    // index under 19. The boy's row gets back the level chosen for it, and
    // holds no hours.
    const SwitchStep steps[] = {
        {kAdultTyped,
         [this] {
             pickLevel(3);
             typeDiary({8, 8, 8, 0, 0});
         },
         false, 0, 1.67, kMansBasal, 239, 0, 200, kMansBasal + 239 + 200},
        {kBoyTyped, [this] { field("NDESCANSO")->setNumber(9); }, true, 3, 3, kBoysBasal, 0,
         25 * 80, 28 * 80, 28 * 80},
    };
    for (const SwitchStep& step : steps) {
        SCOPED_TRACE(step.typed);
        const bool wasMinor = page_->LMENOR();
        typeBirthDate(step.typed);
        EXPECT_EQ(page_->LMENOR(), wasMinor);
        EXPECT_FALSE(page_->LMODIFICADO());
        step.change();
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
        for (const char* name : {"ACDESCANSO", "ACMUYLIGER", "ACLIGERA"})
            EXPECT_EQ(stored->getNumber(name), step.minor ? 0 : 8) << name;
        EXPECT_EQ(evaluationsBasal(), step.basal);
        EXPECT_EQ(facts().NGEB, step.basal);
    }
}

// The boy opened again with every page in its history view, his birth date
// corrected to a man's and saved: the evaluation behind its history is
// worked out at the man's age and stored with the same save, and a new
// energy consultation starts from the man's basal energy. The boy's energy
// row, which the user left alone, stays as stored.
TEST_F(BoysEnergyTest, AStoredBoyMadeAManBehindEveryHistoryGivesTheMansBasalToBothRows) {
    const xbase::Date consulted = ymd(2026, 9, 1);
    storePatient("H", kBoyBirth);
    storeEnergy(consulted, [](xbase::Table& table) {
        table.putNumber("FACTORACT", 2);
        table.putNumber("GEB", kBoysBasal);
        table.putNumber("GEYL", 25 * 70);
        table.putNumber("GESYO", 28 * 70);
        table.putNumber("GET", 28 * 70);
    });
    openBoy();
    ASSERT_FALSE(page_->inFormView());

    typeBirthDate("01031980");
    EXPECT_EQ(facts().NGEB, kMansBasal);
    EXPECT_TRUE(page_->LMENOR());  // the boy's row, as it was worked out
    EXPECT_FALSE(page_->LMODIFICADO());
    save();
    EXPECT_EQ(evaluationsBasal(), kMansBasal);

    showTab(page_);
    startNew();
    ASSERT_TRUE(adultLayout());
    typeDiary({24, 0, 0, 0, 0});
    EXPECT_EQ(number("NGEB"), kMansBasal);
    EXPECT_EQ(number("NGEA"), 119);  // sedentary: 0.1 of the basal energy
    EXPECT_EQ(number("NGET"), kMansBasal + 119 + 200);
    save();
    const auto stored = storedOn(today);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->getNumber("GEB"), kMansBasal);
    EXPECT_EQ(stored->getNumber("GET"), kMansBasal + 119 + 200);
    const auto boys = storedOn(consulted);
    ASSERT_NE(boys, nullptr);
    EXPECT_EQ(boys->getNumber("FACTORACT"), 2);
    EXPECT_EQ(boys->getNumber("GEB"), kBoysBasal);
    EXPECT_EQ(boys->getNumber("GET"), 28 * 70);
}

// An adult's consultation changed and left unsaved behind its history when
// the birth date makes him a boy: it is stored as a boy's, worked out for
// the level a new one starts with, without the adult's hours or energies.
TEST_F(BoysEnergyTest, AChangedConsultationBehindItsHistoryIsStoredInTheLayoutTheBirthDateGives) {
    const xbase::Date consulted = ymd(2026, 9, 1);
    storePatient("H", ymd(1980, 3, 1));
    storeEnergy(consulted, [](xbase::Table& table) {
        table.putNumber("ACDESCANSO", 24);
        table.putNumber("FACTORACT", 1);
        table.putNumber("GEB", kMansBasal);
        table.putNumber("GEA", 119);
        table.putNumber("GESYO", 200);
        table.putNumber("GET", kMansBasal + 119 + 200);
    });
    openBoy(kMansBasal);
    selectShown();
    ASSERT_TRUE(adultLayout());
    typeDiary({23, 0, 1, 0, 0});
    ASSERT_TRUE(page_->LMODIFICADO());
    table();
    ASSERT_FALSE(page_->inFormView());

    typeBirthDate(kBoyTyped);
    EXPECT_TRUE(page_->LMENOR());
    EXPECT_TRUE(page_->LMODIFICADO());
    EXPECT_FALSE(shown("NDESCANSO"));
    EXPECT_FALSE(shown("NTOTAL"));
    save();
    const auto stored = storedOn(consulted);
    ASSERT_NE(stored, nullptr);
    // Level 2, 70 kcal per kg at 103 months.
    const std::pair<const char*, double> fields[] = {
        {"ACDESCANSO", 0}, {"ACLIGERA", 0},   {"FACTORACT", 2},   {"GEB", kBoysBasal},
        {"GEA", 0},        {"GEYL", 25 * 70}, {"GESYO", 28 * 70}, {"GET", 28 * 70}};
    for (const auto& [name, value] : fields)
        EXPECT_EQ(stored->getNumber(name), value) << name;
    EXPECT_EQ(evaluationsBasal(), kBoysBasal);
}

// A stored row whose birth date is corrected to the other layout's: loaded
// again it shows the layout it was worked out in, with the figures and the
// total it was stored with, which the window takes; the user's first change
// works it out anew in the layout the birth date gives, and that alone is
// stored. What the user left alone is never written.
class StoredRowOfTheOtherLayout : public BoysEnergyTest {
  protected:
    static inline const xbase::Date kConsulted = ymd(2026, 9, 1);

    // Every field of the patient's row of kConsulted against its value.
    void expectStored(const std::vector<std::pair<const char*, double>>& fields) const {
        const auto stored = storedOn(kConsulted);
        ASSERT_NE(stored, nullptr);
        for (const auto& [name, value] : fields)
            EXPECT_EQ(stored->getNumber(name), value) << name;
    }
    void expectShown(const std::vector<std::pair<const char*, double>>& fields) const {
        for (const auto& [name, value] : fields)
            EXPECT_EQ(number(name), value) << name;
    }
};

// A girl of 12, 40 kg and 150 cm (index 17.8), made a woman of 32. By hand:
// Schofield's for a woman from 30 to 60, 8.126 × 40 + 845.6 = 1171; 24 hours
// at rest, "Sedentaria", 0.1 of it, 117; neither pregnant nor lactating, 0;
// +200 for an index under 19; 1171 + 117 + 200 = 1488.
TEST_F(StoredRowOfTheOtherLayout, AGirlsRowOfAWomanIsShownAsStoredAndChangedIsAWomansAlone) {
    storePatient("M", ymd(2014, 6, 1));
    storeEvaluation(kEvaluated, 40, 150, 1228);
    const std::vector<std::pair<const char*, double>> girls = {
        {"ACDESCANSO", 0}, {"FACTORACT", 2}, {"GEB", 1228}, {"GEA", 0},
        {"GEYL", 2278},    {"GESYO", 2200},  {"GEENF", 0},  {"GET", 2200}};
    storeEnergy(kConsulted, [&girls](xbase::Table& table) {
        for (const auto& [name, value] : girls)
            table.putNumber(name, value);
    });
    openPatient();
    activate();
    typeBirthDate("01091994");
    EXPECT_EQ(facts().NGEB, 1171);
    save();
    EXPECT_EQ(evaluationsBasal(), 1171);
    expectStored(girls);

    showTab(page_);
    selectShown();
    EXPECT_TRUE(minorLayout());
    EXPECT_FALSE(page_->LMODIFICADO());
    EXPECT_EQ(level(), 2);
    expectShown({{"NGEMBARAZO", 2278}, {"NGSOBREPESO", 2200}, {"NGET", 2200}});
    EXPECT_EQ(facts().NGET, 2200);
    enter("NGENFERMEDAD");
    expectShown({{"NGEMBARAZO", 2278}, {"NGSOBREPESO", 2200}, {"NGET", 2200}});
    EXPECT_FALSE(page_->LMODIFICADO());
    save();
    expectStored(girls);

    levels()->setFocus();  // the list clicked
    pickLevel(2);
    EXPECT_TRUE(adultLayout());
    EXPECT_TRUE(page_->LMODIFICADO());
    EXPECT_EQ(window_->focusWidget(), field("NDESCANSO"));
    expectShown(
        {{"NGEB", 1171}, {"NGEA", 0}, {"NGEMBARAZO", 0}, {"NGSOBREPESO", 200}, {"NGET", 1371}});
    EXPECT_EQ(text("FIXEDTEXT14"), QStringLiteral("Embarazo / Lactancia"));
    typeDiary({24, 0, 0, 0, 0});
    expectShown({{"NGEA", 117}, {"NGET", 1488}});
    EXPECT_EQ(facts().NGET, 1488);
    save();
    expectStored({{"ACDESCANSO", 24},
                  {"FACTORACT", 1},
                  {"GEB", 1171},
                  {"GEA", 117},
                  {"GEYL", 0},
                  {"GESYO", 200},
                  {"GEENF", 0},
                  {"GET", 1488}});
}

// A man's row (24 hours at rest, its activity energy stored as 123) made a
// boy's of 8, 28 kg: "Ajuste" typed over it gives the boy's requirement at
// 103 months, "Moderado": 28 × 70 = 1960 with his weight, 25 × 70 = 1750
// with the reference weight, 1960 + 50 = 2010 in all; Schofield's basal
// energy for a boy, 22.706 × 28 + 504.3 = 1140; no activity energy, no
// hours.
TEST_F(StoredRowOfTheOtherLayout, AMansRowOfABoyIsShownAsStoredAndTypedOverIsABoysAlone) {
    storePatient("H", ymd(1980, 3, 1));
    const std::vector<std::pair<const char*, double>> mans = {
        {"ACDESCANSO", 24}, {"FACTORACT", 1}, {"GEB", kMansBasal}, {"GEA", 123},
        {"GEYL", 0},        {"GESYO", 200},   {"GEENF", 0},        {"GET", 1517}};
    storeEnergy(kConsulted, [&mans](xbase::Table& table) {
        for (const auto& [name, value] : mans)
            table.putNumber(name, value);
    });
    openBoy(kMansBasal);
    typeBirthDate(kBoyTyped);
    EXPECT_EQ(facts().NGEB, kBoysBasal);
    save();
    expectStored(mans);

    showTab(page_);
    selectShown();
    EXPECT_TRUE(adultLayout());
    EXPECT_EQ(text("FIXEDTEXT13"), QStringLiteral("Rx Sobrepeso / Obesidad"));
    const std::vector<std::pair<const char*, double>> shownAsStored = {
        {"NDESCANSO", 24}, {"NFACTORACT", 1},    {"NGEB", kMansBasal}, {"NGEA", 123},
        {"NGEMBARAZO", 0}, {"NGSOBREPESO", 200}, {"NGET", 1517}};
    expectShown(shownAsStored);
    EXPECT_EQ(facts().NGET, 1517);
    enter("NGENFERMEDAD");
    expectShown(shownAsStored);
    EXPECT_EQ(onPage<QLineEdit>("CDIAGNOSTICO")->text(), QStringLiteral("Sedentaria"));
    EXPECT_FALSE(page_->LMODIFICADO());

    auto* adjustment = field("NGENFERMEDAD");
    adjustment->selectAll();
    QTest::keyClicks(adjustment, QStringLiteral("50"));
    EXPECT_TRUE(minorLayout());
    EXPECT_TRUE(page_->LMODIFICADO());
    ASSERT_NE(window_->focusWidget(), nullptr);
    EXPECT_EQ(window_->focusWidget()->objectName(), adjustment->objectName());
    EXPECT_EQ(text("FIXEDTEXT13"),
              QStringLiteral("Gasto Energético Total Calculado con Peso REAL"));
    EXPECT_EQ(level(), 2);
    enter("NGET");
    expectShown({{"NGEA", 0},
                 {"NGEMBARAZO", 1750},
                 {"NGSOBREPESO", 1960},
                 {"NGENFERMEDAD", 50},
                 {"NGET", 2010}});
    EXPECT_EQ(facts().NGET, 2010);
    save();
    expectStored({{"ACDESCANSO", 0},
                  {"FACTORACT", 2},
                  {"GEB", kBoysBasal},
                  {"GEA", 0},
                  {"GEYL", 1750},
                  {"GESYO", 1960},
                  {"GEENF", 50},
                  {"GET", 2010}});
}

// A man of 18 (60 kg, 170 cm: 15.057 × 60 + 692.2, index 20.8) whose new
// consultation is dated back to when he was 17.
class DatedBackTest : public BoysEnergyTest, public ::testing::WithParamInterface<bool> {
  protected:
    static constexpr double kBasal = 1596;

    void typeDate(const char* digits) {
        auto* date = field("DFECHA");
        date->setFocus();
        date->selectAll();
        QTest::keyClicks(date, QString::fromLatin1(digits));
    }
};

// The date left for the next field, or typed and saved at once: either way
// the consultation is laid out, stored and reloaded as a minor's.
TEST_P(DatedBackTest, ANewConsultationDatedBackIsLaidOutStoredAndReloadedByItsDate) {
    const bool leavesTheDate = GetParam();
    const xbase::Date dated = ymd(2026, 5, 1);
    storePatient("H", ymd(2008, 6, 1));
    storeEvaluation(kEvaluated, 60, 170, kBasal);
    openPatient();
    activate();
    startNew();
    ASSERT_TRUE(adultLayout());
    typeDiary({24, 0, 0, 0, 0});
    ASSERT_EQ(number("NGET"), kBasal + 160);

    typeDate("01052026");
    if (leavesTheDate) {
        enter("NGENFERMEDAD");
        EXPECT_TRUE(minorLayout());
        EXPECT_EQ(level(), 2);
        // 17 years and 11 months, past the table's last row (103 months):
        // its 70 kcal per kg of "Moderado".
        EXPECT_EQ(number("NGSOBREPESO"), 60 * 70);
        EXPECT_EQ(number("NGET"), 60 * 70);
    }
    save();
    const auto stored = storedOn(dated);
    ASSERT_NE(stored, nullptr);
    const std::pair<const char*, double> fields[] = {
        {"ACDESCANSO", 0}, {"FACTORACT", 2},   {"GEB", kBasal}, {"GEA", 0},
        {"GEYL", 25 * 70}, {"GESYO", 60 * 70}, {"GET", 60 * 70}};
    for (const auto& [name, value] : fields)
        EXPECT_EQ(stored->getNumber(name), value) << name;

    table();
    selectShown();
    EXPECT_TRUE(page_->LMENOR());
    EXPECT_TRUE(minorLayout());
    EXPECT_EQ(level(), 2);
    EXPECT_EQ(number("NGSOBREPESO"), 60 * 70);
    EXPECT_EQ(number("NGET"), 60 * 70);
    EXPECT_FALSE(page_->LMODIFICADO());
}

INSTANTIATE_TEST_SUITE_P(Cases, DatedBackTest, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "DateLeft" : "SavedAtOnce"; });

// Born on 17 December 2008 and seen on 16 December 2026, 6,573 days: a
// minor, whose age in months counts the month of the birthday as reached
// (217), past the table's last row (216), which he takes.
TEST_F(BoysEnergyTest, AMinorInTheMonthOfHis18thBirthdayTakesTheTablesLastRow) {
    today = ymd(2026, 12, 16);
    testing::writeChildEnergy(dir.path(),
                              {childRow(31, 18, {70, 80, 90}), childRow(216, 65, {40, 45, 50})});
    storePatient("H", ymd(2008, 12, 17));
    storeEvaluation(ymd(2026, 12, 1), 60, 170, 1596);
    openPatient();
    activate();
    startNew();
    ASSERT_TRUE(minorLayout());
    EXPECT_EQ(number("NGSOBREPESO"), 60 * 45);
    EXPECT_EQ(number("NGEMBARAZO"), 65 * 45);
    EXPECT_EQ(number("NGET"), 60 * 45);

    save();
    const auto stored = storedOn(today);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->getNumber("FACTORACT"), 2);
    EXPECT_EQ(stored->getNumber("GET"), 60 * 45);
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

// A stored row is of the other layout than its days give (a child's has no
// hours): it loads in its own, and the user's first change gives it theirs.
TEST_P(MinorByDaysWindowTest, ANewAndAStoredConsultationCountTheDaysFromTheBirthDate) {
    const DaysCase& c = GetParam();
    today = c.today;
    storePatient("H", c.birth);
    if (c.stored) {
        storeEnergy(c.today, [&c](xbase::Table& table) {
            if (c.minor) table.putNumber("ACDESCANSO", 24);
            table.putNumber("FACTORACT", c.minor ? 1 : 2);
            table.putNumber("GET", 1500);
        });
    }
    openPatient();
    activate();
    if (c.stored) {
        selectShown();
        ASSERT_EQ(page_->LMENOR(), !c.minor);
        field("NGENFERMEDAD")->setNumber(10);
    } else {
        startNew();
    }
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
