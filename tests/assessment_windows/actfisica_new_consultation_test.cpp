#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "tests/assessment_windows/actfisica_support.h"
#include "tests/support/case_names.h"
#include "tests/support/message_box_watcher.h"

// Whether the energy requirement page counts as the user's work once shown:
// a child's new consultation with the level preset is stored by "&Guardar"
// and asked about on leaving; a page only looked at is neither.
namespace vitaplena {
namespace {

using testing::EnergyPageTest;
using testing::ymd;

const QString kLeaveQuestion = QStringLiteral(
    "Hay cambios sin guardar en el expediente de Eva Ruiz. ¿Desea salir sin guardarlos?");

// A patient, how the page is reached, and what "&Guardar" then stores.
struct ShownCase {
    const char* name;
    const char* sex;
    xbase::Date birth;
    bool storedBefore;    // a consultation of the patient is stored and selected
    bool counts;          // the page counts as modified once shown
    uint32_t storedRows;  // the patient's consultations after "&Guardar"
    double storedTotal;   // GET of the newest of them
};

// The children's table holds one row, of 31 months: a boy born in March 2024
// is 31 months old on the day of the tests; a girl born in 2017 is past it.
const ShownCase kCases[] = {
    {"AChildsNewConsultation", "H", ymd(2024, 3, 1), false, true, 1, 1600},
    {"AChildPastTheTableHasNoTotal", "M", ymd(2017, 3, 15), false, false, 0, 0},
    {"AChildsStoredConsultationLookedAt", "H", ymd(2024, 3, 1), true, false, 1, 900},
    {"AnAdultsNewConsultation", "M", testing::kAdultBirth, false, false, 0, 0},
};

// 31 months; boys weigh 18 kg and need 70, 80 or 90 kcal per kg.
void writeChildOf31Months(const std::string& dir) {
    std::array<double, 21> row{};
    row[0] = 31;
    row[1] = 18;
    row[3] = 70;
    row[6] = 80;
    row[9] = 90;
    testing::writeChildEnergy(dir, {row});
}

class ShownEnergyPageTest : public EnergyPageTest, public ::testing::WithParamInterface<ShownCase> {
  protected:
    void SetUp() override {
        EnergyPageTest::SetUp();
        writeChildOf31Months(dir.path());
    }

    void reachPage(const ShownCase& shown) {
        storePatient(shown.sex, shown.birth);
        if (shown.storedBefore) {
            storeEnergy(ymd(2026, 9, 1), [](xbase::Table& table) {
                table.putNumber("FACTORACT", 2);
                table.putNumber("GESYO", 900);
                table.putNumber("GET", 900);
            });
        }
        openPatient();
        facts().NPESO = 20;
        shown.storedBefore ? selectShown() : startNew();
    }

    // The questions closing the record window asks, each closed unanswered.
    QStringList questionsOnLeaving() {
        const testing::MessageBoxWatcher watcher;
        window_->close();
        return watcher.texts();
    }

    // GET of the newest stored consultation; 0 when none is stored.
    double newestTotal() const {
        auto records = energyTable();
        if (records->recCount() == 0) return 0;
        records->goBottom();
        return records->getNumber("GET");
    }
};

TEST_P(ShownEnergyPageTest, GuardarStoresItOnlyWhenANewChildsLevelGivesATotal) {
    const ShownCase& shown = GetParam();
    reachPage(shown);
    EXPECT_EQ(page_->LMODIFICADO(), shown.counts);
    save();
    EXPECT_EQ(energyTable()->recCount(), shown.storedRows);
    EXPECT_EQ(newestTotal(), shown.storedTotal);
}

TEST_P(ShownEnergyPageTest, LeavingTheRecordAsksOnlyWhenANewChildsLevelGivesATotal) {
    const ShownCase& shown = GetParam();
    reachPage(shown);
    EXPECT_EQ(questionsOnLeaving(), shown.counts ? QStringList{kLeaveQuestion} : QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Pages, ShownEnergyPageTest, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return testing::caseName(p.param.name); });

// A change "&Guardar" passes over for what the page lacks, the page behind
// its history view: once the box is answered the page shows its form with
// the change it kept, the focus where the user gives what is missing.
struct RefusedCase {
    const char* name;
    const char* sex;
    xbase::Date birth;
    std::function<void(EnergyPageTest&)> change;
    const char* kept;  // the field that holds the change
    double keptValue;
    const char* focused;
};

class RefusedEnergyPageTest : public EnergyPageTest,
                              public ::testing::WithParamInterface<RefusedCase> {
  protected:
    void SetUp() override {
        EnergyPageTest::SetUp();
        writeChildOf31Months(dir.path());
    }
};

// The boy of 31 months has no weight: his requirement is 0.
const RefusedCase kRefused[] = {
    {"AnAdultsAdjustmentWithoutHours", "M", testing::kAdultBirth,
     [](EnergyPageTest& test) {
         auto* adjustment = test.field("NGENFERMEDAD");
         adjustment->setFocus();
         adjustment->selectAll();
         QTest::keyClicks(adjustment, QStringLiteral("50"));
     },
     "NGENFERMEDAD", 50, "NDESCANSO"},
    {"AChildsLevelWithoutWeight", "H", ymd(2024, 3, 1),
     [](EnergyPageTest& test) { test.pickLevel(1); }, "NFACTORACT", 1, "CBDIAGNOSTICO"},
};

TEST_P(RefusedEnergyPageTest, ShowsItsFormWithTheChangeKeptAndTheFocusOnWhatIsMissing) {
    const RefusedCase& c = GetParam();
    storePatient(c.sex, c.birth);
    openPatient();
    QApplication::setActiveWindow(window_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    startNew();
    c.change(*this);
    ASSERT_TRUE(page_->LMODIFICADO());
    ASSERT_EQ(number(c.kept), c.keptValue);
    ui::require<QPushButton>(window_.get(), QStringLiteral("TABLA"))->click();
    ASSERT_FALSE(page_->inFormView());

    QStringList told;
    {
        const testing::MessageBoxWatcher watcher;
        ui::require<QPushButton>(window_.get(), QStringLiteral("PBGUARDAR"))->click();
        told = watcher.texts();
    }
    QTest::qWait(20);  // the window is active again once the box is gone
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.front().contains(
        QStringLiteral("faltan el factor de actividad o el gasto energético total")))
        << told.front().toStdString();
    EXPECT_EQ(energyTable()->recCount(), 0u);
    EXPECT_TRUE(page_->inFormView());
    EXPECT_EQ(ui::require<QTabWidget>(window_.get(), QStringLiteral("TABDATOS"))->currentWidget(),
              page_);
    EXPECT_EQ(number(c.kept), c.keptValue);
    EXPECT_TRUE(page_->LMODIFICADO());
    EXPECT_EQ(QApplication::focusWidget(), onPage(c.focused));
}

INSTANTIATE_TEST_SUITE_P(Pages, RefusedEnergyPageTest, ::testing::ValuesIn(kRefused),
                         [](const auto& p) { return testing::caseName(p.param.name); });

}  // namespace
}  // namespace vitaplena
