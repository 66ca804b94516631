#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "built_tables.h"
#include "child_tables.h"
#include "shipped_folder.h"
#include "small_tables.h"

namespace refgen {
namespace {

using xbase::Value;

std::string str(double number, int width, int decimals = 0) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, number);
    return buffer;
}

Value text(const std::string& key) {
    return Value::character(key);
}

// The band of the recommended-intake key, as the recall page chooses it.
std::string intakeBand(int age, char condition) {
    if (age <= 1) return "  1.0";
    if (age <= 3) return "  3.0";
    if (age <= 8) return "  8.0";
    if (age <= 13) return " 13.0";
    if (age <= 18) return " 18.0";
    if (condition != ' ') return "150.0";
    if (age <= 30) return " 30.0";
    if (age <= 50) return " 50.0";
    if (age <= 70) return " 70.0";
    return "150.0";
}

TEST(ReferenceKeys, EveryIntakeKeyOfEveryAgeSeeksItsOwnRowInTheIndexStartUpBuilds) {
    auto idr = openShipped("IDR.DBF", "PRINCIPAL");
    for (int age = 0; age <= 110; ++age) {
        for (char sex : {'H', 'M'}) {
            const std::string key = std::string(1, sex) + intakeBand(age, ' ') + " ";
            EXPECT_TRUE(idr->seek(text(key))) << key;
            EXPECT_EQ(idr->getString("ESPECIAL"), " ") << key;
        }
        if (age <= 10) continue;  // pregnancy and lactation are recorded for women over ten
        for (char condition : {'E', 'L'}) {
            const std::string key = "M" + intakeBand(age, condition) + condition;
            EXPECT_TRUE(idr->seek(text(key))) << key;
            EXPECT_EQ(idr->getString("ESPECIAL"), std::string(1, condition)) << key;
        }
    }
}

TEST(ReferenceKeys, EverySkinfoldSumRoundedToFiveMillimetresSeeksItsRow) {
    auto fat = openShipped("GrasaPliegue.DBF", "PRINCIPAL");
    for (double sum = kFirstSkinfoldSum; sum <= kLastSkinfoldSum; sum += 0.5) {
        const double rounded = std::round(sum * 0.2) * 5;
        for (const char* sex : {"H", "M"}) {
            EXPECT_TRUE(fat->seek(text(sex + str(rounded, 3)))) << sex << sum;
            EXPECT_EQ(fat->getNumber("SUMA"), rounded);
        }
    }
}

TEST(ReferenceKeys, EveryAgeSeeksItsIdealFatBand) {
    auto ideal = openShipped("GrasaIdeal.DBF", "PRINCIPAL");
    for (int age = 0; age <= 120; ++age) {
        const char* band = age <= 30   ? " 30"
                           : age <= 40 ? " 40"
                           : age <= 50 ? " 50"
                           : age <= 60 ? " 60"
                                       : "100";
        for (const char* sex : {"H", "M"})
            EXPECT_TRUE(ideal->seek(text(std::string(sex) + band))) << sex << age;
    }
}

TEST(ReferenceKeys, EveryChildMonthSeeksItsRowInTheAgeReferences) {
    auto ages = openShipped("NinosRef1.Dbf", "PRINCIPAL");
    auto bmi = openShipped("IMCNinos.Dbf", "MESES");
    auto energy = openShipped("EnergiaNinos.Dbf", "MESES");
    for (int month = 0; month <= 240; ++month) {
        for (const char* sex : {"H", "M"})
            EXPECT_TRUE(ages->seek(text(sex + str(month, 3)))) << sex << month;
        if (month >= kFirstBmiMonth) {
            EXPECT_TRUE(bmi->seek(Value::numeric(month))) << month;
        }
        if (month <= kLastEnergyMonth) {
            EXPECT_TRUE(energy->seek(Value::numeric(month))) << month;
        }
    }
}

TEST(ReferenceKeys, EveryWholeCentimetreOfTheHeightReferenceSeeksItsRow) {
    auto heights = openShipped("NinosRef2.Dbf", "TALLA");
    for (int cm = kFirstHeightCm; cm <= kLastHeightCm; ++cm) {
        EXPECT_TRUE(heights->seek(Value::numeric(cm))) << cm;
        EXPECT_GT(heights->getNumber("H_P50"), 0.0) << cm;
        EXPECT_GT(heights->getNumber("M_P50"), 0.0) << cm;
    }
}

TEST(ReferenceKeys, EveryFoodKeySeeksItsFoodInTheFoodsTable) {
    const ShippedTable& built = tableNamed(builtTables(), "VpIngreds.Dbf");
    auto foods = openShipped("VpIngreds.Dbf", "CLAVE");
    for (std::size_t r = 0; r < built.rows.size(); ++r) {
        ASSERT_TRUE(foods->seek(Value::numeric(std::stoi(value(built, r, "CLAVE"))))) << r;
        EXPECT_EQ(foods->recno(), r + 1);
    }
}

TEST(ReferenceKeys, RecommendationKeysEqualRecordNumbersBelowOneHundredAndSeekTheirRow) {
    auto catalogue = openShipped("Recomienda.DBF", "CLAVE");
    EXPECT_GE(catalogue->recCount(), 40u);
    EXPECT_LT(catalogue->recCount(), 100u);
    for (uint32_t key = 1; key <= catalogue->recCount(); ++key) {
        ASSERT_TRUE(catalogue->seek(Value::numeric(key))) << key;
        EXPECT_EQ(catalogue->recno(), key);
        EXPECT_NE(catalogue->getString("CORTO").find_first_not_of(' '), std::string::npos);
    }
}

}  // namespace
}  // namespace refgen
