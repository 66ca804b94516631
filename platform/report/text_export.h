#pragma once

#include <QString>
#include <QStringList>

#include "platform/report/report_page.h"

namespace vitaplena::report {

// The pages as plain text: one line per printed line, top to bottom and page
// after page; each text sits in the column its position on the paper gives,
// at setup.exportCell millimetres per character, aligned as printed. A text
// that would run into the one before it moves right, one blank after it.
QStringList exportLines(const RenderedReport& report);

// What the plain-text file starts with.
enum class TextStart {
    Plain,          // the first line
    ByteOrderMark,  // the UTF-8 byte-order mark, by which spreadsheets know UTF-8
};

// Writes exportLines as UTF-8 text, lines ended by "\r\n" as the programs the
// export is opened with expect. Returns false when the file cannot be written.
bool writeText(const RenderedReport& report, const QString& path,
               TextStart start = TextStart::Plain);

}  // namespace vitaplena::report
