// The anthropometric page's indicators worked out again after one field
// changes: the skinfold chain with both body-fat look-ups, the energy and
// index, the frame, the ratios and the excess fat, over a record model whose
// reference tables were read once. Headless: the page's logic, not its
// widgets. Run outside the tests:
//   bench_anthropometry [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <QString>
#include <filesystem>
#include <string>

#include "assessment/anthropometry_indicators.h"
#include "assessment/record_assessment.h"
#include "bench/qt_bench_main.h"
#include "record/record_model.h"
#include "store/creators.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"

namespace {

using xbase::Table;

const std::string kFoods = "VpIngreds.Dbf";

const std::string& folder() {
    static const std::string path = vitaplena::bench::scratchFolder("bench_anthropometry");
    return path;
}

std::unique_ptr<Table> openExclusive(const std::string& file) {
    return Table::open(xbase::resolvePath(folder(), file), xbase::OpenOptions::exclusiveUse());
}

// The shipped reference tables the indicators do not read, as one-field
// tables with one tag: enough for the record window to open them.
void writeStandIns() {
    for (const char* file :
         {"IMCNinos.Dbf", "EnergiaNinos.Dbf", "NinosRef1.Dbf", "NinosRef2.Dbf"}) {
        Table::create(folder() + "/" + file, {{"CLAVE", 'N', 4, 0}});
        auto table = openExclusive(file);
        table->createTag("CLAVE", "CLAVE");
        table->close();
    }
    Table::create(folder() + "/IDR.DBF",
                  {{"SEXO", 'C', 1, 0}, {"EDAD", 'N', 5, 1}, {"ESPECIAL", 'C', 10, 0}});
    openExclusive("IDR.DBF")->close();
}

// Both body-fat tables whole: every sum from 5 to 250 mm for both sexes, and
// the five age bands.
void writeFatTables() {
    Table::create(folder() + "/GrasaPliegue.DBF", {{"SEXO", 'C', 1, 0},
                                                   {"SUMA", 'N', 3, 0},
                                                   {"MENOS30", 'N', 5, 1},
                                                   {"DE30A39", 'N', 5, 1},
                                                   {"DE40A49", 'N', 5, 1},
                                                   {"MAS50", 'N', 5, 1}});
    auto skinfolds = openExclusive("GrasaPliegue.DBF");
    skinfolds->createTag("PRINCIPAL", "SEXO+STR(SUMA,3)");
    for (const char* sex : {"H", "M"}) {
        for (int sum = 5; sum <= 250; sum += 5) {
            skinfolds->append();
            skinfolds->putString("SEXO", sex);
            skinfolds->putNumber("SUMA", sum);
            for (const char* field : {"MENOS30", "DE30A39", "DE40A49", "MAS50"})
                skinfolds->putNumber(field, 5 + sum * 0.15);
        }
    }
    skinfolds->close();
    Table::create(folder() + "/GrasaIdeal.DBF", {{"SEXO", 'C', 1, 0},
                                                 {"EDAD", 'N', 3, 0},
                                                 {"INFERIOR", 'N', 4, 1},
                                                 {"SUPERIOR", 'N', 4, 1}});
    auto ideal = openExclusive("GrasaIdeal.DBF");
    ideal->createTag("PRINCIPAL", "SEXO+STR(EDAD,3)");
    for (const char* sex : {"H", "M"}) {
        for (int age : {30, 40, 50, 60, 100}) {
            ideal->append();
            ideal->putString("SEXO", sex);
            ideal->putNumber("EDAD", age);
            ideal->putNumber("INFERIOR", 20);
            ideal->putNumber("SUPERIOR", 32);
        }
    }
    ideal->close();
}

void makeFolder() {
    static const bool made = [] {
        std::filesystem::remove_all(folder());
        std::filesystem::create_directories(folder());
        vitaplena::CREABASES(folder());
        vitaplena::CREATE_VPINGREDS(folder());
        vitaplena::CREATE_RECOMIENDA(folder());
        writeStandIns();
        writeFatTables();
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
