#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>

#include "assessment/windows/assessment_page_makers.h"
#include "diet/windows/diet_page_makers.h"
#include "platform/ui/layout_builder.h"
#include "record/windows/expediente.h"
#include "store/app_context.h"
#include "store/shared_open.h"
#include "tests/assessment/shipped_record_folder.h"
#include "tests/record/record_test_folder.h"
#include "tests/support/datafolder.h"

namespace vitaplena::testing {

// The program's record window with every page, the diet ones among them, over
// a data folder of the program's tables and the shipped stand-ins, with
// deleted rows hidden as the running program hides them.
class DietRecordWindowTest : public RecordFolderTest {
  protected:
    void SetUp() override {
        RecordFolderTest::SetUp();
        xbase::Table::setHideDeleted(true);
        for (const std::string& file : shippedStandIns())
            shipReferenceTable(dir.path(), file);
    }
    void TearDown() override {
        window_.reset();
        xbase::Table::setHideDeleted(hiddenBefore_);
    }

    // Ana Ruiz Prado, a woman born on born, saved on today as the folder's
    // patient; gives her number.
    double storeWoman(xbase::Date born, xbase::Date today) {
        RecordModel model(dir.path(), kFoods, [today] { return today; });
        PatientRow& row = model.record().pages;
        row.CAPELLIDOS = QStringLiteral("Ruiz Prado");
        row.CNOMBRES = QStringLiteral("Ana");
        row.DNACIMIENTO = born;
        row.CSEXO = QStringLiteral("M");
        model.record().personalesModificado = true;
        EXPECT_EQ(model.PBGUARDAR([](const QString&, const QString&) { return false; }).outcome,
                  SaveOutcome::Saved);
        return model.record().NNUMPAC;
    }
    // The window over the folder, shown and active, whose today is today.
    void openWindow(xbase::Date today) {
        app_.servers.OBDINGREDS = openTable(dir.path(), kFoods);
        app_.servers.OBDPERSONAL = openTable(dir.path(), "Personal.DBF");
        app_.dataFolder = dir.path();
        window_ = std::make_unique<EXPEDIENTE>(
            nullptr, dir.path(), kFoods, app_.numbers, [today] { return today; },
            placedPages(programPageMakers(), dietPageMakers(app_)),
            [this] { return app_.settings; });
        window_->resize(1100, 720);
        window_->show();
        QApplication::setActiveWindow(window_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }
    // The list's first patient, opened with "Siguiente".
    void openPatient() {
        control<QTableView>(window_.get(), "BRPACIENTES")->selectRow(0);
        click(window_.get(), "PBSIGUIENTE");
        ASSERT_TRUE(window_->inRecordMode());
    }

    template <typename T = QWidget>
    T* control(QWidget* in, const char* name) const {
        return ui::require<T>(in, QString::fromLatin1(name));
    }
    void click(QWidget* in, const char* button) const {
        control<QPushButton>(in, button)->click();
        QCoreApplication::processEvents();
    }

    AppContext app_;
    std::unique_ptr<EXPEDIENTE> window_;

  private:
    bool hiddenBefore_ = xbase::Table::hideDeleted();
};

}  // namespace vitaplena::testing
