#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtTest/QTest>
#include <string>

#include "platform/serial/serial.h"
#include "platform/serial/stop_bits.h"

namespace vitaplena::testing {

// Bounds the waits for bytes that cross a pseudo-terminal pair in a moment; reached only when
// something is broken.
constexpr int kLineLimitMs = 30000;

// The analyser's end of a pseudo-terminal pair: writes what a unit would send and gathers what
// the program sends it.
class SerialPeer {
  public:
    // Opens path at 9600 baud, 8 data bits, no parity, one stop bit; check opened().
    explicit SerialPeer(const std::string& path) {
        opened_ = device_.OPEN(QString::fromStdString(path));
        device_.BAUD(9600);
        device_.BYTESIZE(8);
        device_.PARITY(0);
        device_.STOPBITS(stopBitsCode(1));
        opened_ = opened_ && device_.SETPROTOCOL();
    }

    bool opened() const { return opened_; }
    void send(const QByteArray& bytes) { device_.WRITE(bytes); }

    // Waits until the program has sent count bytes in all, and returns them.
    QByteArray receive(qsizetype count) {
        const bool arrived = QTest::qWaitFor(
            [&] {
                received_ += device_.READ(4096);
                return received_.size() >= count;
            },
            kLineLimitMs);
        EXPECT_TRUE(arrived) << "only " << received_.size() << " bytes arrived";
        return received_;
    }

  private:
    SERIAL device_;
    bool opened_ = false;
    QByteArray received_;
};

}  // namespace vitaplena::testing
