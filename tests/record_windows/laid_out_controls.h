#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QRect>
#include <QString>
#include <span>

#include "platform/ui/dialog_units.h"
#include "platform/ui/layout_builder.h"
#include "record/windows/pagina2.h"
#include "tests/record_windows/section_fields.h"

namespace vitaplena::testing {

// One control of a dated page's layout as the page must have built it,
// with the field of the section's table it shows.
struct LaidOutControl {
    int id;
    const char* name;
    const char* field;    // empty for a control no row names
    const char* caption;  // UTF-8; nullptr for a control without one
    bool bold;
    QRect du;
};

// Checks every control of expected on page: its name, field, rectangle,
// caption, and (except the grid gridId, which keeps the kit's font) the
// page font "Microsoft Sans Serif" 8 in its weight.
inline void expectLaidOut(const PAGINA2& page, std::span<const LaidOutControl> expected,
                          int gridId) {
    const ui::DialogBaseUnits units = ui::dialogBaseUnits(page.font());
    const QFont pageFont =
        ui::fontOf({QStringLiteral("Microsoft Sans Serif"), 8, false}, page.font());
    for (const LaidOutControl& c : expected) {
        SCOPED_TRACE(c.name);
        const QWidget* widget = ui::controlById(&page, c.id);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->objectName(), QString::fromLatin1(c.name));
        EXPECT_EQ(storedFieldOf(page, widget->objectName()), QString::fromLatin1(c.field));
        EXPECT_EQ(widget->geometry(), ui::toPixels(c.du, units));
        if (c.id != gridId) {
            EXPECT_EQ(widget->font().family(), pageFont.family());
            EXPECT_EQ(widget->font().pointSize(), 8);
            EXPECT_EQ(widget->font().bold(), c.bold);
        }
        if (c.caption == nullptr) continue;
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            EXPECT_EQ(button->text(), QString::fromUtf8(c.caption));
        else
            EXPECT_EQ(qobject_cast<const QLabel*>(widget)->text(), QString::fromUtf8(c.caption));
    }
}

}  // namespace vitaplena::testing
