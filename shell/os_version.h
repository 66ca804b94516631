#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace vitaplena {

// The three numbers at the head of a kernel release such as "6.1.0-18-amd64".
struct KernelRelease {
    uint32_t major = 0;
    uint32_t minor = 0;
    uint32_t build = 0;
    bool operator==(const KernelRelease&) const = default;
};

// The release's leading "major.minor" and its optional ".build" (0 when
// missing); whatever follows them ("-18-amd64", "-rc1") is left aside.
// Nothing when the text does not begin with two numbers, or when one of them
// does not fit in 32 bits.
std::optional<KernelRelease> parseKernelRelease(const QString& release);

// The name the version takes when the kernel release cannot be read.
inline const QString kOsVersionFailure = QStringLiteral("Error in Geting Windows Version");

// The running operating system: its name and kernel version. The members of
// service packs, suites, products and platforms have no counterpart here and
// stay 0.
class OSVERSION {
  public:
    // Clears every member and reads the running system.
    OSVERSION();

    // Reads the running system's name and kernel release again.
    void REFRESH();
    // Fills the members from a product name and a kernel release as the
    // system reports them: the name followed by "      Version:  " major.minor
    // and "      Build:  " build; an unreadable release zeroes the four 32-bit
    // members and names the failure instead.
    void REFRESH(const QString& productName, const QString& kernelRelease);

    const QString& SOSNAME() const { return sOSName_; }
    uint32_t DWMAJORVERSION() const { return dwMajorVersion_; }
    uint32_t DWMINORVERSION() const { return dwMinorVersion_; }
    uint32_t DWBUILDNUMBER() const { return dwBuildNumber_; }
    uint32_t DWPLATFORMID() const { return dwPlatformId_; }
    char SZCSDVERSION() const { return szCSDVersion_; }
    uint16_t WSERVICEPACKMAJOR() const { return wServicePackMajor_; }
    uint16_t WSERVICEPACKMINOR() const { return wServicePackMinor_; }
    uint16_t WSUITEMASK() const { return wSuiteMask_; }
    uint8_t WPRODUCTTYPE() const { return wProductType_; }

  private:
    QString sOSName_;
    uint32_t dwMajorVersion_ = 0;
    uint32_t dwMinorVersion_ = 0;
    uint32_t dwBuildNumber_ = 0;
    uint32_t dwPlatformId_ = 0;
    char szCSDVersion_ = 0;
    uint16_t wServicePackMajor_ = 0;
    uint16_t wServicePackMinor_ = 0;
    uint16_t wSuiteMask_ = 0;
    uint8_t wProductType_ = 0;
};

}  // namespace vitaplena
