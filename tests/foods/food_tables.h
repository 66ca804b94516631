#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <string>

#include "controls/barrayserver.h"
#include "store/creators.h"
#include "tests/support/datafolder.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/table.h"

namespace vitaplena::testing {

// The foods table's positions the cases fill (1-based).
inline constexpr int kKcal = 11;         // slot 1
inline constexpr int kProtein = 13;      // slot 3, 1 decimal in the shipped layout
inline constexpr int kCholesterol = 18;  // slot 8, no decimals
inline constexpr int kSugars = 50;       // slot 35, equivalents
inline constexpr int kVegetables = 61;   // slot 46, equivalents

// A recall line: key, quantity, the line's unit and the food's own unit.
inline BARRAYSERVER::Row foodLine(double key, double quantity, const QString& unit,
                                  const QString& ownUnit) {
    return {QVariant(), 0.0, 1.0, key, quantity, unit, ownUnit, 0.0, 0.0, 0.0, QString()};
}

// The shipped foods table and "Personal.DBF" of a temporary folder, opened
// shared, the foods table on its name order and the personal foods in
// record order, as callers may leave them.
struct FoodTablesTest : ::testing::Test {
    xbase::testing::TempDir dir;
    std::unique_ptr<xbase::Table> foods;
    std::unique_ptr<xbase::Table> personal;

    void SetUp() override {
        CREATE_VPINGREDS(dir.path());
        CREATE_PERSONAL(dir.path());
        foods = openTable(dir.path(), "VpIngreds.Dbf");
        personal = openTable(dir.path(), "Personal.DBF");
        addFood(*foods, 1, "Leche", "taza", 240, 1,
                {.AGUA = true, .HUMEDAD = 90, .values = {{kKcal, 50}, {kProtein, 3.3}}});
        addFood(*foods, 2, "Pan", "pieza", 30, 1, {.values = {{kKcal, 250}}});
        addFood(*foods, 3, "Manzana", "pieza", 150, 0.9, {.values = {{kKcal, 50}}});
        addFood(*foods, 4, "Arroz cocido", "taza", 200, 1, {.values = {{kKcal, 100}}});
        addFood(*foods, 5, "Caldo", "rebanada", 10, 1,
                {.HUMEDAD = 90, .values = {{kCholesterol, 3}}});
        addFood(*foods, 6, "Sin unidad", "", 80, 1, {.values = {{kKcal, 100}}});
        addFood(*foods, 7, "Mermelada", "cucharada", 20, 1,
                {.values = {{kSugars, 2.5}, {kVegetables, 0.25}}});
        // A key of the personal foods' range that the foods table also holds.
        addFood(*foods, 20001, "Atole del catálogo", "vaso", 240, 1, {.values = {{kKcal, 999}}});
        addFood(*personal, 20001, "Atole", "vaso", 240, 1,
                {.values = {{kKcal, 80}, {kProtein, 3.33}}});
        // A key of the foods' range that the personal foods also hold.
        addFood(*personal, 2, "Pan casero", "pieza", 30, 1, {.values = {{kKcal, 777}}});
        foods->setOrder("NOMBRE");
        personal->setOrder(size_t{0});
    }
};

}  // namespace vitaplena::testing
