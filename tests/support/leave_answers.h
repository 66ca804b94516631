#pragma once

#include <QMessageBox>

namespace vitaplena::testing {

// An answer to whether to leave a form without saving: "Sí" leaves it, "No"
// stays in it.
struct LeaveAnswer {
    const char* what;
    QMessageBox::ButtonRole answer;
    bool leaves;
};

inline constexpr LeaveAnswer kLeaveAnswers[] = {{"Si", QMessageBox::YesRole, true},
                                                {"No", QMessageBox::NoRole, false}};

}  // namespace vitaplena::testing
