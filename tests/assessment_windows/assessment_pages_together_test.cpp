#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <memory>
#include <vector>

#include "assessment/basal_energy.h"
#include "assessment/windows/actfisica.h"
#include "controls/browsers.h"
#include "controls/rightsle.h"
#include "tests/assessment_windows/evantropometrica_window.h"

// The two assessment pages in one record window: the basal energy the
// anthropometric evaluation computes is the one the energy requirement
// starts from, and one "&Guardar" stores both consultations.
namespace vitaplena {
namespace {

using testing::EvantropometricaWindowTest;
using testing::ymd;

class AssessmentPagesTogether : public EvantropometricaWindowTest {
  protected:
    ACTFISICA* energyPage() const {
        return ui::require<ACTFISICA>(window_.get(), QStringLiteral("ACTFISICA"));
    }
    RIGHTSLE* energyField(const char* name) const {
        return ui::require<RIGHTSLE>(energyPage(), QString::fromLatin1(name));
    }
    void showEnergyPage() const { showTab(energyPage()); }
    // Beto Soto, 35, evaluated at 128 cm and 28 kg, then a new energy
    // consultation started: the basal energy the evaluation worked out.
    double evaluateBetoAndStartHisEnergy() {
        openPatient(1);
        newEvaluation();
        type("NALTURA", 128);
        type("NPESO", 28);
        leave("NPESO");
        const double basal = number("NGEB");
        showEnergyPage();
        energyPage()->NUEVO();
        return basal;
    }
    void enterEnergyField(const char* name) const {
        energyField(name)->setFocus();
        QApplication::processEvents();
    }
    // The stored record of the patient dated today in file, read by field.
    double storedOnToday(const char* file, uint32_t patient, const char* field) const {
        auto records = xbase::Table::open(dir.path() + "/" + file, sharedTableOptions());
        for (records->goTop(); !records->eof(); records->skip()) {
            if (records->getNumber("NUMERO") == patient &&
                records->getDate("FECHA") == testing::kToday)
                return records->getNumber(field);
        }
        ADD_FAILURE() << "no record of today in " << file;
        return 0;
    }
};

TEST_F(AssessmentPagesTogether,
       TheEnergyRequirementStartsFromTheEvaluationsBasalEnergyAndBothAreSaved) {
    openPatient(0);  // Ana Ruiz, 25
    newEvaluation();
    type("NALTURA", 165);
    type("NPESO", 60);
    leave("NPESO");
    ASSERT_EQ(number("NGEB"), 1376);  // 14.818 × 60 + 486.6
    ASSERT_EQ(number("NIMC"), 22.0);

    showEnergyPage();
    energyPage()->NUEVO();
    energyField("NDESCANSO")->setNumber(24);
    enterEnergyField("NGENFERMEDAD");
    EXPECT_EQ(energyField("NGEB")->number(), 1376);
    EXPECT_EQ(energyField("NGEA")->number(), 138);  // sedentary: 0.1 of the basal energy
    EXPECT_EQ(energyField("NGET")->number(), 1514);
    EXPECT_EQ(window_->model().facts().NGET, 1514);

    save();
    EXPECT_EQ(storedOnToday("Consulta1.DBF", woman_, "GEB"), 1376);
    EXPECT_EQ(storedOnToday("Consulta1.DBF", woman_, "PESO"), 60);
    EXPECT_EQ(storedOnToday("Consulta6.DBF", woman_, "GEB"), 1376);
    EXPECT_EQ(storedOnToday("Consulta6.DBF", woman_, "GET"), 1514);
    EXPECT_FALSE(page_->LMODIFICADO());
    EXPECT_FALSE(energyPage()->LMODIFICADO());
    EXPECT_EQ(page_->BRTABLA()->model()->rowCount(), 1);
    EXPECT_EQ(energyPage()->BRTABLA()->model()->rowCount(), 1);
}

// Schofield's basal energy for a man of 28 kg: 1194 kcal from 30 to 60
// years, 1114 from 18 to 30.
TEST_F(AssessmentPagesTogether, ABirthDateMendedOverAnOpenEvaluationGivesBothPagesTheNewAgesBasal) {
    ASSERT_EQ(evaluateBetoAndStartHisEnergy(), 1194);

    typeBirthDate("01012000");
    EXPECT_EQ(number("NGEB"), 1114);
    EXPECT_TRUE(page_->LMODIFICADO());
    EXPECT_EQ(window_->model().facts().NGEB, 1114);

    showEnergyPage();
    energyField("NDESCANSO")->setNumber(24);
    enterEnergyField("NGENFERMEDAD");
    EXPECT_EQ(energyField("NGEB")->number(), 1114);

    save();
    EXPECT_EQ(storedOnToday("Consulta1.DBF", man_, "GEB"), 1114);
    EXPECT_EQ(storedOnToday("Consulta6.DBF", man_, "GEB"), 1114);
}

// The energy page's tab placed before the evaluation's: a birth date typed
// over a man's consultation makes it a boy's at once, from the basal energy
// the evaluation works out for the boy, whatever the order of the tabs.
// Schofield's for 28 kg: a man from 30 to 60, 11.472 × 28 + 873.1 = 1194; a
// boy from 3 to 10, 22.706 × 28 + 504.3 = 1140.
TEST_F(AssessmentPagesTogether, TheEnergyPageReadsTheBasalEnergyOnceTheEvaluationWorkedItOut) {
    std::vector<RecordPageMaker> makers = programPageMakers();
    const auto placeOf = [&makers](const char* name) {
        return std::find_if(makers.begin(), makers.end(), [name](const RecordPageMaker& maker) {
            return maker.page.tabName == name;
        });
    };
    std::iter_swap(placeOf("EVANTROPOMETRICA"), placeOf("ACTFISICA"));
    window_ = std::make_unique<EXPEDIENTE>(
        nullptr, dir.path(), testing::kFoods, numbers_, [] { return testing::kToday; }, makers,
        [this] { return globals_; });
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    page_ = ui::require<EVANTROPOMETRICA>(window_.get(), QStringLiteral("EVANTROPOMETRICA"));
    ASSERT_EQ(evaluateBetoAndStartHisEnergy(), 1194);
    energyField("NDESCANSO")->setNumber(24);
    enterEnergyField("NGENFERMEDAD");
    ASSERT_EQ(energyField("NGEB")->number(), 1194);

    typeBirthDate("01032018");
    EXPECT_EQ(window_->model().facts().NGEB, 1140);
    EXPECT_TRUE(energyPage()->LMENOR());
    EXPECT_EQ(energyField("NGEB")->number(), 1140);
}

// A girl of 8 (24 kg, 125 cm, wrist 12 cm, four skinfolds of 45 mm) made a
// woman of 36 and back with her evaluation behind its history, saved each
// time and opened again in between: each save stores the basal energy, the
// skinfold fat and the frame of the age typed. Schofield's for 24 kg: a
// girl, 20.315 × 24 + 485.9; a woman from 30 to 60, 8.126 × 24 + 845.6. The
// table gives a woman of 30 to 39 30 % for 45 mm, a girl nothing; the frame
// rule gives the woman a medium frame (125 / 12 = 10.4), a girl none, so the
// girl keeps the frame she had, as the page keeps it when her wrist changes.
TEST_F(AssessmentPagesTogether, AGirlMadeAWomanAndBackBehindTheHistoryStoresEachAgesFigures) {
    const xbase::Date evaluated = ymd(2026, 12, 1);
    uint32_t girl = 0;
    {
        RecordModel model(dir.path(), testing::kFoods, [] { return testing::kToday; });
        girl = storePatient(model, "Zapata", "Eva", ymd(2018, 3, 1), "M");
    }
    storeEvaluation(girl, evaluated, [](xbase::Table& table) {
        table.putNumber("PESO", 24);
        table.putNumber("ESTATURA", 125);
        table.putNumber("MUNECA", 12);
        table.putNumber("PBICIPITAL", 10);
        table.putNumber("PTRICIPITA", 15);
        table.putNumber("PSUBESCAPU", 12);
        table.putNumber("PSUPRAILIA", 8);
        table.putNumber("SUMAPLIEGS", 45);
        table.putNumber("GEB", 973);
    });
    const auto stored = [&](const char* field) {
        auto records = table();
        for (records->goTop(); !records->eof(); records->skip()) {
            if (records->getNumber("NUMERO") == girl && records->getDate("FECHA") == evaluated)
                return records->getNumber(field);
        }
        ADD_FAILURE() << "no evaluation stored";
        return -1.0;
    };
    struct Step {
        const char* typed;
        double basal;
        double fat;
        double frame;
    };
    for (const Step& step : {Step{"01031990", 1041, 30, 2}, Step{"01032018", 973, 0, 2}}) {
        SCOPED_TRACE(step.typed);
        openPatient(2);
        ASSERT_FALSE(page_->inFormView());
        typeBirthDate(step.typed);
        EXPECT_EQ(window_->model().facts().NGEB, step.basal);
        save();
        EXPECT_EQ(stored("GEB"), step.basal);
        EXPECT_EQ(stored("PCTGRACORP"), step.fat);
        EXPECT_EQ(stored("COMPLEXION"), step.frame);
        if (step.fat == 0) {
            EXPECT_EQ(stored("GRASAEXESO"), 0);
        }
    }
}

// A woman born 10/03/1990 (36), 160 cm, 60 kg, four folds of 45 mm (the
// table's 30 %), her % typed over as 35.5 and saved, opened again with the
// evaluation behind its history. Her birth date mended by a day leaves her
// 36: the evaluation stays as saved, with its excess over 22-34 %. Mended
// to a woman of 29, the % typed still stays and its excess is over her
// 21-33 %; an earlier evaluation holding the table's % stays as stored.
TEST_F(AssessmentPagesTogether, AFatTypedByHandStaysWhenTheBirthDateIsMended) {
    uint32_t woman = 0;
    {
        RecordModel model(dir.path(), testing::kFoods, [] { return testing::kToday; });
        woman = storePatient(model, "Zapata", "Eva", ymd(1990, 3, 10), "M");
    }
    const xbase::Date earlier = ymd(2026, 6, 1);
    storeEvaluation(woman, earlier, [](xbase::Table& table) {
        table.putNumber("PESO", 60);
        table.putNumber("PCTGRACORP", 30);
    });
    openPatient(2);
    newEvaluation();
    type("NALTURA", 160);
    type("NPESO", 60);
    leave("NPESO");
    typeFoldsOf45();
    leave("NSUPRAILIACO");
    ASSERT_EQ(number("NPCTGRASACORP"), 30);
    type("NPCTGRASACORP", 35.5);
    leave("NPCTGRASACORP");
    ASSERT_EQ(number("NEXCESOGRASA"), 0.9);  // (35.5 − 34) × 60 / 100
    save();

    struct Step {
        const char* typed;
        double excess;
    };
    for (const Step& step : {Step{"11031990", 0.9}, Step{"10031997", 1.5}}) {
        SCOPED_TRACE(step.typed);
        openPatient(2);
        ASSERT_FALSE(page_->inFormView());
        typeBirthDate(step.typed);
        EXPECT_EQ(number("NPCTGRASACORP"), 35.5);
        save();
        EXPECT_EQ(storedOnToday("Consulta1.DBF", woman, "PCTGRACORP"), 35.5);
        EXPECT_EQ(storedOnToday("Consulta1.DBF", woman, "GRASAEXESO"), step.excess);
    }
    auto records = table();
    for (records->goTop(); !records->eof(); records->skip()) {
        if (records->getDate("FECHA") == earlier) {
            EXPECT_EQ(records->getNumber("PCTGRACORP"), 30);
        }
    }
}

// A baby's birth date typed after his weight and height: the evaluation
// works his basal energy out once the birth date is there, as it does when
// the weight comes second (59.512 × 7 − 30.4, a boy), and "&Terminar"
// stores it without asking for what the page already holds.
TEST_F(AssessmentPagesTogether, ABabysBirthDateTypedAfterHisWeightGivesHisBasalEnergyToStore) {
    uint32_t baby = 0;
    {
        RecordModel model(dir.path(), testing::kFoods, [] { return testing::kToday; });
        baby = storePatient(model, "Vera", "Ciro", xbase::Date{}, "H");
    }
    openPatient(2);
    newEvaluation();
    type("NPESO", 7);
    type("NALTURA", 65);
    captureNextBox();
    leave("NPESO");
    settle();
    ASSERT_EQ(boxText_, missingBirthDateMessage());
    ASSERT_EQ(number("NGEB"), 0);

    typeBirthDate("05092026");  // 100 days old
    ASSERT_EQ(window_->model().facts().NEDAD, 0u);
    EXPECT_EQ(number("NGEB"), 386);
    EXPECT_EQ(window_->model().facts().NGEB, 386);

    closePatient();
    for (const QString& told : closingTexts_) {
        EXPECT_FALSE(told.contains(QStringLiteral("escriba el peso y la estatura")))
            << told.toStdString();
    }
    EXPECT_EQ(storedOnToday("Consulta1.DBF", baby, "GEB"), 386);
}

}  // namespace
}  // namespace vitaplena
