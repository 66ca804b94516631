#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "record/windows/pagina2.h"

namespace vitaplena::testing {

// One thing done on a page by Fixture's test and whether it marks the page
// modified.
template <typename Fixture>
struct MarkingStep {
    const char* what;
    std::function<void(Fixture&)> act;
    bool marks;
};

// Takes each of steps on page just started anew by restart, and checks that
// it marked the page modified exactly when the step says it does.
template <typename Fixture, typename Steps>
void expectMarking(Fixture& fixture, const PAGINA2& page, const std::function<void()>& restart,
                   const Steps& steps) {
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        restart();
        ASSERT_FALSE(page.LMODIFICADO());
        step.act(fixture);
        EXPECT_EQ(page.LMODIFICADO(), step.marks);
    }
}

}  // namespace vitaplena::testing
