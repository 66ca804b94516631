#include "platform/ui/narrowed_page.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QGroupBox>
#include <QPointer>
#include <QWidget>
#include <cstddef>
#include <vector>

#include "platform/ui/narrowed_places.h"

namespace vitaplena::ui {
namespace {

int leastWidth(const QWidget* control) {
    if (qobject_cast<const QAbstractScrollArea*>(control) != nullptr ||
        qobject_cast<const QGroupBox*>(control) != nullptr)
        return control->minimumSizeHint().width();
    return control->sizeHint().width();
}

class NarrowedPage : public QObject {
  public:
    explicit NarrowedPage(QWidget* page) : QObject(page), page_(page), laidOut_(page->width()) {
        for (QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isWindow()) continue;
            laid_.push_back({child, child->geometry()});
            child->installEventFilter(this);
        }
        page->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((watched == page_ && type == QEvent::Resize) ||
            (watched != page_ && (type == QEvent::ShowToParent || type == QEvent::HideToParent)))
            fit();
        return false;
    }

  private:
    struct Laid {
        QPointer<QWidget> control;
        QRect place;
    };

    // Only across: the page may set a control's height and place down.
    static void placeAcross(QWidget* control, const QRect& place) {
        control->setGeometry(place.x(), control->y(), place.width(), control->height());
    }

    void fit() {
        if (page_->width() >= laidOut_ && !narrowed_) return;
        std::vector<Narrowable> shown;
        std::vector<QWidget*> controls;
        for (const Laid& laid : laid_) {
            if (!laid.control) continue;
            placeAcross(laid.control, laid.place);
            if (laid.control->isHidden()) continue;
            QRect place = laid.place;
            place.moveTop(laid.control->y());
            place.setHeight(laid.control->height());
            shown.push_back({place, leastWidth(laid.control),
                             qobject_cast<const QGroupBox*>(laid.control) != nullptr});
            controls.push_back(laid.control);
        }
        narrowed_ = page_->width() < laidOut_;
        const std::vector<QRect> places = narrowedPlaces(shown, laidOut_, page_->width());
        for (std::size_t i = 0; i < controls.size(); ++i)
            placeAcross(controls[i], places[i]);
    }

    QWidget* page_;
    int laidOut_;
    std::vector<Laid> laid_;
    bool narrowed_ = false;
};

}  // namespace

void narrowWhenNarrower(QWidget* page) {
    new NarrowedPage(page);
}

}  // namespace vitaplena::ui
