/*
 * Checks, case by case, the bytes that analyserKeyBytes writes to the analyser for a key and its
 * modifiers, and the windowsVirtualKey lookup for a few keys. Each KeyCase pairs a key and its
 * modifiers with the bytes expected. The parameterised test compares both sides as spaced hex, so
 * a failure shows each byte.
 */
#include "assessment/analyser_keys.h"

#include <gtest/gtest.h>

namespace vitaplena {
namespace {

// A pressed key and the bytes the terminal writes to the analyser for it.
struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    QByteArray bytes;
};

// gtest prints a failing parameter through PrintTo; printing only the name keeps the enums and raw
// bytes out of the failure message.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class AnalyserKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(AnalyserKeyTest, WritesTheBytesOfTheKey) {
    // Hex strings are compared, not QByteArrays, so that control and non-ASCII bytes show up
    // readably when a case fails.
    EXPECT_EQ(analyserKeyBytes(GetParam().key, GetParam().modifiers).toHex(' ').toStdString(),
              GetParam().bytes.toHex(' ').toStdString());
}

// Enter, from the main key or the keypad, gives CR LF; Delete, with or without the keypad
// modifier, gives an escape byte followed by the two characters d0.
const QByteArray kCrLf("\r\n");
const QByteArray kEscD0(
    "\x1b"
    "d0");

QByteArray byte(int code) {
    return QByteArray(1, static_cast<char>(code));
}

// Shift leaves the byte unchanged: a shifted A, and the shifted 1 that arrives as Key_Exclam, give
// the same byte as the plain keys. A keypad 1 gives a different byte from the main-row 1. A key
// with no code gives an empty array. The lambda names each case after its name field, so names
// must stay unique identifiers.
INSTANTIATE_TEST_SUITE_P(
    Keys, AnalyserKeyTest,
    ::testing::Values(
        KeyCase{"Enter", Qt::Key_Return, {}, kCrLf},
        KeyCase{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, kCrLf},
        KeyCase{"Delete", Qt::Key_Delete, {}, kEscD0},
        KeyCase{"KeypadDeleteWithoutNumLock", Qt::Key_Delete, Qt::KeypadModifier, kEscD0},
        KeyCase{"LetterA", Qt::Key_A, {}, byte(0x41)},
        KeyCase{"ShiftedLetterA", Qt::Key_A, Qt::ShiftModifier, byte(0x41)},
        KeyCase{"LetterZ", Qt::Key_Z, {}, byte(0x5A)}, KeyCase{"Digit1", Qt::Key_1, {}, byte(0x31)},
        KeyCase{"Digit0", Qt::Key_0, {}, byte(0x30)},
        KeyCase{"ShiftedDigit1", Qt::Key_Exclam, Qt::ShiftModifier, byte(0x31)},
        KeyCase{"KeypadDigit1", Qt::Key_1, Qt::KeypadModifier, byte(0x61)},
        KeyCase{"KeypadPlus", Qt::Key_Plus, Qt::KeypadModifier, byte(0x6B)},
        KeyCase{"F1", Qt::Key_F1, {}, byte(0x70)}, KeyCase{"F12", Qt::Key_F12, {}, byte(0x7B)},
        KeyCase{"F24", Qt::Key_F24, {}, byte(0x87)},
        KeyCase{"ShiftAlone", Qt::Key_Shift, Qt::ShiftModifier, byte(0x10)},
        KeyCase{"ControlAlone", Qt::Key_Control, Qt::ControlModifier, byte(0x11)},
        KeyCase{"Backspace", Qt::Key_Backspace, {}, byte(0x08)},
        KeyCase{"Tab", Qt::Key_Tab, {}, byte(0x09)},
        KeyCase{"Escape", Qt::Key_Escape, {}, byte(0x1B)},
        KeyCase{"Space", Qt::Key_Space, {}, byte(0x20)},
        KeyCase{"LeftArrow", Qt::Key_Left, {}, byte(0x25)},
        KeyCase{"Insert", Qt::Key_Insert, {}, byte(0x2D)},
        KeyCase{"Comma", Qt::Key_Comma, {}, byte(0xBC)},
        KeyCase{"Minus", Qt::Key_Minus, {}, byte(0xBD)},
        KeyCase{"Period", Qt::Key_Period, {}, byte(0xBE)},
        KeyCase{"KeyWithoutCode", Qt::Key_VolumeUp, {}, QByteArray()}),
    [](const auto& param) { return std::string(param.param.name); });

// A key outside the table gives an empty optional rather than a code, matching the empty bytes
// expected for the same key above.
TEST(WindowsVirtualKeyTest, KnowsNoCodeForAKeyOutsideTheTable) {
    EXPECT_FALSE(windowsVirtualKey(Qt::Key_VolumeUp).has_value());
    EXPECT_EQ(windowsVirtualKey(Qt::Key_Delete), 46);
    EXPECT_EQ(windowsVirtualKey(Qt::Key_Return), 13);
}

}  // namespace
}  // namespace vitaplena
