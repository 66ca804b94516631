/*
 * Maps the 24 segmental field names to places in a SegmentValues, reads and writes them there, and
 * judges whether a value may be kept. A name's index in segmentValueNames decides its place. The
 * first four are the limb impedances, and the rest are four measures over five segments each, so
 * the names' order must match the arrays'. Impedances are stored rounded to whole numbers and the
 * other measures as given. Each value must fit a field of 7 places with 3 decimals.
 */
#include "assessment/segment_values.h"

#include <string>

#include "xbase/expr/number_format.h"

namespace vitaplena {
namespace {

// Every segmental value is kept in a field of 7 places with 3 decimals.
constexpr int kFieldWidth = 7;
constexpr int kFieldDecimals = 3;

// Indexed by segment in the order of the names' endings PD, PI, BD, BI, TR; impedances use only
// the first four, having no trunk.
constexpr const char* kSegmentNames[5] = {"de la pierna derecha", "de la pierna izquierda",
                                          "del brazo derecho", "del brazo izquierdo", "del tronco"};

struct Place {
    int measure;  // 0 impedance, 1 % fat, 2 fat mass, 3 lean mass, 4 muscle mass
    int segment;
};

Place placeOf(const QString& name) {
    const auto& names = segmentValueNames();
    for (int i = 0; i < kSegmentValueCount; ++i) {
        if (name == QLatin1String(names[static_cast<size_t>(i)])) {
            // For example, index 13 (NMGRASATR) gives measure 1 + 9 / 5 = 2, fat mass, and segment
            // 9 % 5 = 4, the trunk.
            if (i < 4) return {0, i};
            return {1 + (i - 4) / 5, (i - 4) % 5};
        }
    }
    return {-1, -1};
}

// The decimal value at place, of a const or a changeable SegmentValues.
template <typename Values>
auto& valueAt(Values& values, const Place& place) {
    const auto segment = static_cast<size_t>(place.segment);
    // Measure 0 is not handled here: impedances live in a separate whole-number array, and callers
    // handle them before calling, which is why the default means muscle mass.
    switch (place.measure) {
        case 1:
            return values.fatPercent[segment];
        case 2:
            return values.fatMass[segment];
        case 3:
            return values.leanMass[segment];
        default:
            return values.muscleMass[segment];
    }
}

QString describe(const Place& place) {
    static const char* measures[5] = {"La impedancia", "La masa grasa (%)", "La masa grasa (kg)",
                                      "La masa magra (kg)", "La masa muscular"};
    return QString::fromUtf8(measures[place.measure]) + QLatin1Char(' ') +
           QString::fromUtf8(kSegmentNames[place.segment]);
}

bool fitsField(double value) {
    std::string text;
    xbase::expr::formatNumber(value, kFieldWidth, kFieldDecimals, text);
    // A value too wide for the field is written as asterisks, so a '*' means it does not fit: 1000
    // with 3 decimals needs 8 places, while 999.999 needs exactly 7.
    return text.find('*') == std::string::npos;
}

}  // namespace

const std::array<const char*, kSegmentValueCount>& segmentValueNames() {
    static const std::array<const char*, kSegmentValueCount> names = {
        "NIMPEDANCIAPD",   "NIMPEDANCIAPI",   "NIMPEDANCIABD",   "NIMPEDANCIABI",
        "NPCTGRASACORPPD", "NPCTGRASACORPPI", "NPCTGRASACORPBD", "NPCTGRASACORPBI",
        "NPCTGRASACORPTR", "NMGRASAPD",       "NMGRASAPI",       "NMGRASABD",
        "NMGRASABI",       "NMGRASATR",       "NMMAGRAPD",       "NMMAGRAPI",
        "NMMAGRABD",       "NMMAGRABI",       "NMMAGRATR",       "NMMUSCEPD",
        "NMMUSCEPI",       "NMMUSCEBD",       "NMMUSCEBI",       "NMMUSCETR"};
    return names;
}

bool isSegmentImpedance(const QString& name) {
    return placeOf(name).measure == 0;
}

double segmentValue(const SegmentValues& values, const QString& name) {
    const Place place = placeOf(name);
    if (place.measure == 0) return values.impedances[static_cast<size_t>(place.segment)];
    return valueAt(values, place);
}

void setSegmentValue(SegmentValues& values, const QString& name, double value) {
    const Place place = placeOf(name);
    if (place.measure == 0) {
        values.impedances[static_cast<size_t>(place.segment)] =
            static_cast<std::uint32_t>(xbase::expr::roundHalfAway(value, 0));
        return;
    }
    valueAt(values, place) = value;
}

std::optional<QString> segmentValueRefusal(const QString& name, double value) {
    const Place place = placeOf(name);
    // The fit is tested on what would be stored: an impedance of 999.4 passes because it is kept
    // as 999, while 999.5 fails because it becomes 1000.
    const double kept = place.measure == 0 ? xbase::expr::roundHalfAway(value, 0) : value;
    const QString shown = QString::number(value, 'f', 1);
    // A negative value is refused for its sign before its size is checked, so it always gets this
    // message.
    if (value < 0)
        return QStringLiteral("%1 no puede ser negativa (%2).").arg(describe(place), shown);
    if (!fitsField(kept))
        return QStringLiteral("%1 (%2) no cabe en el expediente: el valor más alto es %3.")
            .arg(describe(place), shown,
                 place.measure == 0 ? QStringLiteral("999") : QStringLiteral("999.999"));
    return std::nullopt;
}

}  // namespace vitaplena
