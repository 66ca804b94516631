/*
 * Walks the layout's controls in order and keeps the name of each one that has a field, skipping
 * unbound controls and DFECHA.
 */
#include "record/windows/bound_properties.h"

namespace vitaplena {

std::vector<QString> boundProperties(const ui::WindowLayout& layout) {
    std::vector<QString> properties;
    for (const ui::ControlSpec& spec : layout.controls) {
        if (spec.field.isEmpty() || spec.name == QStringLiteral("DFECHA")) continue;
        properties.push_back(spec.name);
    }
    return properties;
}

}  // namespace vitaplena
