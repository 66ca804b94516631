#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "xbase/cdx_format.h"
#include "xbase/expr/expression.h"
#include "xbase/table_key_plan.h"

namespace xbase {

class Table;

// The key of one tag over one table: its compiled key text and FOR
// condition, and the type and length its keys have.
class TagKey {
  public:
    // A tag read from a file: the length comes from the file, the type from
    // the key text evaluated on a blank record.
    static TagKey bind(const Table& table, const TagSpec& spec);
    // A new tag: type and length both come from the key text.
    static TagKey bind(const Table& table, const std::string& keyExpr);

    uint16_t length() const { return length_; }
    ValueType type() const { return type_; }
    // The byte that pads keys: blanks for text, zeros for the others.
    uint8_t fill() const { return type_ == ValueType::Character ? ' ' : 0; }

    // The key of a record into out; false when the FOR condition leaves the
    // record out of the tag.
    bool compute(const Table& table, const std::vector<uint8_t>& record, uint32_t recno,
                 std::vector<uint8_t>& out) const;
    // The same into key, which must hold length() bytes. A key text of a
    // common form runs as a KeyPlan on the record bytes; the FOR condition
    // and any other key text go through the evaluator. Not for two threads
    // at once on one TagKey.
    bool compute(const Table& table, const std::vector<uint8_t>& record, uint32_t recno,
                 uint8_t* key) const;
    // The bytes a seek of value compares with: a text as given (shorter
    // texts match keys they begin with), other types in full.
    std::vector<uint8_t> seekPrefix(const Value& value) const;

  private:
    TagKey(Expression key, std::optional<Expression> condition)
        : key_(std::move(key)), condition_(std::move(condition)) {}
    void encode(const Value& value, uint8_t* key) const;
    void bindPlan(const Table& table);

    Expression key_;
    std::optional<Expression> condition_;
    std::optional<KeyPlan> plan_;
    ValueType type_ = ValueType::Character;
    uint16_t length_ = 0;
    mutable Value value_;
};

// Calls visit for every record of the table, deleted ones included, reading
// the file in large blocks.
void forEachRecord(const Table& table,
                   const std::function<void(const std::vector<uint8_t>&, uint32_t)>& visit);

}  // namespace xbase
