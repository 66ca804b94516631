/*
 * Runs the guide page's steps that need the whole record model. The guide section is reached by a
 * dynamic_cast of the model's guide page, which throws std::bad_cast if that page is another type.
 * When the facts hold no energy, SETACTFISICA runs first, and a guide that CALCULOS reports as
 * computed is passed on through SETGUIA.
 */
#include "diet/guide_steps.h"

#include "record/fact_copies.h"
#include "record/record_model.h"

namespace vitaplena {

GuideSection& guideSection(RecordModel& model) {
    return dynamic_cast<GuideSection&>(*model.section(kGuidePage));
}

GuideOutcome computeGuide(RecordModel& model, GuideTrigger trigger) {
    if (model.facts().NGET == 0) SETACTFISICA(model);
    SectionContext context = model.sectionContext();
    const GuideOutcome outcome = guideSection(model).CALCULOS(context, trigger);
    if (outcome.computed) SETGUIA(model);
    return outcome;
}

GuideOutcome startNewGuide(RecordModel& model) {
    if (model.facts().NGET == 0) SETACTFISICA(model);
    GuideSection& guide = guideSection(model);
    SectionContext context = model.sectionContext();
    guide.startNew(context);
    return computeGuide(model, GuideTrigger::NewGuide);
}

}  // namespace vitaplena
