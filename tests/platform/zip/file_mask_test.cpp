#include "platform/zip/file_mask.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

namespace vitaplena {
namespace {

struct MaskCase {
    const char* name;
    const char* mask;
    bool matches;
};

void PrintTo(const MaskCase& c, std::ostream* os) {
    *os << '"' << c.name << "\" ~ \"" << c.mask << '"';
}

class FileMask : public ::testing::TestWithParam<MaskCase> {};

TEST_P(FileMask, MatchesWithWildcardsInAnyLetterCase) {
    EXPECT_EQ(matchesMask(GetParam().name, GetParam().mask), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileMask,
    ::testing::Values(MaskCase{"Consulta1.DBF", "Consulta*.*", true},
                      MaskCase{"CONSULTA1X.CDX", "Consulta*.*", true},
                      MaskCase{"consultar2.fpt", "Consulta*.*", true},
                      MaskCase{"Recordatorios.RPT", "recordat*.*", true},
                      MaskCase{"PACIENTES.DBF", "pacientes.*", true},
                      MaskCase{"pacientes", "pacientes.*", false},
                      MaskCase{"Vitaplena.DBF", "Vitaplena.DBF", true},
                      MaskCase{"vitaplena.dbf", "Vitaplena.DBF", true},
                      MaskCase{"Vitaplena.CDX", "Vitaplena.DBF", false},
                      MaskCase{"VpRecetasMast.Dbf", "VpRecetas*.*", true},
                      MaskCase{"VpIngreds.Dbf", "VpRecetas*.*", false},
                      MaskCase{"MenuMaster.DBF", "*.DBF", true}, MaskCase{"a.CDX", "?.cdx", true},
                      MaskCase{"ab.CDX", "?.cdx", false}, MaskCase{"x.dbf.bak", "*.dbf", false},
                      MaskCase{"", "*", true}, MaskCase{"", "?", false},
                      MaskCase{"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*a*c", false}),
    [](const auto& p) {
        return vitaplena::testing::caseName(p.param.name) + "_against_" +
               vitaplena::testing::caseName(p.param.mask);
    });

TEST(FileMaskList, MatchesWhenAnyMaskDoes) {
    const std::vector<std::string> masks{"*.DBF", "*.CDX"};
    EXPECT_TRUE(matchesAnyMask("a.cdx", masks));
    EXPECT_FALSE(matchesAnyMask("a.fpt", masks));
    EXPECT_FALSE(matchesAnyMask("a.dbf", {}));
}

}  // namespace
}  // namespace vitaplena
