/*
 * Builds the bytes an analyser would send for a measurement, and shows them as the receive dialog
 * does. `recordFields` turns a `Measurement` into value texts in the model's order, `shortTbf300`
 * can cut that list, and `recordBytes` joins it behind the model's header and ends it with CR LF.
 * `garbled` then works on those finished bytes, and it relies on the same header to know where the
 * values begin. `terminalText` renders any byte string for display.
 */
#include "tools/analyser_sim/analyser_records.h"

#include <charconv>

#include "xbase/codepage.h"

namespace vitaplena::analyser_sim {
namespace {

// STX, then what the unit says before the height: 19 characters on the BC-418, so that with
// STX shown as "[ 2]" the height starts at the 24th; nothing on the TBF-300.
const std::string kBc418Header = std::string("\x02") + "1,2,M,35,1.0,00001,";
const std::string kTbf300Header = "\x02";
constexpr std::size_t kTbf300ShortFields = 7;

// The header is the only difference in framing between the two models; `recordBytes` and `garbled`
// both depend on it, so they agree on where the first value starts.
const std::string& header(Model model) {
    return model == Model::Bc418 ? kBc418Header : kTbf300Header;
}

}  // namespace

// std::to_chars without a format gives the shortest text that reads back as the same double. For
// example, 170 becomes "170" and 70.4 becomes "70.4". 32 characters are enough for any double in
// that form.
std::string valueText(double n) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, n);
    return std::string(text, result.ptr);
}

std::vector<std::string> recordFields(Model model, const Measurement& m) {
    if (model == Model::Tbf300)
        return {valueText(m.height),     valueText(m.weight),  valueText(m.impedance),
                valueText(m.fatPercent), valueText(m.fatMass), valueText(m.leanMass),
                valueText(m.water),      valueText(m.unread),  valueText(m.bodyMassIndex),
                valueText(m.energy)};
    // The BC-418 has 10 scalar values, with the impedance last, then 4 limb impedances, then 5
    // segments of 4 values each. 10 + 4 + 20 = 34 values.
    std::vector<std::string> fields = {valueText(m.height),     valueText(m.weight),
                                       valueText(m.fatPercent), valueText(m.fatMass),
                                       valueText(m.leanMass),   valueText(m.water),
                                       valueText(m.unread),     valueText(m.bodyMassIndex),
                                       valueText(m.energy),     valueText(m.impedance)};
    for (double ohms : m.limbImpedances)
        fields.push_back(valueText(ohms));
    for (const Segment& s : m.segments)
        for (double v : {s.fatPercent, s.fatMass, s.leanMass, s.muscleMass})
            fields.push_back(valueText(v));
    return fields;
}

std::vector<std::string> shortTbf300(std::vector<std::string> fields) {
    // The list is cut to 7 whatever model it came from. A list already 7 or shorter is returned as
    // it is.
    if (fields.size() > kTbf300ShortFields) fields.resize(kTbf300ShortFields);
    return fields;
}

std::string recordBytes(Model model, const std::vector<std::string>& fields) {
    std::string record = header(model);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) record += ',';
        record += fields[i];
    }
    // With no fields the record is just the header followed by CR LF.
    return record + "\r\n";
}

std::string garbled(const std::string& record, Model model, int field) {
    std::string noisy = record;
    int commas = 0;
    // Counting starts after the header, so the commas inside the BC-418 header are never changed.
    // The comma that follows value `field` is the field-th one counted. For example, field 2 keeps
    // the first comma and turns the second and every later one into ';'. A field of 0 or less
    // changes every comma.
    for (std::size_t i = header(model).size(); i < noisy.size(); ++i) {
        if (noisy[i] != ',') continue;
        if (++commas >= field) noisy[i] = ';';
    }
    return noisy;
}

QString terminalText(const std::string& bytes) {
    QString text;
    for (char c : bytes) {
        const auto code = static_cast<unsigned char>(c);
        // The code is padded to two places with a blank, so 2 shows as "[ 2]" and 13 shows as
        // "[13]". Each other byte is converted on its own.
        if (code < 32)
            text += QStringLiteral("[%1]").arg(code, 2, 10, QLatin1Char(' '));
        else
            text += QString::fromStdString(xbase::cp1252ToUtf8(std::string(1, c)));
    }
    return text;
}

}  // namespace vitaplena::analyser_sim
