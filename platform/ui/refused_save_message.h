#pragma once

#include <QString>

namespace vitaplena::ui {

// The sentence that ends the message of a save refused before it wrote
// anything: by its checks, its locks or the drawing of its number.
QString nothingSavedSentence();

// reason as it stands, then, after a blank line, nothingSavedSentence: what
// such a refused save tells the user. A save cut short by the engine once it
// has begun to write tells its failure without it.
QString refusedSaveMessage(const QString& reason);

}  // namespace vitaplena::ui
