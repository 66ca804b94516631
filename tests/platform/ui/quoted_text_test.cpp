#include "platform/ui/quoted_text.h"

#include <gtest/gtest.h>

namespace vitaplena::ui {
namespace {

TEST(QuotedText, KeepsAShortTextAndCutsALongOneWithAnEllipsisAfterItsLastWord) {
    const QString forty(40, u'7');
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8D\x8E");  // two UTF-16 places
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral(" dos "), QStringLiteral("dos")},
        {QString(), QString()},
        {forty, forty},
        {QStringLiteral("  ") + forty + QStringLiteral("  "), forty},
        {forty + u'8', forty + QChar(0x2026)},
        {QString(400, u'9'), QString(40, u'9') + QChar(0x2026)},
        {QString(39, u'a') + emoji + u'b', QString(39, u'a') + QChar(0x2026)},
        {QStringLiteral("Ensalada de nopales con jitomate, queso fresco y cebolla"),
         QStringLiteral("Ensalada de nopales con jitomate, queso") + QChar(0x2026)},
        {QString(38, u'a') + QStringLiteral("   b"), QString(38, u'a') + QChar(0x2026)},
    };
    for (const auto& [typed, quoted] : cases) {
        SCOPED_TRACE(typed.left(12).toStdString());
        EXPECT_EQ(quotedText(typed), quoted);
    }
}

}  // namespace
}  // namespace vitaplena::ui
