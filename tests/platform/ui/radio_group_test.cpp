#include "platform/ui/radio_group.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>
#include <QWidget>
#include <vector>

#include "platform/ui/binder.h"
#include "platform/ui/layout_builder.h"

namespace vitaplena::ui {
namespace {

ControlSpec group(int id, const char* name, const char* caption, QRect du) {
    return radioGroupControl(id, QString::fromLatin1(name), QString::fromUtf8(caption), du);
}

ControlSpec control(int id, const char* name, ControlKind kind, const char* caption, QRect du) {
    return {id, QString::fromLatin1(name), kind, QString::fromUtf8(caption), du};
}

// Two questions side by side, their buttons siblings of every other control,
// and a frame of check boxes with no button of its own.
WindowLayout questions() {
    ControlSpec bound = group(100, "RGBSINO", "&Pregunta", QRect(4, 4, 80, 24));
    bound.field = QStringLiteral("SINO");
    return {QStringLiteral("Preguntas"),
            QStringLiteral("Preguntas"),
            QSize(200, 80),
            {},
            {},
            {bound, control(101, "RBSI", ControlKind::RadioButton, "Sí", QRect(8, 14, 30, 10)),
             control(102, "RBNO", ControlKind::RadioButton, "No", QRect(44, 14, 30, 10)),
             group(103, "RGBCUANTO", "&Cuánto", QRect(90, 4, 100, 24)),
             control(104, "RBPOCO", ControlKind::RadioButton, "Poco", QRect(94, 14, 30, 10)),
             control(105, "RBMUCHO", ControlKind::RadioButton, "Mucho", QRect(130, 14, 40, 10)),
             group(106, "RGBMARCO", "&Tipo", QRect(4, 40, 120, 24)),
             control(107, "LUNO", ControlKind::CheckBox, "Uno", QRect(8, 50, 40, 10))},
            QStringLiteral("Tabla.DBF")};
}

struct RadioGroupTest : ::testing::Test {
    void SetUp() override {
        buildLayout(&window, layout);
        fillRadioGroups(&window, {{QStringLiteral("RGBSINO"),
                                   {QStringLiteral("RBSI"), QStringLiteral("RBNO")}}});
        howMuch()->addButton(button("RBPOCO"), 1);
        howMuch()->addButton(button("RBMUCHO"), 3);
    }
    RadioGroup* yesNo() { return require<RadioGroup>(&window, QStringLiteral("RGBSINO")); }
    RadioGroup* howMuch() { return require<RadioGroup>(&window, QStringLiteral("RGBCUANTO")); }
    QRadioButton* button(const char* name) {
        return require<QRadioButton>(&window, QString::fromLatin1(name));
    }

    WindowLayout layout = questions();
    QWidget window;
};

TEST_F(RadioGroupTest, NoButtonChosenIsZero) {
    EXPECT_EQ(yesNo()->value(), 0);
    EXPECT_EQ(howMuch()->value(), 0);
}

TEST_F(RadioGroupTest, FilledButtonsCarryOneTwoThreeInTheirOrder) {
    const std::vector<QRadioButton*> buttons = yesNo()->buttons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0], button("RBSI"));
    EXPECT_EQ(buttons[1], button("RBNO"));
    yesNo()->setValue(2);
    EXPECT_TRUE(button("RBNO")->isChecked());
}

TEST_F(RadioGroupTest, FillingAMissingButtonThrows) {
    EXPECT_THROW(fillRadioGroups(&window, {{QStringLiteral("RGBMARCO"), {QStringLiteral("RBX")}}}),
                 LayoutError);
}

TEST_F(RadioGroupTest, ValueIsWhatTheChosenButtonCarries) {
    const struct {
        int value;
        const char* checked;  // nullptr: none
    } cases[] = {{3, "RBMUCHO"}, {1, "RBPOCO"}, {0, nullptr}, {2, nullptr}, {3, "RBMUCHO"}};
    for (const auto& c : cases) {
        howMuch()->setValue(c.value);
        EXPECT_EQ(button("RBPOCO")->isChecked(), c.checked && QByteArray(c.checked) == "RBPOCO")
            << c.value;
        EXPECT_EQ(button("RBMUCHO")->isChecked(), c.checked && QByteArray(c.checked) == "RBMUCHO")
            << c.value;
        EXPECT_EQ(howMuch()->value(), c.checked ? c.value : 0) << c.value;
    }
}

TEST_F(RadioGroupTest, ButtonsExcludeOnlyTheirOwnGroupsButtons) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(button("RBNO"), Qt::LeftButton);
    QTest::mouseClick(button("RBMUCHO"), Qt::LeftButton);
    EXPECT_EQ(yesNo()->value(), 2);
    EXPECT_EQ(howMuch()->value(), 3);
    QTest::mouseClick(button("RBSI"), Qt::LeftButton);
    EXPECT_EQ(yesNo()->value(), 1);
    EXPECT_FALSE(button("RBNO")->isChecked());
    EXPECT_EQ(howMuch()->value(), 3);
}

TEST_F(RadioGroupTest, BinderReadsAndWritesTheGroupsValue) {
    const Binder binder(&window, layout);
    binder.setValue(QStringLiteral("SINO"), 2);
    EXPECT_TRUE(button("RBNO")->isChecked());
    EXPECT_EQ(binder.value(QStringLiteral("SINO")), QVariant(2));
    binder.setValue(QStringLiteral("SINO"), 0);
    EXPECT_EQ(binder.value(QStringLiteral("SINO")), QVariant(0));
}

TEST_F(RadioGroupTest, MnemonicGoesToTheChosenButtonElseTheFirstElseTheNextControl) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    howMuch()->setValue(3);
    const struct {
        Qt::Key key;
        const char* focused;
    } cases[] = {{Qt::Key_C, "RBMUCHO"}, {Qt::Key_P, "RBSI"}, {Qt::Key_T, "LUNO"}};
    for (const auto& c : cases) {
        QTest::keyClick(&window, c.key, Qt::AltModifier);
        ASSERT_NE(QApplication::focusWidget(), nullptr) << c.focused;
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.focused));
    }
}

}  // namespace
}  // namespace vitaplena::ui
