#include "assessment/windows/evantropometrica_view.h"

#include <optional>
#include <utility>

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
        followAge();
        page_->update();
    }

  private:
    // The facts are told again whenever the personal page shows the age, the
    // patient's loading among them (before the window tells the pages that
    // another patient is shown): only a birth date or an age of the same
    // patient that differs from the one the page last worked with is the
    // user's mend. A baby's birth date typed after the weight leaves the age
    // at 0.
    void followAge() {
        const WorkedOut now{model_.record().NNUMPAC, model_.record().DNACIMIENTO,
                            model_.facts().NEDAD};
        const std::optional<WorkedOut> before = std::exchange(workedOut_, now);
        if (before && before->patient == now.patient && *before != now)
            page_->followPatientAge(before->age);
    }

    struct WorkedOut {
        uint32_t patient = 0;
        xbase::Date birth;
        uint32_t age = 0;
        bool operator==(const WorkedOut&) const = default;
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
