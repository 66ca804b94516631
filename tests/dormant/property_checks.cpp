/*
 * Helpers shared by the data window tests: a set-then-get round trip, and a check that a set
 * throws a PropertyError naming the property.
 */
#include "tests/dormant/property_checks.h"

#include <gtest/gtest.h>

namespace vitaplena::testing {

void expectRoundTrip(ui::DataWindow& loose, ui::DataWindow& bound, const QString& name,
                     const QVariant& value) {
    loose.set(name, value);
    bound.set(name, value);
    EXPECT_EQ(loose.get(name), value) << name.toStdString();
    EXPECT_EQ(bound.get(name), value) << name.toStdString();
    // Only the bound window has a binder to check, and it must hold the same value get() returned.
    EXPECT_EQ(bound.binder().value(name), value) << name.toStdString();
}

void expectRefused(ui::DataWindow& window, const QString& name, const QVariant& value) {
    try {
        window.set(name, value);
        // This line is reached only when set() returns normally. An exception other than
        // PropertyError passes on to the test.
        ADD_FAILURE() << name.toStdString() << " took " << value.toString().toStdString();
    } catch (const ui::PropertyError& error) {
        // The error must name the property twice: in property(), and within its what() text.
        EXPECT_EQ(error.property(), name);
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(name)) << error.what();
    }
}

}  // namespace vitaplena::testing
