#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QTest>
#include <string>
#include <vector>

#include "tests/assessment_windows/evantropometrica_window.h"

// The fields the child's and the baby's layouts close: shown as the desktop
// shows a read-only edit, passed by the focus, so that what is typed goes to
// the next open field; the skinfold chain still runs from the triceps.
namespace vitaplena {
namespace {

using testing::EvantropometricaWindowTest;
using testing::kToday;

struct ClosedCase {
    const char* name;
    int daysOld;
    uint32_t age;
    std::vector<const char*> closed;
    std::vector<const char*> open;  // the fields the Tab passes through, in order
};

const ClosedCase kCases[] = {
    {"Baby",
     400,
     1,
     {"NCADERA", "NMUNECA", "NBICIPITAL", "NSUBESCAPULAR", "NSUPRAILIACO"},
     {"NALTURA", "NPESO", "NCINTURA", "NBRAZO", "NTRICIPITAL"}},
    {"Child",
     3000,
     8,
     {"NCINTURA", "NCADERA", "NMUNECA", "NBICIPITAL", "NSUBESCAPULAR", "NSUPRAILIACO"},
     {"NALTURA", "NPESO", "NBRAZO", "NTRICIPITAL"}},
    {"Adult",
     9500,
     26,
     {},
     {"NALTURA", "NPESO", "NCINTURA", "NCADERA", "NBRAZO", "NMUNECA", "NBICIPITAL", "NTRICIPITAL",
      "NSUBESCAPULAR", "NSUPRAILIACO"}},
};

class ClosedFields : public EvantropometricaWindowTest,
                     public ::testing::WithParamInterface<ClosedCase> {
  protected:
    // The patient's layout by that age, laid over the baby's, so that each
    // is also seen to open what another closed.
    void layOut(const ClosedCase& c) {
        openPatient(0);
        newEvaluation();
        RecordModel& model = window_->model();
        model.record().DNACIMIENTO = xbase::Date::fromJulian(kToday.julian() - c.daysOld);
        model.facts().NEDAD = c.age;
        page_->BEBE();
        page_->MODEVALANTRO(kToday);
    }
};

TEST_P(ClosedFields, LookReadOnlyAndTakeNoFocus) {
    const ClosedCase& c = GetParam();
    layOut(c);
    for (const char* name : c.closed) {
        RIGHTSLE* field = edit(name);
        EXPECT_TRUE(field->isReadOnly()) << name;
        EXPECT_EQ(field->focusPolicy(), Qt::NoFocus) << name;
        EXPECT_EQ(field->palette().color(QPalette::Base), field->palette().color(QPalette::Window))
            << name;
    }
    const QColor base = QApplication::palette().color(QPalette::Base);
    for (const char* name : c.open) {
        RIGHTSLE* field = edit(name);
        EXPECT_FALSE(field->isReadOnly()) << name;
        EXPECT_EQ(field->focusPolicy(), Qt::StrongFocus) << name;
        EXPECT_EQ(field->palette().color(QPalette::Base), base) << name;
    }
}

// Typing a value and pressing Tab, field after field, fills the open fields
// in order: none of what is typed is lost in a closed one.
TEST_P(ClosedFields, TabPassesThemByAndTypingFillsTheOpenFields) {
    const ClosedCase& c = GetParam();
    layOut(c);
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    edit(c.open.front())->setFocus();
    int typed = 11;
    for (const char* name : c.open) {
        ASSERT_EQ(QApplication::focusWidget(), edit(name)) << "expected in " << name;
        QTest::keyClicks(edit(name), QString::number(typed));
        QTest::keyClick(edit(name), Qt::Key_Tab);
        ++typed;
    }
    typed = 11;
    for (const char* name : c.open)
        EXPECT_EQ(number(name), typed++) << name;
    for (const char* name : c.closed)
        EXPECT_EQ(number(name), 0) << name;
}

INSTANTIATE_TEST_SUITE_P(Evantropometrica, ClosedFields, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

// In the child's layout the triceps is the one skinfold left open: leaving
// it still sums the folds, looks up the range and works out the excess,
// while the % of fat typed stays (the table is not for a child's age).
TEST_F(EvantropometricaWindowTest, TheSkinfoldChainRunsFromTheTricepsInAChildsLayout) {
    openPatient(0);
    newEvaluation();
    RecordModel& model = window_->model();
    model.record().DNACIMIENTO = xbase::Date::fromJulian(kToday.julian() - 3000);
    model.facts().NEDAD = 8;
    page_->MODEVALANTRO(kToday);
    type("NPESO", 30);
    type("NBRAZO", 20);
    type("NPCTGRASACORP", 40);
    type("NTRICIPITAL", 12);
    leave("NTRICIPITAL");
    EXPECT_EQ(number("NSUMPLIEGUES"), 12);
    EXPECT_EQ(number("NPCTGRASACORP"), 40);
    EXPECT_EQ(onPage<QLineEdit>("CPCTIDEALGRASA")->text(), QStringLiteral("21-33%"));
    EXPECT_DOUBLE_EQ(number("NEXCESOGRASA"), 2.1) << "(40 - 33) × 30 / 100";
    EXPECT_GT(number("NAMB"), 0);
}

}  // namespace
}  // namespace vitaplena
