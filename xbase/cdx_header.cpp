/*
 * Converts between a TagSpec and the 1024-byte tag header image. Encoding writes the root, an
 * empty free list, the key length, options, signature, both sizes and the descending flag. It then
 * stores the key expression at the start of the expression area and the FOR expression right after
 * the key's terminating zero. Decoding reads back the key length, the unique bit, the descending
 * flag and both expressions. It throws a Damaged error for a key length the format cannot hold or
 * an expression that lies outside the area.
 */
#include "xbase/cdx_header.h"

#include <cstring>

#include "xbase/error.h"

namespace xbase::cdx {
namespace {

// The stored length counts a terminating zero, which is already 0 because the image starts
// zero-filled. The copy writes text.size() bytes with no check of its own, so the spec must
// satisfy expressionsFit.
void putExpression(HeaderImage& h, size_t at, const std::string& text, size_t offsetField,
                   size_t lengthField) {
    std::memcpy(h.data() + header::kExpressions + at, text.data(), text.size());
    writeLe16(h.data() + offsetField, static_cast<uint16_t>(at));
    writeLe16(h.data() + lengthField, static_cast<uint16_t>(text.size() + 1));
}

std::string getExpression(std::span<const uint8_t> h, size_t offsetField, size_t lengthField,
                          uint32_t offset, const std::string& fileName) {
    const size_t at = readLe16(h.data() + offsetField);
    const size_t length = readLe16(h.data() + lengthField);
    // at + length must stay within the 512-byte area. strnlen then stops at the first zero, so the
    // stored terminator is not part of the returned text.
    if (at + length > header::kExpressionSpace)
        throw Error(ErrorCode::Damaged, "read index",
                    fileName + ": tag header at offset " + std::to_string(offset) +
                        ": expression outside the header",
                    fileName);
    const char* text = reinterpret_cast<const char*>(h.data() + header::kExpressions + at);
    return std::string(text, strnlen(text, length));
}

}  // namespace

// The 2 allows one terminating zero per expression: a 300-byte key with a 210-byte FOR needs
// exactly 512 bytes and fits. A zero inside either text would cut it short when read back.
bool expressionsFit(const TagSpec& spec) {
    return spec.keyExpr.size() + spec.forExpr.size() + 2 <= header::kExpressionSpace &&
           spec.keyExpr.find('\0') == std::string::npos &&
           spec.forExpr.find('\0') == std::string::npos;
}

HeaderImage encodeTagHeader(const TagSpec& spec, uint32_t root, bool directory) {
    HeaderImage h{};
    writeLe32(h.data() + header::kRoot, root);
    writeLe32(h.data() + header::kFreeList, kFreeListEnd);
    writeLe16(h.data() + header::kKeyLength, spec.keyLength);
    uint8_t options = directory ? option::kDirectory : option::kTag;
    if (spec.unique) options |= option::kUnique;
    if (!spec.forExpr.empty()) options |= option::kHasFor;
    h[header::kOptions] = options;
    h[header::kSignature] = header::kSignatureValue;
    writeLe16(h.data() + header::kHeaderLength, static_cast<uint16_t>(kHeaderSize));
    writeLe16(h.data() + header::kPageLength, static_cast<uint16_t>(kPageSize));
    writeLe16(h.data() + header::kDescending, spec.descending ? 1 : 0);
    putExpression(h, 0, spec.keyExpr, header::kKeyExprOffset, header::kKeyExprLength);
    // FOR starts one byte past the key's terminator, so a 5-byte key puts FOR at 6, counted from
    // byte 512. An empty FOR is still stored, with length 1.
    putExpression(h, spec.keyExpr.size() + 1, spec.forExpr, header::kForOffset, header::kForLength);
    return h;
}

TagSpec decodeTagHeader(std::span<const uint8_t> h, uint32_t offset, const std::string& fileName) {
    TagSpec spec;
    spec.keyLength = readLe16(h.data() + header::kKeyLength);
    if (spec.keyLength == 0 || spec.keyLength > kMaxKeyLength)
        throw Error(ErrorCode::Damaged, "read index",
                    fileName + ": tag header at offset " + std::to_string(offset) +
                        ": key length " + std::to_string(spec.keyLength),
                    fileName);
    // Of the option bits, only unique is read back, and fill keeps its default.
    spec.unique = h[header::kOptions] & option::kUnique;
    spec.descending = readLe16(h.data() + header::kDescending) != 0;
    spec.keyExpr =
        getExpression(h, header::kKeyExprOffset, header::kKeyExprLength, offset, fileName);
    spec.forExpr = getExpression(h, header::kForOffset, header::kForLength, offset, fileName);
    return spec;
}

}  // namespace xbase::cdx
