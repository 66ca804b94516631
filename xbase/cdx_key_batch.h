#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace xbase {

// The keys of a whole tag gathered for a rebuild, kept flat so that millions
// of them sort quickly.
class CdxKeyBatch {
  public:
    explicit CdxKeyBatch(uint16_t keyLength) : keyLength_(keyLength) {}

    uint16_t keyLength() const { return keyLength_; }
    size_t size() const { return recnos_.size(); }
    void reserve(size_t count);
    // REQUIRES: key.size() == keyLength().
    void add(std::span<const uint8_t> key, uint32_t recno);
    // Orders the entries by (key bytes, recno); entry(i) then follows that order.
    void sort();
    const uint8_t* key(size_t i) const { return keys_.data() + size_t(order_[i]) * keyLength_; }
    uint32_t recno(size_t i) const { return recnos_[order_[i]]; }

  private:
    uint16_t keyLength_;
    std::vector<uint8_t> keys_;
    std::vector<uint32_t> recnos_;
    std::vector<uint32_t> order_;
};

}  // namespace xbase
