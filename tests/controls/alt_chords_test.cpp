#include "controls/alt_chords.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>
#include <memory>
#include <string>

#include "controls/barrayserver.h"
#include "controls/browsers.h"
#include "controls/fieldformats.h"
#include "controls/rightsle.h"
#include "tests/support/cell_typing.h"

namespace vitaplena {
namespace {

// A page of fields as the record's pages have them: a caption whose letter
// leads to its field, a text field, a number field, a drop-down, a note and a
// grid of lines; the Alt chords kept from typing while it lives.
struct AltChords : ::testing::Test {
    QWidget page;
    AltChordsTypeNothing chords{&page};
    NumberSettings settings;
    QLineEdit* surname = new QLineEdit(QStringLiteral("Gomez"), &page);
    QLineEdit* name = new QLineEdit(QStringLiteral("Ana"), &page);
    RIGHTSLE* weight = new RIGHTSLE(settings, &page);
    QComboBox* sex = new QComboBox(&page);
    QPlainTextEdit* note = new QPlainTextEdit(QStringLiteral("Sin alergias"), &page);
    BARRAYSERVER lines{{{QStringLiteral("Platillo"), 'C', 20, 0}}};
    BBROWSER* grid = new BBROWSER(&page);

    void SetUp() override {
        auto* caption = new QLabel(QStringLiteral("&Apellidos"), &page);
        caption->setBuddy(surname);
        weight->setFieldSpec(std::make_unique<UNDECIMAL>());
        weight->setNumber(70.5);
        sex->addItems({QStringLiteral("Femenino"), QStringLiteral("Masculino")});
        lines.USE({{QStringLiteral("arroz")}, {QStringLiteral("frijol")}});
        lines.setEditable(0, true);
        grid->setModel(&lines);
        grid->setAutoEdit(AutoEdit::SENSITIVE);
        int y = 0;
        for (QWidget* control :
             std::initializer_list<QWidget*>{caption, surname, name, weight, sex, note, grid})
            control->setGeometry(0, std::exchange(y, y + 40), 300, 36);
        grid->resize(300, 120);
        page.resize(320, 400);
        page.show();
        QApplication::setActiveWindow(&page);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    }
    // What each field shows.
    std::string shown() const {
        const QStringList texts{surname->text(),     name->text(),
                                weight->text(),      sex->currentText(),
                                note->toPlainText(), lines.value(0, 0).toString(),
                                editorText()};
        return texts.join(QStringLiteral(" | ")).toStdString();
    }
    QString editorText() const {
        const auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(lines.index(0, 0)));
        return editor ? editor->text() : QString();
    }
    static void press(QWidget* field, char key, Qt::KeyboardModifiers held) {
        field->setFocus();
        QTest::keyClick(field, key, held);
        QCoreApplication::processEvents();
    }
};

// An Alt chord no caption takes types nothing, whatever field has the focus:
// a text, a number, a drop-down, a note, a grid's cell or its open editor.
TEST_F(AltChords, AChordNoCaptionTakesTypesNothingInAnyField) {
    const std::function<QWidget*()> fields[] = {
        [&] { return name; },
        [&] { return weight; },
        [&] { return sex; },
        [&] { return note; },
        [&]() -> QWidget* {
            grid->setCurrentIndex(lines.index(0, 0));
            return grid;
        },
        [&] {
            testing::typeIntoCell(*grid, lines.index(0, 0), QStringLiteral("lenteja"));
            return QApplication::focusWidget();
        },
    };
    for (const auto& field : fields) {
        QWidget* focused = field();
        SCOPED_TRACE(focused->metaObject()->className());
        const std::string before = shown();
        for (const char key : {'q', 'm', '5'}) {
            for (const Qt::KeyboardModifiers held :
                 {Qt::KeyboardModifiers(Qt::AltModifier), Qt::AltModifier | Qt::ShiftModifier}) {
                press(focused, key, held);
                EXPECT_EQ(shown(), before) << key;
                EXPECT_EQ(QApplication::focusWidget(), focused) << key;
            }
        }
    }
    // The grid opened no editor on the chords.
    grid->commitEdit();
    EXPECT_EQ(lines.value(1, 0).toString(), QStringLiteral("frijol"));
}

// A caption's letter still leads to its field, typing nothing there either.
TEST_F(AltChords, ACaptionsLetterLeadsToItsFieldAndTypesNothing) {
    press(name, 'a', Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), surname);
    EXPECT_EQ(surname->text(), QStringLiteral("Gomez"));
    EXPECT_EQ(name->text(), QStringLiteral("Ana"));
}

// AltGr types its characters: Windows hands it over as Ctrl with Alt, X11
// without Alt at all (or as the group switch).
TEST_F(AltChords, AltGrTypesItsCharacter) {
    const Qt::KeyboardModifiers altGr[] = {Qt::ControlModifier | Qt::AltModifier,
                                           Qt::GroupSwitchModifier, Qt::NoModifier};
    for (const Qt::KeyboardModifiers held : altGr) {
        name->setText(QStringLiteral("ana"));
        name->end(false);
        press(name, '@', held);
        EXPECT_EQ(name->text(), QStringLiteral("ana@")) << int(held);
    }
}

}  // namespace
}  // namespace vitaplena
