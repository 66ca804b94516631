#include "shell/os_version.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <QSysInfo>
#include <cstdio>

#include "tests/support/case_names.h"

namespace vitaplena {
namespace {

struct ReleaseCase {
    const char* release;
    std::optional<KernelRelease> expected;
};

class KernelReleases : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(KernelReleases, GiveTheirLeadingNumbersOrNothing) {
    EXPECT_EQ(parseKernelRelease(QString::fromUtf8(GetParam().release)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KernelReleases,
    ::testing::Values(ReleaseCase{"6.1.0-18-amd64", KernelRelease{6, 1, 0}},
                      ReleaseCase{"5.10", KernelRelease{5, 10, 0}},
                      ReleaseCase{"5.15.153.1-microsoft-standard-WSL2", KernelRelease{5, 15, 153}},
                      ReleaseCase{"6.8.0-rc3", KernelRelease{6, 8, 0}},
                      ReleaseCase{"4294967295.0.7", KernelRelease{4294967295U, 0, 7}},
                      ReleaseCase{"", std::nullopt}, ReleaseCase{"6", std::nullopt},
                      ReleaseCase{"6.-rc1", std::nullopt}, ReleaseCase{"Linux 6.1", std::nullopt},
                      ReleaseCase{" 6.1.0", std::nullopt}, ReleaseCase{"x.y.z", std::nullopt},
                      ReleaseCase{"¿6.1?", std::nullopt},
                      ReleaseCase{"4294967296.1.0", std::nullopt},
                      ReleaseCase{"6.1.99999999999", std::nullopt}),
    [](const auto& c) { return testing::caseName(c.param.release); });

struct VersionCase {
    const char* product;
    const char* release;
    const char* name;
    uint32_t major;
    uint32_t minor;
    uint32_t build;
};

class VersionNames : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionNames, FollowTheProductWithVersionAndBuildOrNameTheFailure) {
    const VersionCase& c = GetParam();
    OSVERSION version;
    version.REFRESH(QString::fromUtf8(c.product), QString::fromUtf8(c.release));
    EXPECT_EQ(version.SOSNAME(), QString::fromUtf8(c.name));
    EXPECT_EQ(version.DWMAJORVERSION(), c.major);
    EXPECT_EQ(version.DWMINORVERSION(), c.minor);
    EXPECT_EQ(version.DWBUILDNUMBER(), c.build);
    EXPECT_EQ(version.DWPLATFORMID(), 0U);
    EXPECT_EQ(version.SZCSDVERSION(), 0);
    EXPECT_EQ(version.WSERVICEPACKMAJOR(), 0U);
    EXPECT_EQ(version.WSERVICEPACKMINOR(), 0U);
    EXPECT_EQ(version.WSUITEMASK(), 0U);
    EXPECT_EQ(version.WPRODUCTTYPE(), 0U);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VersionNames,
    ::testing::Values(
        VersionCase{"Debian GNU/Linux 12 (bookworm)", "6.1.0-18-amd64",
                    "Debian GNU/Linux 12 (bookworm)      Version:  6.1      Build:  0", 6, 1, 0},
        VersionCase{"Ubuntu 22.04.4 LTS", "5.15.153.1-microsoft-standard-WSL2",
                    "Ubuntu 22.04.4 LTS      Version:  5.15      Build:  153", 5, 15, 153},
        VersionCase{"Distribución 100% %1 %2", "5.10",
                    "Distribución 100% %1 %2      Version:  5.10      Build:  0", 5, 10, 0},
        VersionCase{"Debian GNU/Linux 12 (bookworm)", "", "Error in Geting Windows Version", 0, 0,
                    0},
        VersionCase{"Debian GNU/Linux 12 (bookworm)", "unknown", "Error in Geting Windows Version",
                    0, 0, 0}),
    [](const auto& c) { return testing::caseName(c.param.release); });

TEST(OsVersion, AFailedRefreshClearsWhatAnEarlierOneRead) {
    OSVERSION version;
    version.REFRESH(QStringLiteral("Debian"), QStringLiteral("6.1.0"));
    version.REFRESH(QStringLiteral("Debian"), QStringLiteral("garbage"));
    EXPECT_EQ(version.SOSNAME(), kOsVersionFailure);
    EXPECT_EQ(version.DWMAJORVERSION(), 0U);
    EXPECT_EQ(version.DWMINORVERSION(), 0U);
}

TEST(OsVersion, DescribesThisMachineAsItsKernelReportsItself) {
    utsname machine{};
    ASSERT_EQ(uname(&machine), 0);
    unsigned major = 0, minor = 0, build = 0;
    ASSERT_GE(std::sscanf(machine.release, "%u.%u.%u", &major, &minor, &build), 2);

    const OSVERSION version;
    EXPECT_EQ(version.DWMAJORVERSION(), major);
    EXPECT_EQ(version.DWMINORVERSION(), minor);
    EXPECT_EQ(version.DWBUILDNUMBER(), build);
    EXPECT_TRUE(version.SOSNAME().startsWith(QSysInfo::prettyProductName() +
                                             QStringLiteral("      Version:  ")))
        << version.SOSNAME().toStdString();
}

}  // namespace
}  // namespace vitaplena
