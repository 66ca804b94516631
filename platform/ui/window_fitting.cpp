#include "platform/ui/window_fitting.h"

#include <QEvent>
#include <QLayout>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "platform/ui/scrolled_contents.h"

namespace vitaplena::ui {
namespace {

constexpr const char* kFittingName = "vitaplenaWindowFitting";

struct LaidOut {
    QWidget* control;
    QRect place;
};

std::vector<LaidOut> placesOf(const QList<QWidget*>& controls) {
    std::vector<LaidOut> places;
    for (QWidget* control : controls)
        places.push_back({control, control->geometry()});
    return places;
}

// One per window, so that the width is given up before what is still lacking
// scrolls, whoever asked first.
class WindowFitting : public QObject {
  public:
    static WindowFitting& of(QWidget* window) {
        QObject* found = window->findChild<QObject*>(kFittingName, Qt::FindDirectChildrenOnly);
        auto* fitting = dynamic_cast<WindowFitting*>(found);
        return fitting != nullptr ? *fitting : *new WindowFitting(window);
    }

    void giveUpWidth(const QList<QWidget*>& stretching, const QList<QWidget*>& rightAligned) {
        for (const LaidOut& laidOut : placesOf(stretching))
            stretching_.push_back(laidOut);
        for (const LaidOut& laidOut : placesOf(rightAligned))
            rightAligned_.push_back(laidOut);
        fit();
    }

    void scroll() {
        if (scrolled_ == nullptr)
            scrolled_ = new ScrolledContents(
                window_, laidOut_, [this] { fit(); }, this);
        fit();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Resize) fit();
        return false;
    }

  private:
    explicit WindowFitting(QWidget* window)
        : QObject(window), window_(window), laidOut_(window->size()) {
        setObjectName(kFittingName);
        window->installEventFilter(this);
    }

    // The stretching controls give up the width of the vertical scroll bar
    // too, once it shows.
    void fit() {
        fitAcross(0);
        if (scrolled_ != nullptr && scrolled_->scrollsDown()) fitAcross(scrolled_->barWidth());
    }

    void fitAcross(int barWidth) {
        if (scrolled_ != nullptr) scrolled_->unscroll();
        giveWidth(barWidth);
        if (scrolled_ != nullptr) scrolled_->fit(rightAligned());
    }

    void giveWidth(int barWidth) {
        const int lacking = std::max(0, laidOut_.width() - window_->width());
        for (const LaidOut& s : stretching_) {
            const int width = std::max(s.place.width() - lacking - barWidth,
                                       s.control->minimumSizeHint().width());
            s.control->setGeometry(s.place.adjusted(0, 0, width - s.place.width(), 0));
        }
        for (const LaidOut& r : rightAligned_)
            r.control->setGeometry(r.place.translated(-lacking, 0));
    }

    QList<QWidget*> rightAligned() const {
        QList<QWidget*> controls;
        for (const LaidOut& r : rightAligned_)
            controls.append(r.control);
        return controls;
    }

    QWidget* window_;
    QSize laidOut_;
    std::vector<LaidOut> stretching_;
    std::vector<LaidOut> rightAligned_;
    ScrolledContents* scrolled_ = nullptr;
};

}  // namespace

void giveUpWidthWhenNarrower(QWidget* window, const QList<QWidget*>& stretching,
                             const QList<QWidget*>& rightAligned) {
    WindowFitting::of(window).giveUpWidth(stretching, rightAligned);
}

void scrollWhenSmaller(QWidget* window) {
    // A window with a layout of its own fits itself.
    if (window->layout() != nullptr) return;
    WindowFitting::of(window).scroll();
}

}  // namespace vitaplena::ui
