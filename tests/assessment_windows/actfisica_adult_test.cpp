/*
 * Runs the energy page for an adult patient through EnergyPageTest, which stores and opens a
 * patient, then starts or selects a consultation and types the activity diary. Each test sets the
 * window's facts first, such as NGEB, NIMC, LEMBARAZO and LLACTANCIA. It then reads back the
 * page's fields, NFACTOR2, LMODIFICADO and facts().NGET. The cases cover the diary's level by sex,
 * the pregnancy or lactation extra, the body-mass correction and its colour, a total of zero or
 * less, the examples shown beside each hour field, and consultations already stored.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <array>
#include <string>

#include "tests/assessment_windows/actfisica_support.h"

// An adult's requirement as the page computes it when a field gains the
// focus: the diary's level by sex, the activity energy, the pregnancy or
// lactation extra, the correction by body-mass index, and the window's total.
namespace vitaplena {
namespace {

using testing::EnergyPageTest;
using ui::PredefinedColour;

// The patient, the window's facts, the diary typed, and what the page shows.
struct AdultCase {
    const char* name;
    const char* sex;
    // These are the hours typed into the diary's five fields, in order. They must add up to 24 for
    // a level to be given: 23 hours give the message "Debe sumar 24 horas", a factor of 0 and no
    // activity energy.
    std::array<double, 5> hours;
    double basal;
    double bodyMassIndex;
    bool pregnant;
    bool lactating;
    const char* diagnosis;
    // The factor comes from the diary's level and is read through NFACTOR2. The activity energy is
    // the basal energy times this factor, for example 1500 × 0.1 = 150.
    double coefficient;
    double activity;
    // The extra is 300 in pregnancy and 500 in lactation. A patient who is both gets 500, not 800.
    double extra;
    // A body-mass index of 25 takes 500 off, shown in red. Below 19 the correction adds 200 in
    // green, except in pregnancy, where it adds nothing. At 19, as at 22, the correction is 0 in
    // black.
    double correction;
    PredefinedColour correctionColour;
    // The total is basal + activity + extra + correction. For example, 1500 + 150 + 0 − 500 = 1150
    // for the index of 25.
    double total;
};

// Only the case name is printed, so each instantiated test is named after its case.
void PrintTo(const AdultCase& c, std::ostream* out) {
    *out << c.name;
}

// The fixture supplies the page helpers, and the parameter supplies one AdultCase. Each case runs
// in its own fixture, with its own stored patient.
class AdultComputationTest : public EnergyPageTest,
                             public ::testing::WithParamInterface<AdultCase> {};

TEST_P(AdultComputationTest, FollowsTheDiaryAndTheWindowsFacts) {
    const AdultCase& c = GetParam();
    storePatient(c.sex, testing::kAdultBirth);
    openPatient();
    // The facts are set after the patient is opened and before startNew, so the new consultation
    // computes from these values.
    facts().NGEB = c.basal;
    facts().NIMC = c.bodyMassIndex;
    facts().LEMBARAZO = c.pregnant;
    facts().LLACTANCIA = c.lactating;
    // NGET starts at 1 so that the last checks can show the page wrote its own total back to the
    // window.
    facts().NGET = 1;
    startNew();
    typeDiary(c.hours);

    // NTOTAL is the plain sum of the typed hours. It is shown even when the sum is not 24.
    double hours = 0;
    for (double h : c.hours)
        hours += h;
    EXPECT_EQ(number("NTOTAL"), hours);
    EXPECT_EQ(onPage<QLineEdit>("CDIAGNOSTICO")->text(), QString::fromUtf8(c.diagnosis));
    EXPECT_EQ(page_->NFACTOR2(), c.coefficient);
    EXPECT_EQ(number("NGEB"), c.basal);
    EXPECT_EQ(number("NGEA"), c.activity);
    EXPECT_EQ(number("NGEMBARAZO"), c.extra);
    EXPECT_EQ(number("NGSOBREPESO"), c.correction);
    EXPECT_EQ(textColour("NGSOBREPESO"), colour(c.correctionColour));
    // The correction is always bold, whatever its colour, including black when it is 0.
    EXPECT_TRUE(field("NGSOBREPESO")->font().bold());
    EXPECT_EQ(number("NGET"), c.total);
    EXPECT_EQ(facts().NGET, c.total);
    // Typing the diary marks the page modified. Moving the focus alone does not, as the examples
    // test shows.
    EXPECT_TRUE(page_->LMODIFICADO());
}

// These are short names for the colours the correction is expected in.
constexpr auto kBlack = PredefinedColour::Black;
constexpr auto kRed = PredefinedColour::Red;
constexpr auto kGreen = PredefinedColour::Green;

// One diary can give different levels by sex. 8, 8 and 8 hours are Moderada (0.25) for a woman and
// Ligera (0.2) for a man. For 21 and 3 hours a woman gets Ligera (0.2), while a man, or a patient
// with no sex, gets Muy Ligera (0.15). Resting all 24 hours is Sedentaria (0.1) for either sex.
INSTANTIATE_TEST_SUITE_P(Cases, AdultComputationTest,
                         ::testing::Values(AdultCase{"WomanAtEightEightEightIsModerate",
                                                     "M",
                                                     {8, 8, 8, 0, 0},
                                                     1000,
                                                     22,
                                                     false,
                                                     false,
                                                     "Moderada",
                                                     0.25,
                                                     250,
                                                     0,
                                                     0,
                                                     kBlack,
                                                     1250},
                                           AdultCase{"ManAtEightEightEightIsLight",
                                                     "H",
                                                     {8, 8, 8, 0, 0},
                                                     1000,
                                                     22,
                                                     false,
                                                     false,
                                                     "Ligera",
                                                     0.2,
                                                     200,
                                                     0,
                                                     0,
                                                     kBlack,
                                                     1200},
                                           AdultCase{"RestAllDayIsSedentary",
                                                     "H",
                                                     {24, 0, 0, 0, 0},
                                                     1500,
                                                     22,
                                                     false,
                                                     false,
                                                     "Sedentaria",
                                                     0.1,
                                                     150,
                                                     0,
                                                     0,
                                                     kBlack,
                                                     1650},
                                           AdultCase{"WomanOnHerStrictLimitIsLight",
                                                     "M",
                                                     {21, 0, 0, 3, 0},
                                                     1500,
                                                     22,
                                                     false,
                                                     false,
                                                     "Ligera",
                                                     0.2,
                                                     300,
                                                     0,
                                                     0,
                                                     kBlack,
                                                     1800},
                                           AdultCase{"ManAtOnePointFiveIsVeryLight",
                                                     "H",
                                                     {21, 0, 0, 3, 0},
                                                     1500,
                                                     22,
                                                     false,
                                                     false,
                                                     "Muy Ligera",
                                                     0.15,
                                                     225,
                                                     0,
                                                     0,
                                                     kBlack,
                                                     1725},
                                           AdultCase{"NoSexTakesTheMensLimits",
                                                     "",
                                                     {21, 0, 0, 3, 0},
                                                     1500,
                                                     22,
                                                     false,
                                                     false,
                                                     "Muy Ligera",
                                                     0.15,
                                                     225,
                                                     0,
                                                     0,
                                                     kBlack,
                                                     1725},
                                           AdultCase{"TwentyThreeHoursAreNoDay",
                                                     "H",
                                                     {23, 0, 0, 0, 0},
                                                     1500,
                                                     22,
                                                     false,
                                                     false,
                                                     "Debe sumar 24 horas",
                                                     0,
                                                     0,
                                                     0,
                                                     0,
                                                     kBlack,
                                                     1500},
                                           AdultCase{"PregnantGetsThreeHundred",
                                                     "M",
                                                     {24, 0, 0, 0, 0},
                                                     1500,
                                                     22,
                                                     true,
                                                     false,
                                                     "Sedentaria",
                                                     0.1,
                                                     150,
                                                     300,
                                                     0,
                                                     kBlack,
                                                     1950},
                                           AdultCase{"LactatingGetsFiveHundred",
                                                     "M",
                                                     {24, 0, 0, 0, 0},
                                                     1500,
                                                     22,
                                                     false,
                                                     true,
                                                     "Sedentaria",
                                                     0.1,
                                                     150,
                                                     500,
                                                     0,
                                                     kBlack,
                                                     2150},
                                           AdultCase{"PregnantAndLactatingGetFiveHundred",
                                                     "M",
                                                     {24, 0, 0, 0, 0},
                                                     1500,
                                                     22,
                                                     true,
                                                     true,
                                                     "Sedentaria",
                                                     0.1,
                                                     150,
                                                     500,
                                                     0,
                                                     kBlack,
                                                     2150},
                                           AdultCase{"BodyMassTwentyFiveTakesFiveHundredInRed",
                                                     "M",
                                                     {24, 0, 0, 0, 0},
                                                     1500,
                                                     25.0,
                                                     false,
                                                     false,
                                                     "Sedentaria",
                                                     0.1,
                                                     150,
                                                     0,
                                                     -500,
                                                     kRed,
                                                     1150},
                                           AdultCase{"BodyMassBelowNineteenAddsTwoHundredInGreen",
                                                     "M",
                                                     {24, 0, 0, 0, 0},
                                                     1500,
                                                     18.9,
                                                     false,
                                                     false,
                                                     "Sedentaria",
                                                     0.1,
                                                     150,
                                                     0,
                                                     200,
                                                     kGreen,
                                                     1850},
                                           AdultCase{"BodyMassBelowNineteenInPregnancyAddsNothing",
                                                     "M",
                                                     {24, 0, 0, 0, 0},
                                                     1500,
                                                     18.9,
                                                     true,
                                                     false,
                                                     "Sedentaria",
                                                     0.1,
                                                     150,
                                                     300,
                                                     0,
                                                     kBlack,
                                                     1950},
                                           AdultCase{"BodyMassNineteenAddsNothing",
                                                     "M",
                                                     {24, 0, 0, 0, 0},
                                                     1500,
                                                     19.0,
                                                     false,
                                                     false,
                                                     "Sedentaria",
                                                     0.1,
                                                     150,
                                                     0,
                                                     0,
                                                     kBlack,
                                                     1650}),
                         [](const auto& p) { return std::string(p.param.name); });

// With NGEB at 0 the activity is 0 too, and NIMC 30 takes 500 off, so the page shows a total of
// −500. Because that total is zero or less, facts().NGET keeps its 1234.
TEST_F(EnergyPageTest, ATotalOfZeroOrLessLeavesTheWindowsTotal) {
    storePatient("H", testing::kAdultBirth);
    openPatient();
    facts().NGEB = 0;
    facts().NIMC = 30;
    facts().NGET = 1234;
    startNew();
    typeDiary({24, 0, 0, 0, 0});
    EXPECT_EQ(number("NGET"), -500);
    EXPECT_EQ(facts().NGET, 1234);
}

// CMENSAJE lists example activities for the hour field that has the focus. After startNew it shows
// the rest examples, and entering NINTENSA or NGENFERMEDAD replaces them. Moving the focus this
// way leaves the page unmodified.
TEST_F(EnergyPageTest, TheExamplesFollowTheHourFieldThatGainsTheFocus) {
    storePatient("H", testing::kAdultBirth);
    openPatient();
    startNew();
    auto* examples = onPage<QPlainTextEdit>("CMENSAJE");
    EXPECT_EQ(examples->toPlainText(), QStringLiteral("Dormir\nEstar recostado"));
    enter("NINTENSA");
    EXPECT_TRUE(examples->toPlainText().startsWith(QStringLiteral("Basketball\nCorrer\n")));
    enter("NGENFERMEDAD");
    EXPECT_TRUE(examples->toPlainText().startsWith(QStringLiteral("Basketball\n")));
    EXPECT_FALSE(page_->LMODIFICADO());
}

// A consultation not stored yet follows the window's basal energy and the
// patient's pregnancy and lactation as they change.
TEST_F(EnergyPageTest, ANewConsultationFollowsTheWindowsBasalEnergyAndStatus) {
    // The consultation is not stored, so each later focus change reads the facts again. After
    // switching from pregnancy to lactation and raising NGEB to 1600, entering NDESCANSO shows an
    // extra of 500 and a basal energy of 1600.
    storePatient("M", testing::kAdultBirth);
    openPatient();
    facts().NIMC = 22;
    facts().NGEB = 1500;
    facts().LEMBARAZO = true;
    startNew();
    typeDiary({24, 0, 0, 0, 0});
    EXPECT_EQ(number("NGEMBARAZO"), 300);
    EXPECT_EQ(number("NGEB"), 1500);

    facts().LEMBARAZO = false;
    facts().LLACTANCIA = true;
    facts().NGEB = 1600;
    enter("NDESCANSO");
    EXPECT_EQ(number("NGEMBARAZO"), 500);
    EXPECT_EQ(number("NGEB"), 1600);

    // With neither status set, the extra drops to 0. The total becomes 1600 + 160 + 0 + 0 = 1760,
    // the activity being 0.1 of the new basal energy and NIMC 22 giving no correction.
    facts().LLACTANCIA = false;
    enter("NGENFERMEDAD");
    EXPECT_EQ(number("NGEMBARAZO"), 0);
    EXPECT_EQ(number("NGET"), 1760);
}

// "&Nuevo" computes the new consultation as its first hour takes the focus:
// the correction it gives shows in its colour at once, not only after the
// next focus change.
TEST_F(EnergyPageTest, ANewConsultationShowsItsCorrectionInItsColourFromTheStart) {
    storePatient("M", testing::kAdultBirth);
    openPatient();
    // Qt gives the keyboard focus only to a widget in the active window. The window is activated
    // and awaited so that startNew can put the focus into NDESCANSO, and processEvents lets that
    // focus change be handled before the checks.
    QApplication::setActiveWindow(window_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    facts().NGEB = 1500;
    // 18.5 is below 19, so the correction must already be +200 in green when the first hour takes
    // the focus.
    facts().NIMC = 18.5;
    startNew();
    QApplication::processEvents();
    ASSERT_TRUE(field("NDESCANSO")->hasFocus());
    EXPECT_EQ(number("NGSOBREPESO"), 200);
    EXPECT_EQ(textColour("NGSOBREPESO"), colour(PredefinedColour::Green));
}

// A stored consultation is shown as it was stored: its basal energy and its
// extra stay whatever the window holds now, and showing it changes nothing.
TEST_F(EnergyPageTest, AStoredConsultationKeepsItsBasalEnergyAndExtra) {
    storePatient("M", testing::kAdultBirth);
    // The stored consultation holds a basal energy of 1400 and a pregnancy extra of 300, with no
    // correction. The facts set after opening differ from it, so the checks can tell which source
    // the page shows.
    storeEnergy(testing::ymd(2025, 4, 2), [](xbase::Table& table) {
        table.putNumber("ACDESCANSO", 24);
        table.putNumber("FACTORACT", 1);
        table.putNumber("GEB", 1400);
        table.putNumber("GEA", 140);
        table.putNumber("GEYL", 300);
        table.putNumber("GESYO", 0);
        table.putNumber("GET", 1840);
    });
    openPatient();
    facts().NGEB = 1600;
    facts().NIMC = 30;
    facts().LEMBARAZO = false;
    selectShown();
    // Selecting the stored consultation only shows it, so the page stays unmodified.
    EXPECT_FALSE(page_->LMODIFICADO());
    EXPECT_EQ(number("NGEB"), 1400);
    EXPECT_EQ(number("NGEMBARAZO"), 300);

    // Entering a field keeps the stored basal energy and extra, and takes the correction from NIMC
    // 30: 1400 + 140 + 300 − 500 = 1340.
    enter("NMODERADA");
    EXPECT_EQ(number("NGEB"), 1400);
    EXPECT_EQ(number("NGEMBARAZO"), 300);
    EXPECT_EQ(number("NGSOBREPESO"), -500);
    EXPECT_EQ(number("NGET"), 1340);
}

// An adult's layout over a window age under 18 (a stored consultation of a
// patient without a birth date) leaves the correction and its colour alone.
TEST_F(EnergyPageTest, UnderEighteenTheCorrectionKeepsItsValueAndColour) {
    // The patient has no birth date, so the age comes only from NEDAD, which is set to 15 after
    // opening. The stored consultation holds a correction of 200.
    storePatient("M", {});
    storeEnergy(testing::ymd(2025, 4, 2), [](xbase::Table& table) {
        table.putNumber("ACDESCANSO", 24);
        table.putNumber("FACTORACT", 1);
        table.putNumber("GEB", 1400);
        table.putNumber("GESYO", 200);
        table.putNumber("GET", 1740);
    });
    openPatient();
    facts().NEDAD = 15;
    facts().NIMC = 30;
    selectShown();
    // The page's LMENOR stays false, so the adult layout is used. Even so, with the window age at
    // 15, entering NLIGERA keeps the stored 200 in blue rather than applying NIMC 30's −500.
    ASSERT_FALSE(page_->LMENOR());
    enter("NLIGERA");
    EXPECT_EQ(number("NGSOBREPESO"), 200);
    EXPECT_EQ(textColour("NGSOBREPESO"), colour(PredefinedColour::Blue));
}

}  // namespace
}  // namespace vitaplena
