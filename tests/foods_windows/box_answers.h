#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <deque>
#include <utility>
#include <vector>

namespace vitaplena::testing {

// What a message box said and how it was answered.
struct SeenBox {
    QString text;
    QString title;
    bool noByDefault = false;
    bool stayedOnEscape = false;  // Escape, when tried first, left it open
};

// Answers each message box that opens while it lives with the button of
// the next role given (Yes, or the box's only button, once they run out)
// and keeps what each said. Told to, it presses Escape first: a box that
// Escape closes is answered so.
class BoxAnswers {
  public:
    enum class Escape { NotTried, TriedFirst };

    explicit BoxAnswers(std::deque<QMessageBox::ButtonRole> roles = {},
                        Escape escape = Escape::NotTried)
        : roles_(std::move(roles)), escape_(escape) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start();
    }
    const std::vector<SeenBox>& seen() const { return seen_; }
    QStringList texts() const {
        QStringList texts;
        for (const SeenBox& box : seen_)
            texts.append(box.text);
        return texts;
    }

  private:
    void answer() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        const bool noByDefault = box->defaultButton() != nullptr &&
                                 box->buttonRole(box->defaultButton()) == QMessageBox::NoRole;
        seen_.push_back({box->text(), box->windowTitle(), noByDefault});
        if (escape_ == Escape::TriedFirst) {
            QTest::keyClick(box, Qt::Key_Escape);
            seen_.back().stayedOnEscape = box->isVisible();
            if (!seen_.back().stayedOnEscape) return;
        }
        QMessageBox::ButtonRole role = QMessageBox::YesRole;
        if (!roles_.empty()) {
            role = roles_.front();
            roles_.pop_front();
        }
        for (QAbstractButton* button : box->buttons())
            if (box->buttonRole(button) == role) return button->click();
        box->buttons().first()->click();
    }

    std::deque<QMessageBox::ButtonRole> roles_;
    Escape escape_;
    QTimer timer_;
    std::vector<SeenBox> seen_;
};

}  // namespace vitaplena::testing
