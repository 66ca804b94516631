#pragma once

#include <malloc.h>

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <algorithm>

#include "xbase/cdx_cursor.h"
#include "xbase/cdx_tag.h"
#include "xbase/value.h"

namespace xbase::testing {

// A key of the given length: the text, then fill.
inline std::vector<uint8_t> paddedKey(const std::string& text, size_t length, uint8_t fill = ' ') {
    std::vector<uint8_t> key(text.begin(), text.end());
    key.resize(length, fill);
    return key;
}

inline TagSpec characterTag(const std::string& name, uint16_t keyLength, bool unique = false) {
    return TagSpec{name, "UPPER(" + name + ")", "", keyLength, ' ', false, unique};
}

using Entry = std::pair<std::vector<uint8_t>, uint32_t>;

// A value as a tag of that key length and fill stores it: what a model of a
// tag holds for a key the evaluator computed.
inline std::vector<uint8_t> storedKey(const Value& v, uint16_t length, uint8_t fill) {
    std::vector<uint8_t> key(length, fill);
    cdx::NumericKey k{};
    switch (v.type) {
        case ValueType::Character:
            std::copy_n(v.text.begin(), std::min<size_t>(v.text.size(), length), key.begin());
            return key;
        case ValueType::Numeric:
            k = cdx::encodeNumericKey(v.number);
            break;
        case ValueType::Date:
            k = cdx::encodeDateKey(v.date);
            break;
        case ValueType::Logical:
            key[0] = cdx::encodeLogicalKey(v.logical);
            return key;
        default:
            ADD_FAILURE() << "no key value";
            return key;
    }
    std::copy_n(k.begin(), std::min<size_t>(k.size(), length), key.begin());
    return key;
}

// Names that sort far from the order they are made in, sharing prefixes.
inline std::string scatteredName(uint32_t i) {
    static const char* first[] = {"ANA", "LUIS", "MARIA", "JOSE", "ROSA"};
    const uint32_t h = i * 2654435761u;
    return std::string(first[h % 5]) + " " + std::to_string(h % 7919);
}

inline std::vector<Entry> entriesOf(CdxTag& tag) {
    std::vector<Entry> out;
    CdxCursor cursor(tag);
    for (auto p = cursor.first(); p; p = cursor.next())
        out.emplace_back(std::vector<uint8_t>(p->key.begin(), p->key.end()), p->recno);
    return out;
}

inline int levelsOf(CdxTag& tag) {
    tag.refresh();
    int levels = 1;
    for (auto n = tag.node(tag.root()); !n->leaf; n = tag.node(n->children.front()))
        ++levels;
    return levels;
}

// Bytes the allocator has taken from the system, for tests of memory that
// must stay bounded.
inline size_t heapBytes() {
    const struct mallinfo2 m = mallinfo2();
    return m.arena + m.hblkhd;
}

}  // namespace xbase::testing
