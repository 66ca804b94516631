/*
 * Tests the SERIALMLE terminal against a second endpoint across a socat pseudo-terminal pair. The
 * fixture opens the terminal's own SERIAL device on one end and a SerialPeer on the other. The
 * tests check how incoming bytes land in the text, which bytes keys send out, the text-size limit,
 * and typing while the device is closed.
 */
#include "assessment/windows/serialmle.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <memory>

#include "tests/assessment_windows/serial_peer.h"
#include "tests/support/socat_pair.h"

namespace vitaplena {
namespace {

using testing::kLineLimitMs;
using testing::SerialPeer;
using testing::SocatPair;

// The terminal listening on one end of a pseudo-terminal pair, the analyser on the other.
class TerminalOnALine : public ::testing::Test {
  protected:
    void SetUp() override {
        // Without socat no pair can be made, so the test is skipped rather than failed.
        if (!SocatPair::available()) GTEST_SKIP() << "socat is not installed";
        pair = std::make_unique<SocatPair>();
        ASSERT_EQ(pair->error(), "");
        // An empty PortResolver is used because the device is opened directly by the pty path
        // below.
        terminal = std::make_unique<SERIALMLE>(nullptr, SERIAL::PortResolver{});
        SERIAL& device = terminal->DEVICE();
        ASSERT_TRUE(device.OPEN(QString::fromStdString(pair->b())));
        device.BAUD(9600);
        ASSERT_TRUE(device.SETPROTOCOL());
        ASSERT_TRUE(device.ENABLEEVENTS(0x0001));
        peer = std::make_unique<SerialPeer>(pair->a());
        ASSERT_TRUE(peer->opened());
    }

    // Objects are destroyed in reverse order of creation, so both devices are closed while the
    // pair they opened still exists.
    void TearDown() override {
        peer.reset();
        terminal.reset();
        pair.reset();
    }

    // Waits until the terminal shows text.
    void expectShown(const QString& text) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return terminal->text() == text; }, kLineLimitMs));
        // The wait above only polls; this repeats the comparison as std::string so a failure
        // prints both texts.
        EXPECT_EQ(terminal->text().toStdString(), text.toStdString());
    }

    std::unique_ptr<SocatPair> pair;
    std::unique_ptr<SERIALMLE> terminal;
    std::unique_ptr<SerialPeer> peer;
};

TEST_F(TerminalOnALine, ShowsEveryByteInArrivalOrderControlBytesBracketed) {
    QByteArray bytes;
    for (int code = 0; code < 256; ++code)
        bytes += static_cast<char>(code);
    peer->send(bytes);
    QString expected;
    // Codes 0 to 31 are padded to width two, so code 2 shows as "[ 2]" and code 13 as "[13]".
    for (int code = 0; code < 32; ++code)
        expected += QStringLiteral("[%1]").arg(code, 2, 10, QLatin1Char(' '));
    expected += QString::fromLatin1(bytes.mid(32, 96));  // 32 to 127 read as themselves
    // Codes 128 to 159 are shown as the characters of this literal, in order, one per byte.
    expected += QString::fromUtf8("€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008dŽ\u008f\u0090‘’“”•–—˜™š›œ\u009džŸ");
    expected += QString::fromLatin1(bytes.mid(160));  // 160 to 255 agree with Latin-1
    expectShown(expected);
}

TEST_F(TerminalOnALine, EntersWhatArrivesAtTheCaretAndStaysEditable) {
    terminal->setPlainText(QStringLiteral("abcd"));
    QTextCursor caret = terminal->textCursor();
    // The caret sits between "ab" and "cd", so arriving text must go in there, not at the end.
    caret.setPosition(2);
    terminal->setTextCursor(caret);
    peer->send(QByteArray("X\r\n"));
    expectShown(QStringLiteral("abX[13][10]cd"));
    EXPECT_FALSE(terminal->isReadOnly());
    // The caret has moved past what was inserted, so the next bytes follow "[10]" and still come
    // before "cd".
    peer->send(QByteArray("\x02Y", 2));
    expectShown(QStringLiteral("abX[13][10][ 2]Ycd"));
}

TEST_F(TerminalOnALine, PressedKeysGoToTheAnalyserAndIntoTheText) {
    terminal->setFocus();
    QTest::keyClick(terminal.get(), Qt::Key_A);
    QTest::keyClick(terminal.get(), Qt::Key_1);
    QTest::keyClick(terminal.get(), Qt::Key_Return);
    QTest::keyClick(terminal.get(), Qt::Key_Delete);
    QTest::keyClick(terminal.get(), Qt::Key_F1);
    const QByteArray expected(
        "\x41\x31\r\n\x1b"
        "d0\x70");
    EXPECT_EQ(peer->receive(expected.size()).toHex(' ').toStdString(),
              expected.toHex(' ').toStdString());
    // Key_A goes out as 0x41 but enters the text as "a". Return sends CR LF but adds a single
    // newline. Delete and F1 send the last four bytes and change nothing in the text.
    EXPECT_EQ(terminal->text(), QStringLiteral("a1\n"));
}

TEST_F(TerminalOnALine, DropsWhatArrivesBeyondItsLimit) {
    const QString almostFull(SERIALMLE::kTextLimit - 2, QLatin1Char('x'));
    terminal->setPlainText(almostFull);
    terminal->moveCursor(QTextCursor::End);
    peer->send(QByteArray("12345"));
    // With room for two more characters, only "12" of the five bytes sent is kept.
    expectShown(almostFull + QStringLiteral("12"));
}

TEST(TerminalOffTheLine, AKeyPressedWhileClosedStillEditsTheTextWithoutAMessage) {
    SERIALMLE terminal(nullptr, SERIAL::PortResolver{});
    QTest::keyClicks(&terminal, QStringLiteral("70"));
    EXPECT_EQ(terminal.text(), QStringLiteral("70"));
    // No device was opened, yet the keys still reach the text and no message box appears.
    EXPECT_FALSE(terminal.DEVICE().ISOPEN());
}

}  // namespace
}  // namespace vitaplena
