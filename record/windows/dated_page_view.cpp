#include "record/windows/dated_page_view.h"

#include <QObject>

#include "record/dated_section.h"
#include "record/windows/history_grid_styles.h"
#include "record/windows/history_grids.h"
#include "record/windows/pagina2.h"

namespace vitaplena {
namespace {

class DatedPageView : public RecordPageView {
  public:
    DatedPageView(PageHost& host, PAGINA2* page) : page_(page) {
        // Every grid comes from the kit alike, so the page's own grid gives
        // the styles the history grids share.
        const HistoryGridStyles styles(*page->BRTABLA());
        setUpHistoryGrid(*page->BRTABLA(), page->section().history(), page->pageName(), styles);
        QObject::connect(page, &PAGINA2::formShown, page, host.MUESTRABOTON);
    }

    QWidget* widget() override { return page_; }
    void showModel() override { page_->showValues(page_->section().page()); }
    void takeIntoModel() override { page_->takeValues(); }
    void TABLA() override { page_->TABLA(); }

  private:
    PAGINA2* page_;
};

}  // namespace

std::unique_ptr<RecordPageView> datedPageView(PageHost& host, PAGINA2* page) {
    return std::make_unique<DatedPageView>(host, page);
}

}  // namespace vitaplena
