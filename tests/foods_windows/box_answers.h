#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <deque>
#include <functional>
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
    // What happens while each box is open, before it is answered.
    void meanwhile(std::function<void()> step) { meanwhile_ = std::move(step); }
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
        if (meanwhile_) meanwhile_();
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
    std::function<void()> meanwhile_;
};

// Clicks button as a person does, through the window system: the press, then
// the release a moment later, while a box the press opened is still open
// (the box then takes it), before answers answers it.
inline void clickAsAPerson(QAbstractButton* button, BoxAnswers& answers) {
    QWindow* window = button->window()->windowHandle();
    const QPoint at = window->mapFromGlobal(button->mapToGlobal(button->rect().center()));
    bool released = false;
    const auto release = [&] {
        if (released) return;
        released = true;
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    };
    answers.meanwhile(release);
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    release();
    answers.meanwhile({});
}

}  // namespace vitaplena::testing
