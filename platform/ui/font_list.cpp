#include "platform/ui/font_list.h"

#include <QByteArray>
#include <QFontDatabase>
#include <algorithm>

namespace vitaplena::ui {
namespace {

bool continuesCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

FontFace fontFace(const QString& family) {
    const QByteArray utf8 = family.toUtf8();
    FontFace face;
    qsizetype length = std::min<qsizetype>(utf8.size(), face.faceName.size() - 1);
    while (length > 0 && length < utf8.size() && continuesCharacter(utf8[length]))
        --length;
    std::copy_n(utf8.constData(), length, face.faceName.begin());
    return face;
}

QString faceName(const FontFace& face) {
    return QString::fromUtf8(face.faceName.data());
}

int FONTFAMILYCALLBACK(const FontFace& face, unsigned fontType, QStringList& list) {
    if ((fontType & kScalableFontType) == 0) return 1;
    const QString name = faceName(face);
    if (!list.contains(name)) list.append(name);
    return 1;
}

const QStringList& BUILDFONTLIST(QWidget* /*window*/) {
    static QStringList names;
    for (const QString& family : QFontDatabase::families()) {
        const unsigned type = QFontDatabase::isScalable(family) ? kScalableFontType : 0;
        FONTFAMILYCALLBACK(fontFace(family), type, names);
    }
    return names;
}

}  // namespace vitaplena::ui
