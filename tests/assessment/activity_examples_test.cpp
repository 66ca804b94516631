#include "assessment/activity_examples.h"

#include <gtest/gtest.h>
#include <QStringList>

namespace vitaplena {
namespace {

TEST(ActivityExamples, RestListsItsTwoItemsOnePerLine) {
    EXPECT_EQ(activityExamples(HourField::Rest), QStringLiteral("Dormir\r\nEstar recostado"));
}

TEST(ActivityExamples, EachFieldHasItsItemsWithAccentsAndNoLineBreakAfterTheLast) {
    struct Case {
        HourField field;
        qsizetype lines;
        const char* first;
        const char* last;
        const char* inside;
    };
    const Case cases[] = {
        {HourField::VeryLight, 15, "Coser", "Viajar en Coche o Camión", "Hablar por Teléfono"},
        {HourField::Light, 14, "Caminar despacio",
         "moderada e intensa debe ser superior a 3.5 horas",
         "\r\n\r\n--- Notas para niños ---\r\n"},
        {HourField::Moderate, 17, "Acuaerobics", "Trotar", "Trabajar el jardín"},
        {HourField::Intense, 8, "Basketball", "Tennis profesional", "Lanzamiento de bala"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        const QString text = activityExamples(c.field);
        EXPECT_EQ(text.split(QStringLiteral("\r\n")).size(), c.lines);
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.first) + QStringLiteral("\r\n")));
        EXPECT_TRUE(text.endsWith(QStringLiteral("\n") + QString::fromUtf8(c.last)));
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.inside)));
    }
}

TEST(ActivityExamples, TheChildrensNoteOfLightActivityReadsInFull) {
    const QString note = QString::fromUtf8(
        "Limpiar la casa\r\n\r\n--- Notas para niños ---\r\n"
        "Si diario camina largas distancias o se transporta\r\n"
        "en bicicleta, y juega al aire libre por lo menos 4 días\r\n"
        "a la semana, la suma de actividad ligera,\r\n"
        "moderada e intensa debe ser superior a 3.5 horas");
    EXPECT_TRUE(activityExamples(HourField::Light).endsWith(note));
}

}  // namespace
}  // namespace vitaplena
