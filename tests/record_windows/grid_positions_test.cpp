#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>

#include "platform/ui/xtabcontrol.h"
#include "record/windows/expediente.h"
#include "tests/record_windows/dated_page_folder.h"
#include "tests/support/grid_corners.h"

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
        second_ = addPatient({"García", "Luz", "M", ymd(2017, 3, 15)});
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
    const testing::GridsScrolled scrolled = testing::scrollEveryGrid(*tabs());
    ASSERT_TRUE(scrolled.down);
    ASSERT_TRUE(scrolled.right);

    (this->*GetParam().load)();

    testing::expectEveryGridAtTheTopLeft(*tabs(), GetParam().rowsShown);
}

INSTANTIATE_TEST_SUITE_P(
    Loads, RecordGridPositionsAfter,
    ::testing::Values(LoadCase{"Chosen", &RecordGridPositions::openSecond, true},
                      LoadCase{"New", &RecordGridPositions::startNew, false}),
    [](const ::testing::TestParamInfo<LoadCase>& load) { return std::string(load.param.name); });

}  // namespace
}  // namespace vitaplena
