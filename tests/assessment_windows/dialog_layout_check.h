#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QRect>
#include <QString>
#include <span>

#include "platform/ui/dialog_units.h"
#include "platform/ui/layout_builder.h"

namespace vitaplena::testing {

// One control of a dialog as its layout places it.
struct DialogControl {
    int id;
    const char* name;
    const char* caption;  // UTF-8; nullptr for a control without one
    QRect du;
};

// Checks every control of expected on dialog: its id and name, its caption, and its place in
// pixels for the dialog's font.
inline void expectLaidOut(const QWidget& dialog, std::span<const DialogControl> expected) {
    const ui::DialogBaseUnits units = ui::dialogBaseUnits(dialog.font());
    for (const DialogControl& c : expected) {
        SCOPED_TRACE(c.name);
        const QWidget* widget = ui::controlById(&dialog, c.id);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->objectName(), QString::fromLatin1(c.name));
        EXPECT_EQ(widget->geometry(), ui::toPixels(c.du, units));
        if (c.caption == nullptr) continue;
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            EXPECT_EQ(button->text(), QString::fromUtf8(c.caption));
        else if (const auto* label = qobject_cast<const QLabel*>(widget))
            EXPECT_EQ(label->text(), QString::fromUtf8(c.caption));
        else
            ADD_FAILURE() << "the control has no caption";
    }
}

}  // namespace vitaplena::testing
