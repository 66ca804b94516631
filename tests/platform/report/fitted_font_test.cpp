#include "platform/report/fitted_font.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>

#include "platform/report/layout_units.h"

// Sizes are checked against the face's own measures, whichever face the
// machine has: the tests hold for any installed font.
namespace vitaplena::report {
namespace {

QFont headingFont(double points) {
    return layoutFont(FontSpec{QStringLiteral("DejaVu Sans"), points, true, false, false},
                      FontSpec{QStringLiteral("DejaVu Sans"), 9, false, false, false});
}

QSizeF boxOf(double widthMm, double heightMm) {
    return QSizeF(toTwips(widthMm), toTwips(heightMm));
}

bool fitsIn(const QFont& font, const QString& text, QSizeF box) {
    const QFontMetricsF metrics(font, layoutDevice());
    return metrics.horizontalAdvance(text) <= box.width() && metrics.height() <= box.height();
}

QFont atPixels(QFont font, int pixels) {
    font.setPixelSize(pixels);
    return font;
}

const QString kLongName =
    QStringLiteral("Consultorio de Nutrición Clínica y Deportiva Dra. María José Ibáñez");

TEST(FittedFont, ATextThatFitsKeepsItsOwnSize) {
    const QFont own = headingFont(15);
    for (const QString& text : {QStringLiteral("Consultorio Vida Plena"), QString()})
        EXPECT_EQ(fittedFont(own, text, boxOf(176, 8)).pixelSize(), own.pixelSize())
            << text.toStdString();
}

TEST(FittedFont, ATooWideTextTakesTheLargestSizeThatFits) {
    const QFont own = headingFont(15);
    const QSizeF box = boxOf(100, 8);
    ASSERT_FALSE(fitsIn(own, kLongName, box)) << "the name must be too wide at its own size";
    const QFont fitted = fittedFont(own, kLongName, box);
    EXPECT_LT(fitted.pixelSize(), own.pixelSize());
    EXPECT_GE(fitted.pixelSize(), kSmallestFitPoints * 20);
    EXPECT_TRUE(fitsIn(fitted, kLongName, box));
    EXPECT_FALSE(fitsIn(atPixels(fitted, fitted.pixelSize() + 1), kLongName, box));
    EXPECT_TRUE(fitted.bold());
    EXPECT_EQ(fitted.family(), own.family());
    EXPECT_EQ(fittedFont(own, kLongName, box).pixelSize(), fitted.pixelSize());
}

TEST(FittedFont, ABoxTooLowForTheOwnSizeShrinksTheTextToItsHeight) {
    const QFont own = headingFont(15);
    const QSizeF box = boxOf(176, 3);
    const QFont fitted = fittedFont(own, QStringLiteral("Vida Plena"), box);
    EXPECT_LT(fitted.pixelSize(), own.pixelSize());
    EXPECT_TRUE(fitsIn(fitted, QStringLiteral("Vida Plena"), box));
}

TEST(FittedFont, NoTextShrinksBelowTheSmallestSize) {
    const QString endless(2000, u'M');
    const QFont fitted = fittedFont(headingFont(15), endless, boxOf(176, 8));
    EXPECT_EQ(fitted.pixelSize(), kSmallestFitPoints * 20);
    EXPECT_EQ(fittedFont(headingFont(3), endless, boxOf(176, 8)).pixelSize(), 60)
        << "a text already smaller than the floor keeps its size";
}

}  // namespace
}  // namespace vitaplena::report
