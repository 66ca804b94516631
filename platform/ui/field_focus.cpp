#include "platform/ui/field_focus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QWidget>
#include <utility>

#include "platform/ui/message_box.h"

namespace vitaplena::ui {
namespace {

bool takesTabFocus(const QWidget* control, const QWidget* within) {
    return within->isAncestorOf(control) && control->isVisible() && control->isEnabled() &&
           (control->focusPolicy() & Qt::TabFocus) != 0;
}

// A push button or a tab bar takes the focus, but nothing typed in it stays.
bool typesNothing(const QWidget* control) {
    return qobject_cast<const QPushButton*>(control) != nullptr ||
           qobject_cast<const QTabBar*>(control) != nullptr;
}

void giveFocusBack(const QPointer<QWidget>& refused) {
    if (refused) focusRefusedField(refused);
}

void showWarning(QWidget* parent, const QString& message, const QPointer<QWidget>& refused,
                 QMessageBox::Icon icon) {
    messageBox(parent, message, kProgramCaption, icon);
    // After the focus change the box's closing brings, not within it.
    QTimer::singleShot(0, parent, [refused] { giveFocusBack(refused); });
}

// A warning waiting for the click under way to end: the release reaches the
// button, which runs what it is for, and only then is the box shown.
class WaitingWarning : public QObject {
  public:
    WaitingWarning(QWidget* parent, QString message, QWidget* refused, QMessageBox::Icon icon)
        : QObject(parent),
          parent_(parent),
          message_(std::move(message)),
          refused_(refused),
          icon_(icon) {
        qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease &&
            QGuiApplication::mouseButtons() == Qt::NoButton) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                // Past dropping: the box may be answered in a loop of its own.
                setParent(nullptr);
                deleteLater();
                if (parent_) showWarning(parent_, message_, refused_, icon_);
            });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QPointer<QWidget> parent_;
    QString message_;
    QPointer<QWidget> refused_;
    QMessageBox::Icon icon_;
};

}  // namespace

// Where no window manager hands the keyboard back to the window a box
// closed over, the field would have the focus and no keys.
void focusRefusedField(QWidget* refused) {
    if (!refused->isVisible()) return;
    refused->window()->activateWindow();
    refused->setFocus(Qt::OtherFocusReason);
}

bool focusFirstField(QWidget* within) {
    if (!within->isVisible()) return false;
    // A box the button's work showed may have left no window active, where
    // no window manager hands the keyboard back.
    within->window()->activateWindow();
    for (QWidget* control = within->nextInFocusChain(); control != within;
         control = control->nextInFocusChain()) {
        if (!takesTabFocus(control, within)) continue;
        // A control that hands its focus to a part of it (a tab control to
        // its bar) takes it only while that part is shown and takes typed
        // keys; one that takes none leaves the next to be the first.
        QWidget* target = control;
        while (target->focusProxy() != nullptr)
            target = target->focusProxy();
        if (!target->isVisible() || typesNothing(target)) continue;
        control->setFocus(Qt::OtherFocusReason);
        if (control->window()->focusWidget() == target) return true;
    }
    return false;
}

void warnAboutField(QWidget* parent, const QString& message, QWidget* refused,
                    QMessageBox::Icon icon) {
    // The button takes the focus before it takes the press.
    const bool clickUnderWay =
        QGuiApplication::mouseButtons() != Qt::NoButton &&
        qobject_cast<QAbstractButton*>(QApplication::focusWidget()) != nullptr;
    if (clickUnderWay) {
        new WaitingWarning(parent, message, refused, icon);
        return;
    }
    showWarning(parent, message, refused, icon);
}

void dropFieldWarnings(QWidget* within) {
    for (QObject* waiting : within->findChildren<QObject*>()) {
        if (dynamic_cast<WaitingWarning*>(waiting) != nullptr) delete waiting;
    }
}

}  // namespace vitaplena::ui
