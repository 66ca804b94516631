#include <gtest/gtest.h>

#include "name_parts.h"
#include "tests/support/case_names.h"

namespace refgen {
namespace {

struct KindCase {
    const char* english;
    PartKind kind;
};

void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.english;
}

class PartKinds : public testing::TestWithParam<KindCase> {};

TEST_P(PartKinds, AreKnownFromTheUsdaWording) {
    EXPECT_EQ(kindOf(GetParam().english), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(
    Usda, PartKinds,
    testing::Values(
        KindCase{"raw", PartKind::State}, KindCase{"cooked", PartKind::State},
        KindCase{"braised", PartKind::State}, KindCase{"dry mix", PartKind::State},
        KindCase{"powder", PartKind::State}, KindCase{"prepared with whole milk", PartKind::State},
        KindCase{"frozen", PartKind::State}, KindCase{"choice", PartKind::Grade},
        KindCase{"all grades", PartKind::Grade}, KindCase{"trimmed to 1/8\" fat", PartKind::Trim},
        KindCase{"separable lean and fat", PartKind::LeanFat},
        KindCase{"separable lean only", PartKind::LeanFat}, KindCase{"bone-in", PartKind::Bone},
        KindCase{"boneless", PartKind::Bone}, KindCase{"meat and skin", PartKind::Skin},
        KindCase{"without salt", PartKind::SaltSugar}, KindCase{"sweetened", PartKind::SaltSugar},
        KindCase{"WHOPPER", PartKind::Product}, KindCase{"imported", PartKind::Origin},
        KindCase{"Australian", PartKind::Origin}, KindCase{"fresh", PartKind::Filler},
        KindCase{"top loin", PartKind::Remark},
        // One list of state words, wherever the part says them.
        KindCase{"cooked, pan-broiled", PartKind::State},
        KindCase{"liquid concentrate", PartKind::State}, KindCase{"pan dulce", PartKind::Remark},
        KindCase{"deep dish", PartKind::Remark},
        // Lip-on and lip off are kept as bone is, never taken for a cut.
        KindCase{"lip-on", PartKind::Bone}, KindCase{"lip off", PartKind::Bone},
        KindCase{"giblets", PartKind::Organ}, KindCase{"kidneys", PartKind::Organ},
        KindCase{"pancreas", PartKind::Organ}, KindCase{"with iron", PartKind::Content},
        KindCase{"lactose free", PartKind::Content}, KindCase{"decaffeinated", PartKind::Content},
        KindCase{"reduced calorie", PartKind::Content},
        KindCase{"with aspartame", PartKind::Content},
        KindCase{"without added vitamin A and vitamin D", PartKind::Content},
        KindCase{"(chicken not included)", PartKind::Content},
        KindCase{"with chicken and rice", PartKind::Remark}),
    [](const auto& p) { return vitaplena::testing::caseName(p.param.english); });

TEST(PartKinds, OnlyDescriptionsAMakerFillersAndAnOriginMayBeLeftOut) {
    for (const PartKind kind :
         {PartKind::State, PartKind::Grade, PartKind::Trim, PartKind::LeanFat, PartKind::Bone,
          PartKind::Skin, PartKind::SaltSugar, PartKind::Product, PartKind::Heading, PartKind::Cut,
          PartKind::Organ, PartKind::Content})
        EXPECT_FALSE(mayLeaveOut(kind));
    for (const PartKind kind :
         {PartKind::Remark, PartKind::Maker, PartKind::Filler, PartKind::Origin})
        EXPECT_TRUE(mayLeaveOut(kind));
}

TEST(PartNames, TheLastOfAListJoinsWithItsConjunctionAlone) {
    const std::vector<NamePart> parts = {{"Bisquet", PartKind::Heading},
                                         {"con huevo", PartKind::Remark},
                                         {"queso", PartKind::Remark},
                                         {"y tocino", PartKind::Remark},
                                         {"o jamón", PartKind::Remark}};
    EXPECT_EQ(joined(parts), "Bisquet, con huevo, queso y tocino o jamón");
}

}  // namespace
}  // namespace refgen
