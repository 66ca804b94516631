#include "platform/serial/serial.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <QtTest/QTest>
#include <atomic>
#include <functional>
#include <optional>

#include "platform/serial/stop_bits.h"
#include "tests/support/socat_pair.h"

namespace vitaplena {
namespace {

using testing::SocatPair;

// Bounds the waits for bytes that a pseudo-terminal pair carries in microseconds; reached only
// when something is broken.
constexpr int kArrivalLimitMs = 20000;

// An owner that counts the device's notifications, on whichever thread it lives.
class Listener : public QObject {
  public:
    bool event(QEvent* event) override {
        if (event->type() != CommNotifyEvent::type()) return QObject::event(event);
        if (static_cast<CommNotifyEvent*>(event)->failed())
            ++failures;
        else
            ++arrivals;
        return true;
    }
    std::atomic<int> arrivals{0};
    std::atomic<int> failures{0};
};

QString path(const std::string& end) {
    return QString::fromStdString(end);
}

bool waitFor(const std::function<bool()>& condition) {
    return QTest::qWaitFor(condition, kArrivalLimitMs);
}

TEST(SerialClosedTest, AFreshDeviceIsClosedWithTheQueueSizesOfAPortAndNoError) {
    SERIAL device;
    EXPECT_FALSE(device.ISOPEN());
    EXPECT_EQ(device.TRANSMITBUFFERSIZE(), 4096u);
    EXPECT_EQ(device.RECEIVEBUFFERSIZE(), 4096u);
    EXPECT_EQ(device.RECEIVERPENDING(), 0u);
    EXPECT_EQ(device.ERRORDESC(), QString());
    EXPECT_EQ(device.ERRORCODE(), "0");
}

TEST(SerialClosedTest, OpeningAMissingDeviceFailsWithItsDescription) {
    SERIAL device;
    EXPECT_FALSE(device.OPEN("/nonexistent/ttyNothing"));
    EXPECT_FALSE(device.ISOPEN());
    EXPECT_EQ(device.ERRORDESC(), "CreateFile failed in Open.");
    EXPECT_NE(device.ERRORCODE(), "0");
}

TEST(SerialClosedTest, SettingsAndTimeOutsOfAClosedDeviceFailAndKeepTheLastDescription) {
    SERIAL device;
    device.OPEN("/nonexistent/ttyNothing");
    EXPECT_FALSE(device.CLOSE());
    EXPECT_FALSE(device.SETPROTOCOL());
    EXPECT_FALSE(device.GETPROTOCOL());
    EXPECT_FALSE(device.SETTIMEOUT());
    EXPECT_FALSE(device.GETTIMEOUT());
    EXPECT_EQ(device.ERRORDESC(), "CreateFile failed in Open.");
    EXPECT_EQ(device.RECEIVERPENDING(), 0u);
}

TEST(SerialClosedTest, AClosedDeviceReadsNothingWritesNothingAndWatchesNothing) {
    SERIAL device;
    EXPECT_EQ(device.READ(), QByteArray());
    EXPECT_EQ(device.WRITE("x"), 0u);
    EXPECT_EQ(device.ERRORDESC(), "WriteFile failed in Serial:Write.");
    EXPECT_TRUE(device.DISABLEEVENTS());
    EXPECT_FALSE(device.ENABLEEVENTS(0x0001));
    EXPECT_EQ(device.ERRORDESC(), "SetCommMask failed!");
}

// A line-setting property, one value it takes and one it refuses.
struct SettingCase {
    const char* name;
    std::function<std::uint32_t(SERIAL&, std::uint32_t)> write;
    std::uint32_t taken;
    std::uint32_t refused;
};

class SerialSettingTest : public ::testing::TestWithParam<SettingCase> {};

TEST_P(SerialSettingTest, ARefusedValueKeepsTheOneHeld) {
    SERIAL device;
    const SettingCase& c = GetParam();
    EXPECT_EQ(c.write(device, c.taken), c.taken);
    EXPECT_EQ(c.write(device, c.refused), c.taken);
}

const auto kBaud = [](SERIAL& d, std::uint32_t v) -> std::uint32_t { return d.BAUD(v); };
const auto kByteSize = [](SERIAL& d, std::uint32_t v) -> std::uint32_t { return d.BYTESIZE(v); };
const auto kParity = [](SERIAL& d, std::uint32_t v) -> std::uint32_t { return d.PARITY(v); };
const auto kStopBits = [](SERIAL& d, std::uint32_t v) -> std::uint32_t { return d.STOPBITS(v); };

INSTANTIATE_TEST_SUITE_P(Refusals, SerialSettingTest,
                         ::testing::Values(SettingCase{"Baud57600", kBaud, 9600, 57600},
                                           SettingCase{"Baud115200", kBaud, 19200, 115200},
                                           SettingCase{"Baud0", kBaud, 110, 0},
                                           SettingCase{"Baud256001", kBaud, 256000, 256001},
                                           SettingCase{"ByteSize6", kByteSize, 7, 6},
                                           SettingCase{"ByteSize9", kByteSize, 8, 9},
                                           SettingCase{"Parity5", kParity, 4, 5},
                                           SettingCase{"StopBits3", kStopBits, 2, 3}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(SerialSettingTableTest, EveryStandardRateIsTaken) {
    SERIAL device;
    for (std::uint32_t rate : {110u, 300u, 600u, 1200u, 2400u, 4800u, 9600u, 14400u, 19200u, 38400u,
                               56000u, 128000u, 256000u})
        EXPECT_EQ(device.BAUD(rate), rate);
}

TEST(SerialSettingTableTest, TimeOutsAndQueueSizesAreHeldAsWritten) {
    SERIAL device;
    EXPECT_EQ(device.READINTERVALTIMEOUT(7), 7u);
    EXPECT_EQ(device.READTIMEOUTMULTIPLIER(8), 8u);
    EXPECT_EQ(device.READTIMEOUTCONSTANT(9), 9u);
    EXPECT_EQ(device.WRITETIMEOUTMULTIPLIER(10), 10u);
    EXPECT_EQ(device.WRITETIMEOUTCONSTANT(11), 11u);
    EXPECT_EQ(device.TRANSMITBUFFERSIZE(100), 100u);
    EXPECT_EQ(device.RECEIVEBUFFERSIZE(200), 200u);
    EXPECT_EQ(device.READINTERVALTIMEOUT(), 7u);
    EXPECT_EQ(device.RECEIVEBUFFERSIZE(), 200u);
}

TEST(SerialStopBitsTest, OneStopBitGivesCodeZeroAndTwoGiveCodeTwoWhateverTheParity) {
    EXPECT_EQ(stopBitsCode(0), 0);
    EXPECT_EQ(stopBitsCode(1), 0);
    EXPECT_EQ(stopBitsCode(2), 2);
}

// Two devices on the two ends of a fresh socat pair.
class SerialLineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!SocatPair::available()) GTEST_SKIP() << "socat is not installed";
        pair = std::make_unique<SocatPair>();
        ASSERT_EQ(pair->error(), "");
    }
    void TearDown() override { pair.reset(); }

    // Waits until device holds at least count received bytes.
    static bool received(SERIAL& device, std::uint32_t count) {
        return waitFor([&] { return device.RECEIVERPENDING() >= count; });
    }

    std::unique_ptr<SocatPair> pair;
};

TEST_F(SerialLineTest, OpenGivesThePortDefaultLineSettingsAndTimeOuts) {
    SERIAL device;
    ASSERT_TRUE(device.OPEN(path(pair->a())));
    EXPECT_TRUE(device.ISOPEN());
    EXPECT_EQ(device.BAUD(), 9600u);
    EXPECT_EQ(device.BYTESIZE(), 8u);
    EXPECT_EQ(device.PARITY(), 0u);
    EXPECT_EQ(device.STOPBITS(), 0u);
    EXPECT_TRUE(device.GETTIMEOUT());
    EXPECT_EQ(device.READINTERVALTIMEOUT(), 0xFFFFFFFFu);
    EXPECT_EQ(device.READTIMEOUTMULTIPLIER(), 500u);
    EXPECT_EQ(device.READTIMEOUTCONSTANT(), 1000u);
    EXPECT_EQ(device.WRITETIMEOUTMULTIPLIER(), 0u);
    EXPECT_EQ(device.WRITETIMEOUTCONSTANT(), 1000u);
}

TEST_F(SerialLineTest, APortClosesOnceAndOpensAgain) {
    SERIAL device;
    ASSERT_TRUE(device.OPEN(path(pair->a())));
    EXPECT_TRUE(device.CLOSE());
    EXPECT_FALSE(device.ISOPEN());
    EXPECT_FALSE(device.CLOSE());
    EXPECT_TRUE(device.OPEN(path(pair->a())));
    EXPECT_TRUE(device.ISOPEN());
}

TEST_F(SerialLineTest, ASuccessLeavesTheLastFailureDescribed) {
    SERIAL device;
    EXPECT_FALSE(device.OPEN("/nonexistent/ttyNothing"));
    const QString code = device.ERRORCODE();
    ASSERT_TRUE(device.OPEN(path(pair->a())));
    EXPECT_TRUE(device.SETPROTOCOL());
    EXPECT_EQ(device.ERRORDESC(), "CreateFile failed in Open.");
    EXPECT_EQ(device.ERRORCODE(), code);
}

TEST_F(SerialLineTest, APortHeldByAnotherDeviceCannotBeOpened) {
    SERIAL holder, other;
    ASSERT_TRUE(holder.OPEN(path(pair->a())));
    EXPECT_FALSE(other.OPEN(path(pair->a())));
    EXPECT_EQ(other.ERRORDESC(), "CreateFile failed in Open.");
    EXPECT_FALSE(other.ISOPEN());
}

TEST_F(SerialLineTest, ADeviceReleasedOpenLetsThePortGo) {
    std::optional<SERIAL> holder(std::in_place);
    ASSERT_TRUE(holder->OPEN(path(pair->a())));
    holder.reset();
    SERIAL other;
    EXPECT_TRUE(other.OPEN(path(pair->a())));
}

TEST_F(SerialLineTest, ThePortNameGoesThroughTheResolver) {
    QString asked;
    SERIAL device(nullptr, [&](const QString& name) {
        asked = name;
        return path(pair->a());
    });
    EXPECT_TRUE(device.OPEN("Com3"));
    EXPECT_EQ(asked, "Com3");
}

TEST_F(SerialLineTest, LineSettingsTakenInMemoryReachThePort) {
    SERIAL device;
    ASSERT_TRUE(device.OPEN(path(pair->a())));
    device.BAUD(19200);
    device.STOPBITS(2);
    ASSERT_TRUE(device.SETPROTOCOL());
    device.BAUD(300);
    device.STOPBITS(0);
    ASSERT_TRUE(device.GETPROTOCOL());
    EXPECT_EQ(device.BAUD(), 19200u);
    EXPECT_EQ(device.STOPBITS(), 2u);
}

TEST_F(SerialLineTest, APortThatRefusesTheLineSettingsStaysOpenWithTheDescription) {
    SERIAL device;
    ASSERT_TRUE(device.OPEN(path(pair->a())));
    device.STOPBITS(1);  // one and a half stop bits: no serial line of this system has them
    EXPECT_FALSE(device.SETPROTOCOL());
    EXPECT_EQ(device.ERRORDESC(), "SetCommState failed in SetProtocol.");
    EXPECT_TRUE(device.ISOPEN());
    EXPECT_TRUE(device.CLOSE());
}

TEST_F(SerialLineTest, BytesWrittenAtOneEndAreReadAtTheOtherInOrder) {
    SERIAL sender, receiver;
    ASSERT_TRUE(sender.OPEN(path(pair->a())));
    ASSERT_TRUE(receiver.OPEN(path(pair->b())));
    EXPECT_EQ(sender.WRITE(QByteArray("hello\r\n\x00\xff", 9)), 9u);
    ASSERT_TRUE(received(receiver, 9));
    EXPECT_EQ(receiver.READ(), "h");
    EXPECT_EQ(receiver.READ(100), QByteArray("ello\r\n\x00\xff", 8));
    EXPECT_EQ(receiver.READ(), QByteArray());
    EXPECT_EQ(receiver.RECEIVERPENDING(), 0u);
}

TEST_F(SerialLineTest, ClosingDiscardsWhatWasReceived) {
    SERIAL sender, receiver;
    ASSERT_TRUE(sender.OPEN(path(pair->a())));
    ASSERT_TRUE(receiver.OPEN(path(pair->b())));
    sender.WRITE("abc");
    ASSERT_TRUE(received(receiver, 3));
    receiver.CLOSE();
    EXPECT_EQ(receiver.RECEIVERPENDING(), 0u);
    EXPECT_EQ(receiver.READ(), QByteArray());
}

TEST_F(SerialLineTest, ArrivalsAreNotifiedOnlyWhileEventsAreEnabled) {
    Listener owner;
    SERIAL sender, receiver(&owner);
    ASSERT_TRUE(sender.OPEN(path(pair->a())));
    ASSERT_TRUE(receiver.OPEN(path(pair->b())));
    sender.WRITE("before");
    ASSERT_TRUE(received(receiver, 6));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(owner.arrivals, 0);

    ASSERT_TRUE(receiver.ENABLEEVENTS(0x0001));
    EXPECT_FALSE(receiver.ENABLEEVENTS(0x0001));
    sender.WRITE("during");
    ASSERT_TRUE(waitFor([&] { return owner.arrivals > 0; }));
    EXPECT_EQ(receiver.READ(100), "beforeduring");

    ASSERT_TRUE(receiver.DISABLEEVENTS());
    const int seen = owner.arrivals;
    sender.WRITE("after");
    ASSERT_TRUE(received(receiver, 5));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(owner.arrivals, seen);
    EXPECT_EQ(receiver.READ(100), "after");
}

TEST_F(SerialLineTest, AMaskWithoutTheReceivedCharacterBitNotifiesNothing) {
    Listener owner;
    SERIAL sender, receiver(&owner);
    ASSERT_TRUE(sender.OPEN(path(pair->a())));
    ASSERT_TRUE(receiver.OPEN(path(pair->b())));
    ASSERT_TRUE(receiver.ENABLEEVENTS(0x0004));
    sender.WRITE("x");
    ASSERT_TRUE(received(receiver, 1));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(owner.arrivals, 0);
}

// The owner lives on a thread that has not started yet, so the notifications posted to it
// wait in its queue until the thread runs; whatever is left there is then delivered.
class QueuedNotificationTest : public SerialLineTest {
  protected:
    int deliveredAfter(const std::function<void(std::optional<SERIAL>&)>& stop) {
        QThread ownerThread;
        Listener owner;
        owner.moveToThread(&ownerThread);
        SERIAL sender;
        std::optional<SERIAL> receiver(std::in_place, &owner);
        if (!sender.OPEN(path(pair->a())) || !receiver->OPEN(path(pair->b()))) return -1;
        receiver->ENABLEEVENTS(0x0001);
        sender.WRITE("queued");
        if (!received(*receiver, 6)) return -1;
        stop(receiver);
        // Queued behind whatever the device left for the owner, so that is delivered first.
        QMetaObject::invokeMethod(&owner, [] { QThread::currentThread()->quit(); });
        ownerThread.start();
        ownerThread.wait();
        return owner.arrivals;
    }
};

TEST_F(QueuedNotificationTest, ANotificationPostedWhileEnabledIsDelivered) {
    EXPECT_GT(deliveredAfter([](std::optional<SERIAL>&) {}), 0);
}

TEST_F(QueuedNotificationTest, NoneReachesTheOwnerAfterDisableEventsReturned) {
    EXPECT_EQ(deliveredAfter([](std::optional<SERIAL>& device) { device->DISABLEEVENTS(); }), 0);
}

TEST_F(QueuedNotificationTest, NoneReachesTheOwnerAfterCloseReturned) {
    EXPECT_EQ(deliveredAfter([](std::optional<SERIAL>& device) { device->CLOSE(); }), 0);
}

TEST_F(QueuedNotificationTest, NoneReachesTheOwnerAfterTheDeviceIsGone) {
    EXPECT_EQ(deliveredAfter([](std::optional<SERIAL>& device) { device.reset(); }), 0);
}

TEST_F(SerialLineTest, ALineThatBreaksIsNotifiedOnceAsAFailure) {
    Listener owner;
    SERIAL receiver(&owner);
    ASSERT_TRUE(receiver.OPEN(path(pair->b())));
    ASSERT_TRUE(receiver.ENABLEEVENTS(0x0001));
    pair->kill();
    ASSERT_TRUE(waitFor([&] { return owner.failures > 0; }));
    QTest::qWait(20);
    EXPECT_EQ(owner.failures, 1);
    EXPECT_EQ(receiver.ERRORDESC(), "WaitCommEvent failed in CommWatchProc.");
    EXPECT_TRUE(receiver.CLOSE());
}

TEST_F(SerialLineTest, AWriteThatTheLineCannotTakeGivesUpWithNothingCounted) {
    SERIAL sender;
    ASSERT_TRUE(sender.OPEN(path(pair->a())));
    // Nobody reads the other end: the pseudo-terminals and socat hold far less than this.
    EXPECT_EQ(sender.WRITE(QByteArray(4 * 1024 * 1024, 'x')), 0u);
    EXPECT_EQ(sender.ERRORDESC(), "Error writing to device.");
    EXPECT_TRUE(sender.CLOSE());
}

}  // namespace
}  // namespace vitaplena
