#pragma once

#include <exception>
#include <functional>

namespace vitaplena {

// Runs one step of a sequence whose steps do not depend on each other. Start-up
// hands its error box in: a step that fails is told and the next one still runs.
using StepGuard = std::function<void(const std::function<void()>&)>;

// A guard for callers without an error box: every step runs whatever failed
// before, and the first failure is kept to be thrown once all have run.
class FirstFailure {
  public:
    StepGuard guard();

    // Throws the first failure a step of guard() raised, if any.
    void rethrow() const;

  private:
    std::exception_ptr first_;
};

}  // namespace vitaplena
