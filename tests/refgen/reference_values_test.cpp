#include <gtest/gtest.h>

#include <QString>

#include "lms.h"
#include "platform/richtext/rich_text.h"
#include "shipped_folder.h"
#include "tests/support/case_names.h"

namespace refgen {
namespace {

using xbase::Value;

// The shipped table positioned on the record of key in its order tag; fails the test if absent.
std::unique_ptr<xbase::Table> rowOf(const std::string& fileName, const std::string& tag,
                                    const Value& key) {
    auto table = openShipped(fileName, tag);
    EXPECT_TRUE(table->seek(key)) << fileName << " " << key.text << key.number;
    return table;
}

Value text(const std::string& key) {
    return Value::character(key);
}

TEST(ReferenceValues, AdultWomanIntakesAreThoseOfTheDietaryReferenceIntakes) {
    auto woman = rowOf("IDR.DBF", "PRINCIPAL", text("M 30.0 "));
    EXPECT_DOUBLE_EQ(woman->getNumber("HIERRO"), 18.0);
    EXPECT_DOUBLE_EQ(woman->getNumber("CALCIO"), 1000.0);
    EXPECT_DOUBLE_EQ(woman->getNumber("AFOLICO"), 400.0);
    auto pregnant = rowOf("IDR.DBF", "PRINCIPAL", text("M150.0E"));
    EXPECT_DOUBLE_EQ(pregnant->getNumber("HIERRO"), 27.0);
}

TEST(ReferenceValues, SkinfoldFatFollowsDurninWomersleyWithSiri) {
    // Man under 30, sum 40 mm: density 1.1631 - 0.0632 log10 40 = 1.06185, fat 16.2 %.
    EXPECT_NEAR(rowOf("GrasaPliegue.DBF", "PRINCIPAL", text("H 40"))->getNumber("MENOS30"), 16.2,
                1e-9);
    // Woman of 50 or more, sum 100 mm: density 1.1339 - 0.0645 x 2 = 1.0049, fat 42.6 %.
    EXPECT_NEAR(rowOf("GrasaPliegue.DBF", "PRINCIPAL", text("M100"))->getNumber("MAS50"), 42.6,
                1e-9);
}

TEST(ReferenceValues, IdealFatRangesAreThoseOfGallagher) {
    auto woman = rowOf("GrasaIdeal.DBF", "PRINCIPAL", text("M 30"));
    EXPECT_DOUBLE_EQ(woman->getNumber("INFERIOR"), 21.0);
    EXPECT_DOUBLE_EQ(woman->getNumber("SUPERIOR"), 33.0);
}

TEST(ReferenceValues, LmsPercentilesMatchTheCdcPublishedValues) {
    // Boys' BMI at 24.5 months: L -1.982373595, M 16.547774867, S 0.0801274288; CDC P95 19.2789.
    EXPECT_NEAR(lmsValue(-1.982373595, 16.547774867, 0.0801274288, percentileZ(95)), 19.2789, 5e-4);
    auto bmi = rowOf("IMCNinos.Dbf", "MESES", Value::numeric(25));
    EXPECT_NEAR(bmi->getNumber("H_P50"), 16.55, 1e-9);
    EXPECT_NEAR(bmi->getNumber("H_P95"), 19.28, 1e-9);
    EXPECT_NEAR(bmi->getNumber("H_P85"), 18.12, 1e-9);
}

TEST(ReferenceValues, MonthsBetweenChartPointsStayCloseToTheCdcPublishedPercentiles) {
    // Girls' weight at 159.5 months (key 160): CDC P50 46.933 kg, P97 73.826 kg.
    auto girl = rowOf("NinosRef1.Dbf", "PRINCIPAL", text("M160"));
    EXPECT_NEAR(girl->getNumber("PESO_P50"), 46.933, 0.05);
    EXPECT_NEAR(girl->getNumber("PESO_P97"), 73.826, 0.05);
    // Boys' stature at 153.5 months (key 154): CDC P50 154.495 cm.
    EXPECT_NEAR(rowOf("NinosRef1.Dbf", "PRINCIPAL", text("H154"))->getNumber("TALLA_P50"), 154.495,
                0.05);
}

TEST(ReferenceValues, ChildrenTallerThanTheLengthChartFindTheCdcWeightForStature) {
    // Boys' weight for stature at 110.5 cm: L -3.103888502, M 18.78315936, S 0.081862656;
    // CDC P95 22.361.
    EXPECT_NEAR(lmsValue(-3.103888502, 18.78315936, 0.081862656, percentileZ(95)), 22.3610, 5e-4);
    // 110 cm lies halfway between the chart's points at 109.5 and 110.5 cm.
    auto boy = rowOf("NinosRef2.Dbf", "TALLA", Value::numeric(110));
    EXPECT_NEAR(boy->getNumber("H_P50"), (18.46185811 + 18.78315936) / 2, 0.01);
    EXPECT_NEAR(boy->getNumber("H_P95"), (21.89875002 + 22.36102622) / 2, 0.05);
    // Girls at 121 cm, the last whole centimetre of the chart: P50 between 22.51 and 22.94 kg.
    auto girl = rowOf("NinosRef2.Dbf", "TALLA", Value::numeric(121));
    EXPECT_NEAR(girl->getNumber("M_P50"), (22.51466977 + 22.93766971) / 2, 0.01);
}

TEST(ReferenceValues, ChildEnergyRowsCarryTheFaoReferenceWeightAndRequirement) {
    auto boy = rowOf("EnergiaNinos.Dbf", "MESES", Value::numeric(31));  // in his third year
    EXPECT_NEAR(boy->getNumber("H_PESO"), 13.5, 1e-9);
    EXPECT_NEAR(boy->getNumber("H_KCALKG2"), 83.6, 1e-9);
    auto girl = rowOf("EnergiaNinos.Dbf", "MESES", Value::numeric(121));  // ten: levels differ
    EXPECT_NEAR(girl->getNumber("M_KCALKG2"), 57.8, 1e-9);
    EXPECT_NEAR(girl->getNumber("M_KCALKG1"), 49.1, 1e-9);
    EXPECT_NEAR(girl->getNumber("M_KCALKG3"), 66.5, 1e-9);
}

TEST(ReferenceValues, GuideHasTwentyRowsAndTenAnalysedOnes) {
    auto guide = openShipped("Equivalentes.Dbf");
    ASSERT_EQ(guide->recCount(), 20u);
    int analysed = 0;
    for (; !guide->eof(); guide->skip()) {
        analysed += guide->getNumber("CONSUMO") > 0;
        if (guide->recno() <= 12) {
            EXPECT_GT(guide->getNumber("EQKCAL"), 0) << "row " << guide->recno() << " divides";
        }
    }
    EXPECT_EQ(analysed, 10);
    guide->goTo(1);
    EXPECT_DOUBLE_EQ(guide->getNumber("EQKCAL"), 25);
    guide->goTo(13);
    EXPECT_GT(guide->getNumber("EQLIP"), 0);
    guide->goTo(14);
    EXPECT_GT(guide->getNumber("EQHC"), 0);
}

TEST(ReferenceValues, AnalyserRowsGiveASerialLineTheProgramCanOpen) {
    auto models = openShipped("VpTanita.dbf");
    ASSERT_EQ(models->recCount(), 2u);
    EXPECT_EQ(models->getString("MODELO"), "Tanita TBF-300      ");
    // With parity the program turns one stop bit into one and a half, which no port takes
    // with seven data bits: the even-parity model keeps two.
    EXPECT_EQ(models->getString("PARITY"), "E");
    EXPECT_DOUBLE_EQ(models->getNumber("STOPBITS"), 2);
    models->goTo(2);
    EXPECT_EQ(models->getString("MODELO"), "Tanita BC-418       ");
    EXPECT_EQ(models->getString("PARITY"), "N");
    EXPECT_DOUBLE_EQ(models->getNumber("STOPBITS"), 1);
}

struct Food {
    const char* ndb;
    const char* spanish;
    double energy;
    double protein;
};

void PrintTo(const Food& food, std::ostream* os) {
    *os << "NDB " << food.ndb;
}

class ShippedFoodSpots : public testing::TestWithParam<Food> {};

TEST_P(ShippedFoodSpots, FoodsTableCarriesTheUsdaEnergyAndProteinUnderItsSpanishName) {
    auto foods = openShipped("VpIngreds.Dbf");
    foods->setFilter(std::string("REF = 'NDB ") + GetParam().ndb + "'");
    foods->goTop();
    ASSERT_FALSE(foods->eof());
    EXPECT_EQ(foods->getString("ALIMENTO").find(GetParam().spanish), 0u)
        << foods->getString("ALIMENTO");
    EXPECT_DOUBLE_EQ(foods->getNumber("E_KCAL100G"), GetParam().energy);
    EXPECT_DOUBLE_EQ(foods->getNumber("PROTEINA_G"), GetParam().protein);
}

INSTANTIATE_TEST_SUITE_P(
    Usda, ShippedFoodSpots,
    testing::Values(Food{"01077", "Leche entera", 61, 3.2}, Food{"09040", "Plátano", 89, 1.1},
                    Food{"20044", "Arroz blanco", 365, 7.1}, Food{"01123", "Huevo", 143, 12.6}),
    [](const auto& p) { return vitaplena::testing::caseName(p.param.spanish); });

struct Refuse {
    const char* ndb;
    double edible;  // 1 - USDA refuse / 100
};

void PrintTo(const Refuse& refuse, std::ostream* os) {
    *os << "NDB " << refuse.ndb;
}

class ShippedRefuse : public testing::TestWithParam<Refuse> {};

TEST_P(ShippedRefuse, FoodIsBoughtWithItsUsdaRefuseAndTheMeasureWeighsTheEdiblePart) {
    auto foods = openShipped("VpIngreds.Dbf");
    foods->setFilter(std::string("REF = 'NDB ") + GetParam().ndb + "'");
    foods->goTop();
    ASSERT_FALSE(foods->eof());
    EXPECT_NEAR(foods->getNumber("POR_COMES"), GetParam().edible, 1e-9);
    EXPECT_NEAR(foods->getNumber("P_BRUTO_G") * GetParam().edible, foods->getNumber("P_NETO_G"),
                0.1);
}

INSTANTIATE_TEST_SUITE_P(
    Usda, ShippedRefuse,
    testing::Values(Refuse{"05006", 0.68},  // broiler chicken, meat and skin, raw: bone
                    Refuse{"10020", 0.78},  // pork loin, lean and fat, raw: bone
                    Refuse{"13001", 0.81},  // beef carcass, lean and fat, raw: bone
                    Refuse{"23001", 0.77},  // porterhouse steak: bone and connective tissue
                    Refuse{"17011", 0.79},  // lamb leg, lean and fat, raw: bone
                    Refuse{"17104", 0.71},  // veal loin, lean and fat, raw: bone
                    Refuse{"09003", 0.90},  // apple with skin: core and stem
                    Refuse{"11529", 0.91},  // red tomato: core and stem ends
                    Refuse{"15015", 1.00}),
    [](const auto& p) {
        return vitaplena::testing::caseName(std::string("NDB ") + p.param.ndb);
    });  // Atlantic cod: sold as fillet, no refuse

TEST(ReferenceValues, RecommendationTextIsStoredAsRtfThatReadsBackAsItsParagraphs) {
    auto first = rowOf("Recomienda.DBF", "CLAVE", Value::numeric(1));
    const QString memo = QString::fromStdString(first->getString("COMPLETO"));
    EXPECT_TRUE(vitaplena::isRtfMemo(memo));
    const QString plain = vitaplena::memoPlainText(memo).trimmed();
    EXPECT_FALSE(plain.isEmpty());
    EXPECT_FALSE(plain.contains('\\'));
}

}  // namespace
}  // namespace refgen
