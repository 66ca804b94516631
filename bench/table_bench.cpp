// The engine's workload on one patient-like table, step by step, printing
// records per second, file sizes and peak memory. Run outside the tests:
//   bench_table [RECORDS] [FOLDER]
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "xbase/table.h"

namespace {

using Clock = std::chrono::steady_clock;
using xbase::Date;
using xbase::OpenMode;
using xbase::Table;
using xbase::Value;

const std::vector<xbase::FieldSpec> kFields = {
    {"NUMERO", 'N', 6, 0}, {"FECHA", 'D', 8, 0},  {"NOMBRE", 'C', 30, 0},
    {"PESO", 'N', 6, 2},   {"ALTURA", 'N', 5, 1}, {"NOTAS", 'C', 40, 0},
};

long peakMemoryMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

void report(const char* step, uint64_t operations, Clock::time_point start) {
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("%-44s %10llu ops %8.3f s %12.0f /s   peak %ld MB\n", step,
                static_cast<unsigned long long>(operations), seconds, operations / seconds,
                peakMemoryMb());
    std::fflush(stdout);
}

std::string nameFor(uint32_t i) {
    static const char* first[] = {"ANA",    "LUIS",  "MARIA", "JOSE",
                                  "CARMEN", "PEDRO", "ROSA",  "JUAN"};
    static const char* last[] = {"LOPEZ", "PEREZ", "GARCIA", "RUIZ", "DIAZ", "MORENO", "NUNEZ"};
    return std::string(last[(i * 7919u) % 7]) + " " + first[(i * 104729u) % 8] + " " +
           std::to_string(i % 9973);
}

void fillRecord(Table& t, uint32_t i, Date base) {
    t.put(size_t{0}, Value::numeric(i % 100000));
    t.put(size_t{1}, Value::ofDate(base.addDays(static_cast<int32_t>(i % 3650))));
    t.put(size_t{2}, Value::character(nameFor(i)));
    t.put(size_t{3}, Value::numeric(50 + (i % 5000) / 100.0));
    t.put(size_t{4}, Value::numeric(150 + (i % 500) / 10.0));
    t.put(size_t{5}, Value::character("nota"));
}

std::unique_ptr<Table> openTable(const std::string& path, OpenMode mode) {
    xbase::OpenOptions options;
    options.mode = mode;
    options.lockTimeoutMs = 5000;
    return Table::open(path, options);
}

}  // namespace

int main(int argc, char** argv) {
    const uint32_t records = argc > 1 ? static_cast<uint32_t>(std::atoi(argv[1])) : 1000000;
    const std::string folder =
        argc > 2 ? argv[2] : std::filesystem::temp_directory_path() / "bench_table";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/BENCH.DBF";
    const Date base = *Date::fromYmd(2015, 1, 1);

    Table::create(path, kFields);
    {
        auto t = openTable(path, OpenMode::Exclusive);
        t->createTag("PRINCIPAL", "Str( NUMERO, 6,0)+DToS( FECHA )", true);
        t->createTag("NOMBRE", "NOMBRE");
        auto start = Clock::now();
        for (uint32_t i = 0; i < records; ++i) {
            t->append();
            fillRecord(*t, i, base);
        }
        t->commit();
        report("append, exclusive", records, start);
    }
    {
        auto t = openTable(path, OpenMode::Shared);
        const uint32_t shared = 20000;
        auto start = Clock::now();
        for (uint32_t i = 0; i < shared; ++i) {
            t->append();
            fillRecord(*t, records + i, base);
            t->commit();
            t->unlockAll();
        }
        report("append, shared (lock, commit, unlock each)", shared, start);

        std::mt19937 random(42);
        const uint32_t seeks = 200000;
        t->setOrder("NOMBRE");
        start = Clock::now();
        uint32_t found = 0;
        for (uint32_t i = 0; i < seeks; ++i)
            found += t->seek(Value::character(nameFor(random() % records)));
        report("exact seek, shared", seeks, start);
        if (found != seeks) std::printf("  (only %u of %u found)\n", found, seeks);

        t->setOrder("PRINCIPAL");
        char key[16];
        start = Clock::now();
        int64_t days = 0;
        for (uint32_t i = 0; i < seeks; ++i) {
            std::snprintf(key, sizeof key, "%6u", static_cast<unsigned>(random() % 100000));
            t->seek(Value::character(key), true);
            days += t->getDate("FECHA").julian();
        }
        report("soft seek on the descending tag, shared", seeks, start);

        t->setOrder("NOMBRE");
        start = Clock::now();
        uint64_t walked = 0;
        for (t->goTop(); !t->eof(); t->skip())
            ++walked;
        report("walk of the NOMBRE tag", walked, start);

        t->setOrder(size_t{0});
        start = Clock::now();
        walked = 0;
        for (t->goTop(); !t->eof(); t->skip())
            ++walked;
        report("scan in record order", walked, start);
    }
    {
        auto t = openTable(path, OpenMode::Exclusive);
        const uint32_t total = t->recCount();
        auto start = Clock::now();
        t->reindex();
        report("reindex (keys of both tags)", 2ull * total, start);

        for (uint32_t r = 10; r <= total; r += 10) {
            t->goTo(r);
            t->deleteRecord();
        }
        t->commit();
        start = Clock::now();
        t->pack();
        report("pack after deleting every tenth record", total, start);
    }
    for (const char* ext : {".DBF", ".CDX"})
        std::printf("%s: %.1f MB\n", ext,
                    std::filesystem::file_size(folder + "/BENCH" + ext) / 1048576.0);
    std::printf("peak memory: %ld MB\n", peakMemoryMb());
    std::filesystem::remove_all(folder);
    return 0;
}
