// refgen SOURCE_DIR OUTPUT_DIR: writes every shipped reference table, built from the committed
// sources in SOURCE_DIR, into OUTPUT_DIR, and refuses to finish with a table that does not
// verify. The build runs it; its output is embedded in the program's resources.

#include <QGuiApplication>

#include <exception>
#include <filesystem>
#include <iostream>

#include "reference_tables.h"
#include "table_writer.h"
#include "tools/dbfutil/verify.h"

namespace {

// Findings of every written table, each line naming its table; empty when all verify.
std::vector<std::string> verifyAll(const std::vector<refgen::ShippedTable>& tables,
                                   const std::string& dir) {
    std::vector<std::string> findings;
    for (const refgen::ShippedTable& t : tables) {
        for (const std::string& finding : dbfutil::verifyTable(dir + "/" + t.fileName))
            findings.push_back(t.fileName + ": " + finding);
    }
    return findings;
}

int generate(const std::string& sourceDir, const std::string& outputDir) {
    const std::vector<refgen::ShippedTable> tables = refgen::buildReferenceTables(sourceDir);
    std::filesystem::create_directories(outputDir);
    for (const refgen::ShippedTable& t : tables) {
        refgen::writeTable(t, outputDir);
        std::cout << t.fileName << ": " << t.rows.size() << " rows\n";
    }
    const std::vector<std::string> findings = verifyAll(tables, outputDir);
    for (const std::string& finding : findings)
        std::cerr << "refgen: " << finding << "\n";
    return findings.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: refgen SOURCE_DIR OUTPUT_DIR\n";
        return 2;
    }
    // The rich-text codec needs a GUI application; the build machine need not have a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    try {
        return generate(argv[1], argv[2]);
    } catch (const std::exception& e) {
        std::cerr << "refgen: " << e.what() << "\n";
        return 1;
    }
}
