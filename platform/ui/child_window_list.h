#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <QtGlobal>

namespace vitaplena::ui {

// The shell's list of open child windows. A window that is destroyed drops out
// of the list by itself.
class ChildWindowList {
  public:
    void ADDCHILDWINDOW(QWidget* window);
    // Removes the first entry for window; a window not in the list changes nothing.
    void DELETECHILDWINDOW(QWidget* window);
    // The windows still alive, in the order they were added.
    QList<QWidget*> GETCHILDWINDOWS() const;
    // Closes every window (its frame, when it sits in one) and drops those that
    // accepted, stopping at the first that refuses; windows may leave the list
    // while this runs. True when the list is empty afterwards.
    bool CLOSEALLCHILDREN();

    // Calls RECEIVEBROADCASTMESSAGE(message, param) on every window other than
    // sender whose class declares it as
    //     Q_INVOKABLE void RECEIVEBROADCASTMESSAGE(uint, quint64);
    // in list order; windows without it are skipped. The windows listed when
    // the broadcast began are asked, but none destroyed by an earlier receiver.
    void BROADCASTMESSAGE(QWidget* sender, uint message, quint64 param);

    // Show every window's frame normal, maximised or minimised, in list
    // order. An MDI area keeps one frame maximised at a time: the last listed
    // one of the area. Each returns how many windows the list holds.
    int EXPNALLCHILDREN();
    int MAXIALLCHILDREN();
    int MINIALLCHILDREN();

  private:
    int showAll(void (QWidget::*show)());

    QList<QPointer<QWidget>> windows_;
};

// The window that frames a child window: its MDI subwindow, or the window itself.
QWidget* frameOf(QWidget* window);

// Makes the frame close once the window inside it has closed itself, so no
// empty frame stays behind. Hiding the window leaves the frame alone.
void closeFrameWithWindow(QWidget* window, QWidget* frame);

// Closes a child window through its frame, so the frame goes with it. False when
// the window refused.
bool closeChildWindow(QWidget* window);

}  // namespace vitaplena::ui
