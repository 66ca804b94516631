#include "diet/equivalents_source.h"

#include <utility>

namespace vitaplena {

EquivalentsSource::EquivalentsSource(std::string dir) : dir_(std::move(dir)) {}

void EquivalentsSource::read() {
    if (read_) return;
    read_ = true;
    try {
        groups_ = readFoodGroups(dir_);
    } catch (const FoodGroupsFault& fault) {
        fault_ = fault.message();
    }
}

const FoodGroups* EquivalentsSource::groups() {
    read();
    return groups_ ? &*groups_ : nullptr;
}

QString EquivalentsSource::takeFault() {
    read();
    if (faultTold_) return {};
    faultTold_ = true;
    return fault_;
}

}  // namespace vitaplena
