#include "store/step_guard.h"

namespace vitaplena {

StepGuard FirstFailure::guard() {
    return [this](const std::function<void()>& step) {
        try {
            step();
        } catch (...) {
            if (!first_) first_ = std::current_exception();
        }
    };
}

void FirstFailure::rethrow() const {
    if (first_) std::rethrow_exception(first_);
}

}  // namespace vitaplena
