/*
 * Lists the assessment pages' makers. Each pairs a descriptor (section name, tab title, a number
 * and a flag) with its section maker and view maker. programPageMakers merges these with the
 * record's own pages through placedPages.
 */
#include "assessment/windows/assessment_page_makers.h"

#include <memory>

#include "assessment/activity_section.h"
#include "assessment/anthropometry_section.h"
#include "assessment/windows/actfisica_view.h"
#include "assessment/windows/evantropometrica_view.h"

namespace vitaplena {

std::vector<RecordPageMaker> assessmentPageMakers() {
    return {
        {{"EVANTROPOMETRICA", QStringLiteral("Evaluación Antropométrica"), 7, true},
         makeEVANTROPOMETRICA,
         makeEvantropometricaView},
        {{"ACTFISICA", QStringLiteral("Estimación Gasto Energético"), 8, true},
         makeACTFISICA,
         makeActfisicaView},
    };
}

std::vector<RecordPageMaker> programPageMakers() {
    return placedPages(recordPageMakers(), assessmentPageMakers());
}

}  // namespace vitaplena
