/*
 * Checks the text childEnergyAdvice() returns: two paragraphs, a rule line and a source citation,
 * separated by CRLF breaks, with the accented Spanish phrases intact.
 */
#include "assessment/child_energy_advice.h"

#include <gtest/gtest.h>
#include <QStringList>

namespace vitaplena {
namespace {

TEST(ChildEnergyAdvice, HasTwoParagraphsARuleAndTheSourceWithNoBreakAtTheEnd) {
    // Five breaks give six pieces; a trailing break would add a seventh, empty piece and fail the
    // count.
    const QStringList lines = childEnergyAdvice().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("En virtud de que no hay evidencias")));
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("nivel de actividad del paciente.")));
    EXPECT_EQ(lines[1], QString());
    EXPECT_TRUE(lines[2].startsWith(QString::fromUtf8("Es recomendable que sugiera a los niños")));
    EXPECT_EQ(lines[3], QString());
    EXPECT_EQ(lines[4], QString(20, QLatin1Char('-')));
    EXPECT_EQ(lines[5], QStringLiteral("FAO/WHO/UNU Expert Consultation Report on Human Energy "
                                       "Requirements. Interim Report Sept/04. pp 38"));
}

TEST(ChildEnergyAdvice, KeepsItsSpanishAccentsAndWording) {
    const QString advice = childEnergyAdvice();
    // The last phrase includes its CRLF, so the second paragraph's closing sentence must be
    // followed by a break.
    for (const char* words :
         {"frecuencia mínima ni óptima de ejercicio para niños y adolescentes",
          "no hacer un cálculo numérico y dejar al profesional de la salud la decisión",
          "a partir de los 6 años que hagan ejercicio de moderada intensidad cuando menos 60 "
          "minutos diarios",
          "lapsos de 10 minutos o más y que sea suplementada",
          "la fortaleza muscular e incrementen la masa ósea.\r\n"}) {
        // fromUtf8 reads the accented literals as UTF-8, and streaming the phrase names the one
        // that is missing.
        EXPECT_TRUE(advice.contains(QString::fromUtf8(words))) << words;
    }
}

}  // namespace
}  // namespace vitaplena
