// A keystroke in the search field of the food catalogue over the shipped
// foods of a first start: the soft seek in name order, the grid moved to the
// row found and the rows in view read and painted, as the user sees after
// each key. Run outside the tests, on any display platform:
//   QT_QPA_PLATFORM=offscreen bench_food_catalogue [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <string>

#include "bench/record_folder.h"
#include "bench/window_bench_main.h"
#include "foods/windows/ingredientes.h"
#include "platform/ui/table_order_model.h"
#include "store/app_context.h"
#include "store/shared_lists.h"
#include "store/shared_servers.h"
#include "xbase/table.h"

namespace {

const std::string& folder() {
    static const std::string path = vitaplena::bench::scratchFolder("bench_food_catalogue");
    return path;
}

// What a dietitian types, a word at a time, each key one keystroke; the
// catalogue's names begin in capitals.
const char* const kWords[] = {"Pollo", "Leche", "Manzana", "Tortilla", "Queso", "Xq"};

void SearchKeystrokeInTheFoodCatalogue(benchmark::State& state) {
    vitaplena::bench::makeRecordFolder(folder());
    vitaplena::AppContext context;
    context.dataFolder = folder();
    vitaplena::ABREBD(context);
    vitaplena::DEFENCABEZADOS(context.lists);
    vitaplena::FILLINGREDS(context);
    {
        vitaplena::INGREDIENTES window(nullptr, context, false);
        window.resize(1100, 640);
        window.show();
        QCoreApplication::processEvents();
        auto* search = window.findChild<QLineEdit*>(QStringLiteral("BUSCAR"));
        size_t word = 0;
        qsizetype typed = 0;
        for (auto _ : state) {
            const QString text = QString::fromLatin1(kWords[word % std::size(kWords)]);
            if (typed == text.size()) {
                state.PauseTiming();
                search->clear();
                QCoreApplication::processEvents();
                typed = 0;
                ++word;
                state.ResumeTiming();
                continue;
            }
            QTest::keyClick(search, text[typed++].toLatin1());
            QCoreApplication::processEvents();
        }
        state.counters["foods"] = window.rows() ? window.rows()->rowCount() : 0;
    }
    vitaplena::CIERRABD(context);
}
BENCHMARK(SearchKeystrokeInTheFoodCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return vitaplena::bench::runWindowBenchmarks(argc, argv, folder());
}
