#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <string>

#include "tests/assessment_windows/evantropometrica_window.h"

// The measures "Consulta1.DBF" keeps whole (height, waist, hip, arm and
// wrist): shown whole, rounded as they are entered, worked out and stored
// as shown; a value wider than its field refused by the save.
namespace vitaplena {
namespace {

using testing::EvantropometricaWindowTest;

const char* const kWholeFields[] = {"NALTURA", "NCINTURA", "NCADERA", "NBRAZO", "NMUNECA"};

struct RoundingCase {
    double entered;
    double held;
    const char* shown;
};

TEST_F(EvantropometricaWindowTest, WholeMeasuresAreRoundedHalfAwayFromZeroAsEntered) {
    openPatient(0);
    newEvaluation();
    const RoundingCase cases[] = {
        {17.5, 18, "18"}, {17.49, 17, "17"}, {165.5, 166, "166"}, {-2.5, -3, "-3"}, {80, 80, "80"},
    };
    for (const char* name : kWholeFields) {
        for (const RoundingCase& c : cases) {
            type(name, c.entered);
            EXPECT_EQ(number(name), c.held) << name << " " << c.entered;
            EXPECT_EQ(edit(name)->text().trimmed(), QString::fromLatin1(c.shown))
                << name << " " << c.entered;
            EXPECT_EQ(edit(name)->logic().fieldSpec()->decimals(), 0) << name;
        }
    }
    type("NPESO", 60.25);
    EXPECT_EQ(number("NPESO"), 60.25) << "the weight keeps its two decimals";
}

// A text put into the field, as a paste does, is rounded the same way.
TEST_F(EvantropometricaWindowTest, AWholeMeasureTakenFromATextIsRounded) {
    openPatient(0);
    newEvaluation();
    edit("NMUNECA")->setTextValue(QStringLiteral("17.5"));
    EXPECT_EQ(number("NMUNECA"), 18);
}

// A woman of 165 cm with a wrist of 14.6 cm would be small (11.3); the
// wrist taken as 15 gives 11.0, medium: the frame is worked out from what
// the field shows and the table keeps.
TEST_F(EvantropometricaWindowTest, TheFrameIsWorkedOutFromTheRoundedMeasures) {
    openPatient(0);
    newEvaluation();
    type("NALTURA", 164.6);
    type("NMUNECA", 14.6);
    leave("NMUNECA");
    EXPECT_EQ(onPage<QComboBox>("NTIPOCUERPO")->currentData(), QVariant(2));
}

TEST_F(EvantropometricaWindowTest, WholeMeasuresAreStoredAsShown) {
    openPatient(0);
    newEvaluation();
    type("NPESO", 60);
    type("NALTURA", 164.5);
    type("NCINTURA", 74.5);
    type("NCADERA", 96.4);
    leave("NCADERA");
    leave("NPESO");
    EXPECT_EQ(number("NICC"), 0.78) << "75 / 96";
    EXPECT_EQ(number("NIMC"), 22.0) << "60 kg over 165 cm";
    acceptNextBox();
    ui::require<QPushButton>(window_.get(), QStringLiteral("PBGUARDAR"))->click();
    settle();
    auto records = table();
    records->goBottom();
    EXPECT_EQ(records->getNumber("ESTATURA"), 165);
    EXPECT_EQ(records->getNumber("CINTURA"), 75);
    EXPECT_EQ(records->getNumber("CADERA"), 96);
    EXPECT_EQ(records->getNumber("ICC"), 0.78);
}

// A measure rounded past its three digits is refused by the save, named as
// the page labels it, and nothing of the consultation is stored.
TEST_F(EvantropometricaWindowTest, AWholeMeasureWiderThanItsFieldIsRefusedBySave) {
    openPatient(0);
    newEvaluation();
    type("NPESO", 60);
    type("NALTURA", 165);
    leave("NPESO");
    type("NCINTURA", 999.5);
    ASSERT_EQ(number("NCINTURA"), 1000);
    captureNextBox();
    ui::require<QPushButton>(window_.get(), QStringLiteral("PBGUARDAR"))->click();
    settle();
    EXPECT_TRUE(boxText_.contains(QStringLiteral("no cabe"))) << boxText_.toStdString();
    EXPECT_TRUE(page_->LMODIFICADO());
    auto records = table();
    EXPECT_EQ(records->recCount(), 0u);
}

}  // namespace
}  // namespace vitaplena
