#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "controls/barrayserver.h"
#include "controls/browsers.h"
#include "platform/ui/date_text.h"
#include "tests/assessment_windows/evantropometrica_window.h"

// An evaluation chosen again from the history after a mend of the birth date
// reworked it: what it stores is what the rules give at the mended age, and
// an evaluation the mend never touched comes as stored. Eva Zapata, born
// 10/03/1997, is 29 on the day of the tests; mended to 10/03/1996 she is 30.
// Her evaluation of 1 December: 160 cm, 60 kg, four folds of 45 mm, the
// figures of 29 (Schofield's 14.818 × 60 + 486.6, the table's 28 % below
// 30), her fat and lean mass typed. At 30: 8.126 × 60 + 845.6 = 1333, the
// table's 30 %, ideal 21-33 %. Her evaluation of 1 June holds her weight
// and no basal energy.
namespace vitaplena {
namespace {

using testing::EvantropometricaWindowTest;
using testing::ymd;

const xbase::Date kReworked = ymd(2026, 12, 1);
const xbase::Date kOlder = ymd(2026, 6, 1);

class EvaluationChosenAgain : public EvantropometricaWindowTest {
  protected:
    void SetUp() override {
        EvantropometricaWindowTest::SetUp();
        {
            RecordModel model(dir.path(), testing::kFoods, [] { return testing::kToday; });
            eva_ = storePatient(model, "Zapata", "Eva", ymd(1997, 3, 10), "M");
        }
        storeEvaluation(eva_, kOlder, [](xbase::Table& table) { table.putNumber("PESO", 61); });
        storeEvaluation(eva_, kReworked, [](xbase::Table& table) {
            table.putNumber("ESTATURA", 160);
            table.putNumber("PESO", 60);
            table.putNumber("PBICIPITAL", 10);
            table.putNumber("PTRICIPITA", 15);
            table.putNumber("PSUBESCAPU", 12);
            table.putNumber("PSUPRAILIA", 8);
            table.putNumber("SUMAPLIEGS", 45);
            table.putNumber("PCTGRACORP", 28);
            table.putNumber("MASAGRASA", 16.8);
            table.putNumber("MASAMAGRA", 43.2);
            table.putNumber("IMC", 23.4);
            table.putNumber("GEB", 1376);
        });
    }

    // "S&elecciona" on the history's row of date, from the history view.
    void choose(xbase::Date date) {
        if (page_->inFormView()) window_->TABLA();
        const BARRAYSERVER& history = page_->section().history();
        for (int row = 0; row < history.rowCount(); ++row) {
            if (history.value(row, 0).toDate() != ui::toQDate(date)) continue;
            page_->BRTABLA()->selectRow(row);
            onPage<QPushButton>("SELECCIONA")->click();
            ASSERT_EQ(page_->DFECHAF(), date);
            return;
        }
        FAIL() << "no history row of that date";
    }
    // The patient's stored evaluation of date, read by field.
    double stored(xbase::Date date, const char* field) const {
        auto records = table();
        for (records->goTop(); !records->eof(); records->skip()) {
            if (records->getNumber("NUMERO") == eva_ && records->getDate("FECHA") == date)
                return records->getNumber(field);
        }
        ADD_FAILURE() << "no evaluation stored";
        return -1;
    }
    xbase::Date storedBirthDate() const {
        auto patients = xbase::Table::open(dir.path() + "/Pacientes.DBF", sharedTableOptions());
        for (patients->goTop(); !patients->eof(); patients->skip()) {
            if (patients->getNumber("NUMERO") == eva_) return patients->getDate("NACIMIENTO");
        }
        ADD_FAILURE() << "no patient stored";
        return {};
    }
    // Eva opened, her newest evaluation behind its history, her birth date
    // made a woman's of 30.
    void mendEvasBirthDate() {
        openPatient(2);
        ASSERT_EQ(page_->DFECHAF(), kReworked);
        ASSERT_FALSE(page_->inFormView());
        typeBirthDate("10031996");
        ASSERT_EQ(number("NGEB"), 1333);
        showPage();
    }

    uint32_t eva_ = 0;
};

TEST_F(EvaluationChosenAgain, TheReworkedEvaluationChosenAgainIsStoredWithTheNewAgesFigures) {
    mendEvasBirthDate();
    choose(kOlder);
    choose(kReworked);
    EXPECT_TRUE(page_->LMODIFICADO());
    EXPECT_EQ(number("NGEB"), 1333);
    EXPECT_EQ(number("NPCTGRASACORP"), 30);
    EXPECT_EQ(number("NIMC"), 23.4);
    EXPECT_EQ(number("NMGRASA"), 16.8);
    EXPECT_EQ(number("NMMAGRA"), 43.2);
    EXPECT_EQ(window_->model().facts().NGEB, 1333);

    save();
    EXPECT_EQ(storedBirthDate(), ymd(1996, 3, 10));
    EXPECT_EQ(stored(kReworked, "GEB"), 1333);
    EXPECT_EQ(stored(kReworked, "PCTGRACORP"), 30);
    EXPECT_EQ(stored(kReworked, "MASAGRASA"), 16.8);
    EXPECT_EQ(stored(kReworked, "MASAMAGRA"), 43.2);
    EXPECT_EQ(stored(kOlder, "GEB"), 0);
    EXPECT_EQ(stored(kOlder, "PESO"), 61);
}

// Mended twice, each time over another evaluation: the first evaluation,
// chosen again, is worked out from the stored birth date's age to the age
// shown last, not left with the figures it was stored with.
TEST_F(EvaluationChosenAgain, AnEvaluationReworkedBeforeAnotherMendFollowsTheLastAge) {
    openPatient(2);
    typeBirthDate("10032010");  // a girl of 16
    ASSERT_EQ(number("NGEB"), 1496);
    showPage();
    choose(kOlder);
    typeBirthDate("10031996");
    showPage();
    choose(kReworked);
    EXPECT_TRUE(page_->LMODIFICADO());
    EXPECT_EQ(number("NGEB"), 1333);
    EXPECT_EQ(number("NPCTGRASACORP"), 30);
}

// The evaluation the mend never touched comes as stored and unchanged: no
// figure of today's age fills its empty fields.
TEST_F(EvaluationChosenAgain, AnEvaluationTheMendNeverTouchedComesAsStored) {
    mendEvasBirthDate();
    choose(kOlder);
    EXPECT_FALSE(page_->LMODIFICADO());
    EXPECT_EQ(number("NGEB"), 0);
    EXPECT_EQ(number("NPESO"), 61);
}

// Once the mend is saved, the evaluation stored with it holds the new age's
// figures: chosen again, it comes as stored.
TEST_F(EvaluationChosenAgain, OnceTheMendIsSavedTheEvaluationChosenAgainComesAsStored) {
    mendEvasBirthDate();
    save();
    ASSERT_EQ(stored(kReworked, "GEB"), 1333);
    choose(kOlder);
    choose(kReworked);
    EXPECT_FALSE(page_->LMODIFICADO());
    EXPECT_EQ(number("NGEB"), 1333);
    EXPECT_EQ(number("NPCTGRASACORP"), 30);
}

// Two mends with another evaluation chosen between them: the evaluation
// chosen comes as stored, with the figures of 29, and the second mend works
// them out from 29, not from the first mend's 16; stored, they are 30's.
TEST_F(EvaluationChosenAgain, AnEvaluationChosenBetweenTwoMendsFollowsTheSecondFromItsStoredAge) {
    openPatient(2);
    choose(kOlder);
    typeBirthDate("10032010");  // a girl of 16
    showPage();
    choose(kReworked);
    ASSERT_FALSE(page_->LMODIFICADO());
    ASSERT_EQ(number("NGEB"), 1376);
    ASSERT_EQ(number("NPCTGRASACORP"), 28);
    EXPECT_EQ(page_->figuresAge().years, 29u);

    typeBirthDate("10031996");
    showPage();
    EXPECT_TRUE(page_->LMODIFICADO());
    EXPECT_EQ(number("NGEB"), 1333);
    EXPECT_EQ(number("NPCTGRASACORP"), 30);
    EXPECT_EQ(number("NMGRASA"), 16.8);
    EXPECT_EQ(page_->figuresAge().years, 30u);

    save();
    EXPECT_EQ(storedBirthDate(), ymd(1996, 3, 10));
    EXPECT_EQ(stored(kReworked, "GEB"), 1333);
    EXPECT_EQ(stored(kReworked, "PCTGRACORP"), 30);
    EXPECT_EQ(stored(kReworked, "MASAGRASA"), 16.8);
    choose(kOlder);
    choose(kReworked);
    EXPECT_FALSE(page_->LMODIFICADO());
    EXPECT_EQ(number("NGEB"), 1333);
    EXPECT_EQ(number("NPCTGRASACORP"), 30);
}

// A measure changed on an evaluation shown as stored between two mends moves
// it whole to the first mend's age: its basal energy then is a girl of 16's
// at 62 kg (13.384 × 62 + 692.6 = 1522), and the fold table, which starts at
// 17, no longer gives her % of fat. The second mend knows both for the
// rules' and works them out at 30 (8.126 × 62 + 845.6 = 1349, the table's
// 30 %), not keeping 16's energy as if typed.
TEST_F(EvaluationChosenAgain, AMeasureChangedBetweenTwoMendsMovesTheWholeEvaluation) {
    openPatient(2);
    choose(kOlder);
    typeBirthDate("10032010");  // a girl of 16
    showPage();
    choose(kReworked);
    type("NPESO", 62);
    leave("NPESO");
    ASSERT_EQ(number("NGEB"), 1522);
    EXPECT_EQ(number("NPCTGRASACORP"), 0);
    EXPECT_EQ(page_->figuresAge().years, 16u);

    typeBirthDate("10031996");
    showPage();
    EXPECT_EQ(number("NGEB"), 1349);
    EXPECT_EQ(number("NPCTGRASACORP"), 30);
    EXPECT_EQ(number("NMGRASA"), 16.8);
    save();
    EXPECT_EQ(stored(kReworked, "GEB"), 1349);
    EXPECT_EQ(stored(kReworked, "PCTGRACORP"), 30);
}

}  // namespace
}  // namespace vitaplena
