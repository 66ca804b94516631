#include <memory>

#include "record/consultation_sections.h"
#include "record/record_model.h"
#include "record/windows/dated_page_view.h"
#include "record/windows/ginecologicos.h"
#include "record/windows/habitos2.h"
#include "record/windows/personales.h"
#include "record/windows/record_page_view.h"

namespace vitaplena {
namespace {

// The personal-data page moves the personal members of the patient row.
class PersonalesView : public RecordPageView {
  public:
    explicit PersonalesView(PageHost& host)
        : model_(host.model), page_(new PERSONALES(host.parent, host.settings, host.today)) {}

    QWidget* widget() override { return page_; }
    void showModel() override { page_->showRow(model_.record().pages); }
    void takeIntoModel() override {
        PatientRecord& record = model_.record();
        record.pages = page_->values(record.pages);
        if (page_->LMODIFICADO()) record.personalesModificado = true;
    }

  private:
    RecordModel& model_;
    PERSONALES* page_;
};

}  // namespace

std::vector<RecordPageMaker> recordPageMakers() {
    return {
        {{"PERSONALES", QStringLiteral("Datos Personales"), 1, false},
         {},
         [](PageHost& host) { return std::make_unique<PersonalesView>(host); }},
        {{"HABITOS2", QStringLiteral("Síntomas"), 3, true},
         makeHABITOS2,
         [](PageHost& host) {
             return datedPageView(host, new HABITOS2(host.parent, host.model, host.settings));
         }},
        {{"GINECOLOGICOS", QStringLiteral("Datos Ginecológicos"), 4, true},
         makeGINECOLOGICOS,
         [](PageHost& host) {
             return datedPageView(
                 host, new GINECOLOGICOS(host.parent, host.model, host.settings, host.today));
         }},
    };
}

}  // namespace vitaplena
