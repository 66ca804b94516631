#include "record/record_error.h"

namespace vitaplena {

RecordError::RecordError(QString operation, QString message)
    : std::runtime_error((operation + QStringLiteral(": ") + message).toStdString()),
      operation_(std::move(operation)),
      message_(std::move(message)) {}

}  // namespace vitaplena
