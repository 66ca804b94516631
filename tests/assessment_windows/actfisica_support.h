#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "assessment/windows/actfisica.h"
#include "assessment/windows/assessment_page_makers.h"
#include "controls/rightsle.h"
#include "platform/ui/colour.h"
#include "platform/ui/layout_builder.h"
#include "record/record_model.h"
#include "record/windows/expediente.h"
#include "store/shared_open.h"
#include "tests/record/record_test_folder.h"
#include "tests/support/dates.h"
#include "xbase/dbf_header.h"
#include "xbase/table.h"

// What the tests of the energy requirement page share: a data folder made
// by the program with one stored patient, opened in the record window with
// every page of the program, on the tab "Estimación Gasto Energético".
namespace vitaplena::testing {

inline const xbase::Date kEnergyToday = ymd(2026, 9, 15);
inline const xbase::Date kAdultBirth = ymd(1980, 5, 20);

// The layout of "EnergiaNinos.Dbf" as the program ships it: months, then
// for boys and then girls the reference weight and, for each level, the
// kcal, the kcal per kg and the megajoules.
inline void writeChildEnergy(const std::string& dir,
                             const std::vector<std::array<double, 21>>& rows) {
    const std::string file = dir + "/EnergiaNinos.Dbf";
    std::vector<xbase::FieldSpec> fields{{"MESES", 'N', 3, 0}};
    for (const char* sex : {"H_", "M_"}) {
        const std::string s = sex;
        fields.push_back({s + "PESO", 'N', 6, 2});
        for (const char* level : {"1", "2", "3"}) {
            fields.push_back({s + "KCAL" + level, 'N', 5, 0});
            fields.push_back({s + "KCALKG" + level, 'N', 5, 1});
            fields.push_back({s + "MJ" + level, 'N', 6, 2});
        }
    }
    // The stand-in and its index go first.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (QString::fromStdString(entry.path().stem().string())
                .compare(QStringLiteral("EnergiaNinos"), Qt::CaseInsensitive) == 0)
            std::filesystem::remove(entry.path());
    }
    xbase::Table::create(file, fields);
    auto table = xbase::Table::open(file, xbase::OpenOptions::exclusiveUse());
    table->createTag("MESES", "MESES");
    for (const auto& row : rows) {
        table->append();
        for (size_t i = 0; i < row.size(); ++i)
            table->putNumber(table->field(i).name, row[i]);
        table->commit();
    }
    table->close();
}

class EnergyPageTest : public RecordFolderTest {
  public:
    void SetUp() override {
        RecordFolderTest::SetUp();
        hiddenBefore_ = xbase::Table::hideDeleted();
        xbase::Table::setHideDeleted(true);
    }
    void TearDown() override {
        window_.reset();
        xbase::Table::setHideDeleted(hiddenBefore_);
    }

    // Stores the one patient of the folder, of that sex ("H", "M" or none).
    void storePatient(const char* sex, xbase::Date birth) {
        RecordModel model(dir.path(), kFoods, [this] { return today; });
        model.NUEVO();
        model.record().pages.CAPELLIDOS = QStringLiteral("Ruiz");
        model.record().pages.CNOMBRES = QStringLiteral("Eva");
        model.record().pages.CSEXO = QString::fromLatin1(sex);
        model.record().pages.DNACIMIENTO = birth;
        model.record().personalesModificado = true;
        const SaveResult saved =
            model.PBGUARDAR([](const QString&, const QString&) { return false; });
        ASSERT_EQ(saved.outcome, SaveOutcome::Saved) << saved.message.toStdString();
        patient_ = model.record().NNUMPAC;
    }

    std::unique_ptr<xbase::Table> energyTable() const {
        return xbase::Table::open(dir.path() + "/Consulta6.DBF", sharedTableOptions());
    }
    // Appends the patient's energy consultation of date; fill puts its fields.
    void storeEnergy(xbase::Date date, const std::function<void(xbase::Table&)>& fill) const {
        auto records = energyTable();
        records->append();
        records->putNumber("NUMERO", patient_);
        records->putDate("FECHA", date);
        fill(*records);
        records->commit();
    }

    // Appends the patient's anthropometric evaluation of date: a weight, a
    // height and the basal energy worked out for them when it was stored.
    void storeEvaluation(xbase::Date date, double weight, double height, double basal) const {
        auto records = xbase::Table::open(dir.path() + "/Consulta1.DBF", sharedTableOptions());
        records->append();
        records->putNumber("NUMERO", patient_);
        records->putDate("FECHA", date);
        records->putNumber("PESO", weight);
        records->putNumber("ESTATURA", height);
        records->putNumber("GEB", basal);
        records->putNumber("IMC", weight / (height / 100) / (height / 100));
        records->commit();
    }

    // The patient's stored row of file on date, nullptr (a failure) when
    // there is none.
    std::unique_ptr<xbase::Table> storedRow(const char* file, xbase::Date date) const {
        auto table = xbase::Table::open(dir.path() + "/" + file, sharedTableOptions());
        for (table->goTop(); !table->eof(); table->skip()) {
            if (table->getNumber("NUMERO") == patient_ && table->getDate("FECHA") == date)
                return table;
        }
        ADD_FAILURE() << "no row of " << file << " stored on that date";
        return nullptr;
    }

    // The record window with every page, the patient opened, on the energy
    // page in its history view.
    void openPatient() {
        window_ = std::make_unique<EXPEDIENTE>(
            nullptr, dir.path(), kFoods, numbers_, [this] { return today; }, programPageMakers());
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        ui::require<QTableView>(window_.get(), QStringLiteral("BRPACIENTES"))->selectRow(0);
        ui::require<QPushButton>(window_.get(), QStringLiteral("PBSIGUIENTE"))->click();
        ASSERT_TRUE(window_->inRecordMode());
        page_ = ui::require<ACTFISICA>(window_.get(), QStringLiteral("ACTFISICA"));
        ui::require<QTabWidget>(window_.get(), QStringLiteral("TABDATOS"))->setCurrentWidget(page_);
    }

    PatientFacts& facts() { return window_->model().facts(); }

    template <typename T = QWidget>
    T* onPage(const char* name) const {
        return ui::require<T>(page_, QString::fromLatin1(name));
    }
    RIGHTSLE* field(const char* name) const { return onPage<RIGHTSLE>(name); }
    double number(const char* name) const { return field(name)->number(); }
    QString text(const char* name) const { return onPage<QLabel>(name)->text(); }
    bool shown(const char* name) const { return onPage(name)->isVisibleTo(page_); }
    QColor textColour(const char* name) const {
        return onPage(name)->palette().color(QPalette::Text);
    }
    QComboBox* levels() const { return onPage<QComboBox>("CBDIAGNOSTICO"); }

    // "&Nuevo" of the history view: a new consultation in the form view.
    void startNew() { onPage<QPushButton>("NUEVO")->click(); }
    // "S&elecciona": the history's current row in the form view.
    void selectShown() { onPage<QPushButton>("SELECCIONA")->click(); }
    // The focus moves into the field, as a click or a tab puts it there.
    void enter(const char* name) {
        field(name)->setFocus();
        QApplication::processEvents();
    }
    // Hours of the diary, written as typed, then the focus in the adjustment.
    void typeDiary(const std::array<double, 5>& hours) {
        const char* names[] = {"NDESCANSO", "NMUYLIGERA", "NLIGERA", "NMODERADA", "NINTENSA"};
        for (size_t i = 0; i < hours.size(); ++i)
            field(names[i])->setNumber(hours[i]);
        enter("NGENFERMEDAD");
    }
    // The user picks the level of that number in the list.
    void pickLevel(int level) {
        const int index = levels()->findData(level);
        levels()->setCurrentIndex(index);
        emit levels()->activated(index);
    }
    // "&Guardar" of the record window, with any box it opens closed.
    void save() {
        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->accept();
        });
        ui::require<QPushButton>(window_.get(), QStringLiteral("PBGUARDAR"))->click();
    }

    static QColor colour(ui::PredefinedColour predefined) { return ui::toQColor(predefined); }

    // The day the program runs on.
    xbase::Date today = kEnergyToday;
    NumberSettings numbers_;
    std::unique_ptr<EXPEDIENTE> window_;
    ACTFISICA* page_ = nullptr;
    uint32_t patient_ = 0;

  private:
    bool hiddenBefore_ = false;
};

}  // namespace vitaplena::testing
