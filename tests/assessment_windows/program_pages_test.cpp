#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assessment/windows/assessment_page_makers.h"

// The record window gets every page of the program in one tab order, the
// assessment's among the record's own.
namespace vitaplena {
namespace {

TEST(ProgramPages, StandInTabOrderWithTheRecordsOwnPagesFirstAmongEquals) {
    const std::vector<RecordPageMaker> pages = programPageMakers();
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.front().page.tabName, "PERSONALES");
    for (size_t i = 1; i < pages.size(); ++i)
        EXPECT_LT(pages[i - 1].page.tabOrder, pages[i].page.tabOrder) << pages[i].page.tabName;
    EXPECT_EQ(pages.size(), recordPageMakers().size() + assessmentPageMakers().size());
}

}  // namespace
}  // namespace vitaplena
