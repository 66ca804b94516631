/*
 * Binds compiled expressions to one table. The resolver turns an optional alias plus a field name
 * into a field index. The context decodes fields straight from a given record buffer, and reads
 * memo text through the table only when that buffer is the table's current record.
 */
#include "xbase/table_binding.h"

#include <strings.h>

#include "xbase/dbf_field_codec.h"
#include "xbase/dbf_format.h"
#include "xbase/table.h"

namespace xbase {

std::optional<FieldRef> TableResolver::resolve(std::string_view alias,
                                               std::string_view name) const {
    if (!alias.empty()) {
        const std::string& own = table_.alias();
        // The alias must have the same length and match ignoring letter case, so "cust" matches
        // "CUST" but not "CUSTOMER"; an empty alias skips the check.
        if (own.size() != alias.size() || ::strncasecmp(own.data(), alias.data(), own.size()) != 0)
            return std::nullopt;
    }
    const auto index = table_.fieldIndex(name);
    if (!index) return std::nullopt;
    return FieldRef{0, static_cast<int>(*index)};
}

Value TableRecordContext::fieldValue(FieldRef ref) const {
    const FieldDescriptor& f = table_.field(static_cast<size_t>(ref.index));
    // Memo texts are only at hand for the table's current record.
    if (f.type == 'M')
        return &record_ == &table_.currentRecord() ? table_.get(ref.index) : emptyValue(f);
    return decodeField(f, record_.data() + f.offset);
}

void TableRecordContext::readField(FieldRef ref, Value& out) const {
    const FieldDescriptor& f = table_.field(static_cast<size_t>(ref.index));
    if (f.type == 'M') {
        out = fieldValue(ref);
        return;
    }
    decodeFieldInto(f, record_.data() + f.offset, out);
}

bool TableRecordContext::deleted() const {
    // The first byte of every record buffer holds its deletion flag.
    return record_[0] == dbf::kDeletedFlag;
}

}  // namespace xbase
