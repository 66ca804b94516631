#include "platform/serial/serial.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSerialPort>
#include <algorithm>
#include <array>

namespace vitaplena {
namespace {

// Writes give up after this long, whatever the time-outs in memory say.
constexpr int kWriteLimitMs = 1000;
constexpr std::uint32_t kReceivedCharacter = 0x0001;

constexpr std::array<std::uint32_t, 13> kStandardRates = {
    110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000, 128000, 256000};

QSerialPort::Parity toQtParity(std::uint8_t parity) {
    switch (parity) {
        case 1:
            return QSerialPort::OddParity;
        case 2:
            return QSerialPort::EvenParity;
        case 3:
            return QSerialPort::MarkParity;
        case 4:
            return QSerialPort::SpaceParity;
        default:
            return QSerialPort::NoParity;
    }
}

std::uint8_t fromQtParity(QSerialPort::Parity parity) {
    switch (parity) {
        case QSerialPort::OddParity:
            return 1;
        case QSerialPort::EvenParity:
            return 2;
        case QSerialPort::MarkParity:
            return 3;
        case QSerialPort::SpaceParity:
            return 4;
        default:
            return 0;
    }
}

QSerialPort::StopBits toQtStopBits(std::uint8_t code) {
    switch (code) {
        case 1:
            return QSerialPort::OneAndHalfStop;
        case 2:
            return QSerialPort::TwoStop;
        default:
            return QSerialPort::OneStop;
    }
}

std::uint8_t fromQtStopBits(QSerialPort::StopBits stopBits) {
    switch (stopBits) {
        case QSerialPort::OneAndHalfStop:
            return 1;
        case QSerialPort::TwoStop:
            return 2;
        default:
            return 0;
    }
}

// Errors of the port itself while bytes are awaited, as opposed to refusals of a setting or
// a write, which the operation that caused them reports.
bool breaksTheLine(QSerialPort::SerialPortError error) {
    return error == QSerialPort::ResourceError || error == QSerialPort::ReadError;
}

}  // namespace

QEvent::Type CommNotifyEvent::type() {
    static const auto registered = static_cast<QEvent::Type>(QEvent::registerEventType());
    return registered;
}

SERIAL::SERIAL(QObject* owner, PortResolver resolver)
    : port_(std::make_unique<QSerialPort>()), owner_(owner), resolver_(std::move(resolver)) {
    QObject::connect(port_.get(), &QSerialPort::readyRead, port_.get(),
                     [this] { notifyReceived(); });
    QObject::connect(port_.get(), &QSerialPort::errorOccurred, port_.get(),
                     [this](QSerialPort::SerialPortError error) {
                         if (breaksTheLine(error)) notifyFailure(error);
                     });
}

SERIAL::~SERIAL() {
    if (portOpen()) CLOSE();
    dropQueuedNotifications();
}

bool SERIAL::OPEN(const QString& portName) {
    if (portOpen()) CLOSE();
    port_->setPortName(resolver_ ? resolver_(portName) : portName);
    port_->setReadBufferSize(receiveQueue_);
    open_ = false;
    if (!port_->open(QIODevice::ReadWrite)) return fail("CreateFile failed in Open.");
    timeouts_ = {0xFFFFFFFFu, 500, 1000, 0, 1000};
    if (!FLUSH() || !SETTIMEOUT() || !GETPROTOCOL()) {
        port_->close();
        return false;
    }
    line_ = {9600, 8, 0, 0};
    SETPROTOCOL();
    open_ = true;
    return true;
}

bool SERIAL::CLOSE() {
    if (!portOpen()) return false;
    DISABLEEVENTS();
    FLUSH();
    port_->close();
    port_->clearError();
    open_ = false;
    return true;
}

bool SERIAL::FLUSH() {
    if (!port_->clear(QSerialPort::AllDirections)) return fail("PurgeComm failed.");
    return true;
}

bool SERIAL::GETPROTOCOL() {
    if (!portOpen()) return false;
    const qint32 rate = port_->baudRate();
    if (rate <= 0) return fail("GetCommState failed in GetProtocol.");
    line_.baudRate = static_cast<std::uint32_t>(rate);
    line_.byteSize = static_cast<std::uint8_t>(port_->dataBits());
    line_.parity = fromQtParity(port_->parity());
    line_.stopBits = fromQtStopBits(port_->stopBits());
    return true;
}

bool SERIAL::SETPROTOCOL() {
    if (!portOpen()) return false;
    // A POSIX line has no one and a half stop bits; the port must not seem to take them.
    if (line_.stopBits == 1)
        return fail("SetCommState failed in SetProtocol.", QSerialPort::UnsupportedOperationError);
    const bool taken = port_->setBaudRate(static_cast<qint32>(line_.baudRate)) &&
                       port_->setDataBits(static_cast<QSerialPort::DataBits>(
                           std::clamp<int>(line_.byteSize, 5, 8))) &&
                       port_->setParity(toQtParity(line_.parity)) &&
                       port_->setStopBits(toQtStopBits(line_.stopBits));
    if (!taken) return fail("SetCommState failed in SetProtocol.");
    return true;
}

// The port keeps no time-outs of its own here: the device keeps the port's copy.
bool SERIAL::GETTIMEOUT() {
    if (!portOpen()) return false;
    timeouts_ = portTimeouts_;
    return true;
}

bool SERIAL::SETTIMEOUT() {
    if (!portOpen()) return false;
    portTimeouts_ = timeouts_;
    return true;
}

QByteArray SERIAL::READ(int count) {
    if (!portOpen()) {
        fail("ReadFile failed in Serial:ReadCommBlock(2).", QSerialPort::NotOpenError);
        return {};
    }
    if (count <= 0) return {};
    return port_->read(count);
}

std::uint32_t SERIAL::WRITE(const QByteArray& data) {
    if (!portOpen()) {
        fail("WriteFile failed in Serial:Write.", QSerialPort::NotOpenError);
        return 0;
    }
    if (data.isEmpty()) return 0;
    if (port_->write(data) != data.size()) {
        fail("WriteFile failed in Serial:Write.");
        port_->clear(QSerialPort::Output);
        return 0;
    }
    const QDeadlineTimer deadline(kWriteLimitMs);
    while (port_->bytesToWrite() > 0 && !deadline.hasExpired()) {
        const int waitMs = static_cast<int>(std::max<qint64>(1, deadline.remainingTime()));
        if (!port_->waitForBytesWritten(waitMs) && port_->error() != QSerialPort::TimeoutError)
            break;
    }
    if (port_->bytesToWrite() > 0) {
        const QSerialPort::SerialPortError error = port_->error();
        port_->clear(QSerialPort::Output);
        fail("Error writing to device.",
             error == QSerialPort::NoError ? QSerialPort::TimeoutError : error);
        return 0;
    }
    port_->clearError();
    return static_cast<std::uint32_t>(data.size());
}

bool SERIAL::ENABLEEVENTS(std::uint32_t mask) {
    if (events_) return false;
    if (!portOpen()) return fail("SetCommMask failed!", QSerialPort::NotOpenError);
    mask_ = mask;
    events_ = true;
    watching_ = true;
    return true;
}

bool SERIAL::DISABLEEVENTS() {
    if (!events_) return true;
    events_ = false;
    watching_ = false;
    dropQueuedNotifications();
    return true;
}

std::uint32_t SERIAL::BAUD(std::uint32_t rate) {
    if (std::find(kStandardRates.begin(), kStandardRates.end(), rate) != kStandardRates.end())
        line_.baudRate = rate;
    return line_.baudRate;
}

std::uint8_t SERIAL::BYTESIZE(std::uint32_t size) {
    if (size == 7 || size == 8) line_.byteSize = static_cast<std::uint8_t>(size);
    return line_.byteSize;
}

std::uint8_t SERIAL::PARITY(std::uint32_t parity) {
    if (parity <= 4) line_.parity = static_cast<std::uint8_t>(parity);
    return line_.parity;
}

std::uint8_t SERIAL::STOPBITS(std::uint32_t code) {
    if (code <= 2) line_.stopBits = static_cast<std::uint8_t>(code);
    return line_.stopBits;
}

std::uint32_t SERIAL::RECEIVERPENDING() const {
    return portOpen() ? static_cast<std::uint32_t>(port_->bytesAvailable()) : 0;
}

bool SERIAL::fail(const char* description, int code) {
    errorDesc_ = QString::fromLatin1(description);
    errorCode_ = code;
    port_->clearError();
    return false;
}

bool SERIAL::fail(const char* description) {
    return fail(description, port_->error());
}

bool SERIAL::portOpen() const {
    return port_->isOpen();
}

void SERIAL::notifyReceived() {
    if (!watching_ || !(mask_ & kReceivedCharacter) || !owner_) return;
    QCoreApplication::postEvent(owner_, new CommNotifyEvent());
}

// Like a watcher whose wait failed, the device stops watching; the owner hears of it once.
void SERIAL::notifyFailure(int error) {
    if (!watching_) return;
    watching_ = false;
    errorDesc_ = QStringLiteral("WaitCommEvent failed in CommWatchProc.");
    errorCode_ = error;
    if (owner_) QCoreApplication::postEvent(owner_, new CommNotifyEvent(true));
}

void SERIAL::dropQueuedNotifications() {
    if (owner_) QCoreApplication::removePostedEvents(owner_, CommNotifyEvent::type());
}

}  // namespace vitaplena
