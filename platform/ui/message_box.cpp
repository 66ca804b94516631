#include "platform/ui/message_box.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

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

void messageBoxKeepingWhole(QWidget* parent, const QString& text, const QStringList& wholes,
                            const QString& caption, QMessageBox::Icon icon) {
    auto box = makeMessageBox(parent, text, caption, icon);
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        const QFontMetrics metrics(label->font());
        int widest = 0;
        for (const QString& whole : wholes)
            widest =
                std::max(widest, metrics.horizontalAdvance(whole) + metrics.averageCharWidth());
        const int room = box->screen()->availableGeometry().width() * 3 / 4;
        label->setMinimumWidth(std::min(widest, room));
    }
    box->exec();
}

bool yesNoBox(QWidget* parent, const QString& question, const QString& caption,
              DefaultAnswer preset) {
    auto box = makeYesNoBox(parent, question, caption, preset);
    box->exec();
    return box->buttonRole(box->clickedButton()) == QMessageBox::YesRole;
}

}  // namespace vitaplena::ui
