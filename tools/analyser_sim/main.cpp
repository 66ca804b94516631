// analyser_sim: plays a body-composition analyser on a serial device, for trying the program's
// analyser link without one, for example on a pseudo-terminal pair:
//   socat -d -d pty,raw,echo=0,link=/tmp/x/a pty,raw,echo=0,link=/tmp/x/b
//   analyser_sim --device /tmp/x/a --model bc418 --weight 81.2
// with "Com1=/tmp/x/b" in section "Puertos" of the user's configuration file.
#include <QCoreApplication>
#include <QSerialPort>
#include <chrono>
#include <cstdio>
#include <thread>

#include "tools/analyser_sim/sim_options.h"

using namespace vitaplena::analyser_sim;
using Clock = std::chrono::steady_clock;

namespace {

const QSerialPort::Parity kParities[] = {QSerialPort::NoParity, QSerialPort::OddParity,
                                         QSerialPort::EvenParity, QSerialPort::MarkParity,
                                         QSerialPort::SpaceParity};

bool openPort(QSerialPort& port, const SimOptions& options) {
    port.setPortName(options.device);
    if (!port.open(QIODevice::ReadWrite)) return false;
    return port.setBaudRate(options.baud) &&
           port.setDataBits(static_cast<QSerialPort::DataBits>(options.dataBits)) &&
           port.setParity(kParities[options.parity]) &&
           port.setStopBits(options.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) &&
           port.setFlowControl(QSerialPort::NoFlowControl);
}

// Sends the first count bytes one at a time, each when the line would have carried the ones
// before it, as a unit's serial output does.
bool sendPaced(QSerialPort& port, const SimOptions& options, std::size_t count) {
    const auto byteTime = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(double(bitsPerByte(options)) / options.baud));
    const Clock::time_point start = Clock::now();
    for (std::size_t i = 0; i < count; ++i) {
        if (port.write(&options.record[i], 1) != 1) return false;
        if (!port.waitForBytesWritten(1000)) return false;
        std::this_thread::sleep_until(start + byteTime * static_cast<long>(i + 1));
    }
    return true;
}

int fail(const QString& what, const QSerialPort& port) {
    std::fprintf(stderr, "analyser_sim: %s %s: %s\n", qPrintable(what), qPrintable(port.portName()),
                 qPrintable(port.errorString()));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    SimOptions options;
    try {
        options = parseSimOptions(app.arguments());
    } catch (const UsageError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
    if (options.print) {
        std::printf("%s\n", qPrintable(terminalText(options.record)));
        return 0;
    }
    QSerialPort port;
    if (!openPort(port, options)) return fail("cannot open", port);
    std::size_t count = options.record.size();
    if (options.stopAfter) count = std::min(count, *options.stopAfter);
    if (options.closeAfter) count = std::min(count, *options.closeAfter);
    if (!sendPaced(port, options, count)) return fail("cannot write to", port);
    if (options.closeAfter) return 0;
    while (options.stopAfter)
        std::this_thread::sleep_for(std::chrono::hours(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(options.holdMs));
    return 0;
}
