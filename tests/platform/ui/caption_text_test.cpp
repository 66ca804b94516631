#include "platform/ui/caption_text.h"

#include <gtest/gtest.h>

namespace vitaplena::ui {
namespace {

TEST(CaptionText, JoinsTheLinesOfACaptionAndAWordBrokenWithAHyphen) {
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("A.Grasos\r\nMonoinsa-\r\nturados (g)"),
         QStringLiteral("A.Grasos Monoinsaturados (g)")},
        {QStringLiteral("A.Grasos\nPolinsa-\nturados (g)"),
         QStringLiteral("A.Grasos Polinsaturados (g)")},
        {QStringLiteral("Energía\r\nKcal"), QStringLiteral("Energía Kcal")},
        {QStringLiteral("Peso\nUnitario"), QStringLiteral("Peso Unitario")},
        {QStringLiteral("Vitamina A\r\nRetinol-mcg"), QStringLiteral("Vitamina A Retinol-mcg")},
        {QStringLiteral("Omega-\n3 (g)"), QStringLiteral("Omega- 3 (g)")},
        {QStringLiteral("Peso -\nneto"), QStringLiteral("Peso - neto")},
        {QStringLiteral("  Cantidad  "), QStringLiteral("Cantidad")},
        {QStringLiteral("Humedad\r\n\r\n%"), QStringLiteral("Humedad %")},
        {QString(), QString()},
    };
    for (const auto& [caption, line] : cases) {
        SCOPED_TRACE(caption.toStdString());
        EXPECT_EQ(oneLineCaption(caption), line);
    }
}

}  // namespace
}  // namespace vitaplena::ui
