#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTest>
#include <functional>
#include <string>

#include "foods/windows/food_line_grid.h"
#include "tests/support/message_box_watcher.h"

namespace vitaplena::testing {

// The largest quantity a food line takes.
inline const QString kLargestQuantity = QStringLiteral("9999.999");

// Types into a food line's quantity cell each quantity the grid refuses
// (negative, not a number, a comma for the point, too small, too large, four
// hundred digits) with type, and checks that it says the grid's one message
// for it; then kept checks what the line still holds.
inline void expectQuantitiesRefused(const std::function<void(const QString&)>& type,
                                    const std::function<void()>& kept) {
    const std::string digits(400, '9');
    const QString manyDigits = QString::fromStdString(digits);
    const std::pair<QString, QString> refused[] = {
        {QStringLiteral("-2"), FoodLineGrid::negativeQuantityMessage()},
        {QStringLiteral("dos"), FoodLineGrid::notAQuantityMessage(QStringLiteral("dos"))},
        {QStringLiteral("1,5"), FoodLineGrid::notAQuantityMessage(QStringLiteral("1,5"))},
        {QStringLiteral("0.0000001"), FoodLineGrid::tooSmallQuantityMessage(3)},
        {QStringLiteral("12345"),
         FoodLineGrid::tooLargeQuantityMessage(QStringLiteral("12345"), kLargestQuantity)},
        {manyDigits, FoodLineGrid::tooLargeQuantityMessage(manyDigits, kLargestQuantity)}};
    for (const auto& [typed, message] : refused) {
        SCOPED_TRACE(typed.left(12).toStdString());
        MessageBoxWatcher boxes;
        type(typed);
        QTest::qWait(30);
        EXPECT_EQ(boxes.texts(), QStringList{message});
        kept();
    }
}

}  // namespace vitaplena::testing
