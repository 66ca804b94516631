/*
 * Holds the shared checks that each older window's table of ControlCase rows runs. expectControl
 * finds a control by its layout id and compares its name, class, text, format, ground, text
 * colour, point size, and that it lies within the window. expectControls runs it over a whole
 * list. expectBeside checks that a caption stands left of its field on roughly the same line.
 */
#include "tests/dormant/control_cases.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>

#include "platform/ui/colour.h"
#include "platform/ui/layout_builder.h"

namespace vitaplena::testing {
namespace {

QString textOf(const QWidget* widget) {
    // Labels and buttons are compared by caption; any other widget by its accessible name, which
    // is where an edit keeps its case text.
    if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
    return widget->accessibleName();
}

}  // namespace

void expectControl(const QWidget& window, const ControlCase& c, int points) {
    const QWidget* widget = ui::controlById(&window, c.id);
    // ASSERT leaves only this call, so a missing id skips its own checks while expectControls goes
    // on with the remaining cases.
    ASSERT_NE(widget, nullptr) << c.id;
    EXPECT_EQ(widget->objectName(), QString::fromLatin1(c.name)) << c.id;
    EXPECT_STREQ(widget->metaObject()->className(), c.metaClass) << c.name;
    EXPECT_EQ(textOf(widget), QString::fromUtf8(c.text)) << c.name;
    EXPECT_EQ(widget->property(ui::kFormatProperty).toString(), QString::fromLatin1(c.format))
        << c.name;
    const QColor ground = ui::toQColor(ui::PredefinedColour::White);
    // A shaded control must fill its background with white and must also set its Base brush
    // explicitly, so that an edit paints white as well.
    if (c.shaded == Shaded::Yes) {
        EXPECT_TRUE(widget->autoFillBackground()) << c.name;
        EXPECT_EQ(widget->palette().color(QPalette::Window), ground) << c.name;
        EXPECT_TRUE(widget->palette().isBrushSet(QPalette::Active, QPalette::Base)) << c.name;
        EXPECT_EQ(widget->palette().color(QPalette::Base), ground) << c.name;
    } else {
        EXPECT_FALSE(widget->autoFillBackground()) << c.name;
    }
    // A control counts as blue only if its text colour equals the predefined blue exactly; a case
    // marked not blue must not match it.
    const bool blue =
        widget->palette().color(QPalette::Text) == ui::toQColor(ui::PredefinedColour::Blue);
    EXPECT_EQ(blue, c.blue == Blue::Yes) << c.name;
    EXPECT_EQ(widget->font().pointSize(), points) << c.name;
    // Geometry is in the parent's coordinates, compared against the window's own rectangle.
    EXPECT_TRUE(window.rect().contains(widget->geometry())) << c.name;
}

void expectControls(const QWidget& window, const std::vector<ControlCase>& cases, int points) {
    for (const ControlCase& c : cases)
        expectControl(window, c, points);
}

void expectBeside(const QWidget& window, const char* caption, const char* field) {
    const QRect left = ui::require(&window, QString::fromLatin1(caption))->geometry();
    const QRect right = ui::require(&window, QString::fromLatin1(field))->geometry();
    // The caption's right edge may touch the field's left edge but not pass it.
    EXPECT_LE(left.right(), right.left()) << caption << " " << field;
    // The vertical centres must differ by less than the field's height; for a field 20 pixels tall
    // that allows up to 19.
    EXPECT_LT(std::abs(left.center().y() - right.center().y()), right.height())
        << caption << " " << field;
}

}  // namespace vitaplena::testing
