#pragma once

#include <QApplication>
#include <string>

#include "bench/qt_bench_main.h"

namespace vitaplena::bench {

// runBenchmarks for the benchmarks that show windows: a widget application,
// on the offscreen platform unless the environment names another.
inline int runWindowBenchmarks(int argc, char** argv, const std::string& folder) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return runBenchmarks<QApplication>(argc, argv, folder);
}

}  // namespace vitaplena::bench
