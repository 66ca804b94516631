#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <string>

#include "tools/analyser_sim/analyser_records.h"

namespace vitaplena::analyser_sim {

// What one run of the simulator does.
struct SimOptions {
    QString device;  // empty with print
    bool print = false;
    int baud = 9600;
    int dataBits = 8;
    int parity = 0;  // 0 none, 1 odd, 2 even, 3 mark, 4 space
    int stopBits = 1;
    std::string record;                     // the bytes to send
    std::optional<std::size_t> stopAfter;   // then send nothing more, keep the port open
    std::optional<std::size_t> closeAfter;  // then close the port at once and end
    int holdMs = 0;                         // the port stays open this long after the record
};

// A command line the simulator refuses, with the reason.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The options of a command line (program name first). Throws UsageError; --help prints the
// options and ends the program.
SimOptions parseSimOptions(const QStringList& arguments);

// The bit times one byte takes on the line: start bit, data, parity and stop bits.
int bitsPerByte(const SimOptions& options);

}  // namespace vitaplena::analyser_sim
