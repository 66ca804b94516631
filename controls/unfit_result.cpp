#include "controls/unfit_result.h"

#include "controls/val.h"

namespace vitaplena {

std::optional<QString> unfitResultMessage(const QString& result, const FIELDSPEC& spec,
                                          const NumberSettings& settings) {
    const double value = Val(result);
    if (spec.holds(value, settings)) return std::nullopt;
    QString shown = result.trimmed();
    if (shown.endsWith(u'.')) shown.chop(1);  // a whole result's point
    const QString bound =
        value < 0 ? QStringLiteral("el menor número que admite es %1").arg(spec.leastNumber())
                  : QStringLiteral("el mayor número que admite es %1").arg(spec.largestNumber());
    return QStringLiteral("El resultado %1 no cabe en este campo: %2. El campo conserva su valor.")
        .arg(shown, bound);
}

}  // namespace vitaplena
