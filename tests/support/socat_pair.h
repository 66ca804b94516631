#pragma once

#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <string>

namespace vitaplena::testing {

// Two pseudo-terminals joined by socat, like two serial ports joined by a null-modem cable:
// what is written to one end arrives at the other. The ends are links in a fresh temporary
// folder; socat ends with the object, or when one end is closed after use. The tests and the
// benchmarks of the serial link share it, so it needs nothing beyond Qt.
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
    std::string a() const { return end("a"); }
    std::string b() const { return end("b"); }
    // Ends socat at once, as when the cable is pulled out.
    void kill();

  private:
    std::string end(const char* name) const;

    QTemporaryDir dir_;
    std::unique_ptr<QProcess> socat_;
    std::string error_;
};

}  // namespace vitaplena::testing
