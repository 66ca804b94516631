#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "controls/numbersettings.h"
#include "platform/ui/layout_builder.h"
#include "record/dated_section.h"
#include "record/record_model.h"
#include "store/shared_open.h"
#include "tests/record/new_patient.h"
#include "tests/record/record_test_folder.h"
#include "tests/support/dates.h"
#include "xbase/table.h"

namespace vitaplena::testing {

// A data folder made by the program with one patient, a woman born on
// 1 May 1990, and a record model over it dated today, to which a test adds
// the section of the page it drives.
class DatedPageFolder : public RecordFolderTest {
  public:
    static inline const xbase::Date kToday = ymd(2024, 6, 15);

    void SetUp() override {
        RecordFolderTest::SetUp();
        hiddenBefore_ = xbase::Table::hideDeleted();
        xbase::Table::setHideDeleted(true);
        model = std::make_unique<RecordModel>(dir.path(), kFoods, [this] { return today; });
        patient = addPatient({"Ruiz", "Ana", "M", ymd(1990, 5, 1)});
    }
    void TearDown() override { xbase::Table::setHideDeleted(hiddenBefore_); }

    // A new consultation of table (a section table) for the patient, dated
    // date, filled by fill.
    template <typename Fill>
    void storeConsultation(const std::string& table, xbase::Date date, Fill fill) {
        auto records = xbase::Table::open(dir.path() + "/" + table, sharedTableOptions());
        records->append();
        records->putNumber("NUMERO", patient);
        records->putDate("FECHA", date);
        fill(*records);
        records->commit();
    }

    // The patient's record of table dated date, opened on its own handle;
    // fails the test when there is none.
    std::unique_ptr<xbase::Table> storedConsultation(const std::string& table, xbase::Date date) {
        auto records = xbase::Table::open(dir.path() + "/" + table, sharedTableOptions());
        for (records->goTop(); !records->eof(); records->skip(1)) {
            if (records->getNumber("NUMERO") == patient && records->getDate("FECHA") == date)
                return records;
        }
        ADD_FAILURE() << "no record of " << table << " dated " << date.dtos();
        return nullptr;
    }

    // Stores a new patient through the model and gives their number.
    uint32_t addPatient(const NewPatient& added) { return saveNewPatient(*model, added); }

    NumberSettings settings;
    xbase::Date today = kToday;
    std::unique_ptr<RecordModel> model;
    uint32_t patient = 0;  // the woman stored first

  private:
    bool hiddenBefore_ = false;
};

// The page of class Page over its section, made by makeSection, on the
// folder's model, shown offscreen; makePage builds it for the fixture.
template <typename Page>
class DatedPageOnFolder : public DatedPageFolder {
  public:
    using PageMaker = std::function<std::unique_ptr<Page>(DatedPageOnFolder&)>;

    DatedPageOnFolder(std::function<std::unique_ptr<DatedSection>()> makeSection,
                      PageMaker makePage)
        : makeSection_(std::move(makeSection)), makePage_(std::move(makePage)) {}

    void SetUp() override {
        DatedPageFolder::SetUp();
        model->addSection(makeSection_());
        page = makePage_(*this);
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    }
    void TearDown() override {
        page.reset();
        DatedPageFolder::TearDown();
    }

    template <typename T = QWidget>
    T* control(const char* name) const {
        return ui::require<T>(page.get(), QString::fromLatin1(name));
    }

    std::unique_ptr<Page> page;

  private:
    std::function<std::unique_ptr<DatedSection>()> makeSection_;
    PageMaker makePage_;
};

// While it lives, closes every message box that appears, keeping the text
// of each; a box opened later by a queued step is found as well.
class MessageCloser {
  public:
    MessageCloser() {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            texts << box->text();
            box->accept();
        });
        timer_.start();
    }

    QStringList texts;

  private:
    QTimer timer_;
};

}  // namespace vitaplena::testing
