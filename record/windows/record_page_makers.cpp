#include <algorithm>
#include <iterator>
#include <memory>

#include "record/consultation_sections.h"
#include "record/record_model.h"
#include "record/windows/antropometrica.h"
#include "record/windows/bioquimica.h"
#include "record/windows/dated_page_view.h"
#include "record/windows/diagnostico.h"
#include "record/windows/familiares.h"
#include "record/windows/ginecologicos.h"
#include "record/windows/habitos.h"
#include "record/windows/habitos2.h"
#include "record/windows/personales.h"
#include "record/windows/record_page_view.h"

namespace vitaplena {
namespace {

// A page of the patient row: it shows the row and gives back its own
// members, with the model's flag for that page.
template <typename Page>
class PatientPageView : public RecordPageView {
  public:
    PatientPageView(RecordModel& model, Page* page, bool PatientRecord::*modified)
        : model_(model), page_(page), modified_(modified) {}

    QWidget* widget() override { return page_; }
    void showModel() override { page_->showRow(model_.record().pages); }
    void takeIntoModel() override {
        PatientRecord& record = model_.record();
        record.pages = page_->values(record.pages);
        if (page_->LMODIFICADO()) record.*modified_ = true;
    }

  protected:
    RecordModel& model_;
    Page* page_;

  private:
    bool PatientRecord::*modified_;
};

// The advice to ask for laboratory tests is weighed again for each patient
// shown, once the record holds that patient's age.
class FamiliaresView : public PatientPageView<FAMILIARES> {
  public:
    using PatientPageView::PatientPageView;
    void showModel() override {
        PatientPageView::showModel();
        page_->CUENTACHECADOS();
    }
};

// The birth date typed goes with the page's members, and with it whether
// it may be stored; no age stays shown beside a date refused.
class PersonalesView : public PatientPageView<PERSONALES> {
  public:
    using PatientPageView::PatientPageView;
    void takeIntoModel() override {
        PatientPageView::takeIntoModel();
        model_.record().birthDateFault = page_->birthDateFault().value_or(QString());
        page_->hideAgeOfRefusedDate();
    }
};

template <typename Page>
std::unique_ptr<RecordPageView> patientPageView(PageHost& host, Page* page,
                                                bool PatientRecord::*modified) {
    return std::make_unique<PatientPageView<Page>>(host.model, page, modified);
}

std::unique_ptr<RecordPageView> makePersonales(PageHost& host) {
    return std::make_unique<PersonalesView>(host.model,
                                            new PERSONALES(host.parent, host.settings, host.today),
                                            &PatientRecord::personalesModificado);
}

std::unique_ptr<RecordPageView> makeFamiliares(PageHost& host) {
    RecordModel& model = host.model;
    auto* page = new FAMILIARES(host.parent, [&model] { return model.facts().NEDAD; });
    return std::make_unique<FamiliaresView>(model, page, &PatientRecord::familiaresModificado);
}

std::unique_ptr<RecordPageView> makeAntropometrica(PageHost& host) {
    RecordModel& model = host.model;
    auto* page = new ANTROPOMETRICA(host.parent, host.settings);
    QObject::connect(page, &ANTROPOMETRICA::habitualWeightSet, page,
                     [&model](double weight) { model.record().NPESOHABITUAL = weight; });
    return patientPageView(host, page, &PatientRecord::antropometricaModificado);
}

std::unique_ptr<RecordPageView> makeHabitos2(PageHost& host) {
    return datedPageView(host, new HABITOS2(host.parent, host.model, host.settings));
}

std::unique_ptr<RecordPageView> makeGinecologicos(PageHost& host) {
    return datedPageView(host,
                         new GINECOLOGICOS(host.parent, host.model, host.settings, host.today));
}

std::unique_ptr<RecordPageView> makeHabitos(PageHost& host) {
    return datedPageView(host, new HABITOS(host.parent, host.model, host.settings));
}

std::unique_ptr<RecordPageView> makeBioquimica(PageHost& host) {
    return datedPageView(host, new BIOQUIMICA(host.parent, host.model, host.settings));
}

std::unique_ptr<RecordPageView> makeDiagnostico(PageHost& host) {
    return datedPageView(host, new DIAGNOSTICO(host.parent, host.model, host.settings));
}

}  // namespace

std::vector<RecordPageMaker> recordPageMakers() {
    return {
        {{"PERSONALES", QStringLiteral("Datos Personales"), 1, false}, {}, makePersonales},
        {{"FAMILIARES", QStringLiteral("Antecedentes"), 2, false}, {}, makeFamiliares},
        {{"HABITOS2", QStringLiteral("Síntomas"), 3, true}, makeHABITOS2, makeHabitos2},
        {{"GINECOLOGICOS", QStringLiteral("Datos Ginecológicos"), 4, true},
         makeGINECOLOGICOS,
         makeGinecologicos},
        {{"HABITOS", QStringLiteral("Habitos Alimentarios"), 5, true}, makeHABITOS, makeHabitos},
        {{"ANTROPOMETRICA", QStringLiteral("Peso Corporal"), 6, false}, {}, makeAntropometrica},
        {{"BIOQUIMICA", QStringLiteral("Evaluación Bioquímica"), 13, true},
         makeBIOQUIMICA,
         makeBioquimica},
        {{"DIAGNOSTICO", QStringLiteral("Diagnóstico"), 14, true},
         makeDIAGNOSTICO,
         makeDiagnostico},
    };
}

std::vector<RecordPageMaker> placedPages(std::vector<RecordPageMaker> pages,
                                         std::vector<RecordPageMaker> more) {
    std::move(more.begin(), more.end(), std::back_inserter(pages));
    std::stable_sort(pages.begin(), pages.end(), [](const auto& a, const auto& b) {
        return a.page.tabOrder < b.page.tabOrder;
    });
    return pages;
}

}  // namespace vitaplena
