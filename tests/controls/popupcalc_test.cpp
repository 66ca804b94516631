/*
 * Drives the POPUPCALC dialog as a user would, clicking buttons found by caption and typing into
 * its display. It then checks the display, the memory line, the text SEXPORT hands back with the
 * dialog's result, and where each widget sits. Each test builds its own NumberSettings, which the
 * dialog changes while it is open.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "controls/popupcalc.h"
#include "platform/ui/dialog_units.h"

namespace vitaplena {
namespace {

// Splits the captions on single spaces and clicks each button in turn; a caption with no button
// fails the ASSERT, which returns from this helper only, so later clicks are skipped while the
// calling test goes on.
void click(POPUPCALC& calc, const char* captions) {
    for (const QString& caption : QString::fromLatin1(captions).split(u' ')) {
        QPushButton* b = calc.button(caption);
        ASSERT_NE(b, nullptr) << caption.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
}

TEST(PopupCalcDialog, ButtonsCalculateAndSalvarHandsTheResultBack) {
    NumberSettings settings;
    POPUPCALC calc(settings, QStringLiteral("25.50"));
    EXPECT_EQ(calc.windowTitle(), QStringLiteral("Calculator"));
    // The opening text is shown as a number, so the trailing zero of 25.50 is dropped.
    EXPECT_EQ(calc.display()->text(), QStringLiteral("25.5"));
    // Salvar finishes the pending 25.5 + 4 before handing back 29.5 and accepting the dialog.
    click(calc, "+ 4 Salvar");
    EXPECT_EQ(calc.SEXPORT(), QStringLiteral("29.5"));
    EXPECT_EQ(calc.result(), QDialog::Accepted);
}

TEST(PopupCalcDialog, KeyboardTypesIntoTheDisplay) {
    NumberSettings settings;
    POPUPCALC calc(settings, QStringLiteral("0"));
    click(calc, "C");
    QTest::keyClicks(calc.display(), QStringLiteral("12*3"));
    QTest::keyClick(calc.display(), Qt::Key_Return);
    EXPECT_EQ(calc.display()->text(), QStringLiteral("36."));
}

TEST(PopupCalcDialog, TypedKeysReplaceTheDisplaysSelection) {
    NumberSettings settings;
    POPUPCALC whole(settings, QStringLiteral("81.25"));
    whole.display()->selectAll();
    QTest::keyClicks(whole.display(), QStringLiteral("72,5+1,5="));
    EXPECT_EQ(whole.display()->text(), QStringLiteral("74."));
    POPUPCALC part(settings, QStringLiteral("81.25"));
    // Selects the 25 of 81.25, from position 3 for two characters; Backspace removes it and leaves
    // the point.
    part.display()->setSelection(3, 2);
    QTest::keyClick(part.display(), Qt::Key_Backspace);
    EXPECT_EQ(part.display()->text(), QStringLiteral("81."));
    QTest::keyClicks(part.display(), QStringLiteral("5"));
    EXPECT_EQ(part.display()->text(), QStringLiteral("81.5"));
}

TEST(PopupCalcDialog, MemoryLineShowsTheMemory) {
    NumberSettings settings;
    POPUPCALC calc(settings, QStringLiteral("12.5"));
    click(calc, "M+");
    EXPECT_EQ(calc.memoryLine()->text(), QStringLiteral("M=          12.5"));
}

TEST(PopupCalcDialog, AnErrorIsNeverHandedBack) {
    NumberSettings settings;
    POPUPCALC calc(settings, QStringLiteral("8"));
    // Dividing 8 by 0 leaves the display in error, so Salvar hands back an empty text and the
    // dialog ends rejected.
    click(calc, "/ 0 Salvar");
    EXPECT_TRUE(calc.SEXPORT().isEmpty());
    EXPECT_EQ(calc.result(), QDialog::Rejected);
}

TEST(PopupCalcDialog, CancelarHandsNothingBackAndRestoresFixedDecimals) {
    NumberSettings settings;
    settings.fixed = true;
    POPUPCALC calc(settings, QStringLiteral("3"));
    // Opening the dialog turns off fixed decimals in the shared settings, and Cancelar turns them
    // back on.
    EXPECT_FALSE(settings.fixed);
    click(calc, "5 Cancelar");
    EXPECT_TRUE(calc.SEXPORT().isEmpty());
    EXPECT_TRUE(settings.fixed);
}

TEST(PopupCalcDialog, IsLaidOutInDialogUnitsOfItsFont) {
    NumberSettings settings;
    POPUPCALC calc(settings, QStringLiteral("0"));
    const ui::DialogBaseUnits units = ui::dialogBaseUnits(calc.font());
    // Every expected rectangle is given in dialog units and converted with the same font's base
    // units, so the checks hold at any font size.
    EXPECT_EQ(calc.size(), ui::toPixels(QRect(0, 0, 104, 163), units).size());
    EXPECT_EQ(calc.display()->geometry(), ui::toPixels(QRect(5, 5, 95, 14), units));
    EXPECT_EQ(calc.memoryLine()->geometry(), ui::toPixels(QRect(30, 23, 70, 9), units));
    const struct {
        const char* caption;
        QRect du;
    } buttons[] = {{"0", {5, 125, 35, 15}},       {"7", {5, 65, 15, 15}},
                   {"=", {85, 105, 15, 35}},      {"MC", {85, 35, 15, 10}},
                   {".", {45, 125, 15, 15}},      {"Salvar", {60, 144, 40, 15}},
                   {"Cancelar", {5, 144, 40, 15}}};
    for (const auto& b : buttons) {
        QPushButton* button = calc.button(QString::fromLatin1(b.caption));
        ASSERT_NE(button, nullptr) << b.caption;
        EXPECT_EQ(button->geometry(), ui::toPixels(b.du, units)) << b.caption;
    }
}

}  // namespace
}  // namespace vitaplena
