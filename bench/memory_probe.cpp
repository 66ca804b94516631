#include "memory_probe.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// Private memory now: resident pages less those shared with files.
long privateBytes() {
    long size = 0, resident = 0, shared = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld %ld", &size, &resident, &shared) != 3) resident = shared = 0;
        std::fclose(f);
    }
    return (resident - shared) * sysconf(_SC_PAGESIZE);
}

long statusKb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(key);
    while (std::getline(status, line))
        if (line.compare(0, n, key) == 0) return std::stol(line.substr(n + 1));
    return 0;
}

}  // namespace

MemoryProbe::MemoryProbe() : sampler_([this] { sample(); }) {}

MemoryProbe::~MemoryProbe() {
    running_ = false;
    sampler_.join();
}

void MemoryProbe::sample() {
    while (running_) {
        const long now = privateBytes();
        if (now > peakPrivate_) peakPrivate_ = now;
        if (now > overallPrivate_) overallPrivate_ = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void MemoryProbe::restart() {
    // Writing 5 to clear_refs starts the kernel's resident peak again.
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
    peakPrivate_ = privateBytes();
}

long MemoryProbe::peakResidentMb() const {
    return statusKb("VmHWM:") >> 10;
}

long MemoryProbe::peakPrivateMb() const {
    return std::max(peakPrivate_.load(), privateBytes()) >> 20;
}
