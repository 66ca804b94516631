// The nutrient totals of a 20-line recall meal over the shipped foods (about
// 8,000 of them), as the recall summary and save compute each meal: twenty
// look-ups by key, the unit rules and 46 rounded slots per line, with both
// tables' orders restored. Run outside the tests:
//   bench_nutrient_totals [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <QString>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/qt_bench_main.h"
#include "bench/record_folder.h"
#include "foods/food_line.h"
#include "foods/nutrient_totals.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"

namespace {

using vitaplena::BARRAYSERVER;

const std::string& folder() {
    static const std::string path = vitaplena::bench::scratchFolder("bench_nutrient_totals");
    return path;
}

std::unique_ptr<xbase::Table> openShared(const std::string& file) {
    return xbase::Table::open(xbase::resolvePath(folder(), file));
}

// Twenty foods spread over the table, each in its own unit, in grams, in
// cups or in kilograms by turns, so every unit rule runs.
std::vector<BARRAYSERVER::Row> twentyLines(xbase::Table& foods) {
    const QString units[] = {QString(), QStringLiteral("g"), QStringLiteral("taza"),
                             QStringLiteral("Kg")};
    const uint32_t stride = std::max<uint32_t>(foods.recCount() / 20, 1);
    std::vector<BARRAYSERVER::Row> lines;
    for (uint32_t i = 0; lines.size() < 20 && i * stride + 1 <= foods.recCount(); ++i) {
        foods.goTo(i * stride + 1);
        const QString own = QString::fromStdString(foods.getText("U_INDIV"));
        const QString unit = units[lines.size() % 4].isEmpty() ? own : units[lines.size() % 4];
        lines.push_back({QVariant(), 1.0, double(lines.size() + 1), foods.getNumber("CLAVE"),
                         lines.size() % 4 == 3 ? 0.2 : 1.5, unit, own, 0.0, 0.0, 0.0, QString()});
    }
    return lines;
}

void CalculadatosOfATwentyLineMeal(benchmark::State& state) {
    vitaplena::bench::makeRecordFolder(folder());
    const auto foods = openShared("VpIngreds.Dbf");
    const auto personal = openShared("Personal.DBF");
    const std::vector<BARRAYSERVER::Row> lines = twentyLines(*foods);
    foods->setOrder("NOMBRE");
    for (auto _ : state)
        benchmark::DoNotOptimize(vitaplena::CALCULADATOS(*foods, *personal, lines, 1));
    state.counters["lines"] = static_cast<double>(lines.size());
    state.counters["foods"] = foods->recCount();
}
BENCHMARK(CalculadatosOfATwentyLineMeal)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return vitaplena::bench::runBenchmarks(argc, argv, folder());
}
