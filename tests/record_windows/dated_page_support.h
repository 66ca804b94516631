#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/numbersettings.h"
#include "controls/rightsle.h"
#include "platform/ui/dialog_units.h"
#include "platform/ui/layout_builder.h"
#include "record/consultation_section.h"
#include "record/record_model.h"
#include "record/windows/expediente.h"
#include "store/shared_open.h"
#include "tests/record/new_patient.h"
#include "tests/record/record_test_folder.h"
#include "tests/record_windows/page_fonts.h"
#include "tests/support/dates.h"
#include "xbase/table.h"

// What the tests of the record's dated pages share: a data folder made by
// the program with one stored patient, the page offscreen over its section,
// the layout's expectations and the consultations stored beside the page.
namespace vitaplena::testing {

inline const xbase::Date kPageToday = ymd(2026, 12, 14);

// One control of a layout as the page must have built it.
struct ExpectedControl {
    int id;
    const char* name;
    const char* caption;  // what a text, button or plain edit shows at first
    ui::FontSpec font;
    QRect du;
};

inline void PrintTo(const ExpectedControl& control, std::ostream* out) {
    *out << control.id << " " << control.name;
}

// The caption a control shows; nullopt for the program's own edits and the
// grid, which show values rather than captions.
inline std::optional<QString> captionOf(const QWidget* control) {
    if (qobject_cast<const RIGHTSLE*>(control) != nullptr) return std::nullopt;
    if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    if (auto* frame = qobject_cast<const QGroupBox*>(control)) return frame->title();
    if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
    if (auto* text = qobject_cast<const QPlainTextEdit*>(control)) return text->toPlainText();
    return std::nullopt;
}

// A dated page of class Page over its section, made by makeSection, in a
// folder with one patient, shown offscreen before any value was put in it.
template <typename Page>
class DatedPageTest : public RecordFolderTest {
  public:
    // Any dated section: a consultation table's or one of its own (a recall).
    using SectionMaker = std::function<std::unique_ptr<DatedSection>()>;

    explicit DatedPageTest(SectionMaker makeSection, std::string tableName)
        : makeSection_(std::move(makeSection)), tableName_(std::move(tableName)) {}

    void SetUp() override {
        RecordFolderTest::SetUp();
        hiddenBefore_ = xbase::Table::hideDeleted();
        xbase::Table::setHideDeleted(true);
        model_ = std::make_unique<RecordModel>(dir.path(), kFoods, [] { return kPageToday; });
        model_->addSection(makeSection_());
        storePatient();
        page_ = std::make_unique<Page>(nullptr, *model_, settings_);
        page_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page_.get()));
    }
    void TearDown() override {
        page_.reset();
        model_.reset();
        xbase::Table::setHideDeleted(hiddenBefore_);
    }

    void storePatient() {
        patient_ = saveNewPatient(*model_, {"Ruiz", "Ana"});
        ASSERT_NE(patient_, 0u);
    }

    std::unique_ptr<xbase::Table> table() {
        return xbase::Table::open(dir.path() + "/" + tableName_, sharedTableOptions());
    }
    // The table read through a handle of its own, on its one record;
    // nullptr, failing the test, when it holds another count.
    std::unique_ptr<xbase::Table> onlyRecord() {
        auto records = table();
        EXPECT_EQ(records->recCount(), 1u);
        if (records->recCount() != 1) return nullptr;
        records->goTop();
        return records;
    }
    // Appends the patient's consultation of date; fill puts its fields.
    void storeConsultation(xbase::Date date, const std::function<void(xbase::Table&)>& fill) {
        auto records = table();
        records->append();
        records->putNumber("NUMERO", patient_);
        records->putDate("FECHA", date);
        fill(*records);
        records->commit();
    }
    // The patient opened, the page showing its newest consultation in the
    // history view, as the record window leaves it.
    void openPatient() {
        ASSERT_TRUE(model_->selectPatient(patient_));
        page_->showValues(page_->section().page());
        page_->TABLA();
    }

    template <typename T = QWidget>
    T* control(const QString& name) const {
        return ui::require<T>(page_.get(), name);
    }
    template <typename T = QWidget>
    T* control(const char* name) const {
        return control<T>(QString::fromLatin1(name));
    }

    // The page's control of expected's id, checked against expected: its
    // name, caption, font and rectangle (its height only when checkHeight).
    void expectControl(const ExpectedControl& expected, bool checkHeight = true) const {
        const QWidget* built = ui::controlById(page_.get(), expected.id);
        ASSERT_NE(built, nullptr) << expected.id;
        EXPECT_EQ(built->objectName(), QString::fromLatin1(expected.name));
        if (const std::optional<QString> caption = captionOf(built)) {
            EXPECT_EQ(*caption, QString::fromUtf8(expected.caption)) << expected.name;
        }
        EXPECT_EQ(built->font(), ui::fontOf(expected.font, page_->font())) << expected.name;
        const QRect pixels = ui::toPixels(expected.du, ui::dialogBaseUnits(page_->font()));
        EXPECT_EQ(built->pos(), pixels.topLeft()) << expected.name;
        EXPECT_EQ(built->width(), pixels.width()) << expected.name;
        if (checkHeight) {
            EXPECT_EQ(built->height(), pixels.height()) << expected.name;
        }
    }

    NumberSettings settings_;
    std::unique_ptr<RecordModel> model_;
    std::unique_ptr<Page> page_;
    uint32_t patient_ = 0;

  private:
    SectionMaker makeSection_;
    std::string tableName_;
    bool hiddenBefore_ = false;
};

// Answers the box the next step opens with its button of that role.
inline void answerNextBox(QMessageBox::ButtonRole role) {
    QTimer::singleShot(0, [role] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        for (QAbstractButton* button : box->buttons()) {
            if (box->buttonRole(button) == role) return button->click();
        }
    });
}

// The record window over a data folder with the tabs pages gives, showing
// the page of pageName for the first patient of its list, as a dietitian
// opens it.
template <typename Page>
struct OpenedRecordPage {
    NumberSettings numbers;
    std::unique_ptr<EXPEDIENTE> window;
    Page* page = nullptr;

    void open(const std::string& dir, const char* pageName,
              std::vector<RecordPageMaker> pages = recordPageMakers()) {
        window = std::make_unique<EXPEDIENTE>(
            nullptr, dir, kFoods, numbers, [] { return kPageToday; }, std::move(pages));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ui::require<QTableView>(window.get(), QStringLiteral("BRPACIENTES"))->selectRow(0);
        ui::require<QPushButton>(window.get(), QStringLiteral("PBSIGUIENTE"))->click();
        ASSERT_TRUE(window->inRecordMode());
        page = ui::require<Page>(window.get(), QString::fromLatin1(pageName));
        ui::require<QTabWidget>(window.get(), QStringLiteral("TABDATOS"))->setCurrentWidget(page);
    }

    template <typename T = QWidget>
    T* onPage(const char* name) const {
        return ui::require<T>(page, QString::fromLatin1(name));
    }
};

// Base's folder with its consultation stored by store, then opened in the
// record window on the page of pageName instead of the page alone.
template <typename Base, typename Page>
class InRecordWindow : public Base {
  public:
    InRecordWindow(void (Base::*store)(), const char* pageName)
        : store_(store), pageName_(pageName) {}

    void SetUp() override {
        Base::SetUp();
        (this->*store_)();
        this->page_.reset();
        this->model_.reset();
        opened_.open(this->dir.path(), pageName_);
        shown_ = opened_.page;
    }
    void TearDown() override {
        opened_.window.reset();
        Base::TearDown();
    }
    template <typename T = QWidget>
    T* onPage(const char* name) {
        return opened_.template onPage<T>(name);
    }
    // Guardar clicked in the record window.
    void clickGuardar() {
        ui::require<QPushButton>(opened_.window.get(), QStringLiteral("PBGUARDAR"))->click();
    }

  protected:
    OpenedRecordPage<Page> opened_;
    Page* shown_ = nullptr;

  private:
    void (Base::*store_)();
    const char* pageName_;
};

}  // namespace vitaplena::testing
