#include "assessment/windows/evantropometrica_view.h"

#include <utility>

#include "assessment/windows/evantropometrica.h"
#include "record/windows/dated_page_view.h"

namespace vitaplena {
namespace {

class EvantropometricaView : public RecordPageView {
  public:
    EvantropometricaView(PageHost& host, EVANTROPOMETRICA* page)
        : page_(page), dated_(datedPageView(host, page)), today_(host.today) {}

    QWidget* widget() override { return page_; }
    // The ideal range follows the patient at the next paint.
    void showModel() override {
        dated_->showModel();
        page_->update();
    }
    void takeIntoModel() override {
        dated_->takeIntoModel();
        page_->takeOwnValues();
    }
    void workOutBeforeSave() override { dated_->workOutBeforeSave(); }
    void TABLA() override { dated_->TABLA(); }
    void patientShown() override { page_->clearForAnotherPatient(); }
    void patientFactsChanged() override {
        page_->MODEVALANTRO(today_());
        page_->update();
    }

  private:
    EVANTROPOMETRICA* page_;
    std::unique_ptr<RecordPageView> dated_;
    std::function<xbase::Date()> today_;
};

}  // namespace

std::unique_ptr<RecordPageView> makeEvantropometricaView(PageHost& host) {
    auto* page = new EVANTROPOMETRICA(host.parent, host.model, host.settings, host.globals);
    return std::make_unique<EvantropometricaView>(host, page);
}

}  // namespace vitaplena
