// prepare_refgen_data FOLDER: builds the shipped tables from the committed sources and copies
// the shipped files out of the resources, once for a whole ctest run, into FOLDER (emptied
// first); the refgen tests read them from there instead of each building its own.

#include <QGuiApplication>

#include <exception>
#include <filesystem>
#include <iostream>

#include "built_tables.h"
#include "shipped_folder.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: prepare_refgen_data FOLDER\n";
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    try {
        const std::filesystem::path folder = argv[1];
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        refgen::prepareShippedFolder((folder / refgen::kShippedSubfolder).string());
        refgen::writeBuiltTables(refgen::buildReferenceTables(VITAPLENA_REFDATA),
                                 (folder / refgen::kBuiltTablesFile).string());
    } catch (const std::exception& e) {
        std::cerr << "prepare_refgen_data: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
