/*
 * Builds the fixed advice text shown beside a child's energy requirement, with its cited source,
 * as one string.
 */
#include "assessment/child_energy_advice.h"

namespace vitaplena {

QString childEnergyAdvice() {
    // The literal holds accented letters, so it is read as UTF-8; the adjacent pieces join into
    // one literal, and the CR LF pieces between them are the only separators.
    return QString::fromUtf8(
        "En virtud de que no hay evidencias experimentales directas en la frecuencia mínima ni "
        "óptima de ejercicio para niños y adolescentes optamos por no hacer un cálculo numérico y "
        "dejar al profesional de la salud la decisión de seleccionar el nivel de actividad del "
        "paciente."
        "\r\n\r\n"
        "Es recomendable que sugiera a los niños a partir de los 6 años que hagan ejercicio de "
        "moderada intensidad cuando menos 60 minutos diarios que puede ser distribuido en lapsos "
        "de 10 minutos o más y que sea suplementada con actividades que promuevan la flexibilidad, "
        "la fortaleza muscular e incrementen la masa ósea."
        "\r\n\r\n"
        "--------------------"
        "\r\n"
        "FAO/WHO/UNU Expert Consultation Report on Human Energy Requirements. Interim Report "
        "Sept/04. pp 38");
}

}  // namespace vitaplena
