/*
 * Tests the offscreen reports page, which previews each tab's report for the shown patient and
 * date or explains why it refuses. The fixture writes three small report definitions, one per
 * consultation table, and builds the page over the folder's model with a callback that counts
 * calls. previewOf switches tabs and clicks VISTAPREVIA, and a zero-delay timer handles whichever
 * modal dialog appears. A preview is saved as a PDF and its text returned. A message box is read
 * into told_ and closed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "controls/numbersettings.h"
#include "diet/report_prints.h"
#include "diet/report_tables.h"
#include "diet/windows/reportes.h"
#include "platform/report/report_preview.h"
#include "platform/ui/xtabcontrol.h"
#include "record/record_error.h"
#include "record/record_model.h"
#include "tests/diet/report_test_folder.h"
#include "tests/platform/report/report_tables.h"
#include "tests/support/files.h"
#include "xbase/record_lock.h"

namespace vitaplena {
namespace {

using testing::kPatient;
using testing::kRecallToday;
using testing::kReportDay;

// A definition that prints its own word and, for each row the filter lets
// through, the patient's surname and the report date's variable.
void writeDefinition(const std::string& dir, const char* file, const char* word,
                     const char* table) {
    // The file is named from dir and file, so each call overwrites any earlier definition of the
    // same name.
    QFile definition(QString::fromStdString(dir + "/" + file));
    // An ASSERT here ends only this helper, not the calling SetUp.
    ASSERT_TRUE(definition.open(QIODevice::WriteOnly));
    // The three arg values fill %1 and %2 with the table name and %3 with the title word, so the
    // title band prints that word.
    definition.write(
        QStringLiteral("report \"%1\"\n"
                       "table %2 file=\"%2.DBF\"\n"
                       "join Pacientes file=\"Pacientes.DBF\" tag=EXPEDIENTE key={%2.NUMERO}\n"
                       "variable cFecha\n"
                       "band title height=8\n"
                       "  text 0 0 80 6 \"%3\"\n"
                       "end\n"
                       "band detail height=6\n"
                       "  field 0 0 120 5 {Trim(Pacientes.APELLIDOS) + \" \" + cFecha}\n"
                       "end\n")
            .arg(QString::fromLatin1(table), QString::fromLatin1(table), QString::fromLatin1(word))
            .toUtf8());
}

// The reports page offscreen over the reports' folder, its patient shown.
class ReportsPageTest : public testing::ReportFolderTest {
  protected:
    void SetUp() override {
        ReportFolderTest::SetUp();
        // Points the page's data folder at the fixture folder that holds the definitions written
        // next.
        app_.dataFolder = dir.path();
        writeDefinition(dir.path(), "AnalisisDieta.RPT", "ANALISIS", "ConsultaR1");
        writeDefinition(dir.path(), "Diagnostico.RPT", "ADULTO", "ConsultaR2");
        writeDefinition(dir.path(), "Ninos.RPT", "NINOS", "ConsultaR3");
        // The callback only counts its calls in pagesTaken_.
        page_ = std::make_unique<REPORTES>(nullptr, *model_, settings_, app_,
                                           [this] { ++pagesTaken_; });
        page_->resize(900, 420);
        page_->show();
        // The page starts in its new state before each test.
        page_->NUEVO();
    }
    void TearDown() override {
        // The page is destroyed before the base fixture's teardown, since it was built over that
        // fixture's model.
        page_.reset();
        ReportFolderTest::TearDown();
    }

    // The text of the preview the page opens for the tab at position, saved
    // as a PDF; empty when no preview opened.
    QString previewOf(int position) {
        page_->TANALISISDIETA()->setCurrentIndex(position);
        const QString pdf = QString::fromStdString(dir.path() + "/preview.pdf");
        // Removes any earlier PDF so a stale file cannot pass as this preview.
        QFile::remove(pdf);
        told_.clear();
        bool shown = false;
        // click blocks inside the modal dialog's event loop, and this zero-delay timer fires
        // within that loop while the dialog is active.
        QTimer::singleShot(0, [&] {
            auto* preview = qobject_cast<report::ReportPreview*>(QApplication::activeModalWidget());
            if (preview == nullptr) {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    told_ = box->text();
                    box->close();
                }
                return;
            }
            // shown is set only when the PDF was saved, so a preview that fails to save also
            // returns empty.
            shown = preview->savePdf(pdf);
            preview->accept();
        });
        auto* button = page_->TANALISISDIETA()->currentWidget()->findChild<QPushButton*>(
            QStringLiteral("VISTAPREVIA"));
        button->click();
        return shown ? report::testing::pdfText(pdf) : QString();
    }

    AppContext app_;
    NumberSettings settings_;
    std::unique_ptr<REPORTES> page_;
    int pagesTaken_ = 0;
    QString told_;  // the text of the message box a print showed instead
};

TEST_F(ReportsPageTest, EachTabPreviewsItsReportForThePatientAndDate) {
    struct Case {
        int tab;
        bool LMENOR;
        const char* word;
        const char* absent;
    };
    // Tab 1 picks its report by LMENOR: false prints the adult diagnosis, true prints the
    // children's report.
    const Case cases[] = {{0, false, "ANALISIS", "ADULTO"},
                          {1, false, "ADULTO", "NINOS"},
                          {1, true, "NINOS", "ADULTO"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        model_->facts().LMENOR = c.LMENOR;
        const QString text = previewOf(c.tab);
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.word))) << text.toStdString();
        EXPECT_FALSE(text.contains(QString::fromLatin1(c.absent))) << text.toStdString();
        // Every report shows the patient's surname followed by the report date variable.
        EXPECT_TRUE(text.contains(QStringLiteral("Pérez 20130520"))) << text.toStdString();
    }
    // Three previews, three callback calls.
    EXPECT_EQ(pagesTaken_, 3);
}

TEST_F(ReportsPageTest, ThePageNeverBecomesModified) {
    page_->section().page().DFECHA = kReportDay;
    page_->showValues(page_->section().page());
    auto* date = page_->findChild<QWidget*>(QStringLiteral("DFECHA"));
    ASSERT_NE(date, nullptr);
    // Typing into the date editor must not mark the page as modified or leave unsaved changes in
    // the model after takeValues.
    QTest::keyClick(date, Qt::Key_Home);
    QTest::keyClicks(date, QStringLiteral("1"));
    EXPECT_FALSE(page_->LMODIFICADO());
    page_->takeValues();
    EXPECT_FALSE(model_->hasUnsavedChanges());
}

TEST_F(ReportsPageTest, ARefusedPrintSaysWhyAndPrintsNothing) {
    struct Case {
        const char* why;
        int tab;
        xbase::Date date;
        QString told;
    };
    const Case cases[] = {
        {"a past date without diagnosis", 1, kReportDay, noDiagnosisRowsMessage(kReportDay)},
        {"a lock held elsewhere", 0, kRecallToday, printInUseMessage()},
        {"a missing definition", 0, kRecallToday, QStringLiteral("AnalisisDieta.RPT")},
    };
    ASSERT_FALSE(previewOf(0).isEmpty());  // today's rows written once
    // A second handle on the consultation table, used to hold a lock from elsewhere.
    auto other = station("ConsultaR1.DBF");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Declared inside the loop, so any lock is released when its case ends.
        std::unique_ptr<xbase::RecordLock> held;
        if (c.told == printInUseMessage()) {
            other->goBottom();
            held = std::make_unique<xbase::RecordLock>(*other);
        }
        // The definition is removed for good, so this case must stay last or the cases after it
        // would fail for a missing file instead.
        if (c.told.endsWith(QStringLiteral(".RPT")))
            QFile::remove(QString::fromStdString(dir.path() + "/" + c.told.toStdString()));
        page_->section().page().DFECHA = c.date;
        page_->showValues(page_->section().page());
        EXPECT_TRUE(previewOf(c.tab).isEmpty());
        // The missing-definition case only needs the message to contain the file name.
        EXPECT_TRUE(told_.contains(c.told)) << told_.toStdString();
    }
}

TEST_F(ReportsPageTest, APatientDeletedElsewhereIsToldAndNothingIsWrittenOnEitherTab) {
    deletePatientElsewhere();
    testing::ageFolder(dir.path());
    // Snapshot of the aged folder, compared at the end to prove neither tab wrote anything.
    const auto before = testing::folderState(dir.path());
    for (const int tab : {0, 1}) {
        for (const xbase::Date date : {kRecallToday, kReportDay}) {
            // Traces the tab and the date as a dtos string.
            SCOPED_TRACE(::testing::Message() << tab << " " << date.dtos());
            page_->section().page().DFECHA = date;
            page_->showValues(page_->section().page());
            EXPECT_TRUE(previewOf(tab).isEmpty());
            EXPECT_EQ(told_, patientDeletedPrintMessage());
        }
    }
    testing::expectFolderUntouched(dir.path(), before);
}

TEST_F(ReportsPageTest, APatientNeverSavedIsToldAndNothingIsWritten) {
    // A patient number of zero marks a patient never saved.
    model_->record().NNUMPAC = 0;
    EXPECT_TRUE(previewOf(0).isEmpty());
    EXPECT_EQ(told_, reportsUnsavedPatientMessage());
    auto table = station("ConsultaR1.DBF");
    // goTop followed by eof means ConsultaR1 got no rows.
    table->goTop();
    EXPECT_TRUE(table->eof());
}

}  // namespace
}  // namespace vitaplena
