#include <QTest>

#include "tests/assessment_windows/evantropometrica_window.h"
#include "tests/support/message_box_watcher.h"

// The anthropometric page's calculators take no result its table cannot
// keep: the refusal names the largest number both the field and the table
// take, and the field keeps its value for the save.
namespace vitaplena {
namespace {

using testing::EvantropometricaWindowTest;

struct Limit {
    const char* field;
    const char* largest;
    const char* taken;  // typed for the largest
};

class CalculatorLimits : public EvantropometricaWindowTest,
                         public ::testing::WithParamInterface<Limit> {
  protected:
    void typeInto(const char* name, const char* keys) {
        edit(name)->setFocus();
        edit(name)->selectAll();
        QTest::keyClicks(edit(name), QString::fromLatin1(keys));
    }
};

TEST_P(CalculatorLimits, RefuseWhatTheTableCannotHoldAndTakeItsLargest) {
    const Limit& limit = GetParam();
    openPatient(0);
    newEvaluation();
    testing::MessageBoxWatcher boxes;
    typeInto(limit.field, "50*100=");
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(boxes.texts()[0],
              QStringLiteral("El resultado 5000 no cabe en este campo: el mayor número que "
                             "admite es %1. El campo conserva su valor.")
                  .arg(QString::fromLatin1(limit.largest)));
    EXPECT_EQ(number(limit.field), 50);
    typeInto(limit.field, limit.taken);
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(number(limit.field), QString::fromLatin1(limit.largest).toDouble());
}

INSTANTIATE_TEST_SUITE_P(Evantropometrica, CalculatorLimits,
                         ::testing::Values(Limit{"NPESO", "999.99", "999+0.99="},
                                           Limit{"NBICIPITAL", "999.9", "999+0.9="},
                                           Limit{"NSUPRAILIACO", "999.9", "999+0.9="},
                                           Limit{"NMGRASA", "999.9", "999+0.9="},
                                           Limit{"NIMPEDANCIA", "999.9", "999+0.9="}),
                         [](const auto& test) { return std::string(test.param.field); });

}  // namespace
}  // namespace vitaplena
