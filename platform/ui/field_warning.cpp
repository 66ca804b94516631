#include "platform/ui/field_warning.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>
#include <utility>

#include "platform/ui/message_box.h"

namespace vitaplena::ui {
namespace {

// A tab control's pages sit in its stack, a child of the control.
QTabWidget* tabControlOf(const QWidget* page) {
    const QWidget* stack = page->parentWidget();
    return stack != nullptr ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
}

void showPagesOf(QWidget* field) {
    for (QWidget* page = field; page != nullptr && !page->isWindow(); page = page->parentWidget()) {
        QTabWidget* tabs = tabControlOf(page);
        if (tabs != nullptr && tabs->isVisible() && tabs->indexOf(page) >= 0)
            tabs->setCurrentWidget(page);
    }
}

// The window a warning is about is still on the screen: the child window
// within the main window's area, or the window itself. A click that closed
// it leaves nothing to mend.
bool windowShown(const QWidget* widget) {
    const QWidget* window = widget;
    while (!window->isWindow() &&
           qobject_cast<const QMdiSubWindow*>(window->parentWidget()) == nullptr)
        window = window->parentWidget();
    return window->isVisible();
}

bool opensModal(const QObject* watched) {
    const auto* window = qobject_cast<const QWidget*>(watched);
    return window != nullptr && window->isWindow() && window->isModal();
}

// Gives the keys back to a field once a window opened over it closes, unless
// another box took its place.
class FocusBackOnHide : public QObject {
  public:
    FocusBackOnHide(QWidget* window, QWidget* refused) : QObject(window), refused_(refused) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide) {
            watched->removeEventFilter(this);
            deleteLater();
            if (refused_) {
                QTimer::singleShot(0, refused_.data(), [refused = refused_] {
                    if (QApplication::activeModalWidget() == nullptr) focusRefusedField(refused);
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QPointer<QWidget> refused_;
};

// A warning waiting until what moved the focus from its field is over.
class WaitingWarning : public QObject {
  public:
    WaitingWarning(QWidget* parent, QString message, QWidget* refused, QMessageBox::Icon icon,
                   bool clickUnderWay)
        : QObject(parent),
          parent_(parent),
          message_(std::move(message)),
          refused_(refused),
          icon_(icon),
          clickUnderWay_(clickUnderWay) {
        qApp->installEventFilter(this);
        if (!clickUnderWay_) showAfterThisTurn();
    }

    bool isAbout(const QList<QWidget*>& fields) const {
        return refused_ && fields.contains(refused_.data());
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The release reaches the button, which runs what it is for.
        if (clickUnderWay_ && event->type() == QEvent::MouseButtonRelease &&
            QGuiApplication::mouseButtons() == Qt::NoButton) {
            clickUnderWay_ = false;
            showAfterThisTurn();
        } else if (watched == awaited_ && event->type() == QEvent::Hide) {
            awaited_ = nullptr;
            showAfterThisTurn();
        } else if (awaited_ == nullptr && event->type() == QEvent::Show && opensModal(watched)) {
            // Before the window is put on the screen; it follows the answer
            // and hands the keys back to the field once it closes.
            show();
            if (refused_) new FocusBackOnHide(static_cast<QWidget*>(watched), refused_);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    void showAfterThisTurn() {
        QTimer::singleShot(0, this, [this] { showOnceFree(); });
    }

    // A box open over the field's window (one that took the focus from the
    // field) is answered first.
    void showOnceFree() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && parent_ && modal != parent_->window()) {
            awaited_ = modal;
            // One deleted unseen is never hidden.
            connect(modal, &QObject::destroyed, this, [this] { showAfterThisTurn(); });
            return;
        }
        show();
        // After the focus change the box's closing brings, not within it.
        QTimer::singleShot(0, parent_, [refused = refused_] {
            if (refused) focusRefusedField(refused);
        });
    }

    void show() {
        if (shown_) return;
        shown_ = true;
        qApp->removeEventFilter(this);
        // Past dropping: the box may be answered in a loop of its own.
        setParent(nullptr);
        deleteLater();
        if (!parent_ || !windowShown(parent_)) return;
        messageBox(parent_, message_, kProgramCaption, icon_);
    }

    QPointer<QWidget> parent_;
    QString message_;
    QPointer<QWidget> refused_;
    QMessageBox::Icon icon_;
    bool clickUnderWay_;
    QPointer<QWidget> awaited_;
    bool shown_ = false;
};

}  // namespace

// Where no window manager hands the keyboard back to the window a box
// closed over, the field would have the focus and no keys.
void focusRefusedField(QWidget* refused) {
    showPagesOf(refused);
    if (!refused->isVisible()) return;
    refused->window()->activateWindow();
    refused->setFocus(Qt::OtherFocusReason);
}

void warnAboutField(QWidget* parent, const QString& message, QWidget* refused,
                    QMessageBox::Icon icon) {
    // The button takes the focus before it takes the press.
    const bool clickUnderWay =
        QGuiApplication::mouseButtons() != Qt::NoButton &&
        qobject_cast<QAbstractButton*>(QApplication::focusWidget()) != nullptr;
    new WaitingWarning(parent, message, refused, icon, clickUnderWay);
}

void dropFieldWarnings(QWidget* within, const QList<QWidget*>& fields) {
    for (QObject* child : within->findChildren<QObject*>()) {
        const auto* waiting = dynamic_cast<WaitingWarning*>(child);
        if (waiting != nullptr && waiting->isAbout(fields)) delete waiting;
    }
}

}  // namespace vitaplena::ui
