#pragma once

#include <vector>

#include "record/windows/record_page_view.h"

namespace vitaplena {

// The pages of the nutritional assessment, each at its place among the
// record's tabs: "Evaluación Antropométrica" and "Estimación Gasto
// Energético".
std::vector<RecordPageMaker> assessmentPageMakers();

// The record's own pages with the assessment's, in tab order.
std::vector<RecordPageMaker> programPageMakers();

}  // namespace vitaplena
