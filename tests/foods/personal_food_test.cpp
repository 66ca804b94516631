/*
 * Tests personalfood::derivations and write. derivations works out the fields a cell edit on a
 * personal food implies, and write stores them. Gross and net grams come from quantity, unit
 * weight and edible fraction. Equivalents come from the food's group and the key nutrient that
 * group's rule names. The fixture loads the group rules through FILLINGREDS and adds food 20005:
 * 150 g pieces, 0.85 edible, with values at the protein, carbohydrate and 51 positions. edit
 * mirrors a catalogue edit: lock, derive from the stored row, put the typed value, write, commit,
 * unlock. Each case therefore starts from the state the previous case left.
 */
#include "foods/personal_food.h"

#include <gtest/gtest.h>

#include <QString>
#include <map>
#include <vector>

#include "controls/valor.h"
#include "store/shared_lists.h"
#include "tests/foods/food_tables.h"
#include "xbase/error.h"

namespace vitaplena {
namespace {

using namespace personalfood;
using testing::kProtein;

// Field positions counted from 1, which is why the put and get helpers subtract one.
inline constexpr int kHCarb = 19;
inline constexpr int kEAzGrasa = 51;
inline constexpr int kECarne = 52;
inline constexpr int kELeche = 58;

// A personal food of Personal.DBF, and the cell edits the catalogue makes on
// it: the typed value and what it derives written under the row's lock.
struct PersonalFoodTest : testing::FoodTablesTest {
    // The group-equivalence rules, copied from the shared lists that FILLINGREDS fills.
    std::vector<GroupEquivalent> rules;

    void SetUp() override {
        FoodTablesTest::SetUp();
        AppContext context;
        context.dataFolder = dir.path();
        FILLINGREDS(context);
        rules = context.lists.AGRUPOSEQUIV;
        testing::addFood(*personal, 20005, "Guisado", "pieza", 150, 0.85,
                         {.values = {{kProtein, 21}, {kHCarb, 30}, {kEAzGrasa, 1.5}}});
    }

    // Derivations read the row before the typed value is put, so they combine the typed value with
    // the other stored cells. The group is stored as text and every other position as a number
    // through VALORF, which is why a typed text "100" is accepted.
    void edit(int position, const QVariant& typed) {
        ASSERT_TRUE(personal->lockRecord());
        const std::vector<FieldWrite> writes =
            derivations(tableRow(*personal), position, typed, rules);
        personal->put(static_cast<size_t>(position - 1),
                      position == kGrupo ? xbase::Value::character(typed.toString().toStdString())
                                         : xbase::Value::numeric(VALORF(typed)));
        write(*personal, writes);
        personal->commit();
        personal->unlockAll();
    }

    double at(int position) const {
        return personal->get(static_cast<size_t>(position - 1)).number;
    }
    QString textAt(int position) const {
        return QString::fromStdString(personal->get(static_cast<size_t>(position - 1)).text);
    }
};

// The cases run in sequence. 2 x 150 = 300 g gross and x 0.85 = 255 g net, then a 0.5 fraction
// gives 150 g net, then a 100 g unit weight gives 200 g and 100 g.
TEST_F(PersonalFoodTest, GrossAndNetGramsFollowEachFactorAsItIsTyped) {
    struct Case {
        const char* what;
        int position;
        QVariant typed;
        double gross;
        double net;
    };
    const Case cases[] = {
        {"quantity 2 of 150 g at 0.85", kCantidad, 2.0, 300, 255},
        {"the edible fraction to 0.5", kPorComes, 0.5, 300, 150},
        {"the unit weight typed as text", kPesoUnit, QStringLiteral("100"), 200, 100},
        {"quantity 0 weighs nothing", kCantidad, 0.0, 0, 0},
        {"a quantity with decimals", kCantidad, 1.5, 150, 75},
    };
    for (const Case& c : cases) {
        edit(c.position, c.typed);
        EXPECT_DOUBLE_EQ(at(kPesoBruto), c.gross) << c.what;
        EXPECT_DOUBLE_EQ(at(kPesoNeto), c.net) << c.what;
    }
}

// Carne is keyed on position 13 at 7 g per equivalent, so 21 / 7 = 3. Protein 18 gives 2.571, kept
// as 2.6 per 100 g and as 2.57 in the group's field. Leche at 9 g gives 18 / 9 = 2, and Cereal,
// keyed on 19 at 15 g, gives 30 / 15 = 2 in field 53.
TEST_F(PersonalFoodTest, EquivalentsFollowTheGroupAndItsKeyNutrient) {
    struct Case {
        const char* what;
        int position;
        QVariant typed;
        const char* elemento;
        double cantProd;
        double cant1Eq;
        double perHundred;
        int groupField;
        double groupEquivalents;
    };
    const Case cases[] = {
        {"Carne with 21 g of protein", kGrupo, QStringLiteral("Carne"), " 13", 21, 7, 3, kECarne,
         3},
        {"protein typed as 14", kProtein, 14.0, " 13", 14, 7, 2, kECarne, 2},
        {"protein typed as 0 counts as 0", kProtein, 0.0, " 13", 0, 7, 0, kECarne, 0},
        {"protein typed as text", kProtein, QStringLiteral("18"), " 13", 18, 7, 2.6, kECarne, 2.57},
        {"Leche from the same protein", kGrupo, QStringLiteral("Leche"), " 13", 18, 9, 2, kELeche,
         2},
        {"Cereal keyed on carbohydrate", kGrupo, QStringLiteral("Cereal"), " 19", 30, 15, 2, 53, 2},
    };
    for (const Case& c : cases) {
        edit(c.position, c.typed);
        // The elemento text must also keep its leading blank, so it is matched both trimmed and as
        // a prefix.
        EXPECT_EQ(textAt(kElemento).trimmed(), QString::fromLatin1(c.elemento).trimmed()) << c.what;
        EXPECT_TRUE(textAt(kElemento).startsWith(QString::fromLatin1(c.elemento))) << c.what;
        EXPECT_DOUBLE_EQ(at(kCantProd), c.cantProd) << c.what;
        EXPECT_DOUBLE_EQ(at(kCant1Eq), c.cant1Eq) << c.what;
        EXPECT_DOUBLE_EQ(at(kNumEq100g), c.perHundred) << c.what;
        EXPECT_DOUBLE_EQ(at(c.groupField), c.groupEquivalents) << c.what;
    }
}

// Switching to Leche recomputes 21 / 9 = 2.33 in the Leche field and zeroes every other equivalent
// field, including Carne's 3.
TEST_F(PersonalFoodTest, AChangeOfGroupLeavesEquivalentsInTheNewGroupOnly) {
    edit(kGrupo, QStringLiteral("Carne"));
    ASSERT_DOUBLE_EQ(at(kECarne), 3);

    edit(kGrupo, QStringLiteral("Leche"));

    for (int position = kFirstEquivalents; position <= kLastEquivalents; ++position)
        EXPECT_DOUBLE_EQ(at(position), position == kELeche ? 2.33 : 0) << position;
}

// Libre sets the elemento text to "  0" and zeroes everything from kCantProd through the last
// equivalent field.
TEST_F(PersonalFoodTest, LibreClearsTheEquivalentsAndTheirBasis) {
    edit(kGrupo, QStringLiteral("Carne"));

    edit(kGrupo, QStringLiteral("Libre"));

    EXPECT_EQ(textAt(kElemento).left(3), QStringLiteral("  0"));
    for (int position = kCantProd; position <= kLastEquivalents; ++position)
        EXPECT_DOUBLE_EQ(at(position), 0) << position;
    EXPECT_DOUBLE_EQ(at(kProtein), 21) << "the nutrients stay";
}

// Protein 28 under Carne gives 28 / 7 = 4 in Carne's field alone.
TEST_F(PersonalFoodTest, TheEquivalentsOfAFoodKeptInOneGroupStayOnANutrientEdit) {
    edit(kGrupo, QStringLiteral("Carne"));

    edit(kProtein, 28.0);

    for (int position = kFirstEquivalents; position <= kLastEquivalents; ++position)
        EXPECT_DOUBLE_EQ(at(position), position == kECarne ? 4 : 0) << position;
}

// The reader answers Carne, padded as a stored field is, and elemento 13, and 0 for any other
// position. The carbohydrate edit derives nothing because Carne is keyed on 13, and Postres
// derives nothing because no rule names it.
TEST_F(PersonalFoodTest, CellsThatDeriveNothingWriteNothing) {
    const std::map<int, QVariant> row{{kGrupo, QStringLiteral("Carne               ")},
                                      {kElemento, QStringLiteral(" 13")}};
    const RowReader reader = [&](int position) {
        const auto value = row.find(position);
        return value == row.end() ? QVariant(0.0) : value->second;
    };
    struct Case {
        const char* what;
        int position;
        QVariant typed;
    };
    const Case cases[] = {
        {"the name", kNombre, QStringLiteral("Tamal")},
        {"the unit", kUnidad, QStringLiteral("pieza")},
        {"a nutrient that is not the group's", kHCarb, 40.0},
        {"a group not in the list", kGrupo, QStringLiteral("Postres")},
        {"an empty group", kGrupo, QString()},
        {"the gross grams themselves", kPesoBruto, 10.0},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(derivations(reader, c.position, c.typed, rules).empty()) << c.what;
}

// When the group is empty, an edit to the protein position finds no rule and returns no writes.
TEST_F(PersonalFoodTest, AFoodWithoutAGroupDerivesNothingFromItsNutrients) {
    const RowReader reader = [](int position) {
        return position == kGrupo ? QVariant(QString()) : QVariant(0.0);
    };
    EXPECT_TRUE(derivations(reader, kProtein, 14.0, rules).empty());
}

// Under Grasas, 5000 at position 14 asks for 1000 equivalents. write throws Overflow, and
// kCantProd keeps its earlier value even though the row is committed after the throw.
TEST_F(PersonalFoodTest, ADerivationTooWideForItsFieldWritesNothing) {
    edit(kGrupo, QStringLiteral("Grasas"));
    const double before = at(kCantProd);
    ASSERT_TRUE(personal->lockRecord());
    const std::vector<FieldWrite> writes =
        derivations(tableRow(*personal), 14, 5000.0, rules);  // 1000 equivalents

    try {
        write(*personal, writes);
        ADD_FAILURE() << "a value wider than its field was written";
    } catch (const xbase::Error& error) {
        EXPECT_EQ(error.code(), xbase::ErrorCode::Overflow);
    }
    personal->commit();
    personal->unlockAll();

    EXPECT_DOUBLE_EQ(at(kCantProd), before);
}

}  // namespace
}  // namespace vitaplena
