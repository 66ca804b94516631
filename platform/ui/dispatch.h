#pragma once

#include <QString>

class QObject;
class QAbstractButton;

namespace vitaplena::ui {

// Late binding by method name, the one mechanism behind push buttons and menu
// commands. A method is a slot or Q_INVOKABLE of the object's class (or a base
// class) that takes no arguments.

// The object that has `method`: start itself, else the nearest of its owners
// (parents); nullptr when none has it.
QObject* methodOwner(QObject* start, const QString& method);

// Runs `method` on methodOwner(start, method). False when no owner has it.
bool dispatchByName(QObject* start, const QString& method);

// The method a push button runs: its name in upper case ("Guardar" runs GUARDAR).
QString buttonMethod(const QString& buttonName);

// Makes a click of the button run buttonMethod(button's object name), looked up
// from the button's parent upwards at the time of the click, so the window that
// holds the button answers first and its owners after it. A button whose
// method nobody has does nothing. Connecting the same button twice has no effect.
void connectButton(QAbstractButton* button);

}  // namespace vitaplena::ui
