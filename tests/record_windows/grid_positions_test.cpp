#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <memory>
#include <string>

#include "controls/browsers.h"
#include "platform/ui/xtabcontrol.h"
#include "record/windows/expediente.h"
#include "tests/record_windows/dated_page_folder.h"

// The grids of the record's pages after a patient is loaded: whatever the
// patient shown before left scrolled or current, the next one's grids stand
// at their top-left corner on their first row.
namespace vitaplena {
namespace {

using testing::DatedPageFolder;
using testing::ymd;

// Enough consultations for a history grid to scroll down.
constexpr int kConsultations = 20;

// The dated pages whose histories the patients fill.
const char* const kFilledTables[] = {"Consulta3.DBF", "Consulta4.DBF"};

class RecordGridPositions : public DatedPageFolder {
  public:
    void SetUp() override {
        DatedPageFolder::SetUp();
        second_ = addPatient("García", "Luz", "M", ymd(2017, 3, 15));
        for (const char* table : kFilledTables) {
            fillHistory(table, patient);
            fillHistory(table, second_);
        }
        // The window opens the tables on handles of its own.
        model.reset();
        window_ = std::make_unique<EXPEDIENTE>(nullptr, dir.path(), testing::kFoods, numbers_,
                                               [] { return kToday; });
        window_->resize(800, 600);
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }
    void TearDown() override {
        window_.reset();
        DatedPageFolder::TearDown();
    }

    void fillHistory(const std::string& table, uint32_t number) const {
        auto records = xbase::Table::open(dir.path() + "/" + table, sharedTableOptions());
        for (int day = 0; day < kConsultations; ++day) {
            records->append();
            records->putNumber("NUMERO", number);
            records->putDate("FECHA", ymd(2024, 1, 1).addDays(day));
            records->commit();
        }
    }

    // The patient found by number in the list and opened with "&Seleccionar".
    void open(uint32_t number) {
        if (window_->inRecordMode()) click("PBCANCELAR");
        ui::require<QAbstractButton>(window_.get(), QStringLiteral("EXPEDIENTEN"))->click();
        auto* search = ui::require<QLineEdit>(window_.get(), QStringLiteral("BUSCAR"));
        search->clear();
        QTest::keyClicks(search, QString::number(number));
        click("PBSIGUIENTE");
        ASSERT_TRUE(window_->inRecordMode());
        ASSERT_EQ(window_->model().record().NNUMPAC, number);
    }
    void openSecond() { open(second_); }
    void startNew() {
        click("PBCANCELAR");
        click("NUEVO");
        ASSERT_TRUE(window_->inRecordMode());
    }
    void click(const char* button) const {
        ui::require<QPushButton>(window_.get(), QString::fromLatin1(button))->click();
    }

    // The pages' grids, each shown once on its tab, moved as a user leaves
    // them: the last column widened past the grid's edge, on the last row of
    // that column, scrolled to the end both ways. Some grid scrolls each way.
    void scrollEveryGrid() {
        ui::XTABCONTROL* tabs = this->tabs();
        bool down = false;
        bool right = false;
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            for (BBROWSER* grid : tabs->widget(tab)->findChildren<BBROWSER*>()) {
                moveToTheEnd(*grid);
                down = down || grid->verticalScrollBar()->value() > 0;
                right = right || grid->horizontalScrollBar()->value() > 0;
            }
        }
        ASSERT_TRUE(down);
        ASSERT_TRUE(right);
        tabs->setCurrentIndex(0);
    }
    static void moveToTheEnd(BBROWSER& grid) {
        const QAbstractItemModel* table = grid.model();
        const QHeaderView& header = *grid.horizontalHeader();
        const int last = header.logicalIndex(header.count() - 1);
        grid.setColumnWidth(last, grid.columnWidth(last) + grid.viewport()->width());
        QCoreApplication::processEvents();
        if (table != nullptr && table->rowCount() > 0)
            grid.setCurrentIndex(table->index(table->rowCount() - 1, last));
        grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
        grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    }

    // Every grid of every page at its top-left corner, a grid with rows on the
    // first row of its first shown column; some grid has rows when rowsShown.
    void expectEveryGridAtTheTopLeft(bool rowsShown) const {
        const QList<BBROWSER*> grids = tabs()->findChildren<BBROWSER*>();
        ASSERT_FALSE(grids.isEmpty());
        int withRows = 0;
        for (const BBROWSER* grid : grids) {
            SCOPED_TRACE(grid->parentWidget()->objectName().toStdString() + "." +
                         grid->objectName().toStdString());
            EXPECT_EQ(grid->verticalScrollBar()->value(), 0);
            EXPECT_EQ(grid->horizontalScrollBar()->value(), 0);
            if (grid->model() == nullptr || grid->model()->rowCount() == 0) continue;
            ++withRows;
            const QHeaderView& header = *grid->horizontalHeader();
            int first = 0;
            while (grid->isColumnHidden(header.logicalIndex(first)))
                ++first;
            EXPECT_EQ(grid->currentIndex().row(), 0);
            EXPECT_EQ(grid->currentIndex().column(), header.logicalIndex(first));
        }
        EXPECT_EQ(withRows > 0, rowsShown);
    }

    ui::XTABCONTROL* tabs() const {
        return ui::require<ui::XTABCONTROL>(window_.get(), QStringLiteral("TABDATOS"));
    }

    NumberSettings numbers_;
    std::unique_ptr<EXPEDIENTE> window_;
    uint32_t second_ = 0;
};

// How the next patient comes: chosen from the list, with histories of her
// own, or new, with none.
struct LoadCase {
    const char* name;
    void (RecordGridPositions::*load)();
    bool rowsShown;
};

void PrintTo(const LoadCase& load, std::ostream* out) {
    *out << load.name;
}

class RecordGridPositionsAfter : public RecordGridPositions,
                                 public ::testing::WithParamInterface<LoadCase> {};

TEST_P(RecordGridPositionsAfter, LoadingTheNextPatient) {
    open(patient);
    scrollEveryGrid();

    (this->*GetParam().load)();

    expectEveryGridAtTheTopLeft(GetParam().rowsShown);
}

INSTANTIATE_TEST_SUITE_P(
    Loads, RecordGridPositionsAfter,
    ::testing::Values(LoadCase{"Chosen", &RecordGridPositions::openSecond, true},
                      LoadCase{"New", &RecordGridPositions::startNew, false}),
    [](const ::testing::TestParamInfo<LoadCase>& load) { return std::string(load.param.name); });

}  // namespace
}  // namespace vitaplena
