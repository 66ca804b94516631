#pragma once

#include <QApplication>
#include <QFile>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "controls/numbersettings.h"
#include "diet/windows/recordatorio1.h"
#include "diet/windows/recordet.h"
#include "diet/windows/resumen.h"
#include "foods/windows/food_line_grid.h"
#include "tests/diet/recall_test_folder.h"
#include "tests/support/cell_typing.h"
#include "tests/support/food_line_columns.h"

namespace vitaplena::testing {

// The day-1 recall page offscreen over the recalls' folder, its foods tables
// as the shared servers, its patient shown, a new recall started.
class RecallPageTest : public RecallFolderTest {
  protected:
    void SetUp() override {
        RecallFolderTest::SetUp();
        for (const PickFood& food : app_.lists.AINGREDS)
            app_.lists.ANOMBRESINGREDS.append(food.name);
        app_.servers.OBDINGREDS = openTable(dir.path(), kFoods);
        app_.servers.OBDPERSONAL = openTable(dir.path(), "Personal.DBF");
        app_.lists.AUNIDADES = {QStringLiteral("g"), QStringLiteral("pieza"),
                                QStringLiteral("taza")};
        showPatient();
        makePage();
        page_->NUEVO();
    }
    void TearDown() override {
        page_.reset();
        RecallFolderTest::TearDown();
    }

    void makePage() {
        page_.reset();
        page_ = std::make_unique<RECORDATORIO1>(nullptr, *model_, settings_, app_, 1);
        page_->resize(900, 520);
        page_->show();
        QApplication::setActiveWindow(page_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(page_.get()));
    }

    // The patient read again from the tables and shown on a new page, its
    // stored recall in the grids.
    void reopenPage() {
        openModel();
        ASSERT_TRUE(model_->selectPatient(kPatient));
        makePage();
        page_->showValues(page_->section().page());
        page_->INICIAPLATILLOS();
    }

    FoodLineGrid& grid(int meal) const { return *page_->meal(meal)->ODBALIMENTOS(); }

    // Types text into a cell of a meal's grid: the first key opens its editor.
    void typeInto(int meal, int row, int column, const QString& text) {
        if (!page_->isActiveWindow()) {
            page_->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(page_.get()));
        }
        page_->TRECORDET()->setCurrentIndex(meal - 1);
        testing::typeIntoCell(grid(meal), grid(meal).lines().index(row, column), text);
    }
    // Typed and accepted with Enter.
    void enter(int meal, int row, int column, const QString& text) {
        typeInto(meal, row, column, text);
        testing::acceptTypedCell();
    }
    QVariant cell(int meal, int row, int column) const {
        return grid(meal).lines().value(row, column);
    }
    // The summary's value at a row and column (0-based).
    QVariant summaryCell(int row, int column) const {
        return page_->summary()->SERVIDORRESUMEN().value(row, column);
    }
    // What Guardar does with the page: the grids and values into the model,
    // then the save.
    SaveResult guardar() {
        page_->takeMeals();
        page_->takeValues();
        return save();
    }

    // The shipped recall report in the data folder the page prints from.
    void shipReport() {
        QFile::copy(QStringLiteral(VITAPLENA_REPORTS_DIR "/Recordatorios.RPT"),
                    QString::fromStdString(dir.path() + "/Recordatorios.RPT"));
        app_.dataFolder = dir.path();
    }

    NumberSettings settings_;
    std::unique_ptr<RECORDATORIO1> page_;
};

}  // namespace vitaplena::testing
