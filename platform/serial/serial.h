#pragma once

#include <QByteArray>
#include <QEvent>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class QObject;
class QSerialPort;

namespace vitaplena {

// Posted to a device's owner when bytes have arrived on its port, while the device's events
// are enabled. The owner reads them with RECEIVERPENDING and READ when it handles the event.
// An event whose failed() is true says the port broke down instead: nothing more will arrive
// and the device's ERRORDESC tells why.
class CommNotifyEvent : public QEvent {
  public:
    explicit CommNotifyEvent(bool failed = false) : QEvent(type()), failed_(failed) {}
    static QEvent::Type type();
    bool failed() const { return failed_; }

  private:
    bool failed_;
};

// The line settings a device keeps in memory and writes to the port with SETPROTOCOL.
// Parity: 0 none, 1 odd, 2 even, 3 mark, 4 space. Stop bits: 0 one, 1 one and a half, 2 two.
struct SerialLineSettings {
    std::uint32_t baudRate = 0;
    std::uint8_t byteSize = 0;
    std::uint8_t parity = 0;
    std::uint8_t stopBits = 0;
};

// The time-outs a device keeps in memory, in milliseconds.
struct SerialTimeouts {
    std::uint32_t readInterval = 0;
    std::uint32_t readTotalMultiplier = 0;
    std::uint32_t readTotalConstant = 0;
    std::uint32_t writeTotalMultiplier = 0;
    std::uint32_t writeTotalConstant = 0;
};

// The program's serial-port device: one object owns one port. It never throws and shows no
// message: every failure leaves an English description and an error number in the object
// (ERRORDESC, ERRORCODE, kept until the next failure) and the operation returns false, an
// empty text or 0. Every call belongs to the thread that created the device, which must run
// an event loop: received bytes reach the device through it.
class SERIAL {
  public:
    // Turns a port name such as "Com1" into the path of the device that plays it.
    using PortResolver = std::function<QString(const QString& portName)>;

    // A closed device whose notifications go to owner (none without one). Without a resolver
    // a port name is taken as the device's path.
    explicit SERIAL(QObject* owner = nullptr, PortResolver resolver = {});
    // Closes the port when it is still open.
    ~SERIAL();
    SERIAL(const SERIAL&) = delete;
    SERIAL& operator=(const SERIAL&) = delete;

    // Opens the port of that name with the queue sizes held, empties its queues, gives it the
    // time-outs of a fresh port and reads its line settings, then writes 9600 baud, 8 data
    // bits, no parity and one stop bit. False when the port cannot be opened or any step up to
    // reading its line settings fails: the port is then closed again and the failing step's
    // description kept. A port already open is closed first.
    bool OPEN(const QString& portName);
    // Stops the events, discards queued bytes and closes the port. False, with nothing
    // changed, when no port is open.
    bool CLOSE();
    // Discards whatever waits to be sent or read. REQUIRES: an open port.
    bool FLUSH();
    // Read the port's line settings or time-outs into memory, or write them from memory to
    // the port. False with no effect when the device is closed.
    // SETPROTOCOL refuses one and a half stop bits, which no line of this system has.
    bool GETPROTOCOL();
    bool SETPROTOCOL();
    bool GETTIMEOUT();
    bool SETTIMEOUT();
    // Up to count bytes of those already received, in arrival order; never waits. Empty when
    // nothing has arrived or the device is closed.
    QByteArray READ(int count = 1);
    // Sends every byte of data and returns how many went out. A port that does not take them
    // all within 1000 ms gives 0 and "Error writing to device."; the rest is discarded.
    std::uint32_t WRITE(const QByteArray& data);
    // From now on a CommNotifyEvent is posted to the owner whenever bytes arrive, when mask
    // holds the received-character bit 0x0001. False when events are already enabled, or
    // when the port is not open ("SetCommMask failed!").
    bool ENABLEEVENTS(std::uint32_t mask);
    // Stops the notifications; once it returns, none of this device reaches the owner, also
    // of those already posted. True when events were not enabled.
    bool DISABLEEVENTS();

    // Line settings in memory. A write returns the value now held: a value the device does
    // not take (a rate outside the table of standard rates, byte size other than 7 or 8,
    // parity above 4, stop-bit code above 2) leaves the old one.
    std::uint32_t BAUD() const { return line_.baudRate; }
    std::uint32_t BAUD(std::uint32_t rate);
    std::uint8_t BYTESIZE() const { return line_.byteSize; }
    std::uint8_t BYTESIZE(std::uint32_t size);
    std::uint8_t PARITY() const { return line_.parity; }
    std::uint8_t PARITY(std::uint32_t parity);
    std::uint8_t STOPBITS() const { return line_.stopBits; }
    std::uint8_t STOPBITS(std::uint32_t code);

    // Time-outs in memory, in milliseconds; the port sees them at the next SETTIMEOUT. A
    // write returns the value held. Writes never wait longer than 1000 ms whatever they say.
    std::uint32_t READINTERVALTIMEOUT() const { return timeouts_.readInterval; }
    std::uint32_t READINTERVALTIMEOUT(std::uint32_t ms) { return timeouts_.readInterval = ms; }
    std::uint32_t READTIMEOUTMULTIPLIER() const { return timeouts_.readTotalMultiplier; }
    std::uint32_t READTIMEOUTMULTIPLIER(std::uint32_t ms) {
        return timeouts_.readTotalMultiplier = ms;
    }
    std::uint32_t READTIMEOUTCONSTANT() const { return timeouts_.readTotalConstant; }
    std::uint32_t READTIMEOUTCONSTANT(std::uint32_t ms) { return timeouts_.readTotalConstant = ms; }
    std::uint32_t WRITETIMEOUTMULTIPLIER() const { return timeouts_.writeTotalMultiplier; }
    std::uint32_t WRITETIMEOUTMULTIPLIER(std::uint32_t ms) {
        return timeouts_.writeTotalMultiplier = ms;
    }
    std::uint32_t WRITETIMEOUTCONSTANT() const { return timeouts_.writeTotalConstant; }
    std::uint32_t WRITETIMEOUTCONSTANT(std::uint32_t ms) {
        return timeouts_.writeTotalConstant = ms;
    }

    // Queue sizes in bytes, 4096 each at first; the port sees them at the next OPEN. Only the
    // receive queue bounds anything here: bytes beyond it wait in the system until read.
    std::uint32_t TRANSMITBUFFERSIZE() const { return transmitQueue_; }
    std::uint32_t TRANSMITBUFFERSIZE(std::uint32_t size) { return transmitQueue_ = size; }
    std::uint32_t RECEIVEBUFFERSIZE() const { return receiveQueue_; }
    std::uint32_t RECEIVEBUFFERSIZE(std::uint32_t size) { return receiveQueue_ = size; }

    // Bytes received and not yet read; 0 when the device is closed.
    std::uint32_t RECEIVERPENDING() const;
    // The English description and the error number (QSerialPort's, as decimal text) of the
    // last failure; empty and "0" before the first.
    const QString& ERRORDESC() const { return errorDesc_; }
    QString ERRORCODE() const { return QString::number(errorCode_); }
    // Whether the last OPEN succeeded and no CLOSE followed.
    bool ISOPEN() const { return open_; }

  private:
    bool fail(const char* description, int code);
    bool fail(const char* description);
    bool portOpen() const;
    void notifyReceived();
    void notifyFailure(int error);
    void dropQueuedNotifications();

    std::unique_ptr<QSerialPort> port_;
    QPointer<QObject> owner_;
    PortResolver resolver_;
    SerialLineSettings line_;
    SerialTimeouts timeouts_;
    SerialTimeouts portTimeouts_;
    bool events_ = false;
    bool watching_ = false;
    std::uint32_t mask_ = 0;
    int errorCode_ = 0;
    QString errorDesc_;
    std::uint32_t transmitQueue_ = 4096;
    std::uint32_t receiveQueue_ = 4096;
    bool open_ = false;
};

}  // namespace vitaplena
