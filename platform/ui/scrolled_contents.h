#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <functional>
#include <vector>

class QScrollBar;
class QWidget;

namespace vitaplena::ui {

// The controls of a window laid out at fixed places scrolling inside the
// window when it is smaller than laid out, as a scroll area scrolls its
// contents, but without moving them to another parent: a window finds its
// controls, and they their window, as before.
//
// The window's command buttons stay out of the scrolling: the last row of
// push buttons, with what stands beside them, keeps to the bottom edge,
// closing up evenly along it; a column of push buttons right of everything
// else keeps to the right edge. The rest, the
// contents, scroll in the room the buttons leave, once the grids, lists and
// text areas at their far edges have given up what they can of it, under a
// vertical and a horizontal scroll bar shown only when needed; the
// strips the buttons stand in hide whatever scrolls under them. The wheel
// scrolls, and a control that takes the focus is scrolled into view.
class ScrolledContents : public QObject {
  public:
    // Takes the window's controls at the places they have now, in a window of
    // size `laidOut`; `refit` fits the window anew (unscroll, then fit), as
    // a control shown or hidden asks.
    ScrolledContents(QWidget* window, QSize laidOut, std::function<void()> refit, QObject* owner);

    // Brings the contents back to their places unscrolled.
    void unscroll();
    // Places the command buttons, the scroll bars and the contents for the
    // window's size now, scrolled as far as before unscroll where the room
    // allows. The horizontal place of the controls in `heldAcross` is
    // another's to keep.
    void fit(const QList<QWidget*>& heldAcross);
    // The vertical scroll bar shows, taking barWidth of the window's width.
    bool scrollsDown() const;
    int barWidth() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Placed {
        QPointer<QWidget> control;
        QRect place;
    };

    void takeButtons();
    QList<QWidget*> contents() const;
    bool isCommandButton(const QWidget* widget) const;
    int gapBefore(int edge, bool below) const;
    QRect extent() const;
    void giveUp(QRect view, QRect whole);
    void placeButtons(QSize lacking, const QList<QWidget*>& heldAcross);
    void makeBars();
    void showBars(QRect view, QRect extent);
    void hideBars();
    void scrollTo(QPoint offset);
    void scrollToBars();
    void follow(QWidget* focused);

    QWidget* window_;
    QSize laidOut_;
    std::function<void()> refit_;
    std::vector<Placed> laid_;
    std::vector<Placed> given_;
    QRect laidContents_;
    std::vector<Placed> bottomButtons_;
    std::vector<Placed> rightButtons_;
    int bottomStrip_ = 0;
    int rightStrip_ = 0;
    QPoint offset_;
    QPoint kept_;
    QRect view_;
    QScrollBar* down_ = nullptr;
    QScrollBar* across_ = nullptr;
    QWidget* bottomCover_ = nullptr;
    QWidget* rightCover_ = nullptr;
};

}  // namespace vitaplena::ui
