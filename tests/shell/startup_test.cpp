// START makes the application object itself, so these cases run in a process
// of their own, one start each.
#include "shell/startup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <stdexcept>

#include "platform/ui/message_box.h"
#include "shell/splashscreen.h"
#include "shell/standardshellwindow.h"
#include "tests/xbase/support/temp_dir.h"

namespace vitaplena {
namespace {

using namespace std::chrono_literals;

bool splashShowing() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<SPLASHSCREEN*>(widget) != nullptr) return true;
    return false;
}

// Answers each box of the start only once the splash has gone, as a user who
// reads it for longer than the splash lasts: "Ignorar" where offered, else the
// box's own button. A splash still there after five seconds is noted and the
// box answered anyway, so a fault fails the test instead of hanging it.
class LateReader {
  public:
    LateReader() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start();
    }

    QStringList texts;
    bool splashOutlivedABox = false;

  private:
    void look() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            waited_ = 0;
            return;
        }
        if (splashShowing() && ++waited_ < 500) return;
        splashOutlivedABox = splashOutlivedABox || splashShowing();
        texts.append(box->text());
        answer(*box);
    }

    static void answer(QMessageBox& box) {
        for (QAbstractButton* button : box.buttons())
            if (button->text() == QStringLiteral("&Ignorar")) return button->click();
        box.done(0);
    }

    QTimer timer_;
    int waited_ = 0;
};

TEST(Start, BoxesAnsweredAfterTheSplashHasGoneStillLeadToTheMainWindow) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    xbase::testing::TempDir dir;
    std::filesystem::current_path(dir.path());

    std::unique_ptr<LateReader> reader;
    QStringList texts;
    bool splashOutlivedABox = false;
    bool shellShown = false;
    bool laterStepRan = false;
    StartupSteps steps;
    steps.splashLifetime = 50ms;
    steps.prepareTables = [&](const StepGuard& guard) {
        reader = std::make_unique<LateReader>();
        guard([] { throw std::runtime_error("La tabla PACIENTES.DBF está dañada."); });
        guard([&] { laterStepRan = true; });
        ui::messageBox(nullptr, QStringLiteral("Al iniciar se repararon tablas."),
                       ui::kProgramCaption, QMessageBox::Information);
        return false;
    };
    steps.openSharedTables = [&](STANDARDSHELLWINDOW& shell, const StepGuard&) {
        QTimer::singleShot(0, &shell, [&] {
            shellShown = shell.isVisible();
            texts = reader->texts;
            splashOutlivedABox = reader->splashOutlivedABox;
            reader.reset();
            QCoreApplication::exit(0);
        });
    };

    int argc = 1;
    char name[] = "startup_test";
    char* argv[] = {name, nullptr};
    AppContext context;
    EXPECT_EQ(START(argc, argv, context, steps), 0);

    EXPECT_TRUE(shellShown);
    EXPECT_TRUE(laterStepRan) << "a step that failed kept the next one from running";
    EXPECT_FALSE(splashOutlivedABox) << "the splash stayed past its time under a box";
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts.at(1), QStringLiteral("Al iniciar se repararon tablas."));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(dir.file("Errores.log"))));
    std::filesystem::current_path("/");
}

}  // namespace
}  // namespace vitaplena
