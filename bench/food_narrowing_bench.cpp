// The food cell's pick-list over the shipped foods (and the personal ones of
// a first start): indexing it when an editor opens on a rebuilt list, the
// narrowing of each keystroke alone, and a keystroke in a real food editor
// with its pop-up list. Run outside the tests, on any display platform:
//   QT_QPA_PLATFORM=offscreen bench_food_narrowing [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <string>

#include "bench/record_folder.h"
#include "bench/window_bench_main.h"
#include "foods/windows/food_name_editor.h"
#include "foods/windows/food_pick_index.h"
#include "store/app_context.h"
#include "store/shared_lists.h"

namespace {

using vitaplena::FoodNameEditor;
using vitaplena::FoodPickIndex;

const std::string& folder() {
    static const std::string path = vitaplena::bench::scratchFolder("bench_food_narrowing");
    return path;
}

// The pick-list as the shell builds it over a first start's data folder.
const std::vector<vitaplena::PickFood>& pickList() {
    static const std::vector<vitaplena::PickFood> foods = [] {
        vitaplena::bench::makeRecordFolder(folder());
        vitaplena::AppContext context;
        context.dataFolder = folder();
        vitaplena::FILLINGREDS(context);
        return context.lists.AINGREDS;
    }();
    return foods;
}

// What a dietitian types, one keystroke at a time: common beginnings, one
// with an accent, one that leaves nothing.
const char* const kTyped[] = {"l",   "le",   "lec",   "lech", "leche", "p", "po",
                              "pol", "poll", "pollo", "plá",  "pláta", "x", "xq"};

void IndexThePickList(benchmark::State& state) {
    const auto& foods = pickList();
    for (auto _ : state) {
        FoodPickIndex index(foods);
        benchmark::DoNotOptimize(index.size());
    }
    state.counters["foods"] = static_cast<double>(foods.size());
}
BENCHMARK(IndexThePickList)->Unit(benchmark::kMillisecond);

void NarrowOneKeystroke(benchmark::State& state) {
    const FoodPickIndex index(pickList());
    size_t next = 0;
    for (auto _ : state) {
        const QString typed = QString::fromUtf8(kTyped[next++ % std::size(kTyped)]);
        benchmark::DoNotOptimize(index.narrow(typed));
    }
}
BENCHMARK(NarrowOneKeystroke)->Unit(benchmark::kMicrosecond);

// One key typed into an open food editor: the narrowed list rebuilt and its
// pop-up shown (or hidden), as the user sees after each key.
void KeystrokeInTheFoodEditor(benchmark::State& state) {
    auto index = std::make_shared<const FoodPickIndex>(pickList());
    QWidget window;
    window.resize(400, 300);
    auto* editor = new FoodNameEditor(&window, index);
    editor->setGeometry(10, 10, 300, 24);
    window.show();
    editor->setFocus();
    const QString word = QStringLiteral("pollo");
    qsizetype typed = 0;
    for (auto _ : state) {
        if (typed == word.size()) {
            state.PauseTiming();
            editor->lineEdit()->clear();
            typed = 0;
            state.ResumeTiming();
        }
        QTest::keyClick(editor, word[typed++].toLatin1());
        QCoreApplication::processEvents();
    }
}
BENCHMARK(KeystrokeInTheFoodEditor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return vitaplena::bench::runWindowBenchmarks(argc, argv, folder());
}
