#pragma once

#include <QChar>
#include <QString>

class QTabWidget;
class QWidget;

namespace vitaplena::ui {

// The letter a caption underlines ("&Guardar" gives 'G', "Tab&la" 'L'),
// upper-cased; a null QChar when it underlines none ("&&" writes an "&").
QChar captionLetter(const QString& caption);

// The caption of a control that can underline a letter: a button's text, a
// label's that leads to a buddy, a group box's title; empty for any other
// widget.
QString letterCaptionOf(const QWidget* control);

// The window's command letters act wherever its pages are: a control of a
// page whose letter is one of the window's push buttons' or labels' outside
// pages takes the first other letter of its caption that neither those nor
// another control of its page underline, or none. Left alone, the letter
// would be shared, and Alt with it would only move the focus between the two
// ("Ale&gría" against "&Guardar"). Letters other than A to Z are not offered:
// no key types them with Alt.
// The window is the one the pages belong to, not the main window around it:
// another child window's letters are not its commands.
void giveWayToCommandLetters(QWidget* window, QTabWidget* pages);

// The same within a window without pages: its push buttons are its commands.
// Of two push buttons with one letter, the one whose caption starts with it
// keeps it ("&Vista Previa" against "Nue&va"), else the first; any other
// control of the window gives way to them. laterLetters are those of captions
// a push button takes later ("&Tabla" for "&Seleccionar"), which the other
// controls give way to as well.
void giveWayToButtonLetters(QWidget* window, const QString& laterLetters = {});

}  // namespace vitaplena::ui
