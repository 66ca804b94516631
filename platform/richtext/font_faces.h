#pragma once

#include <QFont>
#include <QString>
#include <QTextFormat>

class QTextDocument;

namespace vitaplena::fonts {

// Reports and memos name the faces of the Windows workstations they were
// written on (Arial, Tahoma, Times New Roman...). They are drawn with a fixed
// set of faces that scripts/setup installs, chosen here and never left to
// whatever the system's font configuration finds first, so that a page breaks
// in the same place on every workstation.

// The installed face that stands for a named face: the named face itself when
// it is one of the installed ones, its stand-in when it is a Windows face this
// program knows, and Liberation Sans for any other name (the letter case of
// the name does not matter).
QString installedFace(const QString& face);

// A font of the installed face for the named face, with no other face taking
// over characters it lacks. Logs a warning (once per face) when that face is
// not installed.
QFont installedFont(const QString& face);

// True when the font draws with the family it names. Otherwise logs, once per
// family, that the face is missing and which face the system gives instead.
bool checkFace(const QFont& font);

// The character format property that keeps the face a memo named where a
// document was switched to installed faces: writing the memo back names it.
inline constexpr int kMemoFaceProperty = QTextFormat::UserProperty + 1;

// The document property that keeps the face of its default font, likewise.
inline constexpr const char* kMemoDefaultFace = "memoDefaultFace";

// Switches every run of the document, and its default font, to the installed
// faces, keeping each run's named face in kMemoFaceProperty and the default
// font's in kMemoDefaultFace.
void useInstalledFaces(QTextDocument& doc);

}  // namespace vitaplena::fonts
