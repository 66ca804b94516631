/*
 * Tests the analyser simulator both as a command-line printer and over a socat pseudo-terminal
 * pair, where it writes records to the program's SERIAL device. The printed runs check the record
 * text, the index sent, the refusal of command lines and whether each kind of record parses. The
 * link runs point the Com1 setting at end b through a temporary config folder, open Com1 as the
 * receive dialog does and let the simulator write on end a. Terminal collects the bytes, and each
 * link test waits for the record's closing [13][10] before parsing.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QtTest/QTest>
#include <cstdlib>

#include "assessment/analyser_record.h"
#include "platform/serial/serial.h"
#include "platform/serial/stop_bits.h"
#include "store/inifilespec_win.h"
#include "store/serial_ports.h"
#include "tests/support/socat_pair.h"
#include "tests/xbase/support/temp_dir.h"
#include "tools/analyser_sim/analyser_records.h"

namespace vitaplena {
namespace {

using testing::SocatPair;
using xbase::testing::TempDir;

// Bounds the waits for a record that takes a fraction of a second; reached only when
// something is broken.
constexpr int kRecordLimitMs = 30000;

// Stands in for the receive dialog's terminal: keeps every byte the device announces, as the
// terminal would show it, and whether the line broke.
class Terminal : public QObject {
  public:
    // Only the device's notify events are handled here, and any other event goes on to QObject; a
    // failed notice is only counted, and no bytes are read for it.
    bool event(QEvent* event) override {
        if (event->type() != CommNotifyEvent::type()) return QObject::event(event);
        if (static_cast<CommNotifyEvent*>(event)->failed()) {
            ++failures;
            return true;
        }
        // Drains everything pending at each notice, so bytes that arrived together are all kept;
        // before SetUp gives it a device, nothing is read.
        while (device && device->RECEIVERPENDING() > 0)
            received += device->READ().toStdString();
        return true;
    }
    // The raw bytes are rendered in the bracketed form, such as [13][10], that the expected texts
    // and recordEnded compare against.
    QString text() const { return analyser_sim::terminalText(received); }

    SERIAL* device = nullptr;
    std::string received;
    int failures = 0;
};

// The simulator's output for a command line, or what it wrote when it failed.
struct SimulatorRun {
    int exitCode = -1;
    QString out;
};

SimulatorRun runSimulator(const QStringList& arguments) {
    QProcess simulator;
    simulator.start(ANALYSER_SIM, arguments);
    simulator.waitForFinished(kRecordLimitMs);
    // trimmed drops the whitespace around the output, so the expected texts carry no line end.
    return {simulator.exitCode(), QString::fromUtf8(simulator.readAllStandardOutput()).trimmed()};
}

TEST(AnalyserSimulatorTest, PrintsTheRecordAsTheTerminalShowsIt) {
    const SimulatorRun run = runSimulator({"--print", "--model", "tbf300"});
    EXPECT_EQ(run.exitCode, 0);
    // Ten comma-separated values between a leading byte 2 and the closing carriage return and line
    // feed.
    EXPECT_EQ(run.out, "[ 2]170,70.4,512,21.3,15,55.4,40.6,57.7,24.4,7050[13][10]");
}

TEST(AnalyserSimulatorTest, SendsTheIndexOfItsWeightAndHeightUnlessOneIsGiven) {
    // 81.2 over 1.60² is 81.2 / 2.56 = 31.7; without --height, 1.70 gives 81.2 / 2.89 = 28.1;
    // --bmi 30 is sent as given, over both.
    const struct {
        QStringList arguments;
        const char* index;
    } cases[] = {
        {{"--weight", "81.2", "--height", "160"}, ",31.7,"},
        {{"--weight", "81.2"}, ",28.1,"},
        {{"--weight", "81.2", "--height", "160", "--bmi", "30"}, ",30,"},
    };
    for (const auto& c : cases) {
        const SimulatorRun run =
            runSimulator(QStringList{"--print", "--model", "tbf300"} + c.arguments);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.out.contains(QString::fromLatin1(c.index))) << run.out.toStdString();
    }
}

TEST(AnalyserSimulatorTest, HelpSaysHowToTryATbf300OverAPseudoTerminal) {
    const SimulatorRun run = runSimulator({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.contains("only 8 data bits without parity"));
    EXPECT_TRUE(run.out.contains("8 data bits, no parity and 1 stop bit"));
    EXPECT_TRUE(run.out.contains("\"Datos Generales\""));
}

TEST(AnalyserSimulatorTest, RefusesACommandLineItCannotFollow) {
    // Each of these command lines is one the simulator refuses, and every refusal exits with 2,
    // unlike the 0 of a completed run.
    EXPECT_EQ(runSimulator({"--print", "--model", "bc420"}).exitCode, 2);
    EXPECT_EQ(runSimulator({"--model", "bc418"}).exitCode, 2);
    EXPECT_EQ(runSimulator({"--print", "--field", "35=1"}).exitCode, 2);
    EXPECT_EQ(runSimulator({"--print", "--parity", "sometimes"}).exitCode, 2);
}

// A command line of the simulator and whether the record it makes is read (else refused).
struct SimulatedRecordCase {
    const char* name;
    QStringList arguments;
    AnalyserLayout layout;
    bool read;
};

class SimulatedRecordTest : public ::testing::TestWithParam<SimulatedRecordCase> {};

// Only the printed text is parsed here, so these cases need neither socat nor a serial device.
TEST_P(SimulatedRecordTest, EachKindOfRecordIsReadOrRefusedAsItShouldBe) {
    const SimulatedRecordCase& c = GetParam();
    const SimulatorRun run = runSimulator(QStringList{"--print"} + c.arguments);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(parseAnalyserRecord(run.out, c.layout).reading.has_value(), c.read)
        << run.out.toStdString();
}

// Each case's name becomes the test's suffix, so it must stay letters, digits and underscores, as
// gtest requires of parameter names.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SimulatedRecordTest,
    ::testing::Values(
        SimulatedRecordCase{"Bc418", {"--model", "bc418"}, AnalyserLayout::Bc418, true},
        SimulatedRecordCase{"Tbf300", {"--model", "tbf300"}, AnalyserLayout::Tbf300, true},
        SimulatedRecordCase{
            "Tbf300Short", {"--model", "tbf300", "--short"}, AnalyserLayout::Tbf300, true},
        SimulatedRecordCase{"Bc418Garbled", {"--garble", "5"}, AnalyserLayout::Bc418, false},
        SimulatedRecordCase{"Bc418Truncated", {"--truncate", "100"}, AnalyserLayout::Bc418, false},
        SimulatedRecordCase{"Bc418OverLong", {"--over-long"}, AnalyserLayout::Bc418, false},
        SimulatedRecordCase{
            "Tbf300OverLong", {"--model", "tbf300", "--over-long"}, AnalyserLayout::Tbf300, false},
        SimulatedRecordCase{"NegativeWeight", {"--weight", "-3"}, AnalyserLayout::Bc418, false}),
    [](const auto& param) { return std::string(param.param.name); });

class AnalyserLinkTest : public ::testing::Test {
  protected:
    // GTEST_SKIP here skips the test body when socat is missing; the pair must exist before Com1
    // can be pointed at its end b.
    void SetUp() override {
        if (!SocatPair::available()) GTEST_SKIP() << "socat is not installed";
        pair = std::make_unique<SocatPair>();
        ASSERT_EQ(pair->error(), "");
        // The configuration home is moved to the test's folder before the Puertos entry is
        // written, and it is unset again in TearDown.
        setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        WININIFILESPEC().WRITESTRING("Puertos", std::string("Com1"), pair->b());
        // The resolver turns a port name into a path through serialDevicePath, so, with the entry
        // written above, Com1 is meant to reach end b.
        device = std::make_unique<SERIAL>(&terminal, [](const QString& name) {
            return QString::fromStdString(serialDevicePath(name.toStdString()));
        });
        // The terminal gets the device only after it exists; notices that come earlier read
        // nothing.
        terminal.device = device.get();
    }

    void TearDown() override {
        // The simulator is stopped first, then the device is reset while the pty it opened still
        // exists, and only then socat.
        if (simulator.state() != QProcess::NotRunning) {
            simulator.kill();
            simulator.waitForFinished(kRecordLimitMs);
        }
        device.reset();
        pair.reset();
        unsetenv("XDG_CONFIG_HOME");
    }

    // Opens Com1 as the receive dialog does: 9600 baud, 8 data bits, no parity, one stop bit,
    // and listens.
    void listen() {
        ASSERT_TRUE(device->OPEN("Com1")) << device->ERRORDESC().toStdString();
        device->BAUD(9600);
        device->PARITY(0);
        device->BYTESIZE(8);
        // stopBitsCode turns the count 1 into the code the device takes.
        device->STOPBITS(stopBitsCode(1));
        ASSERT_TRUE(device->SETPROTOCOL());
        ASSERT_TRUE(device->ENABLEEVENTS(0x0001));
    }

    void simulate(const QStringList& arguments) {
        // Nothing reads the simulator's output here, so it goes straight to the test log.
        simulator.setProcessChannelMode(QProcess::ForwardedChannels);
        simulator.start(ANALYSER_SIM,
                        QStringList{"--device", QString::fromStdString(pair->a())} + arguments);
        ASSERT_TRUE(simulator.waitForStarted(kRecordLimitMs));
    }

    bool recordEnded() {
        // qWaitFor processes events while it polls, and that is what delivers the device's notices
        // to Terminal.
        return QTest::qWaitFor([&] { return terminal.text().endsWith("[13][10]"); },
                               kRecordLimitMs);
    }

    TempDir config;
    std::unique_ptr<SocatPair> pair;
    // terminal is declared before device, which holds a pointer to it, so device is destroyed
    // first.
    Terminal terminal;
    std::unique_ptr<SERIAL> device;
    QProcess simulator;
};

TEST_F(AnalyserLinkTest, ABc418ReadingArrivesWholeAndGivesItsValues) {
    listen();
    // The 290.5 given through --field comes back as the right arm's impedance, 291.
    simulate({"--model", "bc418", "--weight", "81.2", "--field", "13=290.5", "--hold", "60000"});
    ASSERT_TRUE(recordEnded()) << terminal.text().toStdString();
    const AnalyserParse parse = parseAnalyserRecord(terminal.text(), AnalyserLayout::Bc418);
    ASSERT_TRUE(parse.reading.has_value()) << parse.refusal.toStdString();
    const analyser_sim::Measurement m;
    EXPECT_DOUBLE_EQ(parse.reading->weight, 81.2);
    // No height is given, so the reading carries the default Measurement's height.
    EXPECT_DOUBLE_EQ(parse.reading->height, m.height);
    // The unit's own index of the weight given and its height: 81.2 / 1.70².
    EXPECT_EQ(parse.reading->bodyMassIndex, 28.1);
    EXPECT_EQ(parse.reading->limbImpedances[kRightArm], 291u);
    EXPECT_DOUBLE_EQ(parse.reading->segments[kTrunk].muscleMass, m.segments[kTrunk].muscleMass);
    EXPECT_EQ(terminal.failures, 0);
}

TEST_F(AnalyserLinkTest, ATbf300ReadingWithoutItsIndexLeavesTheIndexToThePage) {
    listen();
    simulate({"--model", "tbf300", "--short", "--water", "38.5", "--hold", "60000"});
    ASSERT_TRUE(recordEnded()) << terminal.text().toStdString();
    const AnalyserParse parse = parseAnalyserRecord(terminal.text(), AnalyserLayout::Tbf300);
    ASSERT_TRUE(parse.reading.has_value()) << parse.refusal.toStdString();
    EXPECT_DOUBLE_EQ(parse.reading->water, 38.5);
    EXPECT_TRUE(parse.reading->mustComputeBodyMassIndex());
}

TEST_F(AnalyserLinkTest, AGarbledReadingArrivesAndIsRefused) {
    listen();
    // Even a garbled record ends with [13][10], so recordEnded can wait for it, and it is the
    // parse that refuses the content.
    simulate({"--model", "bc418", "--garble", "20", "--hold", "60000"});
    ASSERT_TRUE(recordEnded()) << terminal.text().toStdString();
    const AnalyserParse parse = parseAnalyserRecord(terminal.text(), AnalyserLayout::Bc418);
    EXPECT_FALSE(parse.reading.has_value());
    EXPECT_FALSE(parse.refusal.isEmpty());
}

TEST_F(AnalyserLinkTest, AUnitThatFallsSilentMidRecordLeavesATextThatIsRefused) {
    listen();
    simulate({"--model", "bc418", "--close-after", "60"});
    // No record end ever comes, so the wait is on the byte count; the exact 60 then shows nothing
    // else arrived, and the silence is not counted as a failure.
    ASSERT_TRUE(QTest::qWaitFor([&] { return terminal.received.size() >= 60; }, kRecordLimitMs));
    EXPECT_EQ(terminal.received.size(), 60u);
    EXPECT_FALSE(parseAnalyserRecord(terminal.text(), AnalyserLayout::Bc418).reading.has_value());
    EXPECT_EQ(terminal.failures, 0);
}

TEST_F(AnalyserLinkTest, ACablePulledMidRecordBreaksTheLineOnce) {
    listen();
    simulate({"--model", "bc418", "--stop-after", "60"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return terminal.received.size() >= 60; }, kRecordLimitMs));
    // Killing socat takes the other end away under the open device, which must report exactly one
    // failure and still close afterwards.
    pair->kill();
    ASSERT_TRUE(QTest::qWaitFor([&] { return terminal.failures > 0; }, kRecordLimitMs));
    EXPECT_EQ(terminal.failures, 1);
    EXPECT_FALSE(parseAnalyserRecord(terminal.text(), AnalyserLayout::Bc418).reading.has_value());
    EXPECT_TRUE(device->CLOSE());
}

}  // namespace
}  // namespace vitaplena
