#pragma once

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <filesystem>
#include <string>

// What the benchmarks over the program's tables share: a scratch data folder
// of their own under the system's temporary folder, and a main that runs them
// inside an application object (the grid model counts between events) and
// removes the folder afterwards (window_bench_main.h: the same for windows).
namespace vitaplena::bench {

inline std::string scratchFolder(const char* name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

template <typename Application = QCoreApplication>
int runBenchmarks(int argc, char** argv, const std::string& folder) {
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(folder);
    return 0;
}

}  // namespace vitaplena::bench
