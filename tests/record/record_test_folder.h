#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/record_tables.h"
#include "store/creators.h"
#include "store/shared_open.h"
#include "tests/support/datafolder.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/table.h"

namespace vitaplena::testing {

// The foods table's name as the application context gives it.
inline const std::string kFoods = "VpIngreds.Dbf";

// The shipped reference tables the program has no creator for: a test writes
// a one-field stand-in with one tag, enough for the record window to open.
inline const std::vector<std::string>& shippedStandIns() {
    static const std::vector<std::string> names = {"GrasaIdeal.DBF", "GrasaPliegue.DBF",
                                                   "IMCNinos.Dbf",   "EnergiaNinos.Dbf",
                                                   "NinosRef1.Dbf",  "NinosRef2.Dbf"};
    return names;
}

inline void writeStandIn(const std::string& dir, const std::string& file) {
    xbase::Table::create(dir + "/" + file, {{"CLAVE", 'N', 4, 0}});
    auto table = xbase::Table::open(dir + "/" + file, xbase::OpenOptions::exclusiveUse());
    table->createTag("CLAVE", "CLAVE");
    table->close();
}

// Shared opens whose locks are tried once, so a lock another station holds
// is refused at once rather than after the program's wait.
inline xbase::OpenOptions impatientOptions() {
    xbase::OpenOptions options = sharedTableOptions();
    options.lockTimeoutMs = 0;
    return options;
}

// A data folder with the 28 tables of the record window: those of a first
// run, the foods and recommendation tables, the intake table and stand-ins
// for the other shipped ones.
struct RecordFolderTest : ::testing::Test {
    xbase::testing::TempDir dir;

    void SetUp() override {
        CREABASES(dir.path());
        CREATE_VPINGREDS(dir.path());
        shipRecommendations(dir.path(), 3);
        shipIntakeTable(dir.path());
        for (const std::string& file : shippedStandIns())
            writeStandIn(dir.path(), file);
    }
};

}  // namespace vitaplena::testing
