#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>

namespace vitaplena::testing {

// Runs the program's tests on the offscreen platform with the screens of the
// file VITAPLENA_SCREENS names, else of screens, whatever platform the
// environment names: the screens are the platform's from its start on.
inline int runOnScreens(int argc, char** argv, const QByteArray& screens) {
    const QByteArray file =
        qEnvironmentVariableIsSet("VITAPLENA_SCREENS") ? qgetenv("VITAPLENA_SCREENS") : screens;
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + file);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

}  // namespace vitaplena::testing
