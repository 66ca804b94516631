#pragma once

#include <QProcess>
#include <memory>
#include <string>

#include "tests/xbase/support/temp_dir.h"

namespace vitaplena::testing {

// Two pseudo-terminals joined by socat, like two serial ports joined by a null-modem cable:
// what is written to one end arrives at the other. The ends are links in a fresh temporary
// folder; socat ends with the object, or when one end is closed after use.
class SocatPair {
  public:
    // Starts socat and waits until both ends are there; check error() for a failure.
    SocatPair();
    ~SocatPair();
    SocatPair(const SocatPair&) = delete;
    SocatPair& operator=(const SocatPair&) = delete;

    // Whether a socat program can be found.
    static bool available();

    // Empty when both ends are ready, else what went wrong.
    const std::string& error() const { return error_; }
    std::string a() const { return dir_.file("a"); }
    std::string b() const { return dir_.file("b"); }
    // Ends socat at once, as when the cable is pulled out.
    void kill();

  private:
    xbase::testing::TempDir dir_;
    std::unique_ptr<QProcess> socat_;
    std::string error_;
};

}  // namespace vitaplena::testing
