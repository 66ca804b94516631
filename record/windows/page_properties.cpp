/*
 * Walks the layout's controls in order and keeps the name of each one that names a field, leaving
 * out only a control named exactly DFECHA.
 */
#include "record/windows/page_properties.h"

namespace vitaplena {

std::vector<QString> pageProperties(const ui::WindowLayout& layout) {
    std::vector<QString> properties;
    for (const ui::ControlSpec& spec : layout.controls) {
        if (!spec.field.isEmpty() && spec.name != QStringLiteral("DFECHA"))
            properties.push_back(spec.name);
    }
    return properties;
}

}  // namespace vitaplena
