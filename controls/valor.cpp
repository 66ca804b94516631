#include "controls/valor.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "controls/val.h"
#include "xbase/expr/number_format.h"

namespace vitaplena {
namespace {

bool isNumber(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return true;
        default:
            return false;
    }
}

// Twice each known step: the rounding works on halves of it.
double doubledStep(double step) {
    for (const double known : {0.05, 0.5, 5.0, 50.0, 500.0}) {
        if (step == known) return known * 2;
    }
    return 0;
}

constexpr double kLargestWhole = 2147483647.0;

}  // namespace

RoundingOverflow::RoundingOverflow(double value)
    : std::overflow_error("MIREDONDEO: " + std::to_string(value) +
                          " does not round to a whole number from 0 to 2147483647"),
      value_(value) {}

QVariant MIREDONDEO(const QVariant& value, bool whole, double step) {
    const double g = doubledStep(step);
    if (g == 0) return value;
    const double number = VALORF(value);
    const double r = xbase::expr::roundHalfAway(number * 2 / g, 0) * (g / 2);
    // The conversion to a whole number is made whether or not one is asked for.
    if (!(r >= 0 && r <= kLargestWhole)) throw RoundingOverflow(number);
    if (whole) return QVariant::fromValue(static_cast<uint32_t>(r));
    return r;
}

QString REDONDO(double part, double base, int decimals) {
    if (base == 0) return QStringLiteral("N/A");
    const int places = std::clamp(decimals, 0, xbase::expr::kMaxDecimals);
    const double q = xbase::expr::roundHalfAway(part / base, places);
    std::string text;
    xbase::expr::formatNumberAtLeast(q, 8, places, text);
    return QString::fromStdString(text).trimmed() + u'%';
}

uint32_t VALOR(const QVariant& value) {
    const double number = VALORF(value);
    if (!std::isfinite(number)) return 0;
    // Whole part first, then the wrap of a negative number modulo 2^32.
    const double whole = std::trunc(std::fmod(number, 4294967296.0));
    return static_cast<uint32_t>(static_cast<int64_t>(whole));
}

double VALORF(const QVariant& value) {
    if (isNumber(value)) return value.toDouble();
    if (value.typeId() == QMetaType::QString) return Val(value.toString());
    return 0.0;
}

}  // namespace vitaplena
