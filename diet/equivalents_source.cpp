#include "diet/equivalents_source.h"

#include <utility>

namespace vitaplena {

EquivalentsSource::EquivalentsSource(std::string dir) : dir_(std::move(dir)) {}

// The guide and the analysis read different records of the table, so one
// may stand while the other is refused; the first fault met is the one told.
void EquivalentsSource::read() {
    if (read_) return;
    read_ = true;
    try {
        groups_ = readFoodGroups(dir_);
    } catch (const FoodGroupsFault& fault) {
        fault_ = fault.message();
    }
    try {
        analysisRows_ = readAnalysisRows(dir_);
    } catch (const FoodGroupsFault& fault) {
        if (fault_.isEmpty()) fault_ = fault.message();
    }
}

const FoodGroups* EquivalentsSource::groups() {
    read();
    return groups_ ? &*groups_ : nullptr;
}

const AnalysisTemplate* EquivalentsSource::analysisRows() {
    read();
    return analysisRows_ ? &*analysisRows_ : nullptr;
}

QString EquivalentsSource::fault() {
    read();
    return fault_;
}

QString EquivalentsSource::takeFault() {
    read();
    if (faultTold_) return {};
    faultTold_ = true;
    return fault_;
}

}  // namespace vitaplena
