/*
 * Holds the fixed Spanish example lists for each hour field of the activity diary and joins the
 * chosen list into one text. examplesOf picks the list by HourField, and activityExamples joins it
 * with CR LF. Each entry is therefore one line, with nothing after the last. Long notes must be
 * split over several entries to keep their line breaks.
 */
#include "assessment/activity_examples.h"

#include <QStringList>

namespace vitaplena {
namespace {

QStringList restExamples() {
    return {"Dormir", "Estar recostado"};
}

QStringList veryLightExamples() {
    return {"Coser",
            "Escribir",
            "Estar sentado",
            "Hablar por Teléfono",
            "Ir al Cine",
            "Jugar Cartas",
            "Juegos de Video",
            "Leer",
            "Manejar",
            "Pintar en Gabinete",
            "Trabajo con Computadora",
            "Trabajo en Escritorio",
            "Trabajo de Laboratorio",
            "Ver Televisión",
            "Viajar en Coche o Camión"};
}

QStringList lightExamples() {
    return {"Caminar despacio",
            "Cocinar",
            "Cuidar niños",
            "Hacer Bicicleta fija Leve",
            "Jugar al aire libre",
            "Jugar golf",
            "Jugar ping pong",
            "Limpiar la casa",
            "",
            "--- Notas para niños ---",
            "Si diario camina largas distancias o se transporta",
            "en bicicleta, y juega al aire libre por lo menos 4 días",
            "a la semana, la suma de actividad ligera,",
            "moderada e intensa debe ser superior a 3.5 horas"};
}

QStringList moderateExamples() {
    return {"Acuaerobics",
            "Aerobics",
            "Bailar",
            "Bicicleta",
            "Caminar aprisa",
            "Cargar bultos",
            "Correr o trotar",
            "Esquiar",
            "Hacer bicicleta fija intensa",
            "Kickboxing",
            "Nadar",
            "Pilates",
            "Squash",
            "Tennis",
            "Trabajar el campo",
            "Trabajar el jardín",
            "Trotar"};
}

QStringList intenseExamples() {
    return {"Basketball",      "Correr", "Escalar o trepar",    "Football americano",
            "Football soccer", "Hiking", "Lanzamiento de bala", "Tennis profesional"};
}

QStringList examplesOf(HourField field) {
    switch (field) {
        case HourField::Rest:
            return restExamples();
        case HourField::VeryLight:
            return veryLightExamples();
        case HourField::Light:
            return lightExamples();
        case HourField::Moderate:
            return moderateExamples();
        case HourField::Intense:
            return intenseExamples();
    }
    // Reached only for a value outside the five enumerators, such as one cast from an int; the
    // text is then empty.
    return {};
}

}  // namespace

QString activityExamples(HourField field) {
    // For example, the rest field gives "Dormir\r\nEstar recostado".
    return examplesOf(field).join(QStringLiteral("\r\n"));
}

}  // namespace vitaplena
