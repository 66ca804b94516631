#include "platform/ui/opener_activation.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

#include "platform/ui/message_box.h"

// The window a box or dialog opened over takes the keys again once it closes,
// as the test program's application object has it as the program's does: its
// Alt letters act with no click first.
namespace vitaplena::ui {
namespace {

// Closes the modal window that opens next, once it is on the screen.
void closeNextModal() {
    QTimer::singleShot(0, [] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            box->buttons().first()->click();
        else
            static_cast<QDialog*>(modal)->reject();
    });
}

TEST(OpenerActiveAgain, TheWindowABoxOpenedOverIsActiveAfterItAndItsLettersAct) {
    const struct {
        const char* box;
        std::function<void(QWidget*)> open;
    } cases[] = {
        {"message", [](QWidget* w) { messageBox(w, QStringLiteral("Falta el nombre")); }},
        {"question", [](QWidget* w) { yesNoBox(w, QStringLiteral("¿Desea reemplazarla?")); }},
        {"dialog",
         [](QWidget* w) {
             QDialog dialog(w);
             dialog.exec();
         }},
    };
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* name = new QLineEdit(&window);
    auto* save = new QPushButton(QStringLiteral("&Guardar"), &window);
    layout->addWidget(name);
    layout->addWidget(save);
    int saves = 0;
    QObject::connect(save, &QPushButton::clicked, [&saves] { ++saves; });
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        name->setFocus();
        closeNextModal();
        c.open(&window);
        QTRY_COMPARE(QApplication::activeWindow(), &window);
        const int before = saves;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
        QTRY_COMPARE(saves, before + 1);
    }
}

}  // namespace
}  // namespace vitaplena::ui
