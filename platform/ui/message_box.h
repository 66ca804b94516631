#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/ui/default_answer.h"

class QWidget;

namespace vitaplena::ui {

// The program's caption for its message boxes.
inline const QString kProgramCaption = QStringLiteral("Vitaplena XR");

// An informative box with an "Aceptar" button; not shown yet.
std::unique_ptr<QMessageBox> makeMessageBox(QWidget* parent, const QString& text,
                                            const QString& caption = kProgramCaption,
                                            QMessageBox::Icon icon = QMessageBox::Information);

// A question with the buttons "&Sí" and "&No", preset the default ("&Sí"
// unless told), Escape answering as escape tells ("&No" unless told); not
// shown yet.
std::unique_ptr<QMessageBox> makeYesNoBox(QWidget* parent, const QString& question,
                                          const QString& caption = kProgramCaption,
                                          DefaultAnswer preset = DefaultAnswer::Yes,
                                          EscapeAnswer escape = EscapeAnswer::No);

// Shows makeMessageBox modally and returns when the user closes it.
void messageBox(QWidget* parent, const QString& text, const QString& caption = kProgramCaption,
                QMessageBox::Icon icon = QMessageBox::Information);

// Shows messageBox's box with its text at least as wide as each of `wholes`
// (as far as the box's own limit for the screen allows): one that starts a
// line of the text stays on it whole, not broken after one of its slashes,
// as a path would be.
void messageBoxKeepingWhole(QWidget* parent, const QString& text, const QStringList& wholes,
                            const QString& caption = kProgramCaption,
                            QMessageBox::Icon icon = QMessageBox::Information);

// Shows makeYesNoBox modally; true when the user answered "Sí".
bool yesNoBox(QWidget* parent, const QString& question, const QString& caption = kProgramCaption,
              DefaultAnswer preset = DefaultAnswer::Yes, EscapeAnswer escape = EscapeAnswer::No);

}  // namespace vitaplena::ui
