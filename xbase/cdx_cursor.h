#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "xbase/cdx_tag.h"

namespace xbase {

// An entry the cursor stands on. `key` stays valid until the cursor moves again.
struct CdxPosition {
    std::span<const uint8_t> key;
    uint32_t recno = 0;
};

// Walks one tag in raw ascending (key, recno) order. When the tag changes
// (through this process or another) between two moves, the cursor finds its
// place again from the entry it last stood on. Each move returns the new
// position, or nullopt at either end, after which the cursor stands nowhere
// until it is placed again. REQUIRES: the caller holds the index read lock.
class CdxCursor {
  public:
    explicit CdxCursor(CdxTag& tag) : tag_(tag) {}

    std::optional<CdxPosition> first();
    std::optional<CdxPosition> last();
    std::optional<CdxPosition> next();
    std::optional<CdxPosition> prev();
    // The first entry whose first prefix.size() key bytes are >= prefix.
    std::optional<CdxPosition> lowerBound(std::span<const uint8_t> prefix);
    // The first entry whose first prefix.size() key bytes are > prefix.
    std::optional<CdxPosition> upperBound(std::span<const uint8_t> prefix);
    // The last entry whose first prefix.size() key bytes are <= prefix.
    std::optional<CdxPosition> lastAtMost(std::span<const uint8_t> prefix);
    // Exactly that entry, or nullopt when the tag does not hold it.
    std::optional<CdxPosition> find(std::span<const uint8_t> key, uint32_t recno);
    // Where the cursor stands, without moving.
    std::optional<CdxPosition> current() const;
    // True when the cursor stands on an entry of recno and the tag has not
    // changed since it got there.
    bool standsOnUnchanged(uint32_t recno);

  private:
    std::optional<CdxPosition> land(CdxLeafPosition pos);
    // Stands on what a search found; its key is in found_.
    std::optional<CdxPosition> land(const CdxHit& hit);
    std::optional<CdxPosition> stepBack(CdxLeafPosition pos);
    // The leaf the cursor stands in, decoded the first time a step needs it.
    CdxLeafPosition here();
    bool standsOnSaved(const CdxLeafPosition& pos) const;

    CdxTag& tag_;
    std::shared_ptr<const cdx::Node> leaf_;  // null until a step needs it
    uint32_t leafPage_ = cdx::kNone;
    size_t index_ = 0;
    std::vector<uint8_t> key_;
    std::vector<uint8_t> found_;
    uint32_t recno_ = 0;
    bool valid_ = false;
    uint64_t generation_ = 0;
};

}  // namespace xbase
