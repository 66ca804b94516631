#include "assessment/windows/evantropometrica_view.h"

#include <optional>
#include <utility>

#include "assessment/anthropometry_age_rework.h"
#include "assessment/windows/evantropometrica.h"
#include "record/record_model.h"
#include "record/windows/dated_page_view.h"

namespace vitaplena {
namespace {

class EvantropometricaView : public RecordPageView {
  public:
    EvantropometricaView(PageHost& host, EVANTROPOMETRICA* page)
        : page_(page), dated_(datedPageView(host, page)), today_(host.today), model_(host.model) {}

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
    void patientShown() override {
        page_->clearForAnotherPatient();
        workedOut_.reset();
    }
    void patientFactsChanged() override {
        page_->MODEVALANTRO(today_());
        reworkWhenTheAgeChanges();
        page_->update();
    }

  private:
    // The facts are told again whenever the personal page shows the age, the
    // patient's loading among them (before the window tells the pages that
    // another patient is shown): only an age the rules read of the same
    // patient that differs from the one the page last worked with is the
    // user's mend. A birth date mended by a day within the same age leaves
    // the evaluation as it is; a baby's birth date typed after the weight
    // leaves the age at 0 but gives the rules an age at all.
    void reworkWhenTheAgeChanges() {
        const WorkedOut now{model_.record().NNUMPAC, ruleAgeOf(model_)};
        const std::optional<WorkedOut> before = std::exchange(workedOut_, now);
        if (before && before->patient == now.patient && before->age != now.age)
            page_->reworkForAge();
    }

    struct WorkedOut {
        uint32_t patient = 0;
        RuleAge age;
    };

    EVANTROPOMETRICA* page_;
    std::unique_ptr<RecordPageView> dated_;
    std::function<xbase::Date()> today_;
    RecordModel& model_;
    std::optional<WorkedOut> workedOut_;
};

}  // namespace

std::unique_ptr<RecordPageView> makeEvantropometricaView(PageHost& host) {
    auto* page = new EVANTROPOMETRICA(host.parent, host.model, host.settings, host.globals);
    return std::make_unique<EvantropometricaView>(host, page);
}

}  // namespace vitaplena
