// The exit of a program whose record, recipe and menu windows hold unsaved
// changes: each window comes forward, the active one, named in its question
// before the question is asked.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <deque>
#include <vector>

#include "foods/windows/pantmenu.h"
#include "foods/windows/pantrecetas.h"
#include "foods/windows/recetasbrowser.h"
#include "platform/ui/child_window_list.h"
#include "platform/ui/layout_builder.h"
#include "record/windows/expediente.h"
#include "shell/standardshellwindow.h"
#include "tests/shell/program_shell.h"
#include "tests/support/dates.h"

namespace vitaplena {
namespace {

const QString kRecord = QStringLiteral(
    "Hay cambios sin guardar en el expediente de Eva Mora. ¿Desea salir sin guardarlos?");
const QString kRecipe = QStringLiteral(
    "Hay cambios sin guardar en la receta «Pastel de elote». ¿Desea salir sin guardarlos?");
const QString kMenu = QStringLiteral(
    "Hay cambios sin guardar en el menú «Comida ligera». ¿Desea salir sin guardarlos?");

// A question as it stood when it was asked: its text and title, and the
// child window then active, whether its frame showed.
struct Question {
    QString text;
    QString title;
    QWidget* active = nullptr;
    bool activeShown = false;
};

// Answers each question by clicking the button of the next role, as a user
// who reads it, and notes what stood on the screen meanwhile.
class Answerer {
  public:
    Answerer(QMdiArea& area, std::deque<QMessageBox::ButtonRole> roles)
        : area_(area), roles_(std::move(roles)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start(5);
    }
    const std::vector<Question>& asked() const { return asked_; }

  private:
    void answer() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible() || roles_.empty()) return;
        QMdiSubWindow* active = area_.activeSubWindow();
        asked_.push_back({box->text(), box->windowTitle(),
                          active != nullptr ? active->widget() : nullptr,
                          active != nullptr && active->isVisible() && !active->isMinimized()});
        const QMessageBox::ButtonRole role = roles_.front();
        roles_.pop_front();
        for (QAbstractButton* button : box->buttons())
            if (box->buttonRole(button) == role) return QTest::mouseClick(button, Qt::LeftButton);
    }

    QMdiArea& area_;
    std::deque<QMessageBox::ButtonRole> roles_;
    QTimer timer_;
    std::vector<Question> asked_;
};

// A first run's data folder with the shell over it, the record, recipe and
// menu windows opened from it and each given changes: a new patient's
// names, a new recipe's name, a new menu's name. The menu window, opened
// last, is in front; the recipe editor stands behind it and the record
// window behind both.
class ExitWithChanges : public testing::ProgramShellTest {
  protected:
    void SetUp() override {
        ProgramShellTest::SetUp();
        if (HasFatalFailure()) return;
        record = new EXPEDIENTE(nullptr, context.dataFolder, context.CBDINGREDS, context.numbers,
                                [] { return testing::ymd(2026, 12, 16); });
        static_cast<ui::CommandHost&>(*shell).showChildWindow(record);
        click(record, "NUEVO");
        type(record, "CNOMBRES", QStringLiteral("Eva"));
        type(record, "CAPELLIDOS", QStringLiteral("Mora"));

        auto* list = qobject_cast<RECETASBROWSER*>(open(QStringLiteral("FILEOPEN")));
        ASSERT_NE(list, nullptr);
        click(list, "NUEVO");
        recipe = list->editor();
        ASSERT_NE(recipe, nullptr);
        type(recipe, "CNOMBRE", QStringLiteral("Pastel de elote"));

        menu = qobject_cast<PANTMENU*>(open(QStringLiteral("PANTMENU")));
        ASSERT_NE(menu, nullptr);
        click(menu, "NUEVO");
        type(menu, "CMENU", QStringLiteral("Comida ligera"));
        ASSERT_EQ(activeChild(), menu.data());
    }

    static void click(QWidget* window, const char* button) {
        ui::require<QPushButton>(window, QString::fromLatin1(button))->click();
    }
    static void type(QWidget* window, const char* field, const QString& text) {
        auto* edit = ui::require<QLineEdit>(window, QString::fromLatin1(field));
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }
    QPointer<EXPEDIENTE> record;
    QPointer<PANTRECETAS> recipe;
    QPointer<PANTMENU> menu;
};

// The user keeps the record to save it first: the program stays, with the
// record window in front. The next exit gives up all three.
TEST_F(ExitWithChanges, EachWindowComesForwardNamedInItsQuestionBeforeItIsAsked) {
    QSignalSpy exited(shell.get(), &STANDARDSHELLWINDOW::exited);
    {
        Answerer answerer(*shell->mdiArea(), {QMessageBox::NoRole});
        shell->menuAction(22609)->trigger();
        ASSERT_EQ(answerer.asked().size(), 1u);
        const Question& asked = answerer.asked()[0];
        EXPECT_EQ(asked.text, kRecord);
        EXPECT_EQ(asked.title, QStringLiteral("Expediente"));
        EXPECT_EQ(asked.active, record.data());
        EXPECT_TRUE(asked.activeShown);
    }
    EXPECT_EQ(exited.count(), 0);
    EXPECT_TRUE(shell->isVisible());
    EXPECT_EQ(activeChild(), record.data());
    ASSERT_FALSE(recipe.isNull());
    ASSERT_FALSE(menu.isNull());

    Answerer answerer(*shell->mdiArea(),
                      {QMessageBox::YesRole, QMessageBox::YesRole, QMessageBox::YesRole});
    shell->menuAction(22609)->trigger();
    const std::vector<Question>& asked = answerer.asked();
    ASSERT_EQ(asked.size(), 3u);
    const struct {
        QString text;
        QString title;
    } expected[] = {{kRecord, QStringLiteral("Expediente")},
                    {kRecipe, QStringLiteral("Receta Nueva")},
                    {kMenu, QStringLiteral("Menús")}};
    for (size_t i = 0; i < asked.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(asked[i].text, expected[i].text);
        EXPECT_EQ(asked[i].title, expected[i].title);
        EXPECT_TRUE(asked[i].activeShown);
    }
    EXPECT_NE(asked[1].active, nullptr);
    EXPECT_TRUE(qobject_cast<PANTRECETAS*>(asked[1].active) != nullptr);
    EXPECT_TRUE(qobject_cast<PANTMENU*>(asked[2].active) != nullptr);
    EXPECT_EQ(exited.count(), 1);
    EXPECT_FALSE(shell->isVisible());
}

}  // namespace
}  // namespace vitaplena
