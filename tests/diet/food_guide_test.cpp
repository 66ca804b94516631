/*
 * Checks reading the groups table and CALCULOS, which builds a twenty-row food guide from the
 * groups and a GuideRequest. readFoodGroups refuses a missing table, a wrong row count, or
 * unusable energy, lipid or carbohydrate values by throwing a FoodGroupsFault. CALCULOS refuses
 * missing energy or impossible shares with GuideRefused. LCALCEQUIV decides whether typed rows are
 * distributed again or kept. LMODGRASAS and LMODAZUCARES decide whether fats row 13 and sugars row
 * 14 are kept as typed or derived. typedFatsAndSugars works back from stored rows to those last
 * two flags, ignoring the flags it is given.
 */
#include "diet/food_guide.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "diet/food_groups.h"
#include "tests/assessment/shipped_record_folder.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

using testing::shipReferenceTable;

class FoodGuideTest : public ::testing::Test {
  protected:
    // Every case starts from a copy of the shipped table in its own temporary folder.
    void SetUp() override { ship(); }
    void ship() { shipReferenceTable(dir_.path(), "Equivalentes.Dbf"); }

    // Changes the shipped table in place before it is read.
    void alter(const std::function<void(xbase::Table&)>& change) {
        auto table = xbase::Table::open(xbase::resolvePath(dir_.path(), "Equivalentes.Dbf"),
                                        xbase::OpenOptions::exclusiveUse());
        change(*table);
        table->close();
    }

    FoodGroups groups() { return readFoodGroups(dir_.path()); }

    xbase::testing::TempDir dir_;
};

// Moves to the record numbered row, counting from 1: goTop lands on record 1 and skip moves row -
// 1 further.
void gotoRow(xbase::Table& table, int row) {
    table.goTop();
    table.skip(row - 1);
}

TEST_F(FoodGuideTest, TheShippedTableGivesTwentyNamedRows) {
    const FoodGroups read = groups();
    EXPECT_EQ(read[0].GRUPO, QStringLiteral("Verduras"));
    // Row 13 (index 12) carries 5 in EQLIP; a zero there is one of the faults refused below.
    EXPECT_EQ(read[12].EQLIP, 5);
    EXPECT_EQ(read[19].GRUPO, QStringLiteral("Distribución de la energía (%)"));
}

struct FaultCase {
    const char* what;
    std::function<void(xbase::Table&)> change;
};

TEST_F(FoodGuideTest, AFaultyTableIsRefusedNamingTheFile) {
    // Each change breaks one rule: twenty rows exactly, EQKCAL above zero (rows 3 and 12 here),
    // non-zero EQLIP in row 13, and non-zero EQHC in row 14.
    const FaultCase cases[] = {
        {"a row fewer",
         [](xbase::Table& t) {
             // Deleting the twentieth record leaves nineteen.
             gotoRow(t, 20);
             t.deleteRecord();
         }},
        {"a row more", [](xbase::Table& t) { t.append(); }},
        {"no kcal in row 3",
         [](xbase::Table& t) {
             gotoRow(t, 3);
             t.putNumber("EQKCAL", 0);
         }},
        {"negative kcal in row 12",
         [](xbase::Table& t) {
             gotoRow(t, 12);
             t.putNumber("EQKCAL", -5);
         }},
        {"no lipids in row 13",
         [](xbase::Table& t) {
             gotoRow(t, 13);
             t.putNumber("EQLIP", 0);
         }},
        {"no carbohydrate in row 14",
         [](xbase::Table& t) {
             gotoRow(t, 14);
             t.putNumber("EQHC", 0);
         }},
    };
    for (const FaultCase& c : cases) {
        // Shipping again before each alteration means each case's single change is made on the
        // shipped rows, not on the rows left by the previous case.
        ship();
        alter(c.change);
        try {
            groups();
            ADD_FAILURE() << c.what << " was read";
        } catch (const FoodGroupsFault& fault) {
            EXPECT_TRUE(fault.message().contains(QStringLiteral("\"Equivalentes.Dbf\"")))
                << c.what << ": " << fault.what();
        }
    }
}

TEST(FoodGroupsRead, AMissingTableIsRefusedNamingTheFile) {
    // An empty folder holds no groups table at all.
    const xbase::testing::TempDir empty;
    try {
        readFoodGroups(empty.path());
        ADD_FAILURE() << "a missing table was read";
    } catch (const FoodGroupsFault& fault) {
        EXPECT_TRUE(fault.message().contains(QStringLiteral("Equivalentes.Dbf")));
    }
}

TEST_F(FoodGuideTest, TheAutomaticGuideSharesTheEnergyAndFillsFatsAndSugars) {
    GuideRequest request;
    request.NGET = 2000;
    // Only NGET is set, so the shares are the request's defaults, which leave 60% to carbohydrate.
    const FoodGuide guide = CALCULOS(groups(), request);
    EXPECT_EQ(guide.NPCTHDEC, 60);
    // These are the expected equivalents of rows 1 to 17 in order. Rows 18 to 20 are totals and
    // are checked through KCAL below.
    const double expected[] = {4, 4, 9, 1, 1, 2, 1, 1, 0, 1, 1, 0, 7, 3, 0, 0, 0};
    for (size_t n = 0; n < 17; ++n)
        EXPECT_EQ(guide.rows[n].NUMEQUIV, expected[n]) << n + 1;
    EXPECT_EQ(guide.rows[0].KCAL, 100);
    // Row 20 is the energy distribution in percent, so its KCAL of 100 is a share, not an energy.
    EXPECT_EQ(guide.rows[19].KCAL, 100);
    double kcal = 0;
    for (size_t n = 0; n < 17; ++n)
        kcal += guide.rows[n].KCAL;
    // Row 18 totals the kcal of rows 1 to 17. Row 19 gives that total as a percent of NGET with
    // one decimal: 1995 kcal of 2000 gives round(997.5)/10 = 99.8.
    EXPECT_DOUBLE_EQ(guide.rows[17].KCAL, kcal);
    EXPECT_DOUBLE_EQ(guide.rows[18].KCAL, std::round(1000 * kcal / 2000) / 10);
}

struct TypedCase {
    size_t row;  // 0-based
    double typed;
    double kept;
};

TEST_F(FoodGuideTest, TypedEquivalentsKeepOneDecimalAndFatsAndSugarsStayTyped) {
    const FoodGroups read = groups();
    // Typing 3.64 in row 3 keeps one decimal, 3.6. Rows 13, 14 and 16 stay as typed, even at zero,
    // since LCALCEQUIV is off and the fats and sugars flags are on.
    const TypedCase cases[] = {{0, 2.6, 2.6},  {2, 3.64, 3.6}, {12, 2.6, 2.6},
                               {13, 0.5, 0.5}, {12, 0, 0},     {15, 1.5, 1.5}};
    for (const TypedCase& c : cases) {
        GuideRequest request;
        request.NGET = 1800;
        request.LCALCEQUIV = false;
        request.LMODGRASAS = true;
        request.LMODAZUCARES = true;
        request.NUMEQUIV[c.row] = c.typed;
        const FoodGuide guide = CALCULOS(read, request);
        EXPECT_DOUBLE_EQ(guide.rows[c.row].NUMEQUIV, c.kept) << c.row + 1;
        // KCAL follows the kept value, not the typed one; for row 3 that is 3.6 × its EQKCAL.
        EXPECT_DOUBLE_EQ(guide.rows[c.row].KCAL, c.kept * read[c.row].EQKCAL) << c.row + 1;
    }
}

TEST_F(FoodGuideTest, ANewDistributionReplacesTypedRowsButNotTypedFatsOrSugars) {
    GuideRequest request;
    request.NGET = 2000;
    // Every row is typed as 9, but LCALCEQUIV is left at its default. Under that default row 1 is
    // distributed again, to 4, while the flagged fats and sugars rows keep their 9.
    request.NUMEQUIV.fill(9);
    request.LMODGRASAS = true;
    request.LMODAZUCARES = true;
    const FoodGuide guide = CALCULOS(groups(), request);
    EXPECT_EQ(guide.rows[0].NUMEQUIV, 4);
    EXPECT_EQ(guide.rows[12].NUMEQUIV, 9);
    EXPECT_EQ(guide.rows[13].NUMEQUIV, 9);
}

struct SurplusCase {
    double NGET;
    double protein;
    double lipids;
    size_t row;  // of rows 1-12, typed with the most equivalents
};

TEST_F(FoodGuideTest, DerivedRowsAreNeverNegative) {
    const FoodGroups read = groups();
    // Each case types 99.9 equivalents in one of rows 1 to 12 under different energies and shares,
    // including a guide of only 50 kcal. Rows 13 and 14 are derived from what is left, so they
    // must come out as zero rather than negative.
    const SurplusCase cases[] = {{1000, 15, 25, 11}, {1000, 30, 0, 3},  {800, 50, 50, 10},
                                 {4000, 0, 0, 11},   {1200, 20, 10, 4}, {50, 15, 25, 0}};
    for (const SurplusCase& c : cases) {
        GuideRequest request;
        request.NGET = c.NGET;
        request.NPCTPROT = c.protein;
        request.NPCTLIPIDOS = c.lipids;
        request.LCALCEQUIV = false;
        request.NUMEQUIV[c.row] = 99.9;
        const FoodGuide guide = CALCULOS(read, request);
        // All five quantities of every one of the twenty rows, totals included, must be zero or
        // more.
        for (size_t n = 0; n < kGuideRows; ++n) {
            const GuideRow& r = guide.rows[n];
            for (const double value : {r.NUMEQUIV, r.KCAL, r.PROTEINA, r.LIPIDOS, r.HDEC})
                EXPECT_GE(value, 0) << "row " << n + 1 << " of " << c.NGET;
        }
        EXPECT_EQ(guide.rows[12].NUMEQUIV, 0) << c.NGET;
        EXPECT_EQ(guide.rows[13].NUMEQUIV, 0) << c.NGET;
    }
}

struct RefusalCase {
    double NGET;
    double protein;
    double lipids;
    const char* words;
};

TEST_F(FoodGuideTest, NoGuideWithoutEnergyOrWithImpossibleShares) {
    const FoodGroups read = groups();
    // Energy of zero or less is refused, naming the total energy expenditure. Shares are refused
    // when either is negative or when protein and lipids together pass 100, as 60 + 41 = 101 does.
    const RefusalCase cases[] = {{0, 15, 25, "Gasto Energético Total"},
                                 {-50, 15, 25, "Gasto Energético Total"},
                                 {2000, -1, 25, "porcentajes"},
                                 {2000, 15, -0.5, "porcentajes"},
                                 {2000, 60, 41, "porcentajes"}};
    for (const RefusalCase& c : cases) {
        GuideRequest request;
        request.NGET = c.NGET;
        request.NPCTPROT = c.protein;
        request.NPCTLIPIDOS = c.lipids;
        try {
            CALCULOS(read, request);
            ADD_FAILURE() << c.NGET << " " << c.protein << " " << c.lipids << " computed";
        } catch (const GuideRefused& refused) {
            // fromUtf8 is needed because the expected words carry accented letters.
            EXPECT_TRUE(refused.message().contains(QString::fromUtf8(c.words))) << refused.what();
        }
    }
}

TEST_F(FoodGuideTest, SharesSummingToAHundredLeaveNoCarbohydrate) {
    GuideRequest request;
    request.NGET = 2000;
    // 60 + 40 leaves 100 - 100 = 0% for carbohydrate, and with it no sugars equivalents. A sum of
    // exactly 100 is accepted, unlike 101 above.
    request.NPCTPROT = 60;
    request.NPCTLIPIDOS = 40;
    const FoodGuide guide = CALCULOS(groups(), request);
    EXPECT_EQ(guide.NPCTHDEC, 0);
    EXPECT_EQ(guide.rows[13].NUMEQUIV, 0);
}

struct EquivalentsCase {
    double typed;
    bool accepted;
    double kept;
};

TEST(GuideEquivalents, OnlyZeroToNinetyNinePointNineIsAcceptedWithOneDecimal) {
    // -0.04 is refused even though it rounds to zero, so the sign is judged on the value as typed.
    // 2.64 is accepted and kept as 2.6. 99.96 is refused, as are 100 and 250.
    const EquivalentsCase cases[] = {{0, true, 0},       {2.6, true, 2.6}, {2.64, true, 2.6},
                                     {99.9, true, 99.9}, {-0.1, false, 0}, {-0.04, false, 0},
                                     {99.96, false, 0},  {100, false, 0},  {250, false, 0}};
    for (const EquivalentsCase& c : cases) {
        if (c.accepted) {
            EXPECT_DOUBLE_EQ(checkedEquivalents(c.typed), c.kept) << c.typed;
        } else {
            EXPECT_THROW(checkedEquivalents(c.typed), GuideRefused) << c.typed;
        }
    }
}

// The rows of a guide of 2000 kcal as the rules give them, changed by
// change, then asked which of rows 13 and 14 were typed.
struct StoredRowsCase {
    const char* what;
    std::function<void(std::array<double, kGuideRows>&)> change;
    bool fats;
    bool sugars;
};

TEST_F(FoodGuideTest, AStoredFatsOrSugarsRowIsTypedWhereItIsNotWhatItsRuleGives) {
    const FoodGroups read = groups();
    GuideRequest derived;
    derived.NGET = 2000;
    const FoodGuide guide = CALCULOS(read, derived);
    // Sugars must come out above zero here; otherwise typing them as none could not differ from
    // what the rule gives.
    ASSERT_GT(guide.rows[13].NUMEQUIV, 0);
    // Row 14, and row 13 unless it is kept, as their rules give them after
    // the rows before them.
    const auto ruled = [&](std::array<double, kGuideRows>& rows, bool fatsKept) {
        // Recomputes with the changed rows kept as typed, keeping fats only when fatsKept is set.
        // It then copies rows 13 and 14 back, so they equal what the rules give after the change
        // and should read as derived.
        GuideRequest again;
        again.NGET = 2000;
        again.NUMEQUIV = rows;
        again.LCALCEQUIV = false;
        again.LMODGRASAS = fatsKept;
        const FoodGuide worked = CALCULOS(read, again);
        rows[12] = worked.rows[12].NUMEQUIV;
        rows[13] = worked.rows[13].NUMEQUIV;
    };
    const StoredRowsCase cases[] = {
        {"as derived", [](auto&) {}, false, false},
        {"sugars typed", [](auto& rows) { rows[13] += 2; }, false, true},
        {"sugars typed with a decimal", [](auto& rows) { rows[13] += 0.5; }, false, true},
        {"sugars typed as none", [](auto& rows) { rows[13] = 0; }, false, true},
        {"fats typed", [](auto& rows) { rows[12] += 1; }, true, false},
        {"both typed",
         [](auto& rows) {
             rows[12] += 1;
             rows[13] += 3;
         },
         true, true},
        {"vegetables typed, fats and sugars derived after them",
         [&](auto& rows) {
             // Only vegetables change, then fats and sugars are derived again. Neither reads as
             // typed, even though both differ from the first guide.
             rows[0] += 4;
             ruled(rows, false);
         },
         false, false},
        {"fats typed, sugars derived after them",
         [&](auto& rows) {
             // Fats are typed, then sugars are derived again with fats kept, so only fats reads as
             // typed.
             rows[12] += 2;
             ruled(rows, true);
         },
         true, false},
        {"an alcohol row typed", [](auto& rows) { rows[15] = 1; }, false, false},
    };
    for (const StoredRowsCase& c : cases) {
        SCOPED_TRACE(c.what);
        GuideRequest stored;
        stored.NGET = 2000;
        for (size_t n = 0; n < kGuideRows; ++n)
            stored.NUMEQUIV[n] = guide.rows[n].NUMEQUIV;
        // The change acts on a copy of the first guide's rows, so each case starts from the same
        // derived guide.
        c.change(stored.NUMEQUIV);
        // The flags the request comes with are not the stored guide's.
        stored.LMODGRASAS = true;
        // The result must come from the rows alone; if the fats flag set here counted, fats would
        // read as typed in every case.
        stored.LCALCEQUIV = true;
        const TypedRows typed = typedFatsAndSugars(read, stored);
        EXPECT_EQ(typed.fats, c.fats);
        EXPECT_EQ(typed.sugars, c.sugars);
    }
}

// A guide the rules refuse tells of no typed row.
TEST_F(FoodGuideTest, AStoredGuideWithoutEnergyHasNoTypedRows) {
    GuideRequest stored;
    // Rows 13 and 14 hold values but NGET is never set, so the rules refuse the guide and neither
    // row counts as typed.
    stored.NUMEQUIV[12] = 3;
    stored.NUMEQUIV[13] = 4;
    const TypedRows typed = typedFatsAndSugars(groups(), stored);
    EXPECT_FALSE(typed.fats);
    EXPECT_FALSE(typed.sugars);
}

}  // namespace
}  // namespace vitaplena
