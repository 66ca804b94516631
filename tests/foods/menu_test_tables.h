#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "controls/barrayserver.h"
#include "foods/food_line.h"
#include "foods/food_rows.h"
#include "foods/menu_save.h"
#include "foods/menu_tables.h"
#include "store/app_context.h"
#include "store/creators.h"
#include "tests/support/datafolder.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/table.h"

namespace vitaplena::testing {

// Foods layout positions the menu cases fill (1-based).
inline constexpr int kMenuKcal = 11;     // slot 1
inline constexpr int kMenuProtein = 13;  // slot 3
inline constexpr int kMenuLipids = 14;   // slot 4
inline constexpr int kMenuCarbs = 19;    // slot 9

inline const QString kG = QStringLiteral("g");
inline const QString kPieza = QStringLiteral("pieza");

// Row position of meal's grid holding a food: key, quantity, unit and the
// food's own unit.
inline BARRAYSERVER::Row menuRow(uint32_t number, int meal, int position, double key,
                                 double quantity, const QString& unit, const QString& ownUnit) {
    BARRAYSERVER::Row row = blankMenuLine(number, meal, position);
    foodline::put(row, foodline::kCveIng, key);
    foodline::put(row, foodline::kCantidad, quantity);
    foodline::put(row, foodline::kUnidad, unit);
    foodline::put(row, foodline::kUnidadb, ownUnit);
    return row;
}

// count blank rows of meal, positions 1 up.
inline std::vector<BARRAYSERVER::Row> blankMeal(int meal, int count = kMenuMealRows) {
    std::vector<BARRAYSERVER::Row> rows;
    for (int position = 1; position <= count; ++position)
        rows.push_back(blankMenuLine(0, meal, position));
    return rows;
}

// A vector of energy and protein only.
inline NutrientVector storedVector(double energy, double protein) {
    NutrientVector v;
    v.slot(1) = energy;
    v.slot(3) = protein;
    return v;
}

// The menu tables, the foods and the settings of a temporary folder, each
// opened shared with no lock wait, deleted rows hidden as the program runs.
//   10 "Verdura" in g: 100 kcal, 10 g protein per 100 g;
//   11 "Pollo" by the "pieza" of 150 g: 10 g protein per 100 g, no energy;
//   12 "Aceite" in g: 900 kcal per 100 g;
//   13 "Mezcla" in g: 100 kcal, 5 g protein, 3.3 g lipids, 12.5 g
//      carbohydrate per 100 g;
//   20500 "Salsa" (personal) by the "taza" of 200 g: 50 kcal per 100 g.
struct MenuTablesTest : ::testing::Test {
    xbase::testing::TempDir dir;
    std::unique_ptr<xbase::Table> foods;
    std::unique_ptr<xbase::Table> personal;
    std::unique_ptr<xbase::Table> master;
    std::unique_ptr<xbase::Table> detail;
    std::unique_ptr<xbase::Table> settings;
    const QStringList titles{QStringLiteral("Desayuno"), QStringLiteral("Comida"),
                             QStringLiteral("Cena")};
    // The foods tables a menu's lines are weighed by.
    FoodTables foodTables() { return {*foods, *personal}; }

    void SetUp() override {
        xbase::Table::setHideDeleted(true);
        CREATE_VPINGREDS(dir.path());
        CREATE_PERSONAL(dir.path());
        CREATE_MENUMASTER(dir.path());
        CREATE_MENUDETAIL(dir.path());
        CREATE_VITAPLENA(dir.path());
        foods = openTable(dir.path(), "VpIngreds.Dbf");
        personal = openTable(dir.path(), "Personal.DBF");
        master = openTable(dir.path(), "MenuMaster.DBF");
        detail = openTable(dir.path(), "MenuDetail.DBF");
        settings = openTable(dir.path(), "Vitaplena.DBF");
        addFood(*foods, 10, "Verdura", "g", 1, 1,
                {.values = {{kMenuKcal, 100}, {kMenuProtein, 10}}});
        addFood(*foods, 11, "Pollo", "pieza", 150, 1, {.values = {{kMenuProtein, 10}}});
        addFood(*foods, 12, "Aceite", "g", 1, 1, {.values = {{kMenuKcal, 900}}});
        addFood(*foods, 13, "Mezcla", "g", 1, 1,
                {.values = {
                     {kMenuKcal, 100}, {kMenuProtein, 5}, {kMenuLipids, 3.3}, {kMenuCarbs, 12.5}}});
        addFood(*personal, 20500, "Salsa", "taza", 200, 1, {.values = {{kMenuKcal, 50}}});
        foods->unlockAll();
        personal->unlockAll();
        personal->setOrder("NOMBRE");
        master->setOrder("Nombre");
    }
    void TearDown() override { xbase::Table::setHideDeleted(false); }

    MenuTables tables() { return {*master, *detail, *foods, *personal, *settings}; }

    std::unique_ptr<xbase::Table> another(const std::string& file) {
        return openTable(dir.path(), file);
    }

    // A master row as another station stored it.
    void storeMaster(double number, int meal, const std::string& name, double energy,
                     double protein = 0) {
        master->append();
        master->putNumber("Campo01", number);
        master->putString("Campo02", name);
        master->putNumber("Campo03", 4);
        master->putNumber("Campo04", meal);
        master->putNumber("Campo05", energy);
        master->putNumber("Campo07", protein);
        master->commit();
        master->unlockAll();
    }

    // A detail row as another station stored it.
    void storeLine(double number, int meal, int orden, double key, double quantity) {
        detail->append();
        detail->putNumber("NUMERO", number);
        detail->putNumber("COMIDA", meal);
        detail->putNumber("ORDEN", orden);
        detail->putNumber("CLAVE", key);
        detail->putNumber("CANTIDAD", quantity);
        detail->putString("UNIDAD", "g");
        detail->putString("UNIDADB", "g");
        detail->putNumber("PesoNeto", quantity);
        detail->commit();
        detail->unlockAll();
    }

    double counter() {
        settings->goTo(1);
        return settings->getNumber("NUMMENU");
    }
};

}  // namespace vitaplena::testing
