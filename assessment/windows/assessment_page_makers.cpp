#include "assessment/windows/assessment_page_makers.h"

#include <memory>

#include "assessment/activity_section.h"
#include "assessment/anthropometry_section.h"
#include "assessment/windows/actfisica.h"
#include "assessment/windows/evantropometrica_view.h"
#include "record/windows/dated_page_view.h"

namespace vitaplena {
namespace {

std::unique_ptr<RecordPageView> makeActfisica(PageHost& host) {
    return datedPageView(host, new ACTFISICA(host.parent, host.model, host.settings));
}

}  // namespace

std::vector<RecordPageMaker> assessmentPageMakers() {
    return {
        {{"EVANTROPOMETRICA", QStringLiteral("Evaluación Antropométrica"), 7, true},
         makeEVANTROPOMETRICA,
         makeEvantropometricaView},
        {{"ACTFISICA", QStringLiteral("Estimación Gasto Energético"), 8, true},
         makeACTFISICA,
         makeActfisica},
    };
}

std::vector<RecordPageMaker> programPageMakers() {
    return placedPages(recordPageMakers(), assessmentPageMakers());
}

}  // namespace vitaplena
