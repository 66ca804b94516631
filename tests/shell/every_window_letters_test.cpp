// The Alt letters of every window the menus open, and of the forms their
// "Nuevo" opens: a push button's letter is its own on whatever page is shown,
// and the save button's letter saves there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMap>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <ostream>

#include "platform/ui/command_letters.h"
#include "platform/ui/field_focus.h"
#include "platform/ui/layout_builder.h"
#include "tests/shell/program_shell.h"
#include "tests/support/case_names.h"
#include "tests/support/message_box_watcher.h"
#include "tests/support/quick_typing.h"

namespace vitaplena {
namespace {

struct LetteredWindow {
    const char* name;
    const char* command;
    bool startNew;     // its "Nuevo" pressed; the form it opens, in front
    const char* save;  // its save button, if it has one
};

void PrintTo(const LetteredWindow& window, std::ostream* out) {
    *out << window.name;
}

// Each shown control that an Alt letter reaches, by letter: buttons, check
// boxes, radio buttons, group boxes, labels with buddies and tabs.
QMap<QChar, QStringList> shownLetters(QWidget* window) {
    QMap<QChar, QStringList> owners;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisible()) continue;
        const QString caption = ui::letterCaptionOf(widget);
        if (const QChar letter = ui::captionLetter(caption); !letter.isNull())
            owners[letter].append(caption);
        auto* tabs = qobject_cast<QTabWidget*>(widget);
        for (int i = 0; tabs != nullptr && i < tabs->count(); ++i)
            if (const QChar letter = ui::captionLetter(tabs->tabText(i));
                !letter.isNull() && tabs->isTabVisible(i))
                owners[letter].append(tabs->tabText(i));
    }
    return owners;
}

// The pages of the window's tab controls, each shown in turn; the window as it
// is when it has none.
template <typename Visit>
void onEveryPage(QWidget* window, Visit visit) {
    const QList<QTabWidget*> tabControls = window->findChildren<QTabWidget*>();
    if (tabControls.isEmpty()) return visit();
    for (QTabWidget* tabs : tabControls) {
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isVisible() || !tabs->isTabVisible(i)) continue;
            SCOPED_TRACE(tabs->tabText(i).toStdString());
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
            visit();
        }
    }
}

using testing::ProgramShellTest;

class WindowLetters : public ProgramShellTest,
                      public ::testing::WithParamInterface<LetteredWindow> {
  protected:
    // The window of the case, in front.
    QWidget* openWindow() {
        QWidget* window = open(QString::fromLatin1(GetParam().command));
        if (window == nullptr || !GetParam().startNew) return window;
        ui::require<QPushButton>(window, QStringLiteral("NUEVO"))->click();
        QCoreApplication::processEvents();
        return activeChild();
    }

    // A form shown may tell something, as a record with no energy to work from.
    const testing::MessageBoxWatcher boxes_;
};

TEST_P(WindowLetters, NoShownControlSharesALetterWithAShownButton) {
    QWidget* window = openWindow();
    ASSERT_NE(window, nullptr);
    onEveryPage(window, [&] {
        const QMap<QChar, QStringList> owners = shownLetters(window);
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            if (!button->isVisible()) continue;
            const QChar letter = ui::captionLetter(button->text());
            if (letter.isNull()) continue;
            EXPECT_EQ(owners.value(letter).join(u'|').toStdString(), button->text().toStdString());
        }
    });
}

// The windows with a save button.
class SaveLetter : public WindowLetters {};

TEST_P(SaveLetter, SavesOnEveryPage) {
    QWidget* window = openWindow();
    ASSERT_NE(window, nullptr);
    auto* save = ui::require<QPushButton>(window, QString::fromLatin1(GetParam().save));
    const char letter = ui::captionLetter(save->text()).toLower().toLatin1();
    int saves = 0;
    QObject::connect(save, &QPushButton::clicked, [&saves] { ++saves; });
    onEveryPage(window, [&] {
        if (!save->isVisible()) return;
        const int before = saves;
        ui::focusFirstField(window);
        QTRY_VERIFY(window->isActiveWindow());
        testing::pressNow(letter, Qt::AltModifier);
        EXPECT_EQ(saves, before + 1);
    });
    EXPECT_GT(saves, 0);
}

// Another child window's letters are not the record's commands: its pages'
// "&Nuevo" and "S&elecciona" keep their letters beside the menus' own.
TEST_F(ProgramShellTest, ARecordOpenedBesideAnotherWindowKeepsItsPagesLetters) {
    ASSERT_NE(open(QStringLiteral("PANTMENU")), nullptr);
    QWidget* record = open(QStringLiteral("EXPEDIENTE"));
    ASSERT_NE(record, nullptr);
    auto* pages = record->findChild<QTabWidget*>();
    ASSERT_NE(pages, nullptr);
    const QMap<QString, QString> laidOut = {{"NUEVO", "&Nuevo"}, {"SELECCIONA", "S&elecciona"}};
    int checked = 0;
    for (QPushButton* button : pages->findChildren<QPushButton*>()) {
        if (!laidOut.contains(button->objectName())) continue;
        EXPECT_EQ(button->text().toStdString(), laidOut.value(button->objectName()).toStdString());
        ++checked;
    }
    EXPECT_GT(checked, 4);
}

const auto caseNameOf = [](const auto& p) { return testing::caseName(p.param.name); };

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowLetters,
    ::testing::Values(LetteredWindow{"records", "EXPEDIENTE", false, nullptr},
                      LetteredWindow{"recipes", "FILEOPEN", false, nullptr},
                      LetteredWindow{"foods", "INGREDIENTES", false, nullptr},
                      LetteredWindow{"own foods", "MODIFICAINGRED", false, nullptr},
                      LetteredWindow{"menus", "PANTMENU", false, nullptr},
                      LetteredWindow{"programmes", "SEMANAL", false, nullptr},
                      LetteredWindow{"recommendations", "CATRECOMIENDA", false, nullptr},
                      LetteredWindow{"new recommendation", "CATRECOMIENDA", true, nullptr},
                      LetteredWindow{"meal times", "PCOMIDAS", false, nullptr},
                      LetteredWindow{"history", "ANTECEDENTES1", false, nullptr},
                      LetteredWindow{"measures", "EVANTROPOMETRICA1", false, nullptr},
                      LetteredWindow{"energy", "GENERGETICO1", false, nullptr},
                      LetteredWindow{"personal data", "PERSONALES1", false, nullptr}),
    caseNameOf);

const LetteredWindow kSaving[] = {
    {"new patient", "EXPEDIENTE", true, "PBGUARDAR"},
    {"new recipe", "FILEOPEN", true, "PBGUARDAR"},
    {"new menu", "PANTMENU", true, "PBGUARDAR"},
    {"new programme", "SEMANAL", true, "PBGUARDAR"},
    {"practice data", "DATOSGRALES", false, "Guardar"},
};
INSTANTIATE_TEST_SUITE_P(Saving, WindowLetters, ::testing::ValuesIn(kSaving), caseNameOf);
INSTANTIATE_TEST_SUITE_P(Saving, SaveLetter, ::testing::ValuesIn(kSaving), caseNameOf);

}  // namespace
}  // namespace vitaplena
