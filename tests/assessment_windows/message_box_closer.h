#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>

namespace vitaplena::testing {

// Closes every message box the code under test opens, keeping each one's caption and text, so
// a test can go on past a modal box and then check what it said.
class MessageBoxCloser {
  public:
    MessageBoxCloser() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { closeOpenBox(); });
        timer_.start(0);
    }

    const QStringList& texts() const { return texts_; }
    const QStringList& captions() const { return captions_; }

  private:
    void closeOpenBox() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        texts_ << box->text();
        captions_ << box->windowTitle();
        box->done(QMessageBox::Ok);
    }

    QTimer timer_;
    QStringList texts_;
    QStringList captions_;
};

}  // namespace vitaplena::testing
