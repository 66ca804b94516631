#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "built_tables.h"
#include "child_tables.h"
#include "small_tables.h"

namespace refgen {
namespace {

std::string str(double number, int width, int decimals = 0) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, number);
    return buffer;
}

// Keys of a table under a text key made of a letter field and a number right-aligned.
std::set<std::string> textKeys(const ShippedTable& t, const std::string& letter,
                               const std::string& number, int width, int decimals,
                               const std::string& suffix = "") {
    std::set<std::string> keys;
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        keys.insert(value(t, r, letter) + str(std::stod(value(t, r, number)), width, decimals) +
                    (suffix.empty() ? "" : value(t, r, suffix)));
    }
    return keys;
}

std::set<int> numberKeys(const ShippedTable& t, const std::string& field) {
    std::set<int> keys;
    for (std::size_t r = 0; r < t.rows.size(); ++r)
        keys.insert(std::stoi(value(t, r, field)));
    return keys;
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

TEST(ReferenceKeys, EveryIntakeKeyOfEveryAgeFindsItsOwnRow) {
    const auto keys =
        textKeys(tableNamed(builtTables(), "IDR.DBF"), "SEXO", "EDAD", 5, 1, "ESPECIAL");
    for (int age = 0; age <= 110; ++age) {
        for (char sex : {'H', 'M'}) {
            EXPECT_TRUE(keys.count(std::string(1, sex) + intakeBand(age, ' ') + " ")) << age;
        }
        if (age <= 10) continue;  // pregnancy and lactation are recorded for women over ten
        for (char condition : {'E', 'L'}) {
            const std::string key = "M" + intakeBand(age, condition) + condition;
            EXPECT_TRUE(keys.count(key)) << key;
        }
    }
}

TEST(ReferenceKeys, EverySkinfoldSumRoundedToFiveMillimetresFindsItsRow) {
    const auto keys = textKeys(tableNamed(builtTables(), "GrasaPliegue.DBF"), "SEXO", "SUMA", 3, 0);
    for (double sum = kFirstSkinfoldSum; sum <= kLastSkinfoldSum; sum += 0.5) {
        const double n = std::round(sum * 0.2) * 5;
        for (const char* sex : {"H", "M"})
            EXPECT_TRUE(keys.count(sex + str(n, 3))) << sum;
    }
    EXPECT_TRUE(keys.count("M 40"));
    EXPECT_TRUE(keys.count("H115"));
}

TEST(ReferenceKeys, EveryAgeFindsItsIdealFatBand) {
    const auto keys = textKeys(tableNamed(builtTables(), "GrasaIdeal.DBF"), "SEXO", "EDAD", 3, 0);
    for (int age = 0; age <= 120; ++age) {
        const char* band = age <= 30   ? " 30"
                           : age <= 40 ? " 40"
                           : age <= 50 ? " 50"
                           : age <= 60 ? " 60"
                                       : "100";
        for (const char* sex : {"H", "M"})
            EXPECT_TRUE(keys.count(std::string(sex) + band)) << age;
    }
}

TEST(ReferenceKeys, EveryChildMonthFindsItsRowInTheAgeReferences) {
    const auto ages = textKeys(tableNamed(builtTables(), "NinosRef1.Dbf"), "SEXO", "MESES", 3, 0);
    const auto bmi = numberKeys(tableNamed(builtTables(), "IMCNinos.Dbf"), "MESES");
    const auto energy = numberKeys(tableNamed(builtTables(), "EnergiaNinos.Dbf"), "MESES");
    for (int month = 0; month <= 240; ++month) {
        EXPECT_TRUE(ages.count("H" + str(month, 3))) << month;
        EXPECT_TRUE(ages.count("M" + str(month, 3))) << month;
        if (month >= kFirstBmiMonth) {
            EXPECT_TRUE(bmi.count(month)) << month;
        }
        if (month <= kLastEnergyMonth) {
            EXPECT_TRUE(energy.count(month)) << month;
        }
    }
}

TEST(ReferenceKeys, EveryWholeCentimetreOfTheHeightReferenceFindsItsRow) {
    const auto keys = numberKeys(tableNamed(builtTables(), "NinosRef2.Dbf"), "TALLA");
    for (int cm = kFirstHeightCm; cm <= kLastHeightCm; ++cm)
        EXPECT_TRUE(keys.count(cm)) << cm;
}

TEST(ReferenceKeys, RecommendationKeysEqualRecordNumbersBelowOneHundred) {
    const ShippedTable& t = tableNamed(builtTables(), "Recomienda.DBF");
    EXPECT_GE(t.rows.size(), 40u);
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        EXPECT_EQ(value(t, r, "CLAVE"), std::to_string(r + 1));
        EXPECT_FALSE(value(t, r, "CORTO").empty());
        EXPECT_FALSE(value(t, r, "COMPLETO").empty());
    }
}

}  // namespace
}  // namespace refgen
