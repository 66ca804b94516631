#include "controls/valor.h"

#include <cmath>

#include "controls/val.h"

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

}  // namespace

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
