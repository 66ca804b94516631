/*
 * Binds a tag's key text to a table and turns records into index keys. Binding compiles the key
 * and any FOR text. It takes the key's type from the key's value on a blank record, and the length
 * from the file or from that same value. A KeyPlan is attached only when its type agrees. compute
 * tests FOR first, then tries the plan, and falls back to the evaluator and encode. seekPrefix
 * builds the bytes a seek compares. forEachRecord streams records in blocks of about 1 MiB.
 */
#include "xbase/table_keys.h"

#include <algorithm>

#include "xbase/error.h"
#include "xbase/table.h"
#include "xbase/table_binding.h"

namespace xbase {
namespace {

// The value of a key text on a record of blanks: its type, and for text its length.
Value blankKey(const Table& table, const Expression& key) {
    // The buffer reaches the end of the last field, so every field reads as blanks; record number
    // 0 is passed to the context.
    const std::vector<uint8_t> blank(
        table.field(table.fieldCount() - 1).offset + table.field(table.fieldCount() - 1).length,
        ' ');
    return key.evaluate(TableRecordContext(table, blank, 0));
}

uint16_t lengthOf(const Value& v, const std::string& text) {
    switch (v.type) {
        case ValueType::Numeric:
        case ValueType::Date:
            return 8;
        case ValueType::Logical:
            return 1;
        case ValueType::Character:
            // An empty text, such as a trim of a blank field, is refused, because its key length
            // would be 0.
            if (!v.text.empty() && v.text.size() <= cdx::kMaxKeyLength)
                return static_cast<uint16_t>(v.text.size());
            throw Error(ErrorCode::Type, "create tag",
                        "the key \"" + text + "\" must give 1 to 240 characters");
        default:
            throw Error(ErrorCode::Type, "create tag",
                        "the key \"" + text + "\" gives no usable value");
    }
}

}  // namespace

TagKey TagKey::bind(const Table& table, const TagSpec& spec) {
    const TableResolver resolver(table);
    std::optional<Expression> condition;
    if (!spec.forExpr.empty()) condition = Expression::compile(spec.forExpr, resolver);
    TagKey key(Expression::compile(spec.keyExpr, resolver), std::move(condition));
    key.type_ = blankKey(table, key.key_).type;
    // Memo is stored as Character, since encode copies the text bytes for both types.
    if (key.type_ == ValueType::Memo) key.type_ = ValueType::Character;
    // A tag read from a file keeps the stored length, even where the blank value would give
    // another one.
    key.length_ = spec.keyLength;
    key.bindPlan(table);
    return key;
}

TagKey TagKey::bind(const Table& table, const std::string& keyExpr) {
    TagKey key(Expression::compile(keyExpr, TableResolver(table)), std::nullopt);
    const Value blank = blankKey(table, key.key_);
    key.type_ = blank.type;
    key.length_ = lengthOf(blank, keyExpr);
    key.bindPlan(table);
    return key;
}

// The plan stands in for the evaluator only where both give keys of one type.
void TagKey::bindPlan(const Table& table) {
    std::vector<FieldDescriptor> fields;
    for (size_t i = 0; i < table.fieldCount(); ++i)
        fields.push_back(table.field(i));
    plan_ = KeyPlan::compile(key_.shape(), fields);
    // A mismatched plan is dropped, so compute always takes the evaluator path for this tag.
    if (plan_ && plan_->type() != type_) plan_.reset();
}

bool TagKey::compute(const Table& table, const std::vector<uint8_t>& record, uint32_t recno,
                     std::vector<uint8_t>& out) const {
    out.resize(length_);
    return compute(table, record, recno, out.data());
}

bool TagKey::compute(const Table& table, const std::vector<uint8_t>& record, uint32_t recno,
                     uint8_t* key) const {
    const TableRecordContext context(table, record, recno);
    if (condition_) {
        condition_->evaluate(context, value_);
        // A FOR result that is not logical leaves the record out, the same as false.
        if (value_.type != ValueType::Logical || !value_.logical) return false;
    }
    // The plan returns false for numbers it cannot read exactly. The evaluator then recomputes the
    // key, and encode rewrites every byte.
    if (plan_ && plan_->run(record.data(), key, length_, fill())) return true;
    key_.evaluate(context, value_);
    encode(value_, key);
    return true;
}

void TagKey::encode(const Value& value, uint8_t* key) const {
    // Filling first pads short values. For example, "ABC" under length 10 becomes "ABC" followed
    // by seven blanks.
    std::fill_n(key, length_, fill());
    switch (value.type) {
        case ValueType::Character:
        case ValueType::Memo:
            std::copy_n(value.text.begin(), std::min<size_t>(value.text.size(), length_), key);
            break;
        case ValueType::Numeric: {
            const auto k = cdx::encodeNumericKey(value.number);
            std::copy_n(k.begin(), std::min<size_t>(k.size(), length_), key);
            break;
        }
        case ValueType::Date: {
            const auto k = cdx::encodeDateKey(value.date);
            std::copy_n(k.begin(), std::min<size_t>(k.size(), length_), key);
            break;
        }
        case ValueType::Logical:
            key[0] = cdx::encodeLogicalKey(value.logical);
            break;
        // A Nil value leaves the key as fill bytes only.
        case ValueType::Nil:
            break;
    }
}

std::vector<uint8_t> TagKey::seekPrefix(const Value& value) const {
    const bool text = value.type == ValueType::Character || value.type == ValueType::Memo;
    // A text value can only seek a Character key. Any other value must have exactly the key's
    // type, so a Numeric sought on a Date tag throws.
    if (text != (type_ == ValueType::Character) || (!text && value.type != type_))
        throw Error(ErrorCode::Type, "seek", "the value sought is not of the key's type");
    if (text) {
        // The text is cut to length_ but not padded, so a shorter text matches every key it begins
        // with.
        const size_t n = std::min<size_t>(value.text.size(), length_);
        return {value.text.begin(), value.text.begin() + static_cast<std::ptrdiff_t>(n)};
    }
    std::vector<uint8_t> out(length_);
    encode(value, out.data());
    return out;
}

void forEachRecord(const Table& table,
                   const std::function<void(const std::vector<uint8_t>&, uint32_t)>& visit) {
    const DbfHeader& header = table.header_;
    // With a record length of 100, a block holds 10485 records. Records longer than 1 MiB are read
    // one at a time.
    const size_t perBlock = std::max<size_t>(1, (1u << 20) / header.recordLength);
    std::vector<uint8_t> block;
    std::vector<uint8_t> record(header.recordLength);
    for (uint32_t first = 1; first <= header.recordCount;
         first += static_cast<uint32_t>(perBlock)) {
        // The last block may be short. For 25000 records: 10485, 10485, then 4030.
        const uint32_t count =
            static_cast<uint32_t>(std::min<size_t>(perBlock, header.recordCount - first + 1));
        block.resize(static_cast<size_t>(count) * header.recordLength);
        table.file_.readExact(header.recordOffset(first), block, "records");
        for (uint32_t i = 0; i < count; ++i) {
            // One reused buffer of exactly recordLength bytes is handed to visit for each record.
            std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(i) * header.recordLength,
                        header.recordLength, record.begin());
            visit(record, first + i);
        }
    }
}

}  // namespace xbase
