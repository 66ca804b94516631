#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTest>
#include <QTimer>

namespace vitaplena::testing {

// Closes every message box that opens while it lives, keeping their texts:
// the boxes a step shows are counted, and the step goes on. A box is closed
// as such, or answered as the user does, with a click on its first button or
// with Enter, for what the answer's own events bring after it.
class MessageBoxWatcher {
  public:
    enum class Answer { Close, Click, Enter };

    explicit MessageBoxWatcher(Answer answer = Answer::Close) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this, answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) return;
            texts_.append(box->text());
            icons_.append(box->icon());
            if (answer == Answer::Click)
                QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
            else if (answer == Answer::Enter)
                QTest::keyClick(box, Qt::Key_Return);
            else
                box->done(0);
        });
        timer_.start();
    }
    // Boxes that open from now on are left to the step.
    void stop() { timer_.stop(); }

    const QStringList& texts() const { return texts_; }
    // The icon of each box, in the order of texts().
    const QList<QMessageBox::Icon>& icons() const { return icons_; }

  private:
    QTimer timer_;
    QStringList texts_;
    QList<QMessageBox::Icon> icons_;
};

}  // namespace vitaplena::testing
