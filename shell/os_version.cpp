#include "shell/os_version.h"

#include <QRegularExpression>
#include <QSysInfo>

namespace vitaplena {

namespace {

// A number of the release, or nothing when it does not fit in 32 bits.
std::optional<uint32_t> releaseNumber(const QRegularExpressionMatch& match, int group) {
    if (!match.hasCaptured(group)) return 0U;
    bool ok = false;
    const uint number = match.captured(group).toUInt(&ok);
    if (!ok) return std::nullopt;
    return number;
}

}  // namespace

std::optional<KernelRelease> parseKernelRelease(const QString& release) {
    static const QRegularExpression head(QStringLiteral("^([0-9]+)\\.([0-9]+)(?:\\.([0-9]+))?"));
    const QRegularExpressionMatch match = head.match(release);
    if (!match.hasMatch()) return std::nullopt;
    const auto major = releaseNumber(match, 1);
    const auto minor = releaseNumber(match, 2);
    const auto build = releaseNumber(match, 3);
    if (!major || !minor || !build) return std::nullopt;
    return KernelRelease{*major, *minor, *build};
}

OSVERSION::OSVERSION() {
    REFRESH();
}

void OSVERSION::REFRESH() {
    REFRESH(QSysInfo::prettyProductName(), QSysInfo::kernelVersion());
}

void OSVERSION::REFRESH(const QString& productName, const QString& kernelRelease) {
    const std::optional<KernelRelease> release = parseKernelRelease(kernelRelease);
    if (!release) {
        dwMajorVersion_ = dwMinorVersion_ = dwBuildNumber_ = dwPlatformId_ = 0;
        sOSName_ = kOsVersionFailure;
        return;
    }
    dwMajorVersion_ = release->major;
    dwMinorVersion_ = release->minor;
    dwBuildNumber_ = release->build;
    // One arg() for all four, so that a "%" in the product name stays text.
    sOSName_ = QStringLiteral("%1      Version:  %2.%3      Build:  %4")
                   .arg(productName, QString::number(release->major),
                        QString::number(release->minor), QString::number(release->build));
}

}  // namespace vitaplena
