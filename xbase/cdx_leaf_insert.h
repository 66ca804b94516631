#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "xbase/cdx_format.h"
#include "xbase/cdx_node.h"

// Adding one entry to an encoded compact leaf where it lies. Only the new
// entry and the one after it change how they are packed (the successor may
// now share more bytes with its predecessor), so a handle that owns the file
// can change the page in place instead of decoding it and encoding it again.
namespace xbase::cdx {

enum class LeafInsert {
    Done,     // the page holds the entry now
    Present,  // the entry was there already; the page is untouched
    NoRoom,   // the leaf would overflow; the page is untouched
    Unusual,  // widths we never write, or a page that contradicts itself; untouched
};

struct LeafInsertResult {
    LeafInsert outcome;
    size_t index;  // the entry's place (Done, Present)
    size_t count;  // entries the page held before
};

// REQUIRES: `page` is a leaf page; key.size() == format.keyLength.
// On Done the page holds byte for byte what encodeNode writes for the leaf
// with the entry added. Callers decode the page on NoRoom and Unusual:
// decoding reports damage, and a full leaf must be split.
LeafInsertResult insertIntoLeaf(std::span<uint8_t, kPageSize> page, std::span<const uint8_t> key,
                                uint32_t recno, KeyFormat format);

}  // namespace xbase::cdx
