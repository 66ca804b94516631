#include "record/record_error.h"

namespace vitaplena {

RecordError::RecordError(QString operation, QString message)
    : std::runtime_error((operation + QStringLiteral(": ") + message).toStdString()),
      operation_(std::move(operation)),
      message_(std::move(message)) {}

QString recordInUseMessage() {
    return QStringLiteral(
        "El paciente está en uso en otra estación; sus datos no se guardaron. Intente guardar de "
        "nuevo en un momento.");
}

QString printInUseMessage() {
    return QStringLiteral(
        "El paciente está en uso en otra estación; no se imprimió nada. Intente imprimir de "
        "nuevo en un momento.");
}

QString patientDeletedMessage() {
    return QStringLiteral(
        "El paciente fue eliminado en otra estación; no se guardó nada de lo escrito.");
}

QString patientDeletedWhileAskedMessage() {
    return QStringLiteral(
        "El paciente fue eliminado en otra estación mientras se esperaba la respuesta; sus "
        "datos no se guardaron.");
}

QString patientDeletedPrintMessage() {
    return QStringLiteral("El paciente fue eliminado en otra estación; no se imprimió nada.");
}

QString negativeValueMessage(const QString& label) {
    return QStringLiteral(
               "El valor de «%1» no puede ser negativo. No se guardó nada de la "
               "consulta; corríjalo y guarde de nuevo.")
        .arg(label);
}

}  // namespace vitaplena
