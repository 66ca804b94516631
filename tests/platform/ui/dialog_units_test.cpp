#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPushButton>
#include <QWidget>

#include "platform/ui/dialog_units.h"
#include "platform/ui/layout_builder.h"

namespace vitaplena::ui {
namespace {

struct BaseUnitCase {
    int advance;
    int height;
    DialogBaseUnits expected;
};

TEST(DialogUnits, BaseUnitsRoundTheAverageLetterWidthAsWindowsDoes) {
    const BaseUnitCase cases[] = {
        {312, 13, {6, 13}},  // 12 per letter pair: exactly 6
        {286, 13, {6, 13}},  // 11 per pair rounds up to 6
        {260, 16, {5, 16}},  // 10 per pair: 5
        {259, 16, {5, 16}},  // 9.96 truncates to 9 per pair, which rounds up to 5
        {234, 12, {5, 12}},  // 9 per pair rounds up to 5
    };
    for (const BaseUnitCase& c : cases) {
        const DialogBaseUnits units = dialogBaseUnits(c.advance, c.height);
        EXPECT_EQ(units.averageWidth, c.expected.averageWidth) << c.advance;
        EXPECT_EQ(units.height, c.expected.height) << c.advance;
    }
}

struct ConversionCase {
    int du;
    DialogBaseUnits units;
    int x;
    int y;
};

TEST(DialogUnits, ConvertFourthsOfAverageWidthAndEighthsOfHeightRoundingHalvesUp) {
    const ConversionCase cases[] = {
        {143, {6, 13}, 215, 232},  // 214.5 -> 215, 232.375 -> 232
        {169, {6, 13}, 254, 275},  // 253.5 -> 254, 274.625 -> 275
        {4, {6, 13}, 6, 7},        // 6, 6.5 -> 7
        {0, {6, 13}, 0, 0},
        {-4, {6, 13}, -6, -7},  // negative offsets round away from zero too
        {304, {7, 16}, 532, 608},
    };
    for (const ConversionCase& c : cases) {
        EXPECT_EQ(horizontalPixels(c.du, c.units), c.x) << c.du;
        EXPECT_EQ(verticalPixels(c.du, c.units), c.y) << c.du;
    }
}

TEST(DialogUnits, RectangleConvertsPositionAndSize) {
    EXPECT_EQ(toPixels(QRect(188, 136, 72, 17), {6, 13}), QRect(282, 221, 108, 28));
}

class SaveWindow : public QWidget {
    Q_OBJECT
  public slots:
    void PBGUARDAR() {}
};

TEST(LayoutBuilder, PlacesControlsInPixelsFromTheWindowFontAndFindsThemByNameAndId) {
    SaveWindow window;
    const WindowLayout layout{QStringLiteral("Prueba"),
                              QStringLiteral("Ventana de prueba"),
                              QSize(200, 100),
                              {QStringLiteral("DejaVu Sans"), 8},
                              {},
                              {{100, QStringLiteral("PBGUARDAR"), ControlKind::PushButton,
                                QStringLiteral("&Guardar"), QRect(10, 20, 50, 14)},
                               {101, QStringLiteral("FTNOMBRE"), ControlKind::FixedText,
                                QStringLiteral("Nombre"), QRect(10, 40, 60, 8)}}};
    const DialogBaseUnits units = buildLayout(&window, layout);

    EXPECT_EQ(units.averageWidth, dialogBaseUnits(window.font()).averageWidth);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Ventana de prueba"));
    EXPECT_EQ(window.size(), QSize(horizontalPixels(200, units), verticalPixels(100, units)));
    auto* button = require<QPushButton>(&window, QStringLiteral("PBGUARDAR"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("&Guardar"));
    EXPECT_EQ(button->geometry(), toPixels(QRect(10, 20, 50, 14), units));
    EXPECT_EQ(controlById(&window, 101), require(&window, QStringLiteral("FTNOMBRE")));
    EXPECT_THROW(require<QPushButton>(&window, QStringLiteral("FTNOMBRE")), LayoutError);
}

TEST(LayoutBuilder, WindowsFacesAreDrawnWithTheirInstalledStandIns) {
    const struct {
        const char* named;
        const char* drawn;
    } cases[] = {{"MS Shell Dlg", "Liberation Sans"},
                 {"Microsoft Sans Serif", "Liberation Sans"},
                 {"Times New Roman", "Liberation Serif"},
                 {"Courier New", "Liberation Mono"}};
    for (const auto& c : cases) {
        const QFont font = fontOf({QString::fromLatin1(c.named), 8}, QFont());
        EXPECT_EQ(QFontInfo(font).family().toStdString(), c.drawn) << c.named;
        EXPECT_EQ(font.pointSize(), 8);
    }
}

}  // namespace
}  // namespace vitaplena::ui

#include "dialog_units_test.moc"
