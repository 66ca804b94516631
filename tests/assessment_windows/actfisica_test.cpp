/*
 * Tests of the energy requirement page inside the record window, run through its own controls as a
 * user would. Each test stores one patient with EnergyPageTest, opens the record window on the
 * energy tab in its history view, then starts a new consultation with "NUEVO" or shows a stored
 * one with "SELECCIONA". ChildEnergyPageTest also writes a children's table of three rows, keyed
 * at 12, 31 and 42 months, before the window opens, so each expected energy can be worked out from
 * that table. The checks cover the built controls and their look, the adult and minor layouts, how
 * a child's row and level give the energies, when the page counts as modified, and what "&Guardar"
 * writes to Consulta6.DBF.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPalette>
#include <string>
#include <vector>

#include "assessment/child_energy_advice.h"
#include "tests/assessment_windows/actfisica_support.h"
#include "tests/support/record_captions.h"

// The energy requirement page in the record window: its controls, its two
// layouts, a child's requirement, what marks it modified, and a save.
namespace vitaplena {
namespace {

using testing::EnergyPageTest;
using testing::ymd;
using ui::PredefinedColour;

// One control of the layout: its id, name, caption and whether it is bold.
struct LayoutControl {
    // The id that ui::controlById finds the control by; the ids in kControls run from 100 to 136
    // in order.
    int id;
    const char* name;
    // Only labels carry a caption here; nullptr means the control's text is not checked.
    const char* caption;
    // Compared with the built font for every control, so a control that must not be bold is
    // checked too.
    bool bold;
};

const LayoutControl kControls[] = {
    {100, "CBDIAGNOSTICO", nullptr, false},
    {101, "FIXEDTEXT1", "&Descanso", true},
    {102, "NDESCANSO", nullptr, false},
    {103, "FIXEDTEXT2", "Mu&y Ligera", true},
    {104, "NMUYLIGERA", nullptr, false},
    {105, "FIXEDTEXT3", "&Ligera", true},
    {106, "NLIGERA", nullptr, false},
    {107, "FIXEDTEXT4", "&Moderada", true},
    {108, "NMODERADA", nullptr, false},
    {109, "FIXEDTEXT5", "&Intensa", true},
    {110, "NINTENSA", nullptr, false},
    {111, "FIXEDTEXT15", "Gasto Energético Actividad", false},
    {112, "NGEA", nullptr, false},
    {113, "FIXEDTEXT14", "Embarazo / Lactancia", false},
    {114, "NGEMBARAZO", nullptr, false},
    {115, "FIXEDTEXT13", "Rx Sobrepeso / Obesidad", false},
    {116, "NGSOBREPESO", nullptr, false},
    {117, "FIXEDTEXT12", "Ajuste", true},
    {118, "NGENFERMEDAD", nullptr, false},
    {119, "FIXEDTEXT7", "Total", false},
    {120, "NTOTAL", nullptr, false},
    {121, "FIXEDTEXT8", "Factor de Actividad", false},
    {122, "NFACTORACT", nullptr, false},
    {123, "FIXEDTEXT6", "Horas", false},
    {124, "FIXEDTEXT9", "Diagnóstico", false},
    {125, "CDIAGNOSTICO", nullptr, false},
    {126, "CMENSAJE", nullptr, false},
    {127, "FIXEDTEXT10", "Ejemplo de Actividad", false},
    {128, "NGET", nullptr, false},
    {129, "FIXEDTEXT17", "Gasto Energético Total", false},
    {130, "NGEB", nullptr, false},
    {131, "FIXEDTEXT18", "Gasto Energético Basal", false},
    {132, "DFECHA", nullptr, false},
    {133, "FIXEDTEXT11", "Fecha", false},
    {134, "NUEVO", nullptr, false},
    {135, "SELECCIONA", nullptr, false},
    {136, "BRTABLA", nullptr, false},
};

// Controls whose Base colour must be the pale yellow #ffffbf.
const char* const kYellow[] = {"NGEA",       "NGEMBARAZO",   "NGSOBREPESO", "NTOTAL",
                               "NFACTORACT", "CDIAGNOSTICO", "NGET",        "NGEB"};
// Energies the user cannot type into: each is read-only, drawn in blue and right-aligned.
const char* const kReadOnlyEnergies[] = {"NGEA", "NGEMBARAZO", "NGSOBREPESO", "NGET", "NGEB"};
// The hours diary with its labels, total, factor and diagnosis: shown in the adult layout, hidden
// in the minor one.
const char* const kDiary[] = {"FIXEDTEXT1", "FIXEDTEXT2", "FIXEDTEXT3", "FIXEDTEXT4",
                              "FIXEDTEXT5", "FIXEDTEXT6", "FIXEDTEXT7", "FIXEDTEXT8",
                              "NDESCANSO",  "NMUYLIGERA", "NLIGERA",    "NMODERADA",
                              "NINTENSA",   "NTOTAL",     "NFACTORACT", "CDIAGNOSTICO"};

// The Base colour as "#rrggbb", so it compares with literal strings such as "#ffffbf".
QString ground(const QWidget* control) {
    return control->palette().color(QPalette::Base).name();
}

TEST_F(EnergyPageTest, BuildsEveryControlOfItsLayoutWithItsLook) {
    storePatient("M", testing::kAdultBirth);
    openPatient();
    EXPECT_EQ(page_->windowTitle(), QStringLiteral("Actividad Física"));
    EXPECT_EQ(page_->property("helpTopic").toString(), QStringLiteral("GEnergetico"));
    for (const LayoutControl& expected : kControls) {
        // ASSERT stops at the first missing id, before the null control would be dereferenced
        // below.
        const QWidget* built = ui::controlById(page_, expected.id);
        ASSERT_NE(built, nullptr) << expected.id;
        EXPECT_EQ(built->objectName(), QString::fromLatin1(expected.name));
        if (expected.caption != nullptr) {
            testing::expectRecordCaption(qobject_cast<const QLabel*>(built)->text(),
                                         QString::fromUtf8(expected.caption));
        }
        EXPECT_EQ(built->font().bold(), expected.bold) << expected.name;
    }
    for (const char* name : kYellow)
        EXPECT_EQ(ground(onPage(name)), QStringLiteral("#ffffbf")) << name;
    // The adjustment and the example text keep a white ground, unlike the yellow computed fields.
    EXPECT_EQ(ground(onPage("NGENFERMEDAD")), QStringLiteral("#ffffff"));
    EXPECT_EQ(ground(onPage("CMENSAJE")), QStringLiteral("#ffffff"));
    for (const char* name : kReadOnlyEnergies) {
        EXPECT_TRUE(field(name)->isReadOnly()) << name;
        EXPECT_EQ(textColour(name), colour(PredefinedColour::Blue)) << name;
        EXPECT_TRUE(field(name)->alignment() & Qt::AlignRight) << name;
    }
    EXPECT_FALSE(field("NGENFERMEDAD")->isReadOnly());
    EXPECT_FALSE(field("NDESCANSO")->isReadOnly());
    EXPECT_TRUE(field("NDESCANSO")->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(onPage<QLineEdit>("CDIAGNOSTICO")->isReadOnly());
    EXPECT_EQ(onPage("CDIAGNOSTICO")->palette().color(QPalette::Text),
              colour(PredefinedColour::Red));
    EXPECT_TRUE(onPage<QPlainTextEdit>("CMENSAJE")->isReadOnly());
    // The level list keeps its natural height and sits on the same row as the diagnosis it stands
    // in for.
    EXPECT_EQ(levels()->height(), levels()->sizeHint().height());
    EXPECT_EQ(levels()->y(), onPage("CDIAGNOSTICO")->y());
    EXPECT_EQ(levels()->count(), 3);
    EXPECT_EQ(levels()->itemText(0), QStringLiteral("Sedentario"));
    EXPECT_EQ(levels()->itemData(2).toInt(), 3);
    // Hours show with two decimals: 7.5 is displayed as "7.50".
    field("NDESCANSO")->setNumber(7.5);
    EXPECT_EQ(field("NDESCANSO")->text().trimmed(), QStringLiteral("7.50"));
    // The page opens in its history view, so the table is visible and the form's level list is
    // not.
    EXPECT_TRUE(onPage("BRTABLA")->isVisible());
    EXPECT_FALSE(levels()->isVisible());
}

TEST_F(EnergyPageTest, TheAdultLayoutShowsTheDiaryAndHidesTheList) {
    storePatient("H", testing::kAdultBirth);
    openPatient();
    startNew();
    ASSERT_FALSE(page_->LMENOR());
    for (const char* name : kDiary)
        EXPECT_TRUE(shown(name)) << name;
    for (const char* name : {"FIXEDTEXT18", "FIXEDTEXT15", "NGEB", "NGEA", "NGEMBARAZO"})
        EXPECT_TRUE(shown(name)) << name;
    EXPECT_FALSE(shown("CBDIAGNOSTICO"));
    // An adult's consultation has no level picked, so the hidden list stays at index -1.
    EXPECT_EQ(levels()->currentIndex(), -1);
    EXPECT_EQ(text("FIXEDTEXT14"), QStringLiteral("Embarazo / Lactancia"));
    EXPECT_EQ(text("FIXEDTEXT13"), QStringLiteral("Rx Sobrepeso / Obesidad"));
    // The example text is the one for rest hours, the field that gets the focus on a new
    // consultation.
    EXPECT_EQ(onPage<QPlainTextEdit>("CMENSAJE")->toPlainText(),
              QStringLiteral("Dormir\nEstar recostado"));
    EXPECT_EQ(textColour("CMENSAJE"), colour(PredefinedColour::Black));
    EXPECT_EQ(QApplication::focusWidget(), field("NDESCANSO"));
    EXPECT_FALSE(page_->LMODIFICADO());
}

TEST_F(EnergyPageTest, TheMinorLayoutShowsTheListAndTheTwoRequirements) {
    storePatient("H", ymd(2020, 1, 10));
    openPatient();
    startNew();
    ASSERT_TRUE(page_->LMENOR());
    // The minor flag is shared with the record model's facts, not kept only on the page.
    EXPECT_TRUE(facts().LMENOR);
    for (const char* name : kDiary)
        EXPECT_FALSE(shown(name)) << name;
    for (const char* name : {"FIXEDTEXT18", "FIXEDTEXT15", "NGEB", "NGEA"})
        EXPECT_FALSE(shown(name)) << name;
    for (const char* name : {"CBDIAGNOSTICO", "FIXEDTEXT9", "FIXEDTEXT13", "NGSOBREPESO",
                             "FIXEDTEXT14", "NGEMBARAZO", "FIXEDTEXT12", "NGENFERMEDAD",
                             "FIXEDTEXT17", "NGET", "FIXEDTEXT10", "CMENSAJE", "DFECHA"})
        EXPECT_TRUE(shown(name)) << name;
    EXPECT_EQ(text("FIXEDTEXT13"),
              QStringLiteral("Gasto Energético Total Calculado con Peso REAL"));
    EXPECT_EQ(text("FIXEDTEXT14"),
              QStringLiteral("Gasto Energético Total Calculado con Peso IDEAL"));
    QString advice = childEnergyAdvice();
    // QPlainTextEdit hands back line breaks as "\n", so the advice's "\r\n" are replaced before
    // comparing.
    EXPECT_EQ(onPage<QPlainTextEdit>("CMENSAJE")->toPlainText(),
              advice.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_EQ(textColour("CMENSAJE"), colour(PredefinedColour::Blue));
    // A new child's consultation is preset to level 2, "Moderado".
    EXPECT_EQ(levels()->currentData().toInt(), 2);
    EXPECT_EQ(QApplication::focusWidget(), levels());
    EXPECT_FALSE(page_->LMODIFICADO());
}

TEST_F(EnergyPageTest, BackToAnAdultTheCaptionsComeBack) {
    storePatient("H", ymd(2020, 1, 10));
    openPatient();
    startNew();
    ASSERT_TRUE(page_->LMENOR());
    // MAYOR switches the page back to the adult layout, restoring the captions the minor layout
    // replaced.
    page_->MAYOR();
    EXPECT_EQ(text("FIXEDTEXT14"), QStringLiteral("Embarazo / Lactancia"));
    EXPECT_EQ(text("FIXEDTEXT13"), QStringLiteral("Rx Sobrepeso / Obesidad"));
    EXPECT_FALSE(shown("CBDIAGNOSTICO"));
    EXPECT_TRUE(shown("NDESCANSO"));
    EXPECT_EQ(textColour("NGSOBREPESO"), colour(PredefinedColour::Blue));
}

// Boys' and girls' rows of the children's table: the key in months, the
// reference weight and kcal per kg of the levels, the rest 0.
std::array<double, 21> childRow(double months, double boysWeight, std::array<double, 3> boysKcal,
                                double girlsWeight, std::array<double, 3> girlsKcal) {
    // Column order follows writeChildEnergy: 0 months, 1 boys' weight, then kcal, kcal per kg and
    // MJ for each level, so boys' kcal per kg sit at 3, 6 and 9 and girls' at 13, 16 and 19, after
    // the girls' weight at 11.
    std::array<double, 21> row{};
    row[0] = months;
    row[1] = boysWeight;
    row[11] = girlsWeight;
    for (size_t level = 0; level < 3; ++level) {
        row[3 + 3 * level] = boysKcal[level];
        row[13 + 3 * level] = girlsKcal[level];
    }
    return row;
}

class ChildEnergyPageTest : public EnergyPageTest {
  protected:
    void SetUp() override {
        EnergyPageTest::SetUp();
        // Keys 12, 31 and 42 months let the tests hit an exact key, a month between two keys and
        // an age past the end.
        testing::writeChildEnergy(dir.path(), {childRow(12, 10, {80, 90, 100}, 9, {78, 88, 98}),
                                               childRow(31, 18, {70, 80, 90}, 17, {68, 78, 88}),
                                               childRow(42, 20, {65, 75, 85}, 19, {63, 73, 95})});
    }

    // A boy born on 1 March 2024, opened weighing 20 kg.
    void openBoyOfTwentyKilo() {
        storePatient("H", ymd(2024, 3, 1));
        openPatient();
        facts().NPESO = 20;
    }
};

// A boy born in March is 31 months old on 15 September two years on: his
// row is the one of key 31.
TEST_F(ChildEnergyPageTest, ABoyOfTwentyKiloAtModerateNeedsSixteenHundred) {
    openBoyOfTwentyKilo();
    facts().NGEB = 900;
    startNew();
    enter("NGENFERMEDAD");
    // Row 31, level 2 gives 80 kcal per kg: 20 kg real weight × 80 = 1600, and 18 kg reference
    // weight × 80 = 1440; with no adjustment the total equals the real-weight figure.
    EXPECT_EQ(number("NGSOBREPESO"), 1600);
    EXPECT_EQ(number("NGEMBARAZO"), 1440);
    EXPECT_EQ(number("NFACTORACT"), 2);
    EXPECT_EQ(number("NGET"), 1600);
    EXPECT_EQ(facts().NGET, 1600);
    // The basal energy is taken from the patient's facts, not from the children's table.
    EXPECT_EQ(number("NGEB"), 900);
}

// A girl born in October is 2 years and 11 months on 15 September: 36
// months, between the keys 31 and 42, reads the row of 42.
TEST_F(ChildEnergyPageTest, AGirlBetweenTwoKeysReadsTheNextGreaterOne) {
    storePatient("M", ymd(2023, 10, 20));
    openPatient();
    facts().NPESO = 15;
    startNew();
    // Girls' level 3 of row 42 is 95 kcal per kg: 15 kg real × 95 = 1425 and 19 kg reference × 95
    // = 1805.
    pickLevel(3);
    EXPECT_EQ(number("NGSOBREPESO"), 15 * 95);
    EXPECT_EQ(number("NGEMBARAZO"), 19 * 95);
    EXPECT_EQ(number("NFACTORACT"), 3);
    EXPECT_TRUE(page_->LMODIFICADO());
}

// A minor older than the table's last month takes its last row: 75 kcal per
// kg of "Moderado" for a boy, 20 kg of reference weight.
TEST_F(ChildEnergyPageTest, AnAgePastTheTablesEndTakesItsLastRow) {
    storePatient("H", ymd(2014, 1, 5));
    openPatient();
    facts().NPESO = 40;
    // A stale total in the facts, to show that the page's computation replaces it.
    facts().NGET = 77;
    startNew();
    field("NGENFERMEDAD")->setNumber(150);
    pickLevel(2);
    // Born in 2014 the boy is well past 42 months, so row 42 is read: 40 kg × 75 = 3000 real, 20
    // kg × 75 = 1500 reference, and the total adds the adjustment of 150.
    EXPECT_EQ(number("NGSOBREPESO"), 40 * 75);
    EXPECT_EQ(number("NGEMBARAZO"), 20 * 75);
    EXPECT_EQ(number("NGET"), 40 * 75 + 150);
    EXPECT_EQ(facts().NGET, 40 * 75 + 150);
}

TEST_F(ChildEnergyPageTest, NoLevelClearsTheReferenceRequirementAndKeepsTheRealOne) {
    openBoyOfTwentyKilo();
    startNew();
    pickLevel(2);
    ASSERT_EQ(number("NGSOBREPESO"), 1600);
    levels()->setCurrentIndex(-1);
    // Called directly, as the focus change of the minor layout would call it, after the list is
    // emptied.
    page_->EDFOCUSCHGMENOR();
    EXPECT_EQ(number("NGEMBARAZO"), 0);
    EXPECT_EQ(number("NGSOBREPESO"), 1600);
    EXPECT_EQ(number("NFACTORACT"), 2);
    EXPECT_EQ(number("NGET"), 1600);
}

// The level the minor layout picks for a new consultation is worked out at
// once, so "Moderado" never stands beside energies of 0, and counts as the
// user's pick.
TEST_F(ChildEnergyPageTest, TheLevelPickedForANewConsultationIsWorkedOutAtOnce) {
    openBoyOfTwentyKilo();
    startNew();
    EXPECT_EQ(levels()->currentData().toInt(), 2);
    EXPECT_EQ(number("NGSOBREPESO"), 1600);
    EXPECT_EQ(number("NGEMBARAZO"), 1440);
    EXPECT_EQ(number("NFACTORACT"), 2);
    EXPECT_EQ(number("NGET"), 1600);
    EXPECT_EQ(facts().NGET, 1600);
    // The preset level is computed at once and counts as the user's pick, so "&Guardar" stores it
    // and leaving asks about it.
    EXPECT_TRUE(page_->LMODIFICADO());
}

// A stored consultation without a level shows "Moderado" with the energies
// stored, until the user picks a level or an edit gets the focus.
TEST_F(ChildEnergyPageTest, AStoredConsultationWithoutALevelKeepsItsEnergiesUntilTheUserWorks) {
    storePatient("H", ymd(2024, 3, 1));
    storeEnergy(ymd(2026, 9, 1), [](xbase::Table& table) {
        table.putNumber("GESYO", 900);
        table.putNumber("GET", 900);
    });
    openPatient();
    facts().NPESO = 20;
    selectShown();
    ASSERT_TRUE(page_->LMENOR());
    EXPECT_EQ(levels()->currentData().toInt(), 2);
    // The stored 900 stands until the user works, even though the preset level would give 1600.
    EXPECT_EQ(number("NGSOBREPESO"), 900);
    EXPECT_EQ(number("NGET"), 900);
    EXPECT_FALSE(page_->LMODIFICADO());

    enter("NGENFERMEDAD");
    // Moving the focus into an edit recomputes with row 31, level 2: 20 × 80 = 1600.
    EXPECT_EQ(number("NGSOBREPESO"), 1600);
    EXPECT_EQ(number("NGET"), 1600);
}

TEST_F(ChildEnergyPageTest, APickMarksAStoredConsultationModified) {
    storePatient("H", ymd(2024, 3, 1));
    storeEnergy(ymd(2026, 9, 1), [](xbase::Table& table) { table.putNumber("FACTORACT", 2); });
    openPatient();
    facts().NPESO = 20;
    selectShown();
    ASSERT_FALSE(page_->LMODIFICADO());
    pickLevel(1);
    EXPECT_TRUE(page_->LMODIFICADO());
    // Level 1 of row 31 is 70 kcal per kg: 20 kg × 70 = 1400.
    EXPECT_EQ(number("NGSOBREPESO"), 1400);
}

// Without a date the focus computes nothing; a pick does, the page's month
// counting as 0: 2 years, 12 + 1 + (0 + 12 - 3) = 34 months, read at 42.
TEST_F(ChildEnergyPageTest, WithoutADateOnlyAPickComputes) {
    openBoyOfTwentyKilo();
    startNew();
    ASSERT_EQ(number("NGSOBREPESO"), 1600) << "worked out at 31 months as the page opened";
    // An empty date stops the focus move from computing, so the 1600 of 31 months stays.
    field("DFECHA")->setDate({});
    enter("NGENFERMEDAD");
    EXPECT_EQ(number("NGSOBREPESO"), 1600);
    pickLevel(2);
    // Row 42, level 2 is 75 kcal per kg, and both weights are 20 kg, so both energies are 20 × 75
    // = 1500.
    EXPECT_EQ(number("NGSOBREPESO"), 1500);
    EXPECT_EQ(number("NGEMBARAZO"), 1500);
}

// A consultation of February 2025 counts the months to its own date: 0
// years, 1 + (2 + 12 - 3) = 12 months, not the 36 of today's age.
TEST_F(ChildEnergyPageTest, AStoredConsultationCountsTheMonthsToItsDate) {
    storePatient("H", ymd(2024, 3, 1));
    storeEnergy(ymd(2025, 2, 10), [](xbase::Table& table) {
        table.putNumber("FACTORACT", 2);
        table.putNumber("GESYO", 900);
        table.putNumber("GET", 900);
    });
    openPatient();
    facts().NPESO = 20;
    selectShown();
    ASSERT_TRUE(page_->LMENOR());
    enter("NGENFERMEDAD");
    // Row 12, level 2 is 90 kcal per kg: 20 kg × 90 = 1800 real and 10 kg reference × 90 = 900;
    // the recomputation also marks the page modified.
    EXPECT_EQ(number("NGSOBREPESO"), 1800);
    EXPECT_EQ(number("NGEMBARAZO"), 900);
    EXPECT_TRUE(page_->LMODIFICADO());
}

// A child's stored consultation comes back with its level, and showing it
// marks nothing.
TEST_F(ChildEnergyPageTest, AStoredLevelStaysWhenTheMinorLayoutIsShown) {
    // Born in 2020, the boy is past the table's end; no weight is set, since only the stored level
    // is checked.
    storePatient("H", ymd(2020, 1, 10));
    storeEnergy(ymd(2026, 1, 10), [](xbase::Table& table) {
        table.putNumber("FACTORACT", 3);
        table.putNumber("GESYO", 1800);
        table.putNumber("GET", 1800);
    });
    openPatient();
    selectShown();
    ASSERT_TRUE(page_->LMENOR());
    EXPECT_EQ(levels()->currentData().toInt(), 3);
    EXPECT_EQ(number("NFACTORACT"), 3);
    EXPECT_FALSE(page_->LMODIFICADO());
}

// Showing a stored adult's consultation runs the computation of the focus
// move into the hours, and still leaves the page as stored.
TEST_F(EnergyPageTest, AStoredConsultationShownStaysUnmodified) {
    storePatient("H", testing::kAdultBirth);
    storeEnergy(ymd(2025, 4, 2), [](xbase::Table& table) {
        table.putNumber("ACDESCANSO", 24);
        table.putNumber("FACTORACT", 1);
        table.putNumber("GEB", 1400);
        table.putNumber("GET", 1540);
    });
    openPatient();
    facts().NIMC = 27;
    selectShown();
    EXPECT_FALSE(page_->LMODIFICADO());
    // Called directly with no box closer, because nothing on the unmodified page should be saved.
    window_->PBGUARDAR();
    auto records = energyTable();
    records->goTop();
    // The stored overweight energy stays 0, so values computed while the consultation was shown
    // were not written back.
    EXPECT_EQ(records->getNumber("GESYO"), 0);
}

TEST_F(EnergyPageTest, AnAdultsConsultationIsSavedThroughTheRecordWindow) {
    storePatient("M", testing::kAdultBirth);
    openPatient();
    facts().NGEB = 1300;
    facts().NIMC = 22;
    startNew();
    typeDiary({8, 8, 8, 0, 0});
    field("NGENFERMEDAD")->setNumber(-100);
    enter("NDESCANSO");
    // Total = basal 1300 + activity 325 from the diary hours + adjustment -100 = 1525.
    ASSERT_EQ(number("NGET"), 1300 + 325 - 100);
    save();

    auto records = energyTable();
    ASSERT_EQ(records->recCount(), 1u);
    records->goTop();
    // A new consultation takes the program's day as its date.
    EXPECT_EQ(records->getDate("FECHA"), testing::kEnergyToday);
    EXPECT_EQ(records->getNumber("ACDESCANSO"), 8);
    EXPECT_EQ(records->getNumber("ACLIGERA"), 8);
    EXPECT_EQ(records->getNumber("FACTORACT"), 1.67);
    EXPECT_EQ(records->getNumber("GEB"), 1300);
    EXPECT_EQ(records->getNumber("GEA"), 325);
    EXPECT_EQ(records->getNumber("GEENF"), -100);
    EXPECT_EQ(records->getNumber("GET"), 1525);
    EXPECT_FALSE(page_->LMODIFICADO());
    // After the save the history view holds the new row, with the factor in column 6 and the total
    // in column 8.
    ASSERT_EQ(page_->section().history().rows().size(), 1u);
    EXPECT_EQ(page_->section().history().value(0, 6).toDouble(), 1.67);
    EXPECT_EQ(page_->section().history().value(0, 8).toDouble(), 1525);
}

TEST_F(ChildEnergyPageTest, AChildsLevelIsSavedAsTheFactor) {
    openBoyOfTwentyKilo();
    startNew();
    pickLevel(3);
    save();
    auto records = energyTable();
    ASSERT_EQ(records->recCount(), 1u);
    records->goTop();
    // A child's level number is stored in the factor column: level 3 becomes 3.
    EXPECT_EQ(records->getNumber("FACTORACT"), 3);
    // Row 31, level 3 is 90 kcal per kg: 20 kg × 90 = 1800, stored as both the overweight energy
    // and the total.
    EXPECT_EQ(records->getNumber("GESYO"), 1800);
    EXPECT_EQ(records->getNumber("GET"), 1800);
}

// The adjustment is a plain edit: a sign typed first makes it negative.
TEST_F(EnergyPageTest, AnAdjustmentTypedMayBeNegative) {
    storePatient("H", testing::kAdultBirth);
    openPatient();
    startNew();
    RIGHTSLE* adjustment = field("NGENFERMEDAD");
    adjustment->setFocus();
    // Selecting all first makes the typed keys replace the field's 0 instead of adding to it.
    adjustment->selectAll();
    QTest::keyClicks(adjustment, QStringLiteral("-150"));
    // Moving the focus out commits the typed text, so the number and the modified flag can be
    // read.
    enter("NDESCANSO");
    EXPECT_EQ(number("NGENFERMEDAD"), -150);
    EXPECT_TRUE(page_->LMODIFICADO());
}

}  // namespace
}  // namespace vitaplena
