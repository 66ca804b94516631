#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>

namespace vitaplena::testing {

// Presses one key as the keyboard hands it over: to the widget with the focus
// when it comes, or to the active window when none has it. No event is
// handled before or after it, as none is between a quick typist's keys.
inline void pressNow(char key, Qt::KeyboardModifiers held = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr) target = QApplication::activeWindow();
    if (target == nullptr) {
        ADD_FAILURE() << "no window takes the key " << key;
        return;
    }
    QTest::keyClick(target, key, held);
}

// Types text key by key at once (pressNow), each key reaching whatever has
// the focus when it comes.
inline void typeNow(const QString& text) {
    for (const QChar c : text)
        pressNow(c.toLatin1());
}

// A button's Alt letter pressed, then text typed at once after it.
inline void altThenType(char letter, const QString& text) {
    pressNow(letter, Qt::AltModifier);
    typeNow(text);
}

}  // namespace vitaplena::testing
