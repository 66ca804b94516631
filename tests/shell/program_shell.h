#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <memory>

#include "shell/standardshellwindow.h"
#include "store/app_context.h"
#include "tests/xbase/support/temp_dir.h"

namespace vitaplena::testing {

// A first run's data folder with the program's main window over it, shown
// and active, the shared tables open and the commands of every window the
// menus open registered as the start registers them.
class ProgramShellTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The child window in front, if any.
    QWidget* activeChild() const;
    // Runs the command: the child window it brought forward, if a new one.
    QWidget* open(const QString& command);

    xbase::testing::TempDir dir;
    AppContext context;
    std::unique_ptr<STANDARDSHELLWINDOW> shell;
};

}  // namespace vitaplena::testing
