#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <memory>
#include <string>

#include "controls/browsers.h"
#include "platform/ui/xtabcontrol.h"
#include "record/windows/expediente.h"
#include "record/windows/ginecologicos.h"
#include "record/windows/habitos2.h"
#include "tests/record_windows/dated_page_folder.h"

// The symptoms and gynaecology pages inside the record window: a woman
// opened with a stored consultation of each, her values and history rows on
// the pages, a change saved with "&Guardar"; and a man, for whom the
// gynaecology tab is grey and a click does not open it.
namespace vitaplena {
namespace {

using testing::DatedPageFolder;
using testing::ymd;

const xbase::Date kConsulted = ymd(2024, 6, 1);

class RecordDatedPages : public DatedPageFolder {
  public:
    void SetUp() override {
        DatedPageFolder::SetUp();
        man_ = addPatient({"García", "Luis", "H", ymd(1980, 2, 3)});
        storeConsultation("Consulta3.DBF", kConsulted, [](xbase::Table& t) {
            t.putString("ALIMINTOL", "Lactosa");
            t.putLogical("DIARREA", true);
        });
        storeConsultation("Consulta5.DBF", kConsulted, [this](xbase::Table& t) {
            t.putString("MENARQUIA", "12 años");
            t.putDate("FUM", today.addDays(-70));
            t.putLogical("EMBARAZOAC", true);
        });
        // The window opens the tables on handles of its own.
        model.reset();
        window_ = std::make_unique<EXPEDIENTE>(nullptr, dir.path(), testing::kFoods, numbers_,
                                               [] { return kToday; });
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }
    void TearDown() override {
        window_.reset();
        DatedPageFolder::TearDown();
    }

    // The patient found by number in the list and opened with "&Seleccionar".
    void open(uint32_t number) {
        ui::require<QAbstractButton>(window_.get(), QStringLiteral("EXPEDIENTEN"))->click();
        QTest::keyClicks(ui::require<QLineEdit>(window_.get(), QStringLiteral("BUSCAR")),
                         QString::number(number));
        ui::require<QPushButton>(window_.get(), QStringLiteral("PBSIGUIENTE"))->click();
        ASSERT_TRUE(window_->inRecordMode());
        ASSERT_EQ(window_->model().record().NNUMPAC, number);
    }
    ui::XTABCONTROL* tabs() const {
        return ui::require<ui::XTABCONTROL>(window_.get(), QStringLiteral("TABDATOS"));
    }
    int tabOf(const char* page) const { return tabs()->tabPosition(QString::fromLatin1(page)); }
    void chooseTab(const char* page) {
        QTabBar* bar = tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabOf(page)).center());
    }
    template <typename T = QWidget>
    T* control(const char* page, const char* name) const {
        return ui::require<T>(ui::require(window_.get(), QString::fromLatin1(page)),
                              QString::fromLatin1(name));
    }

    NumberSettings numbers_;
    std::unique_ptr<EXPEDIENTE> window_;
    uint32_t man_ = 0;
};

TEST_F(RecordDatedPages, TheTabsStandInTheirOrderWithTheirCaptions) {
    ASSERT_GE(tabOf("HABITOS2"), 0);
    ASSERT_GE(tabOf("GINECOLOGICOS"), 0);
    EXPECT_LT(tabOf("PERSONALES"), tabOf("HABITOS2"));
    EXPECT_EQ(tabOf("GINECOLOGICOS"), tabOf("HABITOS2") + 1);
    EXPECT_EQ(tabs()->tabText(tabOf("HABITOS2")), QStringLiteral("Síntomas"));
    EXPECT_EQ(tabs()->tabText(tabOf("GINECOLOGICOS")), QStringLiteral("Datos Ginecológicos"));
}

TEST_F(RecordDatedPages, AWomansConsultationsAreShownChangedAndSaved) {
    open(patient);
    EXPECT_TRUE(tabs()->TABS()[tabOf("GINECOLOGICOS")].enabled);

    chooseTab("HABITOS2");
    ASSERT_EQ(tabs()->currentIndex(), tabOf("HABITOS2"));
    const BBROWSER* symptoms = control<BBROWSER>("HABITOS2", "BRTABLA");
    ASSERT_TRUE(symptoms->isVisible());
    ASSERT_EQ(symptoms->model()->rowCount(), 1);
    // The history lists each symptom with its blank.
    EXPECT_EQ(symptoms->model()->index(0, 1).data().toString(), QStringLiteral("Diarrea "));
    control<QPushButton>("HABITOS2", "SELECCIONA")->click();
    EXPECT_TRUE(control<QCheckBox>("HABITOS2", "CDIARREA")->isVisible());
    EXPECT_TRUE(control<QCheckBox>("HABITOS2", "CDIARREA")->isChecked());
    EXPECT_EQ(control<QLineEdit>("HABITOS2", "CINTOLERANCIA")->text(), QStringLiteral("Lactosa"));
    QTest::mouseClick(control<QCheckBox>("HABITOS2", "CNAUSEA"), Qt::LeftButton);

    chooseTab("GINECOLOGICOS");
    ASSERT_EQ(tabs()->currentIndex(), tabOf("GINECOLOGICOS"));
    const BBROWSER* gynaecology = control<BBROWSER>("GINECOLOGICOS", "BRTABLA");
    ASSERT_EQ(gynaecology->model()->rowCount(), 1);
    EXPECT_EQ(gynaecology->model()->index(0, 3).data().toString().trimmed(),
              QStringLiteral("Embarazada"));
    control<QPushButton>("GINECOLOGICOS", "SELECCIONA")->click();
    EXPECT_EQ(control<QLineEdit>("GINECOLOGICOS", "CMENARQUIA")->text(), QStringLiteral("12 años"));
    EXPECT_TRUE(control("GINECOLOGICOS", "CSEMANAS")->isVisible());
    EXPECT_EQ(control<QLineEdit>("GINECOLOGICOS", "CSEMANAS")->text(),
              QStringLiteral(" 8 Semanas"));
    EXPECT_TRUE(window_->model().facts().LEMBARAZO);
    QTest::keyClicks(control("GINECOLOGICOS", "CANTICONCEPTIVO"), QStringLiteral("DIU"));

    ui::require<QPushButton>(window_.get(), QStringLiteral("PBGUARDAR"))->click();

    const auto symptomsStored = storedConsultation("Consulta3.DBF", kConsulted);
    ASSERT_NE(symptomsStored, nullptr);
    EXPECT_TRUE(symptomsStored->getLogical("NAUSEA"));
    EXPECT_TRUE(symptomsStored->getLogical("DIARREA"));
    EXPECT_EQ(symptomsStored->getText("ALIMINTOL"), "Lactosa");
    const auto gynaecologyStored = storedConsultation("Consulta5.DBF", kConsulted);
    ASSERT_NE(gynaecologyStored, nullptr);
    EXPECT_EQ(gynaecologyStored->getText("ANTICONCEP"), "DIU");
    EXPECT_TRUE(gynaecologyStored->getLogical("EMBARAZOAC"));
    EXPECT_EQ(gynaecologyStored->getDate("FUM"), kToday.addDays(-70));
    EXPECT_EQ(symptoms->model()->index(0, 1).data().toString(), QStringLiteral("Náusea Diarrea "));
    EXPECT_FALSE(window_->model().hasUnsavedChanges());
}

TEST_F(RecordDatedPages, AMansGynaecologyTabIsGreyAndAClickDoesNotOpenIt) {
    open(man_);
    const int gynaecology = tabOf("GINECOLOGICOS");
    EXPECT_FALSE(tabs()->TABS()[gynaecology].enabled);
    chooseTab("HABITOS2");
    ASSERT_EQ(tabs()->currentIndex(), tabOf("HABITOS2"));

    chooseTab("GINECOLOGICOS");

    EXPECT_EQ(tabs()->currentIndex(), tabOf("HABITOS2"));
}

}  // namespace
}  // namespace vitaplena
