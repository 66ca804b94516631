#include "platform/ui/memo_text.h"

#include <gtest/gtest.h>

namespace vitaplena::ui {
namespace {

TEST(MemoTextTest, EveryLineEndsInCrLfWhateverTheEditGave) {
    EXPECT_EQ(memoText(QStringLiteral("uno\ndos")), QStringLiteral("uno\r\ndos"));
    EXPECT_EQ(memoText(QStringLiteral("uno\r\ndos\n")), QStringLiteral("uno\r\ndos\r\n"));
    EXPECT_EQ(memoText(QStringLiteral("sin saltos")), QStringLiteral("sin saltos"));
}

}  // namespace
}  // namespace vitaplena::ui
