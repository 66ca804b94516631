// The anthropometric page's indicators worked out again after one field
// changes: the skinfold chain with both body-fat look-ups, the energy and
// index, the frame, the ratios and the excess fat, over a record model whose
// reference tables (the shipped ones) were read once. Headless: the page's logic, not its
// widgets. Run outside the tests:
//   bench_anthropometry [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <QString>
#include <string>

#include "assessment/anthropometry_indicators.h"
#include "assessment/record_assessment.h"
#include "bench/qt_bench_main.h"
#include "bench/record_folder.h"
#include "record/record_model.h"
#include "xbase/date.h"

namespace {

const std::string kFoods = "VpIngreds.Dbf";

const std::string& folder() {
    static const std::string path = vitaplena::bench::scratchFolder("bench_anthropometry");
    return path;
}

void makeFolder() {
    static const bool made = [] {
        vitaplena::bench::makeRecordFolder(folder());
        return true;
    }();
    (void)made;
}

// A woman of 35 whose triceps skinfold changes: every rule of the page runs
// once, as after a field changes and the focus moves on.
void RecomputeAfterOneChange(benchmark::State& state) {
    makeFolder();
    vitaplena::RecordModel model(folder(), kFoods);
    model.record().DNACIMIENTO = *xbase::Date::fromYmd(1990, 5, 1);
    model.record().NPESOHABITUAL = 75;
    model.facts().NEDAD = 35;
    model.facts().LESMUJER = true;
    vitaplena::RecordAssessment lookups(model);
    vitaplena::AnthropometryIndicators indicators(model, lookups);
    vitaplena::AnthropometryFields page{.NALTURA = 165,
                                        .NPESO = 68,
                                        .NCINTURA = 80,
                                        .NCADERA = 98,
                                        .NBRAZO = 29,
                                        .NMUNECA = 15.5,
                                        .NBICIPITAL = 9,
                                        .NTRICIPITAL = 14,
                                        .NSUBESCAPULAR = 12,
                                        .NSUPRAILIACO = 10};
    indicators.EDITFOCUSCHANGE(QStringLiteral("NTRICIPITAL"), page);  // the tables read once
    const QString fields[] = {QStringLiteral("NTRICIPITAL"), QStringLiteral("NPESO"),
                              QStringLiteral("NMUNECA"), QStringLiteral("NCADERA"),
                              QStringLiteral("NPCTGRASACORP")};
    double triceps = 10;
    for (auto _ : state) {
        page.NTRICIPITAL = triceps;
        triceps = triceps >= 30 ? 10 : triceps + 0.5;
        for (const QString& field : fields)
            benchmark::DoNotOptimize(indicators.EDITFOCUSCHANGE(field, page));
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(RecomputeAfterOneChange)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return vitaplena::bench::runBenchmarks(argc, argv, folder());
}
