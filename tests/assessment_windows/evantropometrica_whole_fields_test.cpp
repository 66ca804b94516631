#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTest>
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

// The page's fields as the user types into them: tabbed into, whatever they
// held selected, the keys typed one by one.
class TypedMeasuresTest : public EvantropometricaWindowTest {
  protected:
    void typeKeys(const char* name, const char* keys) {
        focus(name, QEvent::FocusIn);
        edit(name)->selectAll();
        QTest::keyClicks(edit(name), QString::fromLatin1(keys));
    }
    QString shown(const char* name) const { return edit(name)->text().trimmed(); }
};

// A point or a comma typed into a whole measure shows its decimal while
// the field has the focus; the value is all along the whole number it
// rounds to half away from zero, which the field shows once left.
TEST_F(TypedMeasuresTest, WholeMeasuresTakeATypedDecimalAndShowItRoundedOnceLeft) {
    openPatient(0);
    newEvaluation();
    const struct {
        const char* keys;
        const char* whileTyping;
        double held;
        const char* left;
    } cases[] = {
        {"17.5", "17.5", 18, "18"}, {"17,5", "17.5", 18, "18"},     {"17.4", "17.4", 17, "17"},
        {"17,4", "17.4", 17, "17"}, {"165.5", "165.5", 166, "166"}, {"80", "80", 80, "80"},
    };
    for (const char* name : kWholeFields) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(name) + " " + c.keys);
            typeKeys(name, c.keys);
            EXPECT_EQ(shown(name), QString::fromLatin1(c.whileTyping));
            EXPECT_EQ(number(name), c.held);
            leave(name);
            EXPECT_EQ(shown(name), QString::fromLatin1(c.left));
            EXPECT_EQ(number(name), c.held);
        }
    }
}

// Only the whole measures take the typed decimal this way: the weight keeps
// its decimals, and another whole field still passes the point over.
TEST_F(TypedMeasuresTest, OtherNumericFieldsKeepTheirKeys) {
    openPatient(0);
    newEvaluation();
    typeKeys("NPESO", "60.25");
    leave("NPESO");
    EXPECT_EQ(number("NPESO"), 60.25);
    typeKeys("NVALFISICA", "17.5");
    leave("NVALFISICA");
    EXPECT_EQ(number("NVALFISICA"), 175);
}

// A comma typed into the weight or a skinfold is the decimal point, as a
// point is: "72,5" kg is 72.5, never 725, and the indices follow from it.
TEST_F(TypedMeasuresTest, ACommaTypedIntoTheWeightOrASkinfoldIsTheDecimalPoint) {
    openPatient(0);
    newEvaluation();
    typeKeys("NALTURA", "172");
    leave("NALTURA");
    typeKeys("NPESO", "72,5");
    leave("NPESO");
    EXPECT_EQ(number("NPESO"), 72.5);
    EXPECT_EQ(shown("NPESO"), QStringLiteral("72.50"));
    EXPECT_EQ(number("NIMC"), 24.5) << "72.5 kg over 172 cm";
    typeKeys("NTRICIPITAL", "8,5");
    leave("NTRICIPITAL");
    EXPECT_EQ(number("NTRICIPITAL"), 8.5);
    save();
    auto records = table();
    records->goBottom();
    EXPECT_EQ(records->getNumber("PESO"), 72.5);
    EXPECT_EQ(records->getNumber("PTRICIPITA"), 8.5);
}

// A save while the focus is still in a measure stores the whole number the
// typed decimal rounds to.
TEST_F(TypedMeasuresTest, ASaveReadsATypedDecimalAsTheWholeNumberItRoundsTo) {
    openPatient(0);
    newEvaluation();
    typeKeys("NPESO", "60");
    leave("NPESO");
    typeKeys("NALTURA", "164.5");
    leave("NALTURA");
    typeKeys("NMUNECA", "14,6");
    leave("NMUNECA");
    EXPECT_EQ(onPage<QComboBox>("NTIPOCUERPO")->currentData(), QVariant(2)) << "165 / 15";
    typeKeys("NCADERA", "96.4");
    save();
    auto records = table();
    records->goBottom();
    EXPECT_EQ(records->getNumber("ESTATURA"), 165);
    EXPECT_EQ(records->getNumber("MUNECA"), 15);
    EXPECT_EQ(records->getNumber("CADERA"), 96);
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
    save();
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
