/*
 * Builds the diet part of the record window as a list of makers, each pairing a section factory
 * with a factory for its page view. Guide, recall and recommendation views wrap a generic dated
 * page view and add their page's own loading and taking steps around it. The reports page uses the
 * dated view as it is. A single EquivalentsSource is created per list and shared by the guide and
 * reports sections.
 */
#include "diet/windows/diet_page_makers.h"

#include "diet/guide_section.h"
#include "diet/recall_section.h"
#include "diet/recommendation_section.h"
#include "diet/reports_section.h"
#include "diet/windows/guiaalimentaria.h"
#include "diet/windows/recomendacion.h"
#include "diet/windows/recordatorio1.h"
#include "diet/windows/reportes.h"
#include "foods/windows/nutrient_grid.h"
#include "record/windows/dated_page_view.h"
#include "store/app_context.h"

namespace vitaplena {
namespace {

class RecallView : public RecordPageView {
  public:
    // The nutrient grid is bound to the section's history once, when the view is built, and not on
    // each showing.
    RecallView(PageHost& host, RECORDATORIO1* page, const SharedLists& lists)
        : page_(page), dated_(datedPageView(host, page)) {
        // BROWRECORDAT: the day totals with the shared nutrient captions.
        setUpNutrientGrid(*page->BRTABLA(), page->section().history(), lists.AENCABEZADOSFECHA,
                          lists.AANCHOSFECHA, 0);
    }

    QWidget* widget() override { return page_; }
    // The dated values are shown first; after that the page fills its meals and reads its
    // remaining information from the model.
    void showModel() override {
        dated_->showModel();
        page_->INICIAPLATILLOS();
        page_->GETINFO();
    }
    void takeIntoModel() override {
        // The meals reach the model before the dated view takes the page's fields.
        page_->takeMeals();
        dated_->takeIntoModel();
    }
    void TABLA() override { dated_->TABLA(); }

  private:
    RECORDATORIO1* page_;
    std::unique_ptr<RecordPageView> dated_;
};

// The guide's rows travel with its values; showing them never computes. A
// save may work the energy page's total out while the guide is shown.
class GuideView : public RecordPageView {
  public:
    GuideView(PageHost& host, GUIAALIMENTARIA* page)
        : page_(page), dated_(datedPageView(host, page)) {}

    QWidget* widget() override { return page_; }
    void showModel() override {
        dated_->showModel();
        page_->CARGA();
    }
    void takeIntoModel() override {
        // REPASA ends any cell edit still in progress, so the typed equivalents are in the guide
        // before the dated view takes the values.
        page_->REPASA();
        dated_->takeIntoModel();
    }
    void workOutBeforeSave() override {
        // followEnergy computes only while the page is visible in form view, so a save made from
        // another page leaves the guide as it is.
        dated_->workOutBeforeSave();
        page_->followEnergy();
    }
    void TABLA() override { dated_->TABLA(); }

  private:
    GUIAALIMENTARIA* page_;
    std::unique_ptr<RecordPageView> dated_;
};

// The texts and the chosen list travel with the page's values.
class RecommendationView : public RecordPageView {
  public:
    RecommendationView(PageHost& host, RECOMENDACION* page)
        : page_(page), dated_(datedPageView(host, page)) {}

    QWidget* widget() override { return page_; }
    void showModel() override {
        // Unlike the other views, the page's recommendation lists are set up before the dated
        // values are shown.
        page_->INICIAREC();
        dated_->showModel();
    }
    void takeIntoModel() override {
        page_->takeRecommendations();
        dated_->takeIntoModel();
    }
    void TABLA() override { dated_->TABLA(); }

  private:
    RECOMENDACION* page_;
    std::unique_ptr<RecordPageView> dated_;
};

}  // namespace

std::unique_ptr<RecordPageView> makeGuideView(PageHost& host, AppContext& context) {
    // The view keeps a plain pointer to the page, which is created with the host's parent widget.
    auto* page = new GUIAALIMENTARIA(host.parent, host.model, host.settings, context);
    return std::make_unique<GuideView>(host, page);
}

std::unique_ptr<RecordPageView> makeRecommendationView(PageHost& host, AppContext& context) {
    auto* page = new RECOMENDACION(host.parent, host.model, host.settings, context);
    return std::make_unique<RecommendationView>(host, page);
}

std::unique_ptr<RecordPageView> makeRecallView(PageHost& host, AppContext& context, int day) {
    auto* page = new RECORDATORIO1(host.parent, host.model, host.settings, context, day);
    return std::make_unique<RecallView>(host, page, context.lists);
}

std::unique_ptr<RecordPageView> makeReportsView(PageHost& host, AppContext& context) {
    auto* page =
        new REPORTES(host.parent, host.model, host.settings, context, host.takePages, host.globals);
    // The reports page gets the host's takePages and globals so that it can print from the other
    // pages, and it needs no wrapper beyond the dated view.
    return datedPageView(host, page);
}

std::vector<RecordPageMaker> dietPageMakers(AppContext& context) {
    std::vector<RecordPageMaker> makers;
    // One reading of the food groups for the window's guide and reports.
    auto equivalents = std::make_shared<EquivalentsSource>(context.dataFolder);
    makers.push_back({guidePage(),
                      [equivalents] { return std::make_unique<GuideSection>(equivalents); },
                      [&context](PageHost& host) { return makeGuideView(host, context); }});
    // The n-th recall maker gets day n, so the first three recall makers become days 1, 2 and 3.
    int day = 0;
    for (RecallSectionMaker& recall : recallSectionMakers(context)) {
        ++day;
        // context is captured by reference, so it must outlive every view factory in the returned
        // makers.
        makers.push_back({recall.page, std::move(recall.section), [&context, day](PageHost& host) {
                              return makeRecallView(host, context, day);
                          }});
    }
    makers.push_back({{"REPORTES", QStringLiteral("Reportes"), 15, true},
                      [equivalents] { return std::make_unique<ReportsSection>(equivalents); },
                      [&context](PageHost& host) { return makeReportsView(host, context); }});
    RecommendationSectionMaker recommendations = recommendationSectionMaker();
    makers.push_back(
        {recommendations.page, std::move(recommendations.section),
         [&context](PageHost& host) { return makeRecommendationView(host, context); }});
    return makers;
}

}  // namespace vitaplena
