/*
 * Reads the recommendation catalogue for the page's choice list and maps an accepted editor back
 * to a key and title. recommendationTitles walks the catalogue in CORTO order, and
 * recommendationTitle switches to CLAVE only to seek one key before restoring CORTO, so the
 * catalogue always ends on its title order.
 */
#include "diet/recommendation_choice.h"

#include <string>

#include "xbase/table.h"
#include "xbase/value.h"

namespace vitaplena {
namespace {

const char* const kTitleOrder = "CORTO";

QString titleHere(const xbase::Table& catalogue) {
    return QString::fromStdString(catalogue.getText("CORTO")).trimmed();
}

}  // namespace

std::vector<OfferedTitle> recommendationTitles(xbase::Table& catalogue) {
    catalogue.setOrder(kTitleOrder);
    std::vector<OfferedTitle> titles;
    for (catalogue.goTop(); !catalogue.eof(); catalogue.skip()) {
        // Rows with key 0 or below, or with a blank title, are read but never offered.
        const auto key = static_cast<int>(catalogue.getNumber("CLAVE"));
        const QString title = titleHere(catalogue);
        if (key > 0 && !title.isEmpty()) titles.push_back({key, title});
    }
    return titles;
}

QString recommendationTitle(xbase::Table& catalogue, int key) {
    catalogue.setOrder("CLAVE");
    const bool found = key > 0 && catalogue.seek(xbase::Value::numeric(key));
    const QString title = found ? titleHere(catalogue) : QString();
    catalogue.setOrder(kTitleOrder);
    return title;
}

RecommendationChoice chooseRecommendation(const std::vector<OfferedTitle>& titles, int chosen,
                                          const QString& text, int currentKey) {
    const QString wanted = text.trimmed();
    if (wanted.isEmpty()) return {};
    if (chosen >= 0 && chosen < static_cast<int>(titles.size()) &&
        titles[static_cast<size_t>(chosen)].CORTO == wanted)
        return {titles[static_cast<size_t>(chosen)].CLAVE, wanted};
    const OfferedTitle* first = nullptr;
    for (const OfferedTitle& entry : titles) {
        if (entry.CORTO != wanted) continue;
        // A repeated title whose key is the row's own keeps that key. For example, with {3,
        // "Agua"} and {7, "Agua"} offered and currentKey 7, the result is 7, not the first match
        // 3.
        if (entry.CLAVE == currentKey) return {entry.CLAVE, wanted};
        if (first == nullptr) first = &entry;
    }
    if (first == nullptr) return {};
    return {first->CLAVE, wanted};
}

}  // namespace vitaplena
