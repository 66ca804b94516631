#pragma once

#include <QString>

#include "record/consultation_section.h"
#include "record/windows/pagina2.h"

namespace vitaplena::testing {

// The field of the section's table behind a control of a dated page: the
// field of the section's row of that name, "FECHA" for the consultation's
// date, empty for a control no row names.
inline QString storedFieldOf(const PAGINA2& page, const QString& control) {
    if (control == QStringLiteral("DFECHA")) return QStringLiteral("FECHA");
    const auto* section = dynamic_cast<const ConsultationSection*>(&page.section());
    if (section == nullptr) return {};
    for (const SectionRow& row : section->rows()) {
        if (row.property == control) return QString::fromStdString(row.field);
    }
    return {};
}

}  // namespace vitaplena::testing
