#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/ui/message_box.h"
#include "tests/support/one_line.h"

namespace vitaplena::ui {
namespace {

TEST(MessageBoxes, QuestionOffersSiAndNoWithSiAsDefault) {
    auto box = makeYesNoBox(nullptr, QStringLiteral("¿Desea modificar el Nombre del Menú?"));
    const QList<QAbstractButton*> buttons = box->buttons();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(box->buttonRole(buttons[0]), QMessageBox::YesRole);
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("&Sí"));
    EXPECT_EQ(buttons[1]->text(), QStringLiteral("&No"));
    EXPECT_EQ(box->defaultButton(), buttons[0]);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Vitaplena XR"));
}

TEST(MessageBoxes, YesNoBoxAnswersWhatTheUserPressed) {
    for (const bool yes : {true, false}) {
        QTimer::singleShot(0, [yes] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            box->buttons().at(yes ? 0 : 1)->click();
        });
        EXPECT_EQ(yesNoBox(nullptr, QStringLiteral("¿Seguro?")), yes);
    }
}

// Escape answers "No", or nothing on a question whose "No" throws away what
// the user typed: that box stays until "Sí" or "No" is chosen.
TEST(MessageBoxes, EscapeAnswersNoUnlessTheQuestionSaysItDoesNothing) {
    for (const EscapeAnswer escape : {EscapeAnswer::No, EscapeAnswer::Nothing}) {
        bool stayed = false;
        QTimer::singleShot(0, [&stayed] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QTest::keyClick(box, Qt::Key_Escape);
            box->close();
            QCoreApplication::processEvents();
            stayed = box->isVisible();
            if (stayed) box->buttons().at(0)->click();
        });
        const bool yes = yesNoBox(nullptr, QStringLiteral("¿Desea guardar las Modificaciones?"),
                                  kProgramCaption, DefaultAnswer::Yes, escape);
        EXPECT_EQ(stayed, escape == EscapeAnswer::Nothing);
        EXPECT_EQ(yes, escape == EscapeAnswer::Nothing);
    }
}

TEST(MessageBoxes, MessageHasOneAceptarButtonAndTheText) {
    auto box = makeMessageBox(nullptr, QStringLiteral("Falta el nombre del Menú"));
    ASSERT_EQ(box->buttons().size(), 1);
    EXPECT_EQ(box->buttons()[0]->text(), QStringLiteral("&Aceptar"));
    EXPECT_EQ(box->text(), QStringLiteral("Falta el nombre del Menú"));
}

}  // namespace
}  // namespace vitaplena::ui

namespace vitaplena::ui {
namespace {

TEST(MessageBoxes, ARiskyQuestionCanMakeNoTheDefault) {
    auto box = makeYesNoBox(nullptr, QStringLiteral("¿Desea continuar?"), kProgramCaption,
                            DefaultAnswer::No);
    ASSERT_EQ(box->buttons().size(), 2);
    EXPECT_EQ(box->defaultButton(), box->buttons()[1]);
    EXPECT_EQ(box->buttonRole(box->defaultButton()), QMessageBox::NoRole);
}

}  // namespace
}  // namespace vitaplena::ui

namespace vitaplena::ui {
namespace {

// A path wraps after its slashes; at the start of a line it stays whole in
// the box, which is as wide as the path at least, while the sentence before
// it wraps as usual.
TEST(MessageBoxes, TheBoxIsWideEnoughToKeepAPathThatStartsALineWhole) {
    const QString path =
        QStringLiteral("/home/usuaria/documentos/configuraciones/del/programa/Vitaplena/win.ini");
    const QString text = QStringLiteral(
                             "Escriba la ruta del dispositivo en la clave del puerto, en la "
                             "sección de los puertos del archivo\n") +
                         path + QStringLiteral(" y vuelva a pulsar \"Inicia\".");
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), text);
        EXPECT_TRUE(box->rect().contains(label->geometry()));
        EXPECT_TRUE(testing::onOneLine(text, label->font(), path, label->width()))
            << label->width();
        const int narrow = label->fontMetrics().horizontalAdvance(path) / 2;
        EXPECT_FALSE(testing::onOneLine(text, label->font(), path, narrow));
        box->buttons().constFirst()->click();
    });
    messageBoxKeepingWhole(nullptr, text, {path});
}

}  // namespace
}  // namespace vitaplena::ui
