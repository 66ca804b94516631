/*
 * Pairs the energy page widget with a dated page view. Every call but one is forwarded to the
 * dated view; patientFactsWorkedOut goes to the page itself, so it can follow an age change.
 */
#include "assessment/windows/actfisica_view.h"

#include "assessment/windows/actfisica.h"
#include "record/windows/dated_page_view.h"

namespace vitaplena {
namespace {

class ActfisicaView : public RecordPageView {
  public:
    ActfisicaView(PageHost& host, ACTFISICA* page)
        : page_(page), dated_(datedPageView(host, page)) {}

    QWidget* widget() override { return page_; }
    void showModel() override { dated_->showModel(); }
    void takeIntoModel() override { dated_->takeIntoModel(); }
    void workOutBeforeSave() override { dated_->workOutBeforeSave(); }
    void TABLA() override { dated_->TABLA(); }
    void patientShown() override { dated_->patientShown(); }
    // The basal energy the evaluation works out for the new age is there.
    void patientFactsWorkedOut() override { page_->patientAgeChanged(); }

  private:
    ACTFISICA* page_;
    std::unique_ptr<RecordPageView> dated_;
};

}  // namespace

std::unique_ptr<RecordPageView> makeActfisicaView(PageHost& host) {
    // The page is created on the host's parent with the model and settings; the view keeps only a
    // raw pointer to it.
    auto* page = new ACTFISICA(host.parent, host.model, host.settings);
    return std::make_unique<ActfisicaView>(host, page);
}

}  // namespace vitaplena
