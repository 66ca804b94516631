#pragma once

#include "diet/guide_section.h"

// The guide's steps that reach the record model itself, for the page.
namespace vitaplena {

class RecordModel;

// The guide's section. REQUIRES: model has it.
GuideSection& guideSection(RecordModel& model);

// CALCULOS through the model: without an energy in the facts, the energy
// page's is taken first (SETACTFISICA); a guide computed reaches the facts
// (SETGUIA).
GuideOutcome computeGuide(RecordModel& model, GuideTrigger trigger);

// NUEVO: a new guide dated today with the facts' energy, modified at once,
// then computed.
GuideOutcome startNewGuide(RecordModel& model);

}  // namespace vitaplena
