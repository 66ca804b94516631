#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "assessment/windows/assessment_page_makers.h"
#include "assessment/windows/evantropometrica.h"
#include "controls/datesle.h"
#include "controls/rightsle.h"
#include "platform/ui/layout_builder.h"
#include "record/record_model.h"
#include "record/windows/expediente.h"
#include "store/shared_open.h"
#include "tests/assessment/anthropometry_test_folder.h"
#include "tests/record/record_test_folder.h"
#include "tests/support/dates.h"
#include "xbase/table.h"

// The anthropometric evaluation page as a dietitian reaches it: the
// program's record window over a data folder with two patients (Ana Ruiz,
// a woman of 25, and Beto Soto, a man of 35) and real body-fat tables.
namespace vitaplena::testing {

inline const xbase::Date kToday = ymd(2026, 12, 14);
inline const xbase::Date kWomanBorn = ymd(2001, 6, 1);
inline const xbase::Date kManBorn = ymd(1991, 6, 1);

class EvantropometricaWindowTest : public RecordFolderTest {
  protected:
    void SetUp() override {
        RecordFolderTest::SetUp();
        hiddenBefore_ = xbase::Table::hideDeleted();
        xbase::Table::setHideDeleted(true);
        writeFatTables(dir.path());
        {
            RecordModel model(dir.path(), kFoods, [] { return kToday; });
            woman_ = storePatient(model, "Ruiz", "Ana", kWomanBorn, "M");
            man_ = storePatient(model, "Soto", "Beto", kManBorn, "H");
        }
    }
    void TearDown() override {
        window_.reset();
        xbase::Table::setHideDeleted(hiddenBefore_);
    }

    static uint32_t storePatient(RecordModel& model, const char* surname, const char* name,
                                 xbase::Date born, const char* sex) {
        model.NUEVO();
        PatientRow& row = model.record().pages;
        row.CAPELLIDOS = QString::fromLatin1(surname);
        row.CNOMBRES = QString::fromLatin1(name);
        row.DNACIMIENTO = born;
        row.CSEXO = QString::fromLatin1(sex);
        model.record().personalesModificado = true;
        const SaveResult saved =
            model.PBGUARDAR([](const QString&, const QString&) { return false; });
        EXPECT_EQ(saved.outcome, SaveOutcome::Saved) << saved.message.toStdString();
        return model.record().NNUMPAC;
    }

    // Appends the patient's evaluation of date; fill puts its fields.
    void storeEvaluation(uint32_t patient, xbase::Date date,
                         const std::function<void(xbase::Table&)>& fill) const {
        auto records = table();
        records->append();
        records->putNumber("NUMERO", patient);
        records->putDate("FECHA", date);
        fill(*records);
        records->commit();
    }
    std::unique_ptr<xbase::Table> table() const {
        return xbase::Table::open(dir.path() + "/Consulta1.DBF", sharedTableOptions());
    }

    // The record window, in its list, the analyser the segmental one or not.
    void openWindow() {
        window_ = std::make_unique<EXPEDIENTE>(
            nullptr, dir.path(), kFoods, numbers_, [] { return kToday; }, programPageMakers(),
            [this] { return globals_; });
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        page_ = ui::require<EVANTROPOMETRICA>(window_.get(), QStringLiteral("EVANTROPOMETRICA"));
    }
    // Opens the patient of that row of the list (0 Ruiz, 1 Soto) on the page.
    void openPatient(int row) {
        if (!window_) openWindow();
        if (window_->inRecordMode()) closePatient();
        ui::require<QTableView>(window_.get(), QStringLiteral("BRPACIENTES"))->selectRow(row);
        ui::require<QPushButton>(window_.get(), QStringLiteral("PBSIGUIENTE"))->click();
        ASSERT_TRUE(window_->inRecordMode());
        showPage();
    }
    // A new patient in the record window, on the page.
    void startPatient() {
        if (!window_) openWindow();
        if (window_->inRecordMode()) closePatient();
        window_->NUEVO();
        showPage();
    }
    // "&Terminar" back to the list: what its save tells is read (the texts of
    // its boxes in closingTexts_), and what the save left unstored is given
    // up when asked.
    void closePatient() {
        closingTexts_.clear();
        QTimer answering;
        QObject::connect(&answering, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            closingTexts_ << box->text();
            for (QAbstractButton* button : box->buttons()) {
                if (box->buttonRole(button) == QMessageBox::YesRole) return button->click();
            }
            box->accept();
        });
        answering.start(0);
        ui::require<QPushButton>(window_.get(), QStringLiteral("PBCANCELAR"))->click();
        QCoreApplication::processEvents();
    }
    void showPage() {
        ui::require<QTabWidget>(window_.get(), QStringLiteral("TABDATOS"))->setCurrentWidget(page_);
        paint();
    }
    void showTab(QWidget* page) const {
        ui::require<QTabWidget>(window_.get(), QStringLiteral("TABDATOS"))->setCurrentWidget(page);
        QApplication::processEvents();
    }
    // Types the birth date as dd/mm/yyyy digits on "Datos Personales" and
    // leaves it for the given names, the window active as the keys need it.
    void typeBirthDate(const char* digits) const {
        QWidget* personal = ui::require(window_.get(), QStringLiteral("PERSONALES"));
        showTab(personal);
        QApplication::setActiveWindow(window_.get());
        auto* birth = ui::require<DATESLE>(personal, QStringLiteral("DNACIMIENTO"));
        birth->setFocus();
        birth->selectAll();
        QTest::keyClicks(birth, QString::fromLatin1(digits));
        ui::require(personal, QStringLiteral("CNOMBRES"))->setFocus();
        QApplication::processEvents();
    }
    // The page painted at once, as an exposure paints it.
    void paint() { page_->repaint(); }

    // "&Nuevo" of the page's history view.
    void newEvaluation() { onPage<QPushButton>("NUEVO")->click(); }

    template <typename T = QWidget>
    T* onPage(const char* name) const {
        return ui::require<T>(page_, QString::fromLatin1(name));
    }
    RIGHTSLE* edit(const char* name) const { return onPage<RIGHTSLE>(name); }
    double number(const char* name) const { return edit(name)->number(); }
    void type(const char* name, double value) const { edit(name)->setNumber(value); }
    // Four skinfolds that sum 45 mm: bicipital 10, tricipital 15,
    // subscapular 12 and suprailiac 8.
    void typeFoldsOf45() const {
        type("NBICIPITAL", 10);
        type("NTRICIPITAL", 15);
        type("NSUBESCAPULAR", 12);
        type("NSUPRAILIACO", 8);
    }

    // The focus comes to the field, or leaves it, as a tab or click moves it.
    void focus(const char* name, QEvent::Type type) const {
        QFocusEvent event(type, Qt::TabFocusReason);
        QApplication::sendEvent(edit(name), &event);
    }
    void leave(const char* name) const { focus(name, QEvent::FocusOut); }

    // Records the text of the next message box and closes it; a step that
    // opens none leaves the text empty. A field's warning opens once the
    // focus change that left the field is over, a turn of the loop later.
    void captureNextBox() {
        boxText_.clear();
        captureBox(2);
    }
    void captureBox(int turns) {
        QTimer::singleShot(0, [this, turns] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxText_ = box->text();
                box->accept();
            } else if (turns > 1) {
                captureBox(turns - 1);
            }
        });
    }
    static void acceptNextBox() {
        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->accept();
        });
    }
    // Lets a timer armed for a box that never came fire harmlessly.
    static void settle() {
        for (int turn = 0; turn < 2; ++turn)
            QCoreApplication::processEvents();
    }
    // "&Guardar" of the window, its question answered yes.
    void save() {
        acceptNextBox();
        ui::require<QPushButton>(window_.get(), QStringLiteral("PBGUARDAR"))->click();
        settle();
    }

    NumberSettings numbers_;
    std::unique_ptr<EXPEDIENTE> window_;
    EVANTROPOMETRICA* page_ = nullptr;
    SettingsGlobals globals_;  // the analyser's model and line, as the settings hold them
    uint32_t woman_ = 0;
    uint32_t man_ = 0;
    QString boxText_;
    QStringList closingTexts_;

  private:
    bool hiddenBefore_ = false;
};

}  // namespace vitaplena::testing
