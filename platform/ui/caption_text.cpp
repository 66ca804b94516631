#include "platform/ui/caption_text.h"

#include <QStringList>

namespace vitaplena::ui {
namespace {

// Whether line ends in a word broken with a hyphen that next carries on.
bool brokenWord(const QString& line, const QString& next) {
    return line.size() >= 2 && line.endsWith(u'-') && line[line.size() - 2].isLetter() &&
           !next.isEmpty() && next.front().isLower();
}

}  // namespace

QString oneLineCaption(const QString& caption) {
    QString joined;
    for (const QString& raw : QString(caption).remove(u'\r').split(u'\n')) {
        const QString line = raw.simplified();
        if (line.isEmpty()) continue;
        if (brokenWord(joined, line))
            joined.chop(1);
        else if (!joined.isEmpty())
            joined += u' ';
        joined += line;
    }
    return joined;
}

}  // namespace vitaplena::ui
