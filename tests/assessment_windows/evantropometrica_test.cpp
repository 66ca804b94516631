/*
 * Drives the anthropometric evaluation page through the record window and checks what it computes,
 * shows and stores. Each test opens or starts a patient, types into named fields and moves the
 * focus with the fixture's helpers, then reads the fields, the shared patient facts or the stored
 * table. The layout chosen by age decides which fields are closed; leaving a weight, height or
 * fold recomputes basal energy, body mass index, fold sum, fat percentage and excess. Nuevo
 * carries the last stored measures into a new evaluation, and save writes a record keyed by
 * patient and day and lists it in the history.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "assessment/basal_energy.h"
#include "store/consultation_tables.h"
#include "tests/assessment_windows/evantropometrica_window.h"

// The anthropometric evaluation page in the record window: layouts by age,
// the indicators following the focus, a new evaluation from the last one,
// the analyser's buttons, loading, patients in turn, and a save.
namespace vitaplena {
namespace {

using testing::EvantropometricaWindowTest;
using testing::kToday;
using testing::ymd;

// A full set of stored measures for storeEvaluation; the waist and hip give the ratio 80 / 97 =
// 0.82 and the triceps fold feeds the arm muscle area once an arm is stored too.
void storeMeasures(xbase::Table& t) {
    t.putNumber("ESTATURA", 170);
    t.putNumber("PESO", 72);
    t.putNumber("IMC", 24.9);
    t.putNumber("CINTURA", 80);
    t.putNumber("CADERA", 97);
    t.putNumber("GEB", 1400);
    t.putNumber("PTRICIPITA", 15);
    t.putNumber("SUMAPLIEGS", 45);
    t.putNumber("COMPLEXION", 2);
}

// What a layout by age shows: the waist's caption and which fields are closed.
struct AgeCase {
    const char* name;
    int daysOld;  // < 0: no birth date
    uint32_t age;
    const char* waistCaption;
    // True when the waist edit must be read-only in this layout; the caption is checked separately
    // because the baby keeps the field open under another caption.
    bool waistClosed;
    // The hip, wrist and three of the skinfolds open or close together; height, weight, arm and
    // triceps stay open in every case.
    bool restClosed;
};

// The baby's caption, put on the label that the other layouts use for the waist.
const char* const kBabyWaist = "&Circunferencia Encefálica (cm):";
const char* const kWaist = "&Cintura (cm):";

class LayoutByAge : public EvantropometricaWindowTest,
                    public ::testing::WithParamInterface<AgeCase> {};

TEST_P(LayoutByAge, SetsTheWaistCaptionAndTheClosedFields) {
    openPatient(0);
    const AgeCase& c = GetParam();
    RecordModel& model = window_->model();
    // A negative day count leaves the birth date empty, so the age in the facts is all the page
    // has to choose from.
    model.record().DNACIMIENTO =
        c.daysOld < 0 ? xbase::Date{} : xbase::Date::fromJulian(kToday.julian() - c.daysOld);
    model.facts().NEDAD = c.age;
    page_->MODEVALANTRO(kToday);

    EXPECT_EQ(onPage<QLabel>("TXTCINTURA")->text(), QString::fromUtf8(c.waistCaption));
    EXPECT_EQ(edit("NCINTURA")->isReadOnly(), c.waistClosed);
    for (const char* name : {"NCADERA", "NMUNECA", "NBICIPITAL", "NSUBESCAPULAR", "NSUPRAILIACO"}) {
        EXPECT_EQ(edit(name)->isReadOnly(), c.restClosed) << name;
    }
    for (const char* name : {"NALTURA", "NPESO", "NBRAZO", "NTRICIPITAL"}) {
        EXPECT_FALSE(edit(name)->isReadOnly()) << name;
    }
}

// With a birth date the day count decides: 1094 days is a baby and 1095 a child, 4016 days is
// still a child and 4017 an adult even with NEDAD 11. Without one, age 0 gives a child and 35 an
// adult.
INSTANTIATE_TEST_SUITE_P(
    Evantropometrica, LayoutByAge,
    ::testing::Values(AgeCase{"Days1094Baby", 1094, 2, kBabyWaist, false, true},
                      AgeCase{"Days1095Child", 1095, 3, kWaist, true, true},
                      AgeCase{"Days4016Child", 4016, 11, kWaist, true, true},
                      AgeCase{"Days4017Age11Adult", 4017, 11, kWaist, false, false},
                      AgeCase{"NoBirthDateAge0Child", -1, 0, kWaist, true, true},
                      AgeCase{"NoBirthDateAge35Adult", -1, 35, kWaist, false, false}),
    [](const auto& test) { return std::string(test.param.name); });

// The baby's caption of the head circumference takes two lines: it shows
// both, clear of the captions above and below it, and goes back to its one
// line for the others.
TEST_F(EvantropometricaWindowTest, TheBabysHeadCircumferenceCaptionShowsWhole) {
    openPatient(0);
    auto* caption = onPage<QLabel>("TXTCINTURA");
    // The one-line geometry is kept to check both that the two-line caption still covers its old
    // place and that ADULTO restores it exactly.
    const QRect oneLine = caption->geometry();
    page_->BEBE();
    // heightForWidth gives the height the wrapped text needs at the label's width; anything less
    // would cut the second line.
    EXPECT_GE(caption->height(), caption->heightForWidth(caption->width()));
    for (const char* neighbour : {"FIXEDTEXT6", "FIXEDTEXT16"})
        EXPECT_FALSE(caption->geometry().intersects(onPage<QLabel>(neighbour)->geometry()))
            << neighbour;
    // The label grows around its one-line place rather than moving away from it.
    EXPECT_TRUE(caption->geometry().contains(oneLine.center()));
    page_->ADULTO();
    // Exact equality: going back to the adult layout must undo the baby's resize completely.
    EXPECT_EQ(caption->geometry(), oneLine);
}

TEST_F(EvantropometricaWindowTest, OpeningAndStartingPatientsChooseTheLayout) {
    openPatient(0);
    EXPECT_FALSE(edit("NCADERA")->isReadOnly()) << "a woman of 25";
    // A started patient has no birth date and age 0, the same case as NoBirthDateAge0Child.
    startPatient();
    EXPECT_TRUE(edit("NCINTURA")->isReadOnly()) << "no birth date, no age: a child";
}

class FocusMoves : public EvantropometricaWindowTest,
                   public ::testing::WithParamInterface<QEvent::Type> {};

TEST_P(FocusMoves, OnWeightOrHeightComputeEnergyAndIndex) {
    openPatient(0);
    newEvaluation();
    type("NPESO", 60);
    type("NALTURA", 165);
    // Both gaining and losing focus on the weight must trigger the same computation, hence one
    // case per event type.
    focus("NPESO", GetParam());
    // 1376 agrees with 14.818 × 60 + 486.6 = 1375.68 rounded; the body mass index 60 / 1.65² =
    // 22.04 is checked as 22.0.
    EXPECT_EQ(number("NGEB"), 1376);
    EXPECT_EQ(number("NIMC"), 22.0);
    const PatientFacts& facts = window_->model().facts();
    EXPECT_EQ(facts.NGEB, 1376);
    EXPECT_EQ(facts.NIMC, 22.0);
    EXPECT_EQ(facts.NPESO, 60);
    EXPECT_TRUE(page_->LMODIFICADO());
}

INSTANTIATE_TEST_SUITE_P(Evantropometrica, FocusMoves,
                         ::testing::Values(QEvent::FocusIn, QEvent::FocusOut),
                         [](const auto& test) {
                             return std::string(test.param == QEvent::FocusIn ? "Gained" : "Lost");
                         });

TEST_F(EvantropometricaWindowTest, TricepsFeedsArmMuscleAreaAndTheFatFromTheTable) {
    openPatient(0);
    newEvaluation();
    type("NPESO", 70);
    type("NBRAZO", 30);
    typeFoldsOf45();
    leave("NTRICIPITAL");
    // 50.887 agrees with (30 − π × 1.5)² / (4π), the arm taken in cm and the 15 mm triceps in cm;
    // the tolerance of 0.1 allows for that rounding.
    EXPECT_NEAR(number("NAMB"), 50.9, 0.1);
    EXPECT_EQ(number("NSUMPLIEGUES"), 45);
    EXPECT_EQ(number("NPCTGRASACORP"), 28) << "a woman of 25 with 45 mm";
    EXPECT_EQ(onPage<QLineEdit>("CPCTIDEALGRASA")->text(), QStringLiteral("21-33%"));

    type("NSUPRAILIACO", 30);
    leave("NSUPRAILIACO");
    // Sum 67 with the suprailiac at 30 means the other folds add up to 37, so typeFoldsOf45 typed
    // 8 there; the following test clears it and gets 37.
    EXPECT_EQ(number("NSUMPLIEGUES"), 67);
    EXPECT_EQ(number("NPCTGRASACORP"), 0) << "no row for 65 mm: the table's % for 45 mm goes";
}

// A man of 35 whose four folds sum 45 mm gets the table's 22.5 %, above his
// ideal 11-22 %; with the suprailiac cleared the table no longer applies,
// and its % goes with the excess rather than be saved as the new sum's.
TEST_F(EvantropometricaWindowTest, AFoldClearedTakesTheTablesFatAndExcessAway) {
    openPatient(1);
    newEvaluation();
    type("NPESO", 70);
    type("NALTURA", 175);
    leave("NPESO");
    typeFoldsOf45();
    leave("NSUPRAILIACO");
    // The man's excess worked out: (22.5 − 22) × 70 / 100 = 0.35, from the upper end of his 11-22
    // % range.
    ASSERT_EQ(number("NPCTGRASACORP"), 22.5);
    ASSERT_EQ(number("NEXCESOGRASA"), 0.35);

    type("NSUPRAILIACO", 0);
    leave("NSUPRAILIACO");
    EXPECT_EQ(number("NSUMPLIEGUES"), 37);
    EXPECT_EQ(number("NPCTGRASACORP"), 0);
    EXPECT_EQ(number("NEXCESOGRASA"), 0);
    // The page is painted before the save so that what is stored follows what is shown after the
    // fold was cleared.
    paint();
    save();
    auto records = table();
    records->goBottom();
    EXPECT_EQ(records->getNumber("SUMAPLIEGS"), 37);
    EXPECT_EQ(records->getNumber("PCTGRACORP"), 0);
    EXPECT_EQ(records->getNumber("GRASAEXESO"), 0);
}

// A % typed over the table's is the user's: it stays when a fold is cleared.
TEST_F(EvantropometricaWindowTest, AFatTypedOverTheTablesStaysWhenAFoldIsCleared) {
    openPatient(1);
    newEvaluation();
    type("NPESO", 70);
    typeFoldsOf45();
    leave("NSUPRAILIACO");
    ASSERT_EQ(number("NPCTGRASACORP"), 22.5);
    type("NPCTGRASACORP", 30);
    leave("NPCTGRASACORP");
    type("NSUPRAILIACO", 0);
    leave("NSUPRAILIACO");
    EXPECT_EQ(number("NPCTGRASACORP"), 30);
    // The typed 30 % stays, so the excess is (30 − 22) × 70 / 100 = 5.6 kg.
    EXPECT_EQ(number("NEXCESOGRASA"), 5.6);
}

TEST_F(EvantropometricaWindowTest, ATypedFatMovesOnlyTheExcess) {
    openPatient(0);
    newEvaluation();
    paint();
    type("NPESO", 70);
    type("NMGRASA", 20);
    type("NMMAGRA", 50);
    type("NPCTGRASACORP", 35);
    leave("NPCTGRASACORP");
    // For the woman the upper end is 33, so (35 − 33) × 70 / 100 = 1.4; the typed masses are not
    // rewritten from the percentage.
    EXPECT_EQ(number("NEXCESOGRASA"), 1.4);
    EXPECT_EQ(number("NMGRASA"), 20);
    EXPECT_EQ(number("NMMAGRA"), 50);
    EXPECT_EQ(number("NSUMPLIEGUES"), 0);
}

TEST_F(EvantropometricaWindowTest, WithoutABirthDateTheBoxIsShownAndNothingComputed) {
    startPatient();
    type("NPESO", 60);
    type("NALTURA", 165);
    // The capture is armed before the focus leaves the weight, because that leave is what raises
    // the box.
    captureNextBox();
    leave("NPESO");
    // Lets pending events run so the box has been shown and captured before its text is compared.
    settle();
    EXPECT_EQ(boxText_, missingBirthDateMessage());
    EXPECT_EQ(number("NGEB"), 0);
}

TEST_F(EvantropometricaWindowTest, TerminarWithoutABirthDateNamesItAsWhatTheBasalEnergyLacks) {
    {
        // The scoped model writes the new patient and is destroyed before the window opens it as
        // the third patient.
        RecordModel model(dir.path(), testing::kFoods, [] { return kToday; });
        storePatient(model, "Vera", "Ciro", xbase::Date{}, "H");
    }
    // Patient index 2 is the one just stored without a birth date.
    openPatient(2);
    ASSERT_TRUE(window_->model().record().DNACIMIENTO.empty());
    newEvaluation();
    type("NPESO", 28);
    type("NALTURA", 128);
    captureNextBox();
    leave("NPESO");
    settle();
    ASSERT_EQ(boxText_, missingBirthDateMessage());

    closePatient();
    ASSERT_FALSE(closingTexts_.isEmpty());
    const QString told = closingTexts_.front();
    EXPECT_TRUE(
        told.contains(QStringLiteral("Evaluación Antropométrica: falta el gasto energético "
                                     "basal (GEB); escriba la fecha de nacimiento en "
                                     "Datos Personales para calcularlo")))
        << told.toStdString();
    // The weight was typed, so the closing message must name only the missing basal energy and
    // birth date.
    EXPECT_FALSE(told.contains(QStringLiteral("peso"))) << told.toStdString();
}

TEST_F(EvantropometricaWindowTest, AnInfantWithABirthDateGetsBasalEnergyWithoutABox) {
    startPatient();
    window_->model().record().DNACIMIENTO = xbase::Date::fromJulian(kToday.julian() - 100);
    window_->model().facts().NEDAD = 0;
    type("NPESO", 6);
    type("NALTURA", 60);
    captureNextBox();
    leave("NPESO");
    settle();
    EXPECT_TRUE(boxText_.isEmpty());
    EXPECT_EQ(number("NGEB"), 327);  // 59.512 × 6 − 30.4, a boy by default
    // The body mass index stays 0 for the infant although a height was typed, and no box is raised
    // because a birth date is set.
    EXPECT_EQ(number("NIMC"), 0);
}

TEST_F(EvantropometricaWindowTest, NuevoCarriesTheLastMeasurements) {
    storeEvaluation(woman_, ymd(2026, 11, 2), storeMeasures);
    openPatient(0);
    newEvaluation();
    EXPECT_EQ(number("NALTURA"), 170);
    EXPECT_EQ(number("NCINTURA"), 80);
    EXPECT_EQ(number("NSUMPLIEGUES"), 45);
    EXPECT_EQ(number("NTRICIPITAL"), 15);
    // The complexion is carried by item data 2, stored as COMPLEXION, not by list position.
    EXPECT_EQ(onPage<QComboBox>("NTIPOCUERPO")->currentData(), QVariant(2));
    EXPECT_EQ(number("NPESO"), 0);
    EXPECT_EQ(number("NGEB"), 0);
    EXPECT_EQ(number("NPCTPESOHAB"), 0);
    EXPECT_EQ(edit("DFECHA")->date(), kToday);
    // The date edit shows today while DFECHAF stays empty until the evaluation is stored.
    EXPECT_TRUE(page_->DFECHAF().empty());
    EXPECT_TRUE(page_->LMODIFICADO()) << "the carried values are the program's writes";
    EXPECT_FALSE(onPage("NPESO")->isHidden()) << "the form view";
}

// A new evaluation saved after only its weight is typed stores the ratio
// and the arm muscle area of the measures carried, not zeros.
TEST_F(EvantropometricaWindowTest, NuevoThenTheWeightAloneStoresTheCarriedRatioAndArmArea) {
    storeEvaluation(woman_, ymd(2026, 11, 2), [](xbase::Table& t) {
        storeMeasures(t);
        t.putNumber("BRAZO", 30);
    });
    openPatient(0);
    newEvaluation();
    // Both carried values are recomputed from the carried measures when Nuevo fills the form,
    // before any weight is typed.
    EXPECT_EQ(number("NICC"), 0.82) << "80 / 97";
    EXPECT_EQ(number("NAMB"), 50.887) << "arm 30 cm, triceps 15 mm";
    type("NPESO", 60);
    leave("NPESO");
    save();

    auto records = table();
    // Order 1 is the one consultationKey values are sought in; the key joins the patient number
    // and the day.
    records->setOrder(size_t{1});
    ASSERT_TRUE(
        records->seek(xbase::Value::character(consultationKey(static_cast<int>(woman_), kToday))));
    EXPECT_EQ(records->getNumber("PESO"), 60);
    EXPECT_EQ(records->getNumber("ICC"), 0.82);
    EXPECT_EQ(records->getNumber("AREAMBRAZO"), 50.887);
}

TEST_F(EvantropometricaWindowTest, NuevoWithoutARecordCarriesNothing) {
    openPatient(0);
    newEvaluation();
    EXPECT_EQ(number("NALTURA"), 0);
    EXPECT_EQ(number("NSUMPLIEGUES"), 0);
    // With nothing to carry the page writes nothing, so it is not marked modified.
    EXPECT_FALSE(page_->LMODIFICADO());
}

class SegmentalAnalyser : public EvantropometricaWindowTest,
                          public ::testing::WithParamInterface<bool> {};

TEST_P(SegmentalAnalyser, ShowsItsButtonInTheFormViewOnly) {
    // The flag only decides the segmental button; the receive button shows in the form view either
    // way.
    globals_.LBC418 = GetParam();
    openPatient(0);
    EXPECT_TRUE(onPage("PBRECIBE")->isHidden()) << "the history view";
    EXPECT_TRUE(onPage("PBSEGMENTADO")->isHidden());
    newEvaluation();
    EXPECT_FALSE(onPage("PBRECIBE")->isHidden());
    // Hidden exactly when the flag is off.
    EXPECT_EQ(onPage("PBSEGMENTADO")->isHidden(), !GetParam());
    EXPECT_TRUE(onPage("NUEVO")->isHidden());
    EXPECT_TRUE(onPage("BRTABLA")->isHidden());
    page_->TABLA();
    EXPECT_TRUE(onPage("PBRECIBE")->isHidden());
    EXPECT_TRUE(onPage("PBSEGMENTADO")->isHidden());
    EXPECT_FALSE(onPage("BRTABLA")->isHidden());
}

INSTANTIATE_TEST_SUITE_P(Evantropometrica, SegmentalAnalyser, ::testing::Bool(),
                         [](const auto& test) {
                             return std::string(test.param ? "BC418" : "OtherAnalyser");
                         });

TEST_F(EvantropometricaWindowTest, ALoadedEvaluationShowsUnmodifiedWithItsRange) {
    storeEvaluation(woman_, ymd(2026, 11, 2), storeMeasures);
    openPatient(0);
    // Painting after opening must not mark the loaded evaluation modified or change its stored
    // figures.
    paint();
    EXPECT_EQ(number("NALTURA"), 170);
    EXPECT_EQ(number("NGEB"), 1400);
    EXPECT_EQ(onPage<QLineEdit>("CPCTIDEALGRASA")->text(), QStringLiteral("21-33%"));
    EXPECT_EQ(page_->AIDEAL(), (IdealFatRange{21, 33}));
    EXPECT_FALSE(page_->LMODIFICADO());
    // The shared facts take the loaded evaluation's energy and weight, not zeros.
    EXPECT_EQ(window_->model().facts().NGEB, 1400);
    EXPECT_EQ(window_->model().facts().NPESO, 72);
}

TEST_F(EvantropometricaWindowTest, TwoPatientsOfDifferentSexGetTheirOwnRanges) {
    openPatient(0);
    EXPECT_EQ(onPage<QLineEdit>("CPCTIDEALGRASA")->text(), QStringLiteral("21-33%"));
    openPatient(1);
    EXPECT_EQ(onPage<QLineEdit>("CPCTIDEALGRASA")->text(), QStringLiteral("11-22%"));
    EXPECT_FALSE(page_->LMODIFICADO());
}

TEST_F(EvantropometricaWindowTest, TypedOnlyFieldsStayForNuevoButNotForTheNextPatient) {
    openPatient(0);
    newEvaluation();
    type("NMMUSC", 30);
    type("NGRASAVISC", 7);
    onPage<QComboBox>("NTIPOCUERPO")->setCurrentIndex(2);
    // The page's own Nuevo button, unlike opening another patient, keeps the typed-only values.
    onPage<QPushButton>("NUEVO")->click();
    EXPECT_EQ(number("NMMUSC"), 30) << "the page's own new evaluation keeps them";

    openPatient(1);
    for (const char* name :
         {"NVALFISICA", "NMMUSC", "NMOSEA", "NAGUAPCT", "NEDADMETAB", "NGRASAVISC"}) {
        EXPECT_EQ(number(name), 0) << name;
    }
    // Index -1 means no complexion is selected for the next patient.
    EXPECT_EQ(onPage<QComboBox>("NTIPOCUERPO")->currentIndex(), -1);
    EXPECT_FALSE(page_->LMODIFICADO());
}

// Ana Ruiz's habitual weight is 107.9 kg; neither it nor its percentage
// stays for the patient opened or started after her.
TEST_F(EvantropometricaWindowTest, TheNextPatientShowsNoHabitualWeightOfThePrevious) {
    {
        // Opened exclusively and closed before the window opens the patient, so the window reads
        // the habitual weight written here.
        auto patients =
            xbase::Table::open(dir.path() + "/Pacientes.DBF", xbase::OpenOptions::exclusiveUse());
        for (patients->goTop(); !patients->eof(); patients->skip()) {
            if (patients->getNumber("NUMERO") == woman_) patients->putNumber("PESOHABIT", 107.9);
        }
        patients->close();
    }
    openPatient(0);
    newEvaluation();
    type("NPESO", 97.11);
    leave("NPESO");
    // 97.11 / 107.9 = 0.9, shown as 90.0 %.
    ASSERT_EQ(number("NPCTPESOHAB"), 90.0);

    // Both ways of leaving her are tried; each run ends by reopening patient 0, so the second run
    // starts from her again.
    const std::function<void()> nextPatients[] = {[this] { startPatient(); },
                                                  [this] { openPatient(1); }};
    for (const auto& next : nextPatients) {
        next();
        EXPECT_EQ(window_->model().record().NPESOHABITUAL, 0);
        newEvaluation();
        type("NPESO", 60);
        leave("NPESO");
        EXPECT_EQ(number("NPCTPESOHAB"), 0);
        // Reopening her also checks that clearing the next patient's habitual weight did not touch
        // hers.
        openPatient(0);
        EXPECT_DOUBLE_EQ(window_->model().record().NPESOHABITUAL, 107.9);
    }
}

TEST_F(EvantropometricaWindowTest, GuardarStoresTheEvaluationAndListsIt) {
    openPatient(0);
    newEvaluation();
    type("NPESO", 60);
    type("NALTURA", 165);
    type("NCINTURA", 75);
    leave("NPESO");
    paint();
    save();

    auto records = table();
    records->setOrder(size_t{1});
    ASSERT_TRUE(
        records->seek(xbase::Value::character(consultationKey(static_cast<int>(woman_), kToday))));
    EXPECT_EQ(records->getNumber("GEB"), 1376);
    EXPECT_EQ(records->getNumber("ESTATURA"), 165);
    EXPECT_EQ(records->getNumber("CINTURA"), 75);
    // 33 is the upper end of the woman's ideal range, stored with the evaluation.
    EXPECT_EQ(records->getNumber("PCTIDEALGR"), 33);
    EXPECT_FALSE(page_->LMODIFICADO());
    const BARRAYSERVER& history = page_->section().history();
    ASSERT_EQ(history.rows().size(), 1u);
    // The history's first column holds the evaluation's date and its third the weight.
    EXPECT_EQ(history.value(0, 0), QVariant(QDate(2026, 12, 14)));
    EXPECT_EQ(history.value(0, 2), QVariant(60.0));
}

}  // namespace
}  // namespace vitaplena
