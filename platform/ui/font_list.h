#pragma once

#include <QStringList>
#include <array>

class QWidget;

namespace vitaplena::ui {

// A font family's name as the font enumeration hands it over: UTF-8, ended by
// a zero byte, in a field of 32 bytes. A longer name keeps its first 31 bytes
// that form whole characters.
struct FontFace {
    std::array<char, 32> faceName{};
};

FontFace fontFace(const QString& family);
QString faceName(const FontFace& face);

// The font type bit of a scalable (outline) family.
constexpr unsigned kScalableFontType = 0x4;

// Adds the face's name to `list` when the family is scalable and not listed
// yet. Always 1: the enumeration goes on.
int FONTFAMILYCALLBACK(const FontFace& face, unsigned fontType, QStringList& list);

// Enumerates the font families through FONTFAMILYCALLBACK and returns the
// process's one list of scalable families, each listed once however often this
// runs. Every window sees the same fonts here, so `window` chooses nothing.
const QStringList& BUILDFONTLIST(QWidget* window);

}  // namespace vitaplena::ui
