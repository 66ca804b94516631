#include "platform/ui/message_box.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <algorithm>

namespace vitaplena::ui {
namespace {

// Keeps a question open through Escape and its close button: the box picks
// "&No" for both by itself, from its role.
class EscapeIgnored : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress)
            return static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel);
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

std::unique_ptr<QMessageBox> makeMessageBox(QWidget* parent, const QString& text,
                                            const QString& caption, QMessageBox::Icon icon) {
    auto box = std::make_unique<QMessageBox>(icon, caption, text, QMessageBox::NoButton, parent);
    box->addButton(QStringLiteral("&Aceptar"), QMessageBox::AcceptRole);
    return box;
}

std::unique_ptr<QMessageBox> makeYesNoBox(QWidget* parent, const QString& question,
                                          const QString& caption, DefaultAnswer preset,
                                          EscapeAnswer escape) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question, caption, question,
                                             QMessageBox::NoButton, parent);
    QPushButton* yes = box->addButton(QStringLiteral("&Sí"), QMessageBox::YesRole);
    QPushButton* no = box->addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    box->setDefaultButton(preset == DefaultAnswer::Yes ? yes : no);
    if (escape == EscapeAnswer::No)
        box->setEscapeButton(no);
    else
        box->installEventFilter(new EscapeIgnored(box.get()));
    return box;
}

void messageBox(QWidget* parent, const QString& text, const QString& caption,
                QMessageBox::Icon icon) {
    makeMessageBox(parent, text, caption, icon)->exec();
}

// The box sizes itself to what its layout needs, up to its own limit for the
// screen: a spacer under the text, as wide as the widest whole, widens the
// text's column.
void messageBoxKeepingWhole(QWidget* parent, const QString& text, const QStringList& wholes,
                            const QString& caption, QMessageBox::Icon icon) {
    auto box = makeMessageBox(parent, text, caption, icon);
    auto* grid = qobject_cast<QGridLayout*>(box->layout());
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const int index = grid != nullptr && label != nullptr ? grid->indexOf(label) : -1;
    if (index >= 0) {
        const QFontMetrics metrics(label->font());
        int widest = 0;
        for (const QString& whole : wholes)
            widest =
                std::max(widest, metrics.horizontalAdvance(whole) + metrics.averageCharWidth());
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        grid->addItem(new QSpacerItem(widest, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), column, 1, columns);
    }
    box->exec();
}

bool yesNoBox(QWidget* parent, const QString& question, const QString& caption,
              DefaultAnswer preset, EscapeAnswer escape) {
    auto box = makeYesNoBox(parent, question, caption, preset, escape);
    box->exec();
    return box->buttonRole(box->clickedButton()) == QMessageBox::YesRole;
}

}  // namespace vitaplena::ui
