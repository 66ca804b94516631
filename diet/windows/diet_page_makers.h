#pragma once

#include <memory>
#include <vector>

#include "record/windows/record_page_view.h"
#include "store/app_context.h"

namespace vitaplena {

// The food guide, "Guía Alimentaria", at tab 9, the three 24-hour recall
// pages, "Recordatorio Día 1", "Recordatorio Día 2" and "Recordatorio Fin de
// Semana", at tabs 10, 11 and 12, "Reportes" at tab 15 and "Recomendaciones"
// at tab 16; their sections and pages keep context.
std::vector<RecordPageMaker> dietPageMakers(AppContext& context);

// The record window's handle on the guide page. REQUIRES: host's model has
// the section GUIAALIMENTARIA.
std::unique_ptr<RecordPageView> makeGuideView(PageHost& host, AppContext& context);

// The record window's handle on a recall page: a dated page whose meals and
// summary travel with its values. REQUIRES: host's model has the section
// RECORDATORIO<day>.
std::unique_ptr<RecordPageView> makeRecallView(PageHost& host, AppContext& context, int day);

// The record window's handle on the recommendations page: its texts and
// chosen list travel with its values. REQUIRES: host's model has the section
// RECOMENDACION.
std::unique_ptr<RecordPageView> makeRecommendationView(PageHost& host, AppContext& context);

// The record window's handle on the reports page, which prints with the
// window's pages as they stand. REQUIRES: host's model has the section
// REPORTES.
std::unique_ptr<RecordPageView> makeReportsView(PageHost& host, AppContext& context);

}  // namespace vitaplena
