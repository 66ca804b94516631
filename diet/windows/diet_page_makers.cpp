#include "diet/windows/diet_page_makers.h"

#include "diet/recall_section.h"
#include "diet/reports_section.h"
#include "diet/windows/nutrient_grid.h"
#include "diet/windows/recordatorio1.h"
#include "diet/windows/reportes.h"
#include "record/windows/dated_page_view.h"

namespace vitaplena {
namespace {

class RecallView : public RecordPageView {
  public:
    RecallView(PageHost& host, RECORDATORIO1* page, const SharedLists& lists)
        : page_(page), dated_(datedPageView(host, page)) {
        // BROWRECORDAT: the day totals with the shared nutrient captions.
        setUpNutrientGrid(*page->BRTABLA(), page->section().history(), lists, true);
    }

    QWidget* widget() override { return page_; }
    void showModel() override {
        dated_->showModel();
        page_->INICIAPLATILLOS();
        page_->GETINFO();
    }
    void takeIntoModel() override {
        page_->takeMeals();
        dated_->takeIntoModel();
    }
    void TABLA() override { dated_->TABLA(); }

  private:
    RECORDATORIO1* page_;
    std::unique_ptr<RecordPageView> dated_;
};

}  // namespace

std::unique_ptr<RecordPageView> makeRecallView(PageHost& host, AppContext& context, int day) {
    auto* page = new RECORDATORIO1(host.parent, host.model, host.settings, context, day);
    return std::make_unique<RecallView>(host, page, context.lists);
}

std::unique_ptr<RecordPageView> makeReportsView(PageHost& host, AppContext& context) {
    auto* page =
        new REPORTES(host.parent, host.model, host.settings, context, host.takePages, host.globals);
    return datedPageView(host, page);
}

std::vector<RecordPageMaker> dietPageMakers(AppContext& context) {
    std::vector<RecordPageMaker> makers;
    for (RecallSectionMaker& recall : recallSectionMakers(context)) {
        const int day = static_cast<int>(makers.size()) + 1;
        makers.push_back({recall.page, std::move(recall.section), [&context, day](PageHost& host) {
                              return makeRecallView(host, context, day);
                          }});
    }
    makers.push_back({{"REPORTES", QStringLiteral("Reportes"), 15, true},
                      [] { return std::make_unique<ReportsSection>(); },
                      [&context](PageHost& host) { return makeReportsView(host, context); }});
    return makers;
}

}  // namespace vitaplena
