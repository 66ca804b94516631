#include "platform/ui/width_giving.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace vitaplena::ui {
namespace {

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

class WidthGiving : public QObject {
  public:
    WidthGiving(QWidget* window, const QList<QWidget*>& stretching,
                const QList<QWidget*>& rightAligned)
        : QObject(window),
          window_(window),
          laidOutWidth_(window->width()),
          stretching_(placesOf(stretching)),
          rightAligned_(placesOf(rightAligned)) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Resize) fit();
        return false;
    }

  private:
    void fit() {
        const int lacking = std::max(0, laidOutWidth_ - window_->width());
        for (const LaidOut& s : stretching_) {
            const int width =
                std::max(s.place.width() - lacking, s.control->minimumSizeHint().width());
            s.control->setGeometry(s.place.adjusted(0, 0, width - s.place.width(), 0));
        }
        for (const LaidOut& r : rightAligned_)
            r.control->setGeometry(r.place.translated(-lacking, 0));
    }

    QWidget* window_;
    int laidOutWidth_;
    std::vector<LaidOut> stretching_;
    std::vector<LaidOut> rightAligned_;
};

}  // namespace

void giveUpWidthWhenNarrower(QWidget* window, const QList<QWidget*>& stretching,
                             const QList<QWidget*>& rightAligned) {
    new WidthGiving(window, stretching, rightAligned);
}

}  // namespace vitaplena::ui
