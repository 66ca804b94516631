#include "platform/richtext/font_faces.h"

#include <QFontInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <vector>

namespace vitaplena::fonts {
namespace {

const QString kSans = QStringLiteral("Liberation Sans");
const QString kSerif = QStringLiteral("Liberation Serif");
const QString kMono = QStringLiteral("Liberation Mono");
// Tahoma and Verdana are wide faces with a tall x-height; DejaVu Sans, drawn
// from Bitstream Vera, has their proportions, where Liberation Sans, with
// Arial's narrower widths, would fit more words on a line than Windows does.
const QString kWideSans = QStringLiteral("DejaVu Sans");

// Keys in lower case.
const QHash<QString, QString>& standIns() {
    static const QHash<QString, QString> map{
        {QStringLiteral("arial"), kSans},
        {QStringLiteral("helvetica"), kSans},
        {QStringLiteral("ms sans serif"), kSans},
        {QStringLiteral("microsoft sans serif"), kSans},
        {QStringLiteral("ms shell dlg"), kSans},
        {QStringLiteral("ms shell dlg 2"), kSans},
        {QStringLiteral("tahoma"), kWideSans},
        {QStringLiteral("verdana"), kWideSans},
        {QStringLiteral("times new roman"), kSerif},
        {QStringLiteral("times"), kSerif},
        {QStringLiteral("courier new"), kMono},
        {QStringLiteral("courier"), kMono},
        {QStringLiteral("liberation sans"), kSans},
        {QStringLiteral("liberation serif"), kSerif},
        {QStringLiteral("liberation mono"), kMono},
        {QStringLiteral("dejavu sans"), kWideSans},
        {QStringLiteral("dejavu serif"), QStringLiteral("DejaVu Serif")},
        {QStringLiteral("dejavu sans mono"), QStringLiteral("DejaVu Sans Mono")},
    };
    return map;
}

// Each missing face is told once per run, not once per line drawn.
bool firstWarningFor(const QString& family) {
    static QMutex mutex;
    static QSet<QString> told;
    const QMutexLocker lock(&mutex);
    if (told.contains(family)) return false;
    told.insert(family);
    return true;
}

QTextCharFormat withInstalledFace(QTextCharFormat format, const QString& defaultFace) {
    const QStringList families = format.fontFamilies().toStringList();
    const QString named = families.isEmpty() ? defaultFace : families.front();
    if (!format.hasProperty(kMemoFaceProperty)) format.setProperty(kMemoFaceProperty, named);
    format.setFontFamilies(QStringList{installedFace(named)});
    format.setFontStyleStrategy(QFont::NoFontMerging);
    return format;
}

}  // namespace

QString installedFace(const QString& face) {
    return standIns().value(face.trimmed().toLower(), kSans);
}

QFont installedFont(const QString& face) {
    QFont font;
    font.setFamilies(QStringList{installedFace(face)});
    font.setStyleStrategy(QFont::NoFontMerging);
    checkFace(font);
    return font;
}

bool checkFace(const QFont& font) {
    const QString asked = font.families().value(0, font.family());
    const QString given = QFontInfo(font).family();
    if (given.compare(asked, Qt::CaseInsensitive) == 0) return true;
    if (firstWarningFor(asked))
        qWarning(
            "La fuente «%s» no está instalada: se usa «%s» y los informes pueden cortar "
            "sus páginas en otro lugar (scripts/setup instala las fuentes).",
            qUtf8Printable(asked), qUtf8Printable(given));
    return false;
}

void useInstalledFaces(QTextDocument& doc) {
    QFont base = doc.defaultFont();
    if (!doc.property(kMemoDefaultFace).isValid())
        doc.setProperty(kMemoDefaultFace, base.families().value(0, base.family()));
    const QString defaultFace = doc.property(kMemoDefaultFace).toString();
    base.setFamilies(QStringList{installedFace(defaultFace)});
    base.setStyleStrategy(QFont::NoFontMerging);
    checkFace(base);
    doc.setDefaultFont(base);
    // Runs are collected first: changing a format merges and splits fragments.
    struct Run {
        int from, to;
        QTextCharFormat format;
    };
    std::vector<Run> runs;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextCursor(block).setBlockCharFormat(withInstalledFace(block.charFormat(), defaultFace));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            runs.push_back({f.position(), f.position() + f.length(),
                            withInstalledFace(f.charFormat(), defaultFace)});
        }
    }
    QTextCursor cursor(&doc);
    for (const Run& run : runs) {
        cursor.setPosition(run.from);
        cursor.setPosition(run.to, QTextCursor::KeepAnchor);
        cursor.setCharFormat(run.format);
    }
}

}  // namespace vitaplena::fonts
