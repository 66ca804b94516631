/*
 * Starts socat with two raw, non-echoing pty ends linked inside a temporary folder. It then polls
 * every 5 ms until both links exist, recording the first failure in error_ instead of throwing.
 * kill and the destructor share one path, which acts only while socat is still running.
 */
#include "tests/support/socat_pair.h"

#include <QStandardPaths>
#include <QThread>
#include <filesystem>

namespace vitaplena::testing {
namespace {

// Generous: socat starts in milliseconds, but a loaded machine may be slow.
constexpr int kStartLimitMs = 20000;

QString ptyEnd(const std::string& link) {
    return QString::fromStdString("pty,raw,echo=0,link=" + link);
}

}  // namespace

bool SocatPair::available() {
    return !QStandardPaths::findExecutable("socat").isEmpty();
}

SocatPair::SocatPair() : socat_(std::make_unique<QProcess>()) {
    // a() and b() are paths inside this folder, so without it socat is never started.
    if (!dir_.isValid()) {
        error_ = "no temporary folder: " + dir_.errorString().toStdString();
        return;
    }
    socat_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    socat_->start(QStandardPaths::findExecutable("socat"), {ptyEnd(a()), ptyEnd(b())});
    if (!socat_->waitForStarted(kStartLimitMs)) {
        error_ = "socat did not start: " + socat_->errorString().toStdString();
        return;
    }
    for (int waited = 0; waited < kStartLimitMs; waited += 5) {
        if (std::filesystem::exists(a()) && std::filesystem::exists(b())) return;
        // A socat that has already exited will make no links, so the wait stops at once instead of
        // running to the limit.
        if (socat_->state() == QProcess::NotRunning) break;
        QThread::msleep(5);
    }
    error_ = "socat made no pseudo-terminal pair";
}

SocatPair::~SocatPair() {
    kill();
}

std::string SocatPair::end(const char* name) const {
    return dir_.filePath(QString::fromLatin1(name)).toStdString();
}

void SocatPair::kill() {
    // A second call, for example the destructor after an explicit kill, returns here.
    if (socat_->state() == QProcess::NotRunning) return;
    socat_->kill();
    socat_->waitForFinished(kStartLimitMs);
}

}  // namespace vitaplena::testing
