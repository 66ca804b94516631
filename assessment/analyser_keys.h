#pragma once

#include <QByteArray>
#include <Qt>
#include <cstdint>
#include <optional>

namespace vitaplena {

// The Windows virtual-key code of a Qt key, as the analyser's terminal passes keys on: letters
// give their capital whatever the shift state, digits and the punctuation of a US keyboard
// (shifted or not) the code of their key, keypad keys (keypad set in modifiers) the keypad's
// codes. None for a key that has no virtual-key code.
std::optional<std::uint8_t> windowsVirtualKey(int qtKey, Qt::KeyboardModifiers modifiers = {});

// The bytes the terminal writes to the analyser for a pressed key: Enter CR LF, Delete ESC "d0"
// (1B 64 30), any other key the low byte of its virtual-key code; empty for a key without one.
QByteArray analyserKeyBytes(int qtKey, Qt::KeyboardModifiers modifiers = {});

}  // namespace vitaplena
