/*
 * Parses one text record from a body-composition analyser into an AnalyserReading, in the BC-418
 * or the TBF-300 layout. Values reads comma-separated values from a fixed start position. number
 * and wholeOhms turn each value into a number that must be non-negative and fit its stored field
 * width. Any failure throws Refusal, which parseAnalyserRecord catches and turns into a message
 * with no reading, so a record is either taken whole or not at all. The BC-418 reader takes the
 * totals, four limb impedances and five segments. The TBF-300 reader takes fewer values and
 * accepts a record that ends early.
 */
#include "assessment/analyser_record.h"

#include <string>

#include "xbase/expr/number_format.h"

namespace vitaplena {
namespace {

// Start positions count from 1: Values drops start - 1 characters, so BC-418 values begin at the
// 24th character.
constexpr int kBc418Start = 24;
constexpr int kTbf300Start = 5;
// A TBF-300 record that ends after the water leaves at most "13][10]" behind it.
constexpr int kTbf300LongTail = 8;

// A value's name in the user's messages, with its article, and the field that stores it.
struct Field {
    const char* name;
    int width;
    int decimals;
};

// Seven places with three decimals, so the widest value that fits is 999.999.
constexpr Field composition(const char* name) {
    return {name, 7, 3};
}
// Limb impedances are whole ohms stored in a field of 7 places with 3 decimals.
constexpr Field limbImpedance(const char* name) {
    return {name, 7, 3};
}
constexpr Field passedOver(const char* name) {
    // Used only with skip, which never checks the value, so the width is never read.
    return {name, 0, 0};
}

// Three places and no decimals: heights up to 999 fit.
constexpr Field kHeight{"la estatura", 3, 0};

// Why a record is refused whole.
struct Refusal {
    QString message;
};

QString ofName(const char* name) {
    const QString text = QString::fromUtf8(name);
    // Gives "del peso" for "el peso" and "de la masa grasa" for "la masa grasa".
    if (text.startsWith(QLatin1String("el "))) return QLatin1String("del ") + text.mid(3);
    return QLatin1String("de ") + text;
}

[[noreturn]] void refuse(const QString& message) {
    // Every refusal message ends by saying that no value was taken.
    throw Refusal{message + QStringLiteral(" No se tomó ningún dato.")};
}

// The leading number of a value: blanks, an optional sign, digits and an optional decimal
// point with digits; whatever follows is ignored, and no number at all gives 0.
double leadingNumber(const QString& value) {
    // For example, "  72.5kg" gives 72.5 and ".5" gives 0.5, while "abc" or a lone "-" give 0.
    qsizetype i = 0;
    while (i < value.size() && value[i] == QLatin1Char(' '))
        ++i;
    const qsizetype start = i;
    if (i < value.size() && (value[i] == QLatin1Char('-') || value[i] == QLatin1Char('+'))) ++i;
    const qsizetype digitsStart = i;
    // Only ASCII digits count; digits of other scripts end the number.
    while (i < value.size() && value[i].isDigit() && value[i].unicode() < 128)
        ++i;
    if (i < value.size() && value[i] == QLatin1Char('.')) {
        ++i;
        while (i < value.size() && value[i].isDigit() && value[i].unicode() < 128)
            ++i;
    }
    // Blanks or a sign with no digits after them give 0.
    if (i == digitsStart) return 0;
    bool ok = false;
    const double number = value.mid(start, i - start).toDouble(&ok);
    return ok ? number : 0;
}

// Whether n, written into a numeric field of that width and decimals, fits.
bool fits(double n, const Field& field) {
    std::string text;
    xbase::expr::formatNumber(n, field.width, field.decimals, text);
    // fits depends on formatNumber filling an overflowing field with '*'.
    return text.find('*') == std::string::npos;
}

// The record's text still to read, value after value.
class Values {
  public:
    // For example, start 5 drops the first four characters.
    Values(const QString& text, int start) : rest_(text.mid(start - 1)) {}

    // The next value, which must end at a comma.
    QString take(const Field& field) {
        const qsizetype comma = rest_.indexOf(QLatin1Char(','));
        if (comma < 0)
            refuse(QStringLiteral("El registro del analizador está incompleto o dañado (no se "
                                  "encontró el final %1).")
                       .arg(ofName(field.name)));
        // cut removes the value and its comma, so the next take starts after it.
        return cut(comma);
    }

    // The next value, which ends at a comma or, when there is none, at the first "[".
    std::optional<QString> takeToCommaOrBracket() {
        qsizetype end = rest_.indexOf(QLatin1Char(','));
        // A bracket ends only the last value. With neither a comma nor a bracket, nothing is
        // consumed and no value is given.
        if (end < 0) end = rest_.indexOf(QLatin1Char('['));
        if (end < 0) return std::nullopt;
        return cut(end);
    }

    void skip(const Field& field) { take(field); }
    bool hasComma() const { return rest_.contains(QLatin1Char(',')); }
    qsizetype left() const { return rest_.size(); }
    void clear() { rest_.clear(); }

  private:
    QString cut(qsizetype end) {
        QString value = rest_.left(end);
        rest_ = rest_.mid(end + 1);
        return value;
    }

    QString rest_;
};

[[noreturn]] void refuseNegative(const QString& value, const Field& field) {
    refuse(QStringLiteral("El valor %1 recibido del analizador es negativo (%2).")
               .arg(ofName(field.name), value.trimmed()));
}

[[noreturn]] void refuseTooWide(const QString& value, const Field& field) {
    refuse(QStringLiteral("El valor %1 recibido del analizador (%2) no cabe en el expediente.")
               .arg(ofName(field.name), value.trimmed()));
}

double checked(const QString& value, const Field& field) {
    const double n = leadingNumber(value);
    if (n < 0) refuseNegative(value, field);
    if (!fits(n, field)) refuseTooWide(value, field);
    return n;
}

double number(Values& values, const Field& field) {
    return checked(values.take(field), field);
}

std::uint32_t wholeOhms(Values& values, const Field& field) {
    const QString value = values.take(field);
    const double raw = leadingNumber(value);
    if (raw < 0) refuseNegative(value, field);
    // Rounded before the width test, so 12.5 ohms is stored as 13.
    const double ohms = xbase::expr::roundHalfAway(raw, 0);
    if (!fits(ohms, field)) refuseTooWide(value, field);
    return static_cast<std::uint32_t>(ohms);
}

constexpr const char* kLimbImpedanceNames[4] = {
    "la impedancia de la pierna derecha", "la impedancia de la pierna izquierda",
    "la impedancia del brazo derecho", "la impedancia del brazo izquierdo"};

// Each segment's four values, in record order.
constexpr const char* kSegmentNames[5][4] = {
    {"el porcentaje de grasa de la pierna derecha", "la masa grasa de la pierna derecha",
     "la masa magra de la pierna derecha", "la masa muscular de la pierna derecha"},
    {"el porcentaje de grasa de la pierna izquierda", "la masa grasa de la pierna izquierda",
     "la masa magra de la pierna izquierda", "la masa muscular de la pierna izquierda"},
    {"el porcentaje de grasa del brazo derecho", "la masa grasa del brazo derecho",
     "la masa magra del brazo derecho", "la masa muscular del brazo derecho"},
    {"el porcentaje de grasa del brazo izquierdo", "la masa grasa del brazo izquierdo",
     "la masa magra del brazo izquierdo", "la masa muscular del brazo izquierdo"},
    {"el porcentaje de grasa del tronco", "la masa grasa del tronco", "la masa magra del tronco",
     "la masa muscular del tronco"}};

// Reads the five segments in record order. The loop stops at the trunk after its lean mass. The
// trunk's muscle mass is the record's last value, so it is read separately because it may end at
// "[" instead of a comma.
void readSegments(Values& values, AnalyserReading& reading) {
    for (int s = 0; s < 5; ++s) {
        AnalyserSegment& segment = reading.segments[s];
        segment.fatPercent = number(values, composition(kSegmentNames[s][0]));
        segment.fatMass = number(values, composition(kSegmentNames[s][1]));
        segment.leanMass = number(values, composition(kSegmentNames[s][2]));
        if (s == kTrunk) break;
        segment.muscleMass = number(values, composition(kSegmentNames[s][3]));
    }
    const Field trunkMuscle = composition(kSegmentNames[kTrunk][3]);
    const std::optional<QString> last = values.takeToCommaOrBracket();
    // False when neither a comma nor a bracket remains; the trunk's muscle mass then keeps its
    // default.
    reading.trunkMuscleMassTaken = last.has_value();
    if (last) reading.segments[kTrunk].muscleMass = checked(*last, trunkMuscle);
}

AnalyserReading readBc418(const QString& text) {
    Values values(text, kBc418Start);
    AnalyserReading reading;
    reading.height = number(values, kHeight);
    reading.weight = number(values, composition("el peso"));
    reading.fatPercent = number(values, composition("el porcentaje de grasa"));
    reading.fatMass = number(values, composition("la masa grasa"));
    reading.leanMass = number(values, composition("la masa magra"));
    reading.water = number(values, composition("el agua corporal total"));
    // The seventh value is read only to move past it, and is not checked.
    values.skip(passedOver("el dato 7"));
    reading.bodyMassIndex = number(values, composition("el índice de masa corporal"));
    values.skip(passedOver("la energía"));
    reading.impedance = number(values, composition("la impedancia"));
    for (int limb = 0; limb < 4; ++limb)
        reading.limbImpedances[limb] = wholeOhms(values, limbImpedance(kLimbImpedanceNames[limb]));
    readSegments(values, reading);
    return reading;
}

AnalyserReading readTbf300(const QString& text) {
    Values values(text, kTbf300Start);
    AnalyserReading reading;
    reading.height = number(values, kHeight);
    reading.weight = number(values, composition("el peso"));
    // In this layout the impedance comes third, before the body composition.
    reading.impedance = number(values, composition("la impedancia"));
    reading.fatPercent = number(values, composition("el porcentaje de grasa"));
    reading.fatMass = number(values, composition("la masa grasa"));
    reading.leanMass = number(values, composition("la masa magra"));
    const Field water = composition("el agua corporal total");
    if (const std::optional<QString> value = values.takeToCommaOrBracket())
        reading.water = checked(*value, water);
    else
        values.clear();
    if (values.left() < kTbf300LongTail) return reading;
    if (values.hasComma())
        values.skip(passedOver("el dato 8"));
    else
        values.clear();
    if (values.hasComma())
        reading.bodyMassIndex = number(values, composition("el índice de masa corporal"));
    return reading;
}

}  // namespace

AnalyserParse parseAnalyserRecord(const QString& text, AnalyserLayout layout) {
    try {
        // On success the message is empty.
        return {layout == AnalyserLayout::Bc418 ? readBc418(text) : readTbf300(text), {}};
    } catch (const Refusal& refusal) {
        // A refusal gives no reading and its message only.
        return {std::nullopt, refusal.message};
    }
}

}  // namespace vitaplena
