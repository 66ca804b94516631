#include "platform/report/text_export.h"

#include <QFile>
#include <algorithm>
#include <cmath>

namespace vitaplena::report {
namespace {

// Texts whose tops lie closer than this share a line.
constexpr double kSameLineMm = 1.0;

struct Placed {
    double top = 0;
    int column = 0;
    QString text;
};

int columnOf(const TextItem& t, double cell) {
    const auto len = static_cast<double>(t.text.size());
    switch (t.align) {
        case Align::Right:
            return static_cast<int>(std::lround(t.rect.right() / cell - len));
        case Align::Center:
            return static_cast<int>(std::lround(t.rect.center().x() / cell - len / 2));
        case Align::Left:
            break;
    }
    return static_cast<int>(std::lround(t.rect.left() / cell));
}

std::vector<Placed> placedTexts(const Page& page, double cell) {
    std::vector<Placed> out;
    auto add = [&](const TextItem& t) {
        if (t.text.trimmed().isEmpty()) return;
        out.push_back(Placed{t.rect.top(), std::max(columnOf(t, cell), 0), t.text});
    };
    for (const TextItem& t : page.texts)
        add(t);
    for (const RichItem& r : page.riches)
        for (const TextItem& line : r.lines)
            add(TextItem{line.rect, line.text, {}, Align::Left, {}});
    std::stable_sort(out.begin(), out.end(),
                     [](const Placed& a, const Placed& b) { return a.top < b.top; });
    return out;
}

QString joinLine(std::vector<Placed> items) {
    std::stable_sort(items.begin(), items.end(),
                     [](const Placed& a, const Placed& b) { return a.column < b.column; });
    QString line;
    for (const Placed& p : items) {
        qsizetype column = p.column;
        if (!line.isEmpty() && column <= line.size()) column = line.size() + 1;
        line += QString(column - line.size(), ' ');
        line += p.text;
    }
    return line;
}

}  // namespace

QStringList exportLines(const RenderedReport& report) {
    QStringList lines;
    const double cell = report.setup.exportCell;
    for (const Page& page : report.pages) {
        const std::vector<Placed> texts = placedTexts(page, cell);
        for (size_t i = 0; i < texts.size();) {
            size_t j = i;
            while (j < texts.size() && texts[j].top - texts[i].top < kSameLineMm)
                ++j;
            lines << joinLine({texts.begin() + static_cast<std::ptrdiff_t>(i),
                               texts.begin() + static_cast<std::ptrdiff_t>(j)});
            i = j;
        }
    }
    return lines;
}

bool writeText(const RenderedReport& report, const QString& path, TextStart start) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    if (start == TextStart::ByteOrderMark) file.write("\xEF\xBB\xBF");
    for (const QString& line : exportLines(report))
        file.write((line + QStringLiteral("\r\n")).toUtf8());
    return file.error() == QFileDevice::NoError;
}

}  // namespace vitaplena::report
