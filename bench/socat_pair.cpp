#include "bench/socat_pair.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

namespace vitaplena::bench {
namespace {

// Generous: socat starts in milliseconds, but a loaded machine may be slow.
constexpr int kStartLimitMs = 20000;

QString ptyEnd(const QString& link) {
    return QStringLiteral("pty,raw,echo=0,link=") + link;
}

bool bothEndsThere(const SocatPair& pair) {
    return QFileInfo::exists(pair.a()) && QFileInfo::exists(pair.b());
}

}  // namespace

bool SocatPair::available() {
    return !QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty();
}

SocatPair::SocatPair() : socat_(std::make_unique<QProcess>()) {
    if (!dir_.isValid()) {
        error_ = QStringLiteral("no temporary folder: ") + dir_.errorString();
        return;
    }
    socat_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    socat_->start(QStandardPaths::findExecutable(QStringLiteral("socat")),
                  {ptyEnd(a()), ptyEnd(b())});
    if (!socat_->waitForStarted(kStartLimitMs)) {
        error_ = QStringLiteral("socat did not start: ") + socat_->errorString();
        return;
    }
    for (int waited = 0; waited < kStartLimitMs; waited += 5) {
        if (bothEndsThere(*this)) return;
        if (socat_->state() == QProcess::NotRunning) break;
        QThread::msleep(5);
    }
    error_ = QStringLiteral("socat made no pseudo-terminal pair");
}

SocatPair::~SocatPair() {
    if (socat_->state() == QProcess::NotRunning) return;
    socat_->kill();
    socat_->waitForFinished(kStartLimitMs);
}

}  // namespace vitaplena::bench
