#pragma once

#include <atomic>
#include <thread>

// Peak memory of this process, step by step. Two figures: resident memory as
// the kernel counts it, which includes pages of files read through mappings
// (the operating system's cache, shared and dropped at will), and private
// memory, what the process itself allocated. The kernel keeps no peak of
// the latter, so a thread samples it every millisecond.
class MemoryProbe {
  public:
    MemoryProbe();
    ~MemoryProbe();
    MemoryProbe(const MemoryProbe&) = delete;
    MemoryProbe& operator=(const MemoryProbe&) = delete;

    // Starts a new step: both peaks begin again from what is in use now.
    void restart();
    long peakResidentMb() const;
    long peakPrivateMb() const;
    // The highest private peak of any step since the probe started.
    long overallPrivateMb() const { return overallPrivate_ >> 20; }

  private:
    void sample();

    std::atomic<bool> running_{true};
    std::atomic<long> peakPrivate_{0};
    std::atomic<long> overallPrivate_{0};
    std::thread sampler_;
};
