#include <gtest/gtest.h>

#include <QApplication>

#include "platform/ui/opener_activation.h"

// Widget tests need one application object for the whole run.
// Tests never need a display: they run on the offscreen platform, where, as
// without a window manager, a window is active again after a box closes only
// as the program's application object makes it.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    new vitaplena::ui::OpenerActiveAgain(&app);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
