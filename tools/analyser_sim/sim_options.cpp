/*
 * Turns the simulator's command line into a `SimOptions`, and refuses bad input with `UsageError`.
 * `parseSimOptions` registers every option, parses the arguments, and then fills the result in
 * steps. `lineOf` reads and checks the serial settings. `recordOf` builds the bytes to send:
 * `fieldsOf` builds a `Measurement`, overrides it from options, and turns it into value texts
 * through `recordFields`. `recordBytes` frames those texts, and then garbling and truncation are
 * applied to the framed bytes in that order. The byte counts for stop, close and hold are read
 * last.
 */
#include "tools/analyser_sim/sim_options.h"

#include <QCommandLineParser>
#include <cmath>

namespace vitaplena::analyser_sim {
namespace {

// The index of a name here is stored as `SimOptions::parity`, so this order must match both that
// field's numbering and the parity table in main.cpp.
const QStringList kParities = {"none", "odd", "even", "mark", "space"};

// A pointer to a `Measurement` member lets one table drive both registering these options and
// applying them.
struct ValueOption {
    const char* name;
    double Measurement::*member;
};

// The body-mass index is left out of this table because its default is worked out from the other
// values rather than kept as a fixed one.
const ValueOption kValueOptions[] = {
    {"height", &Measurement::height},       {"weight", &Measurement::weight},
    {"fat", &Measurement::fatPercent},      {"fat-mass", &Measurement::fatMass},
    {"lean-mass", &Measurement::leanMass},  {"water", &Measurement::water},
    {"impedance", &Measurement::impedance}, {"energy", &Measurement::energy}};

double number(const QString& text, const QString& what) {
    bool ok = false;
    const double n = text.toDouble(&ok);
    if (!ok) throw UsageError("not a number for " + what.toStdString() + ": " + text.toStdString());
    return n;
}

// The text must parse as an unsigned whole number, or the option is refused.
std::size_t count(const QCommandLineParser& parser, const QString& name) {
    bool ok = false;
    const qulonglong n = parser.value(name).toULongLong(&ok);
    if (!ok) throw UsageError("not a byte count for --" + name.toStdString());
    return static_cast<std::size_t>(n);
}

void addOptions(QCommandLineParser& parser) {
    parser.addOptions({
        {"device", "Device to write to (a serial port or one end of a pseudo-terminal pair).",
         "path"},
        {"model", "bc418 or tbf300 (default bc418).", "model", "bc418"},
        {"baud", "Line speed, also the pace of the bytes (default 9600).", "rate", "9600"},
        {"data-bits", "7 or 8 (default 8).", "bits", "8"},
        {"parity", "none, odd, even, mark or space (default none).", "parity", "none"},
        {"stop-bits", "1 or 2 (default 1).", "bits", "1"},
        {"field", "Sends text as value n (from 1) of the record.", "n=text"},
        {"short", "TBF-300: end the record after the water, without the body-mass index."},
        {"garble", "Turn the commas from the one after value n on into ';'.", "n"},
        {"over-long", "Send a weight wider than the record's fields hold."},
        {"truncate", "Send only the first n bytes of the record.", "n"},
        {"stop-after", "After n bytes send nothing more; the port stays open until killed.", "n"},
        {"close-after", "After n bytes close the port and end.", "n"},
        {"hold", "Keep the port open this many ms after the record (default 0).", "ms", "0"},
        {"print", "Print the record as the receive dialog shows it instead of sending it."},
    });
    // Each entry of the table becomes an option named after it, taking one value.
    for (const ValueOption& v : kValueOptions)
        parser.addOption({v.name, QString("The measured %1.").arg(v.name), "value"});
    parser.addOption({"bmi",
                      "The body-mass index sent (default: worked out from the weight and "
                      "height, to one decimal).",
                      "value"});
}

Model modelOf(const QString& name) {
    if (name == "bc418") return Model::Bc418;
    if (name == "tbf300") return Model::Tbf300;
    throw UsageError("unknown model: " + name.toStdString());
}

// The index a unit works out from the weight and height it measured, to one
// decimal, so a reading tried with another weight stays consistent.
double bodyMassIndexOf(const Measurement& measurement) {
    // The height is in centimetres. For the defaults: 1.7 m squared is 2.89, and 70.4 / 2.89 =
    // 24.36. Times 10 that is 243.6, which rounds to 244, giving 24.4. With --weight 81.2 the same
    // steps give 28.1.
    const double metres = measurement.height / 100;
    return std::round(measurement.weight / (metres * metres) * 10) / 10;
}

std::vector<std::string> fieldsOf(const QCommandLineParser& parser, Model model) {
    Measurement measurement;
    for (const ValueOption& v : kValueOptions)
        if (parser.isSet(v.name)) measurement.*v.member = number(parser.value(v.name), v.name);
    if (parser.isSet("bmi"))
        measurement.bodyMassIndex = number(parser.value("bmi"), "bmi");
    else if (measurement.height > 0)
        measurement.bodyMassIndex = bodyMassIndexOf(measurement);
    std::vector<std::string> fields = recordFields(model, measurement);
    if (parser.isSet("short")) fields = shortTbf300(fields);
    // Index 1 holds the weight in both models. Any --field given later still overwrites it.
    if (parser.isSet("over-long")) fields[1] = "12345678.9";
    // The --field overrides are applied last, so they win over every other option. The value
    // number n is checked against the list's size after --short, so with --short it runs from 1 to
    // 7. The text after the first '=' is used as it is and may itself contain '='.
    for (const QString& field : parser.values("field")) {
        const qsizetype eq = field.indexOf('=');
        bool ok = false;
        const int n = field.left(eq).toInt(&ok);
        if (eq < 0 || !ok || n < 1 || n > static_cast<int>(fields.size()))
            throw UsageError("--field wants n=text with n from 1 to " +
                             std::to_string(fields.size()));
        fields[n - 1] = field.mid(eq + 1).toStdString();
    }
    return fields;
}

std::string recordOf(const QCommandLineParser& parser) {
    const Model model = modelOf(parser.value("model"));
    // The record is garbled before it is truncated, so --truncate cuts the garbled bytes.
    std::string record = recordBytes(model, fieldsOf(parser, model));
    if (parser.isSet("garble")) {
        bool ok = false;
        const int field = parser.value("garble").toInt(&ok);
        if (!ok || field < 1) throw UsageError("--garble wants a value number from 1");
        record = garbled(record, model, field);
    }
    // substr keeps the whole record when the count is larger than its length.
    if (parser.isSet("truncate")) record = record.substr(0, count(parser, "truncate"));
    return record;
}

void lineOf(const QCommandLineParser& parser, SimOptions& options) {
    // Each setting is read as a number and cut to an int, so "9600.5" gives 9600. The range checks
    // run only after all four are read.
    options.baud = static_cast<int>(number(parser.value("baud"), "--baud"));
    options.dataBits = static_cast<int>(number(parser.value("data-bits"), "--data-bits"));
    options.stopBits = static_cast<int>(number(parser.value("stop-bits"), "--stop-bits"));
    // indexOf returns -1 for a name not in the list, and the check below turns that into an error.
    options.parity = static_cast<int>(kParities.indexOf(parser.value("parity")));
    if (options.baud <= 0) throw UsageError("--baud must be above 0");
    if (options.dataBits < 5 || options.dataBits > 8) throw UsageError("--data-bits: 5 to 8");
    if (options.stopBits < 1 || options.stopBits > 2) throw UsageError("--stop-bits: 1 or 2");
    if (options.parity < 0)
        throw UsageError("unknown parity: " + parser.value("parity").toStdString());
}

}  // namespace

SimOptions parseSimOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Sends a body-composition analyser's record to a serial device, byte by byte at the "
        "line's speed, as a Tanita BC-418 or TBF-300 does.\n\n"
        "A pseudo-terminal (a socat pair) carries only 8 data bits without parity, whatever\n"
        "either end asks for: to try a TBF-300 over socat, set \"Datos Generales\" in the\n"
        "program to 8 data bits, no parity and 1 stop bit, and leave --data-bits and --parity\n"
        "at their defaults.");
    parser.addHelpOption();
    addOptions(parser);
    if (!parser.parse(arguments)) throw UsageError(parser.errorText().toStdString());
    // showHelp prints the help and ends the process with exit code 0, so this function does not
    // return in that case.
    if (parser.isSet("help")) parser.showHelp(0);
    SimOptions options;
    options.print = parser.isSet("print");
    options.device = parser.value("device");
    // Printing never opens a port, so only sending needs a device.
    if (!options.print && options.device.isEmpty()) throw UsageError("--device is needed");
    lineOf(parser, options);
    options.record = recordOf(parser);
    if (parser.isSet("stop-after")) options.stopAfter = count(parser, "stop-after");
    if (parser.isSet("close-after")) options.closeAfter = count(parser, "close-after");
    options.holdMs = static_cast<int>(number(parser.value("hold"), "--hold"));
    return options;
}

// Counts the start bit, the data bits, one parity bit unless there is no parity, and the stop
// bits. For example, 8 data bits with no parity and 1 stop bit: 1 + 8 + 0 + 1 = 10. At 9600 baud
// that is about 1.04 ms per byte.
int bitsPerByte(const SimOptions& options) {
    return 1 + options.dataBits + (options.parity > 0 ? 1 : 0) + options.stopBits;
}

}  // namespace vitaplena::analyser_sim
