#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

namespace vitaplena::testing {

// Closes every message box that opens while it lives, keeping their texts:
// the boxes a step shows are counted, and the step goes on.
class MessageBoxWatcher {
  public:
    MessageBoxWatcher() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) return;
            texts_.append(box->text());
            icons_.append(box->icon());
            box->done(0);
        });
        timer_.start();
    }

    const QStringList& texts() const { return texts_; }
    // The icon of each box, in the order of texts().
    const QList<QMessageBox::Icon>& icons() const { return icons_; }

  private:
    QTimer timer_;
    QStringList texts_;
    QList<QMessageBox::Icon> icons_;
};

}  // namespace vitaplena::testing
