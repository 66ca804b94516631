#include "recommendations_table.h"

#include <fstream>
#include <stdexcept>

#include "layouts.h"
#include "row_builder.h"
#include "rtf_memo.h"

namespace refgen {

namespace {

struct Entry {
    int key;
    std::string title;
    std::vector<std::string> paragraphs;
};

Entry startEntry(const std::string& line, const std::string& path) {
    const auto bar = line.find(" | ");
    if (bar == std::string::npos) throw std::runtime_error(path + ": bad heading " + line);
    return {std::stoi(line.substr(3, bar - 3)), line.substr(bar + 3), {""}};
}

void addLine(Entry& entry, const std::string& line) {
    std::string& paragraph = entry.paragraphs.back();
    if (line.empty()) {
        if (!paragraph.empty()) entry.paragraphs.emplace_back();
        return;
    }
    paragraph += (paragraph.empty() ? "" : " ") + line;
}

std::vector<Entry> readEntries(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<Entry> entries;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("## ", 0) == 0) {
            entries.push_back(startEntry(line, path));
        } else if (!entries.empty()) {
            addLine(entries.back(), line);
        }
    }
    return entries;
}

std::string memoText(const Entry& entry) {
    std::string text;
    for (const std::string& p : entry.paragraphs) {
        if (!p.empty()) text += (text.empty() ? "" : "\n\n") + p;
    }
    return text;
}

}  // namespace

ShippedTable buildRecommendationsTable(const std::string& sourceDir) {
    const std::string path = sourceDir + "/recommendations/recomendaciones.txt";
    ShippedTable table = recommendationsLayout();
    const std::vector<Entry> entries = readEntries(path);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        // Keys equal to record numbers survive the start-up renumbering unchanged.
        if (e.key != static_cast<int>(i + 1) || e.key >= 100) {
            throw std::runtime_error(path + ": key " + std::to_string(e.key) + " out of order");
        }
        RowBuilder row(table);
        row.number("CLAVE", e.key).text("CORTO", e.title).text("COMPLETO", rtfMemo(memoText(e)));
        table.rows.push_back(row.row());
    }
    return table;
}

}  // namespace refgen
