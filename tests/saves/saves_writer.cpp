// The writer of the saves' crash tests: runs one save of save_cases.h on a
// data folder, so that the preload library can end it after any of its file
// changes. Usage: saves_writer SAVE FOLDER
#include <cstdio>
#include <exception>
#include <string>

#include "tests/saves/save_cases.h"
#include "xbase/table.h"

int main(int argc, char** argv) {
    using namespace vitaplena::saves;
    const SaveCase* save = argc == 3 ? caseNamed(argv[1]) : nullptr;
    if (!save) {
        std::fprintf(stderr, "usage: saves_writer SAVE FOLDER\n");
        return 2;
    }
    xbase::Table::setHideDeleted(true);
    try {
        runSave(argv[2], save->item, save->round);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "saves_writer: %s\n", e.what());
        return 1;
    }
    return 0;
}
