// A patient list over 10,000 patients through the grid model: the first
// screen of a fresh model and the search of a typed name, with the counting
// and refresh behind them. Run outside the tests:
//   bench_grid_model [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/qt_bench_main.h"
#include "bench/spanish_names.h"
#include "platform/ui/table_order_model.h"
#include "store/creators.h"
#include "xbase/date.h"
#include "xbase/table.h"

namespace {

using vitaplena::bench::kNames;
using vitaplena::bench::kSurnames;
using vitaplena::ui::TableColumn;
using vitaplena::ui::TableOrderModel;
using xbase::Table;

constexpr int kPatients = 10000;

const std::string& folder() {
    static const std::string path = vitaplena::bench::scratchFolder("bench_grid_model");
    return path;
}

// Pacientes.DBF as the program creates it, with 10,000 patients made once.
Table& patients() {
    static std::unique_ptr<Table> table = [] {
        std::filesystem::create_directories(folder());
        vitaplena::CREATE_PACIENTES(folder());
        auto writer = Table::open(folder() + "/PACIENTES.DBF", xbase::OpenOptions::exclusiveUse());
        std::mt19937 random(2024);
        const xbase::Date born = *xbase::Date::fromYmd(1940, 1, 1);
        for (int i = 1; i <= kPatients; ++i) {
            writer->append();
            writer->putNumber("NUMERO", i);
            writer->putString("APELLIDOS", std::string(kSurnames[random() % std::size(kSurnames)]) +
                                               " " + kSurnames[random() % std::size(kSurnames)]);
            writer->putString("NOMBRES", kNames[random() % std::size(kNames)]);
            writer->putDate("NACIMIENTO", born.addDays(static_cast<int32_t>(random() % 29000)));
            writer->putString("SEXO", random() % 2 ? "F" : "M");
        }
        writer->close();
        return Table::open(folder() + "/PACIENTES.DBF");
    }();
    return *table;
}

std::vector<TableColumn> patientColumns() {
    return {TableColumn::ofField(QStringLiteral("Expediente"), "NUMERO",
                                 Qt::AlignRight | Qt::AlignVCenter),
            TableColumn::ofField(QStringLiteral("Apellidos"), "APELLIDOS"),
            TableColumn::ofField(QStringLiteral("Nombres"), "NOMBRES"),
            TableColumn::ofField(QStringLiteral("Nacimiento"), "NACIMIENTO")};
}

// What a user types to find a patient: the start of a surname, 3 to 9 letters.
std::vector<QString> typedNames() {
    std::mt19937 random(11);
    std::vector<QString> out;
    for (int i = 0; i < 256; ++i) {
        const QString surname = QString::fromUtf8(kSurnames[random() % std::size(kSurnames)]);
        out.push_back(surname.left(3 + static_cast<int>(random() % 7)));
    }
    return out;
}

void countAll(TableOrderModel& model) {
    while (model.canFetchMore({}))
        model.fetchMore({});
}

// A window opens on the list: a fresh model, and every column of rows 0 to 40.
void FirstScreen(benchmark::State& state) {
    Table& table = patients();
    for (auto _ : state) {
        TableOrderModel model(table, "APELLIDOS", patientColumns());
        for (int row = 0; row <= 40; ++row)
            for (int column = 0; column < model.columnCount(); ++column)
                benchmark::DoNotOptimize(model.index(row, column).data());
    }
}
BENCHMARK(FirstScreen)->Unit(benchmark::kMillisecond);

// The user types a name in a list whose rows are counted, as they are
// moments after it opens.
void FindTypedName(benchmark::State& state) {
    TableOrderModel model(patients(), "APELLIDOS", patientColumns());
    countAll(model);
    const std::vector<QString> names = typedNames();
    size_t next = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(model.seekRow(names[next++ % names.size()]));
}
BENCHMARK(FindTypedName)->Unit(benchmark::kMicrosecond);

// The worst case: a name typed before the counting got anywhere, in a model
// just made, so finding its row counts up to it.
void FindTypedNameInAFreshModel(benchmark::State& state) {
    const std::vector<QString> names = typedNames();
    size_t next = 0;
    for (auto _ : state) {
        TableOrderModel model(patients(), "APELLIDOS", patientColumns());
        benchmark::DoNotOptimize(model.seekRow(names[next++ % names.size()]));
    }
}
BENCHMARK(FindTypedNameInAFreshModel)->Unit(benchmark::kMillisecond);

// The counting a fresh model does between events, all of it.
void CountEveryRow(benchmark::State& state) {
    for (auto _ : state) {
        TableOrderModel model(patients(), "APELLIDOS", patientColumns());
        countAll(model);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(CountEveryRow)->Unit(benchmark::kMillisecond);

// A periodic refresh that finds nothing changed.
void RefreshUnchanged(benchmark::State& state) {
    TableOrderModel model(patients(), "APELLIDOS", patientColumns());
    countAll(model);
    for (auto _ : state)
        benchmark::DoNotOptimize(model.refresh());
}
BENCHMARK(RefreshUnchanged)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return vitaplena::bench::runBenchmarks(argc, argv, folder());
}
