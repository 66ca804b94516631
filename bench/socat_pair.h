#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace vitaplena::bench {

// Two pseudo-terminals joined by socat, like two serial ports on a null-modem cable: what is
// written to one end arrives at the other. The ends are links in a fresh temporary folder;
// socat ends with the object.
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
    const QString& error() const { return error_; }
    QString a() const { return dir_.filePath(QStringLiteral("a")); }
    QString b() const { return dir_.filePath(QStringLiteral("b")); }

  private:
    QTemporaryDir dir_;
    std::unique_ptr<QProcess> socat_;
    QString error_;
};

}  // namespace vitaplena::bench
