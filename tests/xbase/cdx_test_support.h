#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "xbase/cdx_cursor.h"
#include "xbase/cdx_tag.h"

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

}  // namespace xbase::testing
