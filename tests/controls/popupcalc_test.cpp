#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "controls/popupcalc.h"

namespace vitaplena {
namespace {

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
    EXPECT_EQ(calc.display()->text(), QStringLiteral("25.5"));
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

TEST(PopupCalcDialog, MemoryLineShowsTheMemory) {
    NumberSettings settings;
    POPUPCALC calc(settings, QStringLiteral("12.5"));
    click(calc, "M+");
    EXPECT_EQ(calc.memoryLine()->text(), QStringLiteral("M=          12.5"));
}

TEST(PopupCalcDialog, AnErrorIsNeverHandedBack) {
    NumberSettings settings;
    POPUPCALC calc(settings, QStringLiteral("8"));
    click(calc, "/ 0 Salvar");
    EXPECT_TRUE(calc.SEXPORT().isEmpty());
    EXPECT_EQ(calc.result(), QDialog::Rejected);
}

TEST(PopupCalcDialog, CancelarHandsNothingBackAndRestoresFixedDecimals) {
    NumberSettings settings;
    settings.fixed = true;
    POPUPCALC calc(settings, QStringLiteral("3"));
    EXPECT_FALSE(settings.fixed);
    click(calc, "5 Cancelar");
    EXPECT_TRUE(calc.SEXPORT().isEmpty());
    EXPECT_TRUE(settings.fixed);
}

}  // namespace
}  // namespace vitaplena
