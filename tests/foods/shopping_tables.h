#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <map>
#include <string>

#include "foods/shopping_list.h"
#include "store/creators.h"
#include "tests/support/datafolder.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/table.h"

namespace vitaplena::testing {

// A list row as the builder left it.
struct ListRow {
    QString name;
    double quantity = 0;
    QString unit;
    double kilos = 0;
    QString purchaseUnit;
};

// The foods, recipes, menus, programmes and both shopping lists of a
// temporary folder. Every table is closed between the steps, as another
// station would leave it.
//   10 "Verdura" in g; 11 "Pollo" by the "pieza" of 150 g; 12 "Leche" in
//   ml; 13 "Pan" by the "rebanada" of 30 g;
//   20500 "Salsa" (personal) by the "taza" of 200 g;
//   20600 "Ensalada", a recipe of 2 portions of 250 g: 300 g of Verdura,
//     1 pieza of Pollo and 1 porción of Aderezo;
//   20700 "Aderezo", a recipe of 1 portion of 50 g: 100 ml of Leche;
//   20800 "Guiso", a recipe without grams per portion: 100 g of Verdura.
struct ShoppingTablesTest : ::testing::Test {
    xbase::testing::TempDir dir;

    void SetUp() override {
        xbase::Table::setHideDeleted(true);
        CREATE_VPINGREDS(dir.path());
        CREATE_PERSONAL(dir.path());
        CREATE_VPRECETASMAST(dir.path());
        CREATE_VPRECETASING(dir.path());
        CREATE_MENUDETAIL(dir.path());
        CREATE_VPSAMSEMANA(dir.path());
        CREATE_MENUINGS(dir.path());
        CREATE_MENUINGCTL(dir.path());
        CREATE_MENUINGS(dir.path(), kWeeklyListBase);
        CREATE_MENUINGCTL(dir.path(), kWeeklyListControlBase);
        auto foods = openTable(dir.path(), "VpIngreds.Dbf");
        addFood(*foods, 10, "Verdura", "g", 1, 1);
        addFood(*foods, 11, "Pollo", "pieza", 150, 1);
        addFood(*foods, 12, "Leche", "ml", 1, 1);
        addFood(*foods, 13, "Pan", "rebanada", 30, 1);
        auto personal = openTable(dir.path(), "Personal.DBF");
        addFood(*personal, 20500, "Salsa", "taza", 200, 1);
        addFood(*personal, 20600, "Ensalada", "porción", 250, 1);
        addFood(*personal, 20700, "Aderezo", "porción", 50, 1);
        addFood(*personal, 20800, "Guiso", "porción", 0, 1);
        addRecipe(20600, "Ensalada", 2, {{10, 300, "g"}, {11, 1, "pieza"}, {20700, 1, "porción"}});
        addRecipe(20700, "Aderezo", 1, {{12, 100, "ml"}});
        addRecipe(20800, "Guiso", 1, {{10, 100, "g"}});
    }
    void TearDown() override { xbase::Table::setHideDeleted(false); }

    struct Ingredient {
        double key;
        double quantity;
        std::string unit;
    };

    void addRecipe(double number, const std::string& name, double portions,
                   const std::vector<Ingredient>& ingredients) {
        auto master = openTable(dir.path(), "VpRecetasMast.Dbf");
        master->append();
        master->putNumber("Campo01", number);
        master->putString("Campo03", name);
        master->putNumber("Campo07", portions);
        master->commit();
        auto lines = openTable(dir.path(), "VpRecetasIng.Dbf");
        int orden = 0;
        for (const Ingredient& ingredient : ingredients) {
            lines->append();
            lines->putNumber("RIRECETA", number);
            lines->putNumber("RIORDEN", ++orden);
            lines->putNumber("RICVEING", ingredient.key);
            lines->putNumber("RICANTIDAD", ingredient.quantity);
            lines->putString("RIUNIDAD", ingredient.unit);
            lines->commit();
        }
    }

    void addMenuLine(double menu, int meal, int orden, double key, double quantity,
                     const std::string& unit) {
        auto detail = openTable(dir.path(), "MenuDetail.DBF");
        detail->append();
        detail->putNumber("NUMERO", menu);
        detail->putNumber("COMIDA", meal);
        detail->putNumber("ORDEN", orden);
        detail->putNumber("CLAVE", key);
        detail->putNumber("CANTIDAD", quantity);
        detail->putString("UNIDAD", unit);
        detail->commit();
    }

    void addDay(double programme, int day, double menu) {
        auto days = openTable(dir.path(), "VpSAMSemana.dbf");
        days->append();
        days->putNumber("SEMANA", programme);
        days->putNumber("DIA", day);
        days->putNumber("MENU", menu);
        days->commit();
    }

    // The rows of owner in list base, by key.
    std::map<double, ListRow> rows(double owner, const std::string& base = kWeeklyListBase) {
        auto list = openTable(dir.path(), base + ".DBF");
        std::map<double, ListRow> found;
        for (list->goTop(); !list->eof(); list->skip()) {
            if (list->getNumber("Menu") != owner) continue;
            found[list->getNumber("Clave")] = {
                QString::fromStdString(list->getText("Descrip")), list->getNumber("Cantidad"),
                QString::fromStdString(list->getText("Unidad")), list->getNumber("CantKg"),
                QString::fromStdString(list->getText("UnidadCmpa"))};
        }
        return found;
    }
};

}  // namespace vitaplena::testing
