#include "platform/ui/message_box.h"

#include <QPushButton>

namespace vitaplena::ui {

std::unique_ptr<QMessageBox> makeMessageBox(QWidget* parent, const QString& text,
                                            const QString& caption, QMessageBox::Icon icon) {
    auto box = std::make_unique<QMessageBox>(icon, caption, text, QMessageBox::NoButton, parent);
    box->addButton(QStringLiteral("&Aceptar"), QMessageBox::AcceptRole);
    return box;
}

std::unique_ptr<QMessageBox> makeYesNoBox(QWidget* parent, const QString& question,
                                          const QString& caption, DefaultAnswer preset) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question, caption, question,
                                             QMessageBox::NoButton, parent);
    QPushButton* yes = box->addButton(QStringLiteral("&Sí"), QMessageBox::YesRole);
    QPushButton* no = box->addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    box->setDefaultButton(preset == DefaultAnswer::Yes ? yes : no);
    box->setEscapeButton(no);
    return box;
}

void messageBox(QWidget* parent, const QString& text, const QString& caption,
                QMessageBox::Icon icon) {
    makeMessageBox(parent, text, caption, icon)->exec();
}

bool yesNoBox(QWidget* parent, const QString& question, const QString& caption,
              DefaultAnswer preset) {
    auto box = makeYesNoBox(parent, question, caption, preset);
    box->exec();
    return box->buttonRole(box->clickedButton()) == QMessageBox::YesRole;
}

}  // namespace vitaplena::ui
