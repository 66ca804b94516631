#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "xbase/cdx_format.h"

namespace xbase::cdx {

using HeaderImage = std::array<uint8_t, kHeaderSize>;

// The 1024-byte header of a tag (or, with `directory`, of the tag directory).
// REQUIRES: the expressions fit (expressionsFit).
HeaderImage encodeTagHeader(const TagSpec& spec, uint32_t root, bool directory);
bool expressionsFit(const TagSpec& spec);

// Key length, options and expressions of a header; the name is not in it.
// Throws Damaged naming `fileName` and the offset when a field is impossible.
TagSpec decodeTagHeader(std::span<const uint8_t> header, uint32_t offset,
                        const std::string& fileName);

}  // namespace xbase::cdx
