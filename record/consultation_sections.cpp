#include "record/consultation_sections.h"

namespace vitaplena {

std::vector<std::unique_ptr<DatedSection>> makeConsultationSections() {
    std::vector<std::unique_ptr<DatedSection>> sections;
    sections.push_back(makeHABITOS());
    sections.push_back(makeHABITOS2());
    sections.push_back(makeBIOQUIMICA());
    sections.push_back(makeGINECOLOGICOS());
    sections.push_back(makeDIAGNOSTICO());
    return sections;
}

}  // namespace vitaplena
