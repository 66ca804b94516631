#include "assessment/windows/assessment_page_makers.h"

namespace vitaplena {

std::vector<RecordPageMaker> assessmentPageMakers() {
    return {};
}

std::vector<RecordPageMaker> programPageMakers() {
    return placedPages(recordPageMakers(), assessmentPageMakers());
}

}  // namespace vitaplena
