#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>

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

class AssessmentPagesTogether : public EvantropometricaWindowTest {
  protected:
    ACTFISICA* energyPage() const {
        return ui::require<ACTFISICA>(window_.get(), QStringLiteral("ACTFISICA"));
    }
    RIGHTSLE* energyField(const char* name) const {
        return ui::require<RIGHTSLE>(energyPage(), QString::fromLatin1(name));
    }
    void showEnergyPage() const {
        ui::require<QTabWidget>(window_.get(), QStringLiteral("TABDATOS"))
            ->setCurrentWidget(energyPage());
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

}  // namespace
}  // namespace vitaplena
