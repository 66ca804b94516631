// The analyser's receive dialog while a BC-418 sends five records at 9600 baud through a
// pseudo-terminal pair, as a unit on Com1 would: the dialog must keep answering while the
// terminal fills. A 1 ms timer on the interface thread measures the longest gap between its
// ticks while the records arrive; the counter max_stall_ms is that gap, and it must stay
// within one frame of a 60 Hz screen (16 ms). Offscreen, outside the tests; needs socat:
//   bench_analyser_link [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <latch>
#include <memory>
#include <string>
#include <thread>

#include "assessment/windows/recibedatos.h"
#include "assessment/windows/serialmle.h"
#include "platform/serial/serial.h"
#include "platform/serial/stop_bits.h"
#include "store/inifilespec_win.h"
#include "tests/support/analyser_settings.h"
#include "tests/support/socat_pair.h"
#include "tools/analyser_sim/analyser_records.h"

namespace {

using namespace vitaplena;
using vitaplena::testing::analyserSettings;
using vitaplena::testing::SocatPair;
namespace sim = analyser_sim;

constexpr int kRecords = 5;
// A byte on the line is a start bit, 8 data bits and a stop bit.
constexpr std::chrono::nanoseconds kByteTime{10 * 1'000'000'000LL / 9600};
constexpr double kFrameMs = 16;
// Reached only when something is broken: the records take about a second.
constexpr int kArrivalLimitMs = 30000;

QByteArray analyserRecords() {
    const std::string record =
        sim::recordBytes(sim::Model::Bc418, sim::recordFields(sim::Model::Bc418, {}));
    QByteArray bytes;
    for (int i = 0; i < kRecords; ++i)
        bytes += QByteArray::fromStdString(record);
    return bytes;
}

// The user's configuration in a folder of its own while the object lives, with Com1 mapped
// to device.
class PortConfiguration {
  public:
    explicit PortConfiguration(const QString& device) : old_(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("XDG_CONFIG_HOME", dir_.path().toLocal8Bit());
        WININIFILESPEC().WRITESTRING("Puertos", std::string("Com1"), device.toStdString());
    }
    ~PortConfiguration() {
        if (old_.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", old_);
    }
    PortConfiguration(const PortConfiguration&) = delete;
    PortConfiguration& operator=(const PortConfiguration&) = delete;

  private:
    QByteArray old_;
    QTemporaryDir dir_;
};

// The analyser: a thread that sends bytes to device one at a time, as fast as the line carries
// them, and keeps its end open until the object goes (closing it discards what socat has not
// yet passed on).
class Analyser {
  public:
    Analyser(const QString& device, const QByteArray& bytes)
        : thread_(QThread::create([this, device, bytes] { send(device, bytes); })) {
        thread_->start();
    }
    ~Analyser() {
        done_.count_down();
        thread_->wait();
    }
    Analyser(const Analyser&) = delete;
    Analyser& operator=(const Analyser&) = delete;

    // Whether the device could not be opened or a byte did not go out.
    bool failed() const { return failed_; }

  private:
    void send(const QString& device, const QByteArray& bytes) {
        SERIAL line;
        line.BAUD(9600);
        line.BYTESIZE(8);
        line.PARITY(0);
        line.STOPBITS(stopBitsCode(1));
        if (!line.OPEN(device) || !line.SETPROTOCOL()) {
            failed_ = true;
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            std::this_thread::sleep_until(start + i * kByteTime);
            if (line.WRITE(bytes.mid(i, 1)) != 1) failed_ = true;
        }
        done_.wait();
    }

    std::atomic<bool> failed_ = false;
    std::latch done_{1};
    std::unique_ptr<QThread> thread_;
};

// The longest gap between the ticks of a 1 ms timer on the interface thread: how long the
// interface went without answering.
class StallMeter {
  public:
    StallMeter() {
        ticker_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticker_, &QTimer::timeout, [this] { tick(); });
        clock_.start();
        ticker_.start(1);
    }
    double longestMs() const { return static_cast<double>(longestNs_) / 1e6; }

  private:
    void tick() {
        const qint64 now = clock_.nsecsElapsed();
        longestNs_ = std::max(longestNs_, now - lastNs_);
        lastNs_ = now;
    }

    QTimer ticker_;
    QElapsedTimer clock_;
    qint64 lastNs_ = 0;
    qint64 longestNs_ = 0;
};

// Runs the interface's event loop until done holds or the limit passes; false on the limit.
template <typename Done>
bool runUntil(Done done) {
    const QDeadlineTimer limit(kArrivalLimitMs);
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (done() || limit.hasExpired()) loop.quit();
    });
    check.start(10);
    loop.exec();
    return done();
}

// Presses "&Inicia"; a message box it opens is closed and its text returned, empty when none.
QString begin(RECIBEDATOS& dialog) {
    QString said;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            said = box->text();
            box->done(QMessageBox::Ok);
        }
    });
    closer.start(0);
    dialog.beginButton()->click();
    return said;
}

void ReceiveRecordsAtLineSpeed(benchmark::State& state) {
    if (!SocatPair::available()) {
        state.SkipWithError("socat is not installed");
        return;
    }
    SocatPair pair;
    if (!pair.error().empty()) {
        state.SkipWithError(pair.error().c_str());
        return;
    }
    const PortConfiguration config(QString::fromStdString(pair.b()));
    const SettingsGlobals globals = analyserSettings();
    RECIBEDATOS dialog(nullptr, globals, configuredPortResolver());
    dialog.show();
    const QString said = begin(dialog);
    if (!dialog.listening()) {
        const std::string why = "the dialog did not start listening: " + said.toStdString();
        state.SkipWithError(why.c_str());
        return;
    }
    const QByteArray records = analyserRecords();
    const QString expected = sim::terminalText(records.toStdString());
    SERIALMLE& terminal = *dialog.DATOSMLE();
    double longestMs = 0;
    for (auto _ : state) {
        terminal.clear();
        const StallMeter meter;
        const Analyser analyser(QString::fromStdString(pair.a()), records);
        const bool arrived =
            runUntil([&] { return terminal.text() == expected || analyser.failed(); });
        longestMs = std::max(longestMs, meter.longestMs());
        if (analyser.failed() || !arrived) {
            state.SkipWithError(analyser.failed() ? "the analyser's end could not send"
                                                  : "the records did not arrive whole");
            return;
        }
    }
    state.counters["max_stall_ms"] = longestMs;
    state.counters["records"] = kRecords;
    if (longestMs > kFrameMs) state.SetLabel("the interface stalled longer than a frame");
}
BENCHMARK(ReceiveRecordsAtLineSpeed)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // The program's own work, whatever display the machine has.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
