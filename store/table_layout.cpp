#include "store/table_layout.h"

#include <strings.h>

#include <stdexcept>

namespace vitaplena {

std::string TableLayout::fileName() const {
    return baseName + ".DBF";
}

std::optional<size_t> TableLayout::fieldIndex(std::string_view name) const {
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::string& candidate = fields[i].name;
        if (candidate.size() == name.size() &&
            ::strncasecmp(candidate.data(), name.data(), name.size()) == 0)
            return i;
    }
    return std::nullopt;
}

const xbase::FieldSpec& TableLayout::field(std::string_view name) const {
    const std::optional<size_t> index = fieldIndex(name);
    if (!index) throw std::out_of_range(baseName + " has no field " + std::string(name));
    return fields[*index];
}

bool TableLayout::hasMemo() const {
    for (const xbase::FieldSpec& f : fields)
        if (f.type == 'M') return true;
    return false;
}

}  // namespace vitaplena
