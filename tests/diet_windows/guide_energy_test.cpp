#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "assessment/windows/assessment_page_makers.h"
#include "controls/barrayserver.h"
#include "controls/browsers.h"
#include "controls/rightsle.h"
#include "diet/windows/diet_page_makers.h"
#include "diet/windows/guiaalimentaria.h"
#include "platform/ui/layout_builder.h"
#include "record/windows/expediente.h"
#include "store/app_context.h"
#include "store/shared_open.h"
#include "tests/assessment/shipped_record_folder.h"
#include "tests/diet_windows/diet_record_window.h"
#include "tests/record/record_test_folder.h"
#include "tests/support/cell_typing.h"
#include "tests/support/datafolder.h"
#include "tests/support/dates.h"
#include "tests/support/print_answers.h"

// The food guide in the program's record window while the energy page's
// total changes: a guide of today shown again, or shown as the total
// changes, takes the new energy and is stored with it; an older one keeps
// the energy it was built for.
namespace vitaplena {
namespace {

using testing::ymd;

const xbase::Date kToday = ymd(2026, 12, 14);
const xbase::Date kLastWeek = ymd(2026, 12, 7);

// Fields of the guide grid's table.
constexpr int kEquivalents = 4;
constexpr int kKcal = 5;
constexpr int kTotalRow = 17;
constexpr int kSugarsRow = 13;

using Dialogs = testing::PrintAnswers;

double toFifty(double kcal) {
    return std::round(kcal / 50) * 50;
}

class GuideEnergy : public testing::DietRecordWindowTest {
  protected:
    void SetUp() override {
        DietRecordWindowTest::SetUp();
        testing::shipReferenceTable(dir.path(), "Equivalentes.Dbf");
        storeWoman(ymd(1990, 3, 10), kToday);
        ASSERT_NO_FATAL_FAILURE(openWindow(kToday));
        openPatient();
        ASSERT_NO_FATAL_FAILURE(typeAssessment());
        total_ = window_->model().facts().NGET;
        ASSERT_GT(total_, 1000);
        // The new total must give the guide another energy.
        ASSERT_NE(toFifty(total_), toFifty(total_ + 300));
    }

    // The page of that name shown, and what its showing brings worked out.
    template <typename T = QWidget>
    T* show(const char* page) const {
        auto* shown = control<T>(window_.get(), page);
        control<QTabWidget>(window_.get(), "TABDATOS")->setCurrentWidget(shown);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        return shown;
    }
    GUIAALIMENTARIA* guide() const {
        return control<GUIAALIMENTARIA>(window_.get(), "GUIAALIMENTARIA");
    }
    double shownEnergy() const {
        return control<QLineEdit>(guide(), "NGET")->text().trimmed().toDouble();
    }
    std::vector<double> shownEquivalents() const {
        std::vector<double> rows;
        for (int row = 0; row < 17; ++row)
            rows.push_back(guide()->OBGUIAALIM().value(row, kEquivalents).toDouble());
        return rows;
    }
    double shownTotalKcal() const {
        return guide()->OBGUIAALIM().value(kTotalRow, kKcal).toDouble();
    }

    // "&Guardar" of the window, every question answered Yes.
    void save() {
        Dialogs dialogs;
        click(window_.get(), "PBGUARDAR");
        EXPECT_FALSE(window_->model().hasUnsavedChanges()) << dialogs.told().toStdString();
    }

    // Today's evaluation and an energy requirement from a day at rest.
    void typeAssessment() {
        QWidget* page = show("EVANTROPOMETRICA");
        click(page, "NUEVO");
        control<RIGHTSLE>(page, "NALTURA")->setNumber(165);
        control<RIGHTSLE>(page, "NPESO")->setNumber(60);
        QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(control(page, "NPESO"), &left);
        page = show("ACTFISICA");
        click(page, "NUEVO");
        control<RIGHTSLE>(page, "NDESCANSO")->setNumber(24);
        control(page, "NGENFERMEDAD")->setFocus();
        QCoreApplication::processEvents();
        save();
    }
    // "Ajuste" typed on the energy page; the focus stays in it.
    void typeAdjustment(const char* kcal) {
        auto* adjustment = control<QLineEdit>(show("ACTFISICA"), "NGENFERMEDAD");
        adjustment->setFocus();
        adjustment->selectAll();
        QTest::keyClicks(adjustment, QString::fromLatin1(kcal));
    }
    // The guide's form, a new one from "&Nuevo", dated date.
    void startGuide(xbase::Date date) {
        Dialogs dialogs;
        QWidget* page = show("GUIAALIMENTARIA");
        click(page, "NUEVO");
        if (date == kToday) return;
        auto* field = control<QLineEdit>(page, "DFECHA");
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        field->setCursorPosition(0);
        QTest::keyClicks(
            field, QString::fromStdString(date.dtos().substr(6, 2) + date.dtos().substr(4, 2) +
                                          date.dtos().substr(0, 4)));
        control(page, "NPCTPROT")->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }

    // GENERTOT and TKCAL of the guide stored under date; -1 when none is.
    std::pair<double, double> stored(xbase::Date date) const {
        auto totals = xbase::Table::open(dir.path() + "/Consulta9.DBF", sharedTableOptions());
        for (totals->goTop(); !totals->eof(); totals->skip()) {
            if (totals->getDate("FECHA") == date)
                return {totals->getNumber("GENERTOT"), totals->getNumber("TKCAL")};
        }
        return {-1, -1};
    }

    // NUMEQUIV of row group of the guide stored under date; -1 when none is.
    double storedEquivalents(xbase::Date date, int group) const {
        auto rows = xbase::Table::open(dir.path() + "/Consulta8.DBF", sharedTableOptions());
        for (rows->goTop(); !rows->eof(); rows->skip()) {
            if (rows->getDate("FECHA") == date && rows->getNumber("GRUPO") == group)
                return rows->getNumber("NUMEQUIV");
        }
        return -1;
    }

    double total_ = 0;
};

// A guide started, "Ajuste" typed on the energy page and saved there, then
// the guide's tab shown again and saved: one of today takes the new energy,
// keeps the equivalents of its food groups and is stored with it; an older
// one is shown and stored as it was built.
TEST_F(GuideEnergy, AGuideShownAgainFollowsTheEnergySavedMeanwhileOnlyWhenOfToday) {
    struct Case {
        const char* what;
        xbase::Date date;
        bool follows;
    };
    for (const Case& c : {Case{"today", kToday, true}, Case{"last week", kLastWeek, false}}) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(startGuide(c.date));
        ASSERT_EQ(shownEnergy(), toFifty(total_));
        const std::vector<double> equivalents = shownEquivalents();
        save();
        ASSERT_EQ(stored(c.date).first, toFifty(total_));

        typeAdjustment("300");
        control(show("ACTFISICA"), "NDESCANSO")->setFocus();
        QCoreApplication::processEvents();
        save();
        ASSERT_EQ(window_->model().facts().NGET, total_ + 300);
        // The guide was not shown in between: it was stored as it stood.
        EXPECT_EQ(stored(c.date).first, toFifty(total_));

        show("GUIAALIMENTARIA");
        const double energy = c.follows ? toFifty(total_ + 300) : toFifty(total_);
        // The guide is worked out once its showing is over; one left alone
        // is so already.
        if (c.follows) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return shownEnergy() == energy; }, 5000));
        }
        EXPECT_EQ(shownEnergy(), energy);
        std::vector<double> now = shownEquivalents();
        // Rows 1-12 keep their equivalents; the fats and sugars may follow.
        EXPECT_EQ(std::vector<double>(now.begin(), now.begin() + 12),
                  std::vector<double>(equivalents.begin(), equivalents.begin() + 12));
        EXPECT_EQ(guide()->LMODIFICADO(), c.follows);
        EXPECT_EQ(window_->model().hasUnsavedChanges(), c.follows);
        const double kcal = shownTotalKcal();
        save();
        EXPECT_EQ(stored(c.date), std::pair(energy, kcal));
        EXPECT_EQ(shownEnergy(), energy);

        // Back as it was, for the next case.
        typeAdjustment("0");
        control(show("ACTFISICA"), "NDESCANSO")->setFocus();
        QCoreApplication::processEvents();
        save();
    }
}

// "Ajuste" typed and the guide's tab chosen at once, the field never left:
// the save works the total out while the guide is shown, and the guide
// stored is the one for the new energy, as it then shows.
TEST_F(GuideEnergy, AGuideShownWhileTheEnergyChangesIsStoredWithTheNewEnergy) {
    ASSERT_NO_FATAL_FAILURE(startGuide(kToday));
    save();
    typeAdjustment("300");
    show("GUIAALIMENTARIA");
    save();
    ASSERT_EQ(window_->model().facts().NGET, total_ + 300);
    EXPECT_EQ(shownEnergy(), toFifty(total_ + 300));
    EXPECT_EQ(stored(kToday), std::pair(toFifty(total_ + 300), shownTotalKcal()));
}

// The patient opened again after the energy changed: the guide of today,
// chosen from its history, shows the new energy and is stored with it.
TEST_F(GuideEnergy, AGuideOfTodayChosenAfterTheEnergyChangedIsStoredWithIt) {
    ASSERT_NO_FATAL_FAILURE(startGuide(kToday));
    save();
    typeAdjustment("300");
    control(show("ACTFISICA"), "NDESCANSO")->setFocus();
    QCoreApplication::processEvents();
    save();
    click(window_.get(), "PBCANCELAR");
    ASSERT_NO_FATAL_FAILURE(openPatient());
    QWidget* page = show("GUIAALIMENTARIA");
    ASSERT_EQ(shownEnergy(), toFifty(total_));
    click(page, "SELECCIONA");
    EXPECT_EQ(shownEnergy(), toFifty(total_ + 300));
    EXPECT_TRUE(guide()->LMODIFICADO());
    save();
    EXPECT_EQ(stored(kToday), std::pair(toFifty(total_ + 300), shownTotalKcal()));
}

// The sugars typed in a guide of today and saved; the program started
// again, the patient opened and the guide chosen from its history: it shows
// what was stored, the sugars as typed, and a save stores it unchanged.
TEST_F(GuideEnergy, AGuideOfTodayWithItsSugarsTypedIsShownAndStoredAsItWasSaved) {
    ASSERT_NO_FATAL_FAILURE(startGuide(kToday));
    const QString typed = QString::number(shownEquivalents()[kSugarsRow] + 2);
    testing::typeIntoCell(*guide()->BGUIAALIM(),
                          guide()->OBGUIAALIM().index(kSugarsRow, kEquivalents), typed);
    testing::acceptTypedCell();
    ASSERT_EQ(shownEquivalents()[kSugarsRow], typed.toDouble());
    save();
    const std::pair<double, double> saved = stored(kToday);
    ASSERT_EQ(saved, std::pair(toFifty(total_), shownTotalKcal()));
    ASSERT_EQ(storedEquivalents(kToday, kSugarsRow + 1), typed.toDouble());

    window_.reset();
    ASSERT_NO_FATAL_FAILURE(openWindow(kToday));
    ASSERT_NO_FATAL_FAILURE(openPatient());
    click(show("GUIAALIMENTARIA"), "SELECCIONA");
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(shownEquivalents()[kSugarsRow], typed.toDouble());
    EXPECT_EQ(shownTotalKcal(), saved.second);
    EXPECT_FALSE(guide()->LMODIFICADO());
    save();
    EXPECT_EQ(stored(kToday), saved);
    EXPECT_EQ(storedEquivalents(kToday, kSugarsRow + 1), typed.toDouble());
    EXPECT_EQ(shownEquivalents()[kSugarsRow], typed.toDouble());
}

}  // namespace
}  // namespace vitaplena
