#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QRect>
#include <QSize>
#include <QString>
#include <span>
#include <string>

#include "platform/ui/dialog_units.h"
#include "platform/ui/layout_builder.h"
#include "record/windows/pagina2.h"
#include "tests/record_windows/page_fonts.h"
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

// What a dated page's layout says of the page itself.
struct LaidOutPage {
    const char* title;  // UTF-8
    const char* name;
    const std::string& table;
    QSize du;
};

// Checks page against its layout: its title, name, table and size, then
// every control of expected, in id order with none after the last: its
// name, field, rectangle, caption, and (except the grid gridId, which keeps
// the kit's font) the page font "Microsoft Sans Serif" 8 in its weight.
inline void expectLaidOut(const PAGINA2& page, const LaidOutPage& laidOut,
                          std::span<const LaidOutControl> expected, int gridId) {
    const ui::DialogBaseUnits units = ui::dialogBaseUnits(page.font());
    EXPECT_EQ(page.windowTitle(), QString::fromUtf8(laidOut.title));
    EXPECT_EQ(page.objectName(), QString::fromLatin1(laidOut.name));
    EXPECT_EQ(page.property(ui::kTableProperty).toString(), QString::fromStdString(laidOut.table));
    EXPECT_EQ(page.size(), ui::toPixels(QRect(QPoint(), laidOut.du), units).size());
    EXPECT_EQ(ui::controlById(&page, expected.back().id + 1), nullptr);
    const QFont pageFont = ui::fontOf(kPageFont, page.font());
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
