#include "controls/alt_chords.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace vitaplena {
namespace {

// A widget in which a printable key types: a text input, one that takes the
// input method's text or a line edit hiding what it holds.
bool takesTypedText(const QObject& receiver) {
    const auto* widget = qobject_cast<const QWidget*>(&receiver);
    return widget != nullptr && (widget->testAttribute(Qt::WA_InputMethodEnabled) ||
                                 qobject_cast<const QLineEdit*>(widget));
}

bool carriesPrintable(const QKeyEvent& event) {
    const QString text = event.text();
    return !text.isEmpty() && text.front().isPrint();
}

// Alt held without Ctrl: Ctrl with Alt is AltGr as Windows hands it over.
bool isAltChord(const QKeyEvent& event) {
    const Qt::KeyboardModifiers held = event.modifiers();
    return (held & Qt::AltModifier) && !(held & Qt::ControlModifier);
}

}  // namespace

bool typesText(const QKeyEvent& key) {
    return carriesPrintable(key) && !isAltChord(key);
}

AltChordsTypeNothing::AltChordsTypeNothing(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
}

// A key press comes here only once the shortcuts have let it by.
bool AltChordsTypeNothing::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto& key = *static_cast<const QKeyEvent*>(event);
    return isAltChord(key) && carriesPrintable(key) && takesTypedText(*watched);
}

}  // namespace vitaplena
