#include "record/tab_walk.h"

#include <algorithm>

namespace vitaplena {

const std::array<std::string_view, 16>& APAGINAS() {
    static const std::array<std::string_view, 16> pages{
        "PERSONALES",      "FAMILIARES",     "HABITOS2",         "GINECOLOGICOS",
        "HABITOS",         "ANTROPOMETRICA", "EVANTROPOMETRICA", "ACTFISICA",
        "GUIAALIMENTARIA", "RECORDATORIO1",  "RECORDATORIO2",    "RECORDATORIO3",
        "BIOQUIMICA",      "DIAGNOSTICO",    "REPORTES",         "RECOMENDACION"};
    return pages;
}

bool walkShowsGynaecology(bool LESMUJER, uint32_t NEDAD) {
    return LESMUJER && NEDAD >= 11;
}

std::string nextTab(const std::vector<std::string>& present, std::string_view current,
                    bool LESMUJER, uint32_t NEDAD) {
    const auto& pages = APAGINAS();
    const auto qualifies = [&](std::string_view page) {
        if (page == "GINECOLOGICOS" && !walkShowsGynaecology(LESMUJER, NEDAD)) return false;
        return std::find(present.begin(), present.end(), page) != present.end();
    };
    const auto at = std::find(pages.begin(), pages.end(), current);
    // An unknown current tab stands just before the first page, so the walk
    // starts at the top and reaches every page before it wraps.
    const size_t from =
        at == pages.end() ? pages.size() - 1 : static_cast<size_t>(at - pages.begin());
    for (size_t step = 1; step <= pages.size(); ++step) {
        const std::string_view page = pages[(from + step) % pages.size()];
        if (qualifies(page)) return std::string(page);
    }
    return {};
}

}  // namespace vitaplena
