/*
 * Checks the diet record window's Alt letters on every visible page once a patient is open. The
 * fixture stores a patient, opens the window on that patient's opening date and opens the record.
 * It then offers a walk over the visible tabs and a map from each Alt letter to the captions of
 * the visible controls and tabs that carry it. The tests require each visible push button to be
 * the only owner of its letter, both as pages open and after a page's NUEVO is clicked. They also
 * require Alt+G to click PBGUARDAR exactly once on every page without raising a message box.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMap>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "controls/button_mnemonics.h"
#include "platform/ui/command_letters.h"
#include "platform/ui/field_focus.h"
#include "tests/diet_windows/diet_record_window.h"
#include "tests/support/dates.h"
#include "tests/support/message_box_watcher.h"
#include "tests/support/quick_typing.h"

// The record window's Alt letters on each of its pages, a patient opened: the
// window's command buttons keep theirs wherever the user is.
namespace vitaplena {
namespace {

using testing::ymd;

// Used both as the patient's stored opening date and as the date the window opens on.
const xbase::Date kOpenedOn = ymd(2026, 3, 1);

class RecordLetters : public testing::DietRecordWindowTest {
  protected:
    void SetUp() override {
        DietRecordWindowTest::SetUp();
        // Each reference table is copied into the fixture folder before the window opens.
        for (const char* file : {"Equivalentes.Dbf", "Recomienda.DBF"})
            testing::shipReferenceTable(dir.path(), file);
        storeWoman(ymd(1990, 3, 10), kOpenedOn);
        // Stops SetUp here if opening the window failed, so openPatient never runs on a missing
        // window.
        ASSERT_NO_FATAL_FAILURE(openWindow(kOpenedOn));
        openPatient();
    }
    QTabWidget* tabs() const { return control<QTabWidget>(window_.get(), "TABDATOS"); }
    // The pages the patient has, each shown in turn.
    template <typename Visit>
    void onEveryPage(Visit visit) {
        // Hidden tabs are skipped, so only pages the patient actually has are visited.
        for (int i = 0; i < tabs()->count(); ++i) {
            if (!tabs()->isTabVisible(i)) continue;
            // Failures inside visit name the page they happened on.
            SCOPED_TRACE(tabs()->tabText(i).toStdString());
            tabs()->setCurrentIndex(i);
            // Lets the newly current page lay out and show its widgets before visit checks
            // isVisible.
            QCoreApplication::processEvents();
            visit();
        }
    }
    // The controls on screen that an Alt letter reaches, by letter.
    QMap<QChar, QStringList> shownLetters() const {
        QMap<QChar, QStringList> owners;
        for (QWidget* widget : window_->findChildren<QWidget*>()) {
            // Hidden widgets are left out, and so are widgets whose caption yields a null letter.
            const QChar letter = ui::captionLetter(ui::letterCaptionOf(widget));
            if (!letter.isNull() && widget->isVisible())
                owners[letter].append(ui::letterCaptionOf(widget));
        }
        // Tab captions are gathered apart from the widgets, because a tab is not a child widget of
        // its own, and hidden tabs are skipped.
        for (int i = 0; i < tabs()->count(); ++i) {
            const QChar letter = ui::captionLetter(tabs()->tabText(i));
            if (!letter.isNull() && tabs()->isTabVisible(i))
                owners[letter].append(tabs()->tabText(i));
        }
        // A letter shared by several controls maps to all their captions, for example two captions
        // under one letter.
        return owners;
    }

    // A page shown may tell something, as one with no energy to work from.
    const testing::MessageBoxWatcher boxes_;
};

// Each button's caption must be the whole joined list for its letter, so any second owner, such as
// "&Guardar|&Grupo", fails the check.
TEST_F(RecordLetters, NoShownControlSharesALetterWithAShownButton) {
    onEveryPage([&] {
        const QMap<QChar, QStringList> owners = shownLetters();
        for (QPushButton* button : window_->findChildren<QPushButton*>()) {
            if (!button->isVisible()) continue;
            const QChar letter = ui::captionLetter(button->text());
            EXPECT_EQ(owners.value(letter).join(u'|').toStdString(), button->text().toStdString());
        }
    });
}

// Same check after NUEVO is clicked on each page that shows one; pages without a visible NUEVO are
// passed over.
TEST_F(RecordLetters, NoShownControlSharesALetterWithAShownButtonInAPagesNewForm) {
    onEveryPage([&] {
        QWidget* page = tabs()->currentWidget();
        auto* start = page->findChild<QPushButton*>(QStringLiteral("NUEVO"));
        if (start == nullptr || !start->isVisible()) return;
        // The page is left in its new form as the walk moves on to the next tab.
        start->click();
        // Lets the new form's controls appear before the letters are gathered.
        QCoreApplication::processEvents();
        const QMap<QChar, QStringList> owners = shownLetters();
        for (QPushButton* button : window_->findChildren<QPushButton*>()) {
            if (!button->isVisible()) continue;
            const QChar letter = ui::captionLetter(button->text());
            EXPECT_EQ(owners.value(letter).join(u'|').toStdString(), button->text().toStdString());
        }
    });
}

TEST_F(RecordLetters, AltGSavesOnEveryPage) {
    const ButtonMnemonicsActAtOnce mnemonics(nullptr);
    int saves = 0;
    // Counts every click PBGUARDAR receives, whatever triggers it.
    QObject::connect(control<QPushButton>(window_.get(), "PBGUARDAR"), &QPushButton::clicked,
                     [&saves] { ++saves; });
    onEveryPage([&] {
        const int before = saves;
        // Focus is placed inside the current page, so the Alt press starts from one of that page's
        // fields.
        ui::focusFirstField(tabs()->currentWidget());
        // Waits until the window is active, so the key press reaches it.
        QTRY_VERIFY(window_->isActiveWindow());
        testing::pressNow('g', Qt::AltModifier);
        // Exactly one save per page: none means the letter did not reach the button, two means it
        // fired twice.
        EXPECT_EQ(saves, before + 1);
    });
    // No page may show a message box while it is being saved.
    EXPECT_EQ(boxes_.texts(), QStringList());
}

}  // namespace
}  // namespace vitaplena
