#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "controls/barrayserver.h"
#include "foods/recipe_lines.h"
#include "foods/recipe_save.h"
#include "store/app_context.h"
#include "store/creators.h"
#include "tests/support/datafolder.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/table.h"

namespace vitaplena::testing {

// Foods layout positions the recipe cases fill (1-based).
inline constexpr int kKcalField = 11;      // slot 1
inline constexpr int kProteinField = 13;   // slot 3
inline constexpr int kVitaminCField = 29;  // slot 19
inline constexpr int kCalciumField = 34;   // slot 24

// Row n of a recipe grid holding a food: key, quantity, unit and the food's
// own unit, stored under order number orden2.
inline BARRAYSERVER::Row recipeRow(int n, double key, double quantity, const QString& unit,
                                   const QString& ownUnit, int orden2) {
    BARRAYSERVER::Row row = blankRecipeLine(n);
    row[3] = key;
    row[4] = quantity;
    row[5] = unit;
    row[6] = ownUnit;
    row[11] = double(orden2);
    return row;
}

// The recipe tables, the foods and the settings, new and empty in dir.
inline void createRecipeTables(const std::string& dir) {
    CREATE_VPINGREDS(dir);
    CREATE_PERSONAL(dir);
    CREATE_VPRECETASMAST(dir);
    CREATE_VPRECETASING(dir);
    CREATE_VITAPLENA(dir);
}

// Those tables of dir opened shared with no lock wait, kept where the program
// keeps them open.
inline void openRecipeServers(SharedServers& servers, const std::string& dir) {
    servers.OBDINGREDS = openTable(dir, "VpIngreds.Dbf");
    servers.OBDPERSONAL = openTable(dir, "Personal.DBF");
    servers.OBDRECETASMAST = openTable(dir, "VpRecetasMast.Dbf");
    servers.OBDRECETASING = openTable(dir, "VpRecetasIng.Dbf");
    servers.OBDCONTROL = openTable(dir, "Vitaplena.DBF");
}

// Every file of dir, byte for byte, by name.
inline std::map<std::string, std::string> folderBytes(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[entry.path().filename().string()] = bytes.str();
    }
    return files;
}

// The recipe tables, the foods and the settings of a temporary folder, each
// opened shared with no lock wait, deleted rows hidden as the program runs.
//   10 "Verdura" in g: 100 kcal, 10 g protein, 20 mg vitamin C, 50 mg
//      calcium per 100 g;
//   11 "Pollo" by the "pieza" of 150 g: 10 g protein per 100 g;
//   12 "Aceite" in g: 900 kcal per 100 g;
//   20500 "Salsa" (personal) by the "taza" of 200 g: 50 kcal per 100 g.
struct RecipeTablesTest : ::testing::Test {
    xbase::testing::TempDir dir;
    std::unique_ptr<xbase::Table> foods;
    std::unique_ptr<xbase::Table> personal;
    std::unique_ptr<xbase::Table> master;
    std::unique_ptr<xbase::Table> lines;
    std::unique_ptr<xbase::Table> settings;

    void SetUp() override {
        xbase::Table::setHideDeleted(true);
        createRecipeTables(dir.path());
        foods = openTable(dir.path(), "VpIngreds.Dbf");
        personal = openTable(dir.path(), "Personal.DBF");
        master = openTable(dir.path(), "VpRecetasMast.Dbf");
        lines = openTable(dir.path(), "VpRecetasIng.Dbf");
        settings = openTable(dir.path(), "Vitaplena.DBF");
        addFood(*foods, 10, "Verdura", "g", 1, 1,
                {.values = {{kKcalField, 100},
                            {kProteinField, 10},
                            {kVitaminCField, 20},
                            {kCalciumField, 50}}});
        addFood(*foods, 11, "Pollo", "pieza", 150, 1, {.values = {{kProteinField, 10}}});
        addFood(*foods, 12, "Aceite", "g", 1, 1, {.values = {{kKcalField, 900}}});
        addFood(*personal, 20500, "Salsa", "taza", 200, 1, {.values = {{kKcalField, 50}}});
        foods->unlockAll();
        personal->unlockAll();
        master->setOrder("NOMBRE");
        personal->setOrder("NOMBRE");
    }
    void TearDown() override { xbase::Table::setHideDeleted(false); }

    RecipeTables tables() { return {*master, *lines, *personal, *foods, *settings}; }

    std::unique_ptr<xbase::Table> another(const std::string& file) {
        return openTable(dir.path(), file);
    }

    // A master row as another station stored it; returns its record number.
    uint32_t storeMaster(double number, const std::string& name, double portions,
                         const std::string& cocinado) {
        master->append();
        master->putNumber("Campo01", number);
        master->putString("Campo03", name);
        master->putNumber("Campo07", portions);
        master->putString("Campo22", cocinado);
        master->commit();
        const uint32_t recno = master->recno();
        master->unlockAll();
        return recno;
    }

    // A line of recipe number as another station stored it.
    void storeLine(double number, double orden, double key, double quantity,
                   const std::string& unit) {
        lines->append();
        lines->putNumber("RIRECETA", number);
        lines->putNumber("RIPROCESO", 1);
        lines->putNumber("RIORDEN", orden);
        lines->putNumber("RICVEING", key);
        lines->putNumber("RICANTIDAD", quantity);
        lines->putString("RIUNIDAD", unit);
        lines->putString("UNIDADB", unit);
        lines->putNumber("PesoNeto", quantity);
        lines->commit();
        lines->unlockAll();
    }

    double counter() {
        settings->goTo(1);
        return settings->getNumber("NUMINGRED");
    }
};

}  // namespace vitaplena::testing
