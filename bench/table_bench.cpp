// The engine's workload on one patient-like table, step by step, printing
// records per second, file sizes and each step's peak memory. Run outside
// the tests:
//   bench_table [RECORDS] [FOLDER]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "memory_probe.h"
#include "xbase/table.h"

namespace {

using Clock = std::chrono::steady_clock;
using xbase::Date;
using xbase::OpenMode;
using xbase::Table;
using xbase::Value;

// Positions 0 to 5 of this list are the field numbers that fillRecord writes by index, so
// reordering it changes where each value lands. The PRINCIPAL tag's expression in main also names
// NUMERO and FECHA.
const std::vector<xbase::FieldSpec> kFields = {
    {"NUMERO", 'N', 6, 0}, {"FECHA", 'D', 8, 0},  {"NOMBRE", 'C', 30, 0},
    {"PESO", 'N', 6, 2},   {"ALTURA", 'N', 5, 1}, {"NOTAS", 'C', 40, 0},
};

// Shared by every step: begin() restarts its peaks and report() reads them.
MemoryProbe memory;
// The largest private peak among the steps reported without sorts. It is printed at the end as the
// budget figure.
long privatePeakOutsideSort = 0;
// The number of Sync file events since the last reset. main installs the observer, and the counter
// is zeroed before the durable steps and again by reportSyncs.
uint64_t syncs = 0;

void countSyncs(xbase::FileEvent event, const std::string& /*path*/) {
    if (event == xbase::FileEvent::Sync) ++syncs;
}

// Marks the start of a step: its clock and its memory peaks.
Clock::time_point begin() {
    // The probe restarts before the clock is read, so the restart's own cost falls outside the
    // timed span.
    memory.restart();
    return Clock::now();
}

// The reindex sort may hold every key in memory; the budget for private
// memory applies to every other step.
void report(const char* step, uint64_t operations, Clock::time_point start, bool sorts = false) {
    // The rate is operations divided by seconds: for example, 20000 operations in 2.5 s prints
    // 8000 /s.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const long privateMb = memory.peakPrivateMb();
    // Steps flagged as sorting still print their peaks but never raise the budget figure.
    if (!sorts) privatePeakOutsideSort = std::max(privatePeakOutsideSort, privateMb);
    std::printf("%-44s %10llu ops %8.3f s %12.0f /s   peak %4ld MB private, %4ld MB resident\n",
                step, static_cast<unsigned long long>(operations), seconds, operations / seconds,
                privateMb, memory.peakResidentMb());
    std::fflush(stdout);
}

// Built from i alone, so a record's name can be recomputed later for a seek. For i = 1 it gives
// last[7919 % 7 = 2] "GARCIA", first[104729 % 8 = 1] "LUIS" and the number 1, so "GARCIA LUIS 1".
// With at most 7·8·9973 distinct names, large tables hold duplicates.
std::string nameFor(uint32_t i) {
    static const char* first[] = {"ANA",    "LUIS",  "MARIA", "JOSE",
                                  "CARMEN", "PEDRO", "ROSA",  "JUAN"};
    static const char* last[] = {"LOPEZ", "PEREZ", "GARCIA", "RUIZ", "DIAZ", "MORENO", "NUNEZ"};
    return std::string(last[(i * 7919u) % 7]) + " " + first[(i * 104729u) % 8] + " " +
           std::to_string(i % 9973);
}

// Writes the current record's six fields by position; every value derives from i. FECHA is base
// plus i % 3650 days, and PESO runs from 50 to 99.99.
void fillRecord(Table& t, uint32_t i, Date base) {
    t.put(size_t{0}, Value::numeric(i % 100000));
    t.put(size_t{1}, Value::ofDate(base.addDays(static_cast<int32_t>(i % 3650))));
    t.put(size_t{2}, Value::character(nameFor(i)));
    t.put(size_t{3}, Value::numeric(50 + (i % 5000) / 100.0));
    t.put(size_t{4}, Value::numeric(150 + (i % 500) / 10.0));
    t.put(size_t{5}, Value::character("nota"));
}

// Every handle waits up to 5000 ms for a lock. durable is passed through unchanged.
std::unique_ptr<Table> openTable(const std::string& path, OpenMode mode, bool durable = false) {
    xbase::OpenOptions options;
    options.mode = mode;
    options.lockTimeoutMs = 5000;
    options.durable = durable;
    return Table::open(path, options);
}

// Appends count records through a shared handle as a workstation saves them:
// each under its own lock, committed, then released.
void appendShared(Table& t, uint32_t first, uint32_t count, Date base) {
    for (uint32_t i = 0; i < count; ++i) {
        // Each record is filled and committed before its lock is released, so every shared append
        // pays a full commit.
        t.append();
        fillRecord(t, first + i, base);
        t.commit();
        t.unlockAll();
    }
}

// Changes count records chosen at random as a workstation saves them: a
// name (a key of the NOMBRE tag) and a weight, under the record's lock.
void updateShared(Table& t, uint32_t count, std::mt19937& random) {
    // Read once, so records appended after this call are never chosen.
    const uint32_t total = t.recCount();
    for (uint32_t i = 0; i < count; ++i) {
        // random() % total plus 1 gives a 1-based record number from 1 to total, the numbering
        // goTo takes.
        const uint32_t r = 1 + random() % total;
        t.goTo(r);
        t.lockRecord();
        t.put(size_t{2}, Value::character(nameFor(r + i + 1)));
        // For example, i = 150 stores 40 + 1.5, a weight of 41.5.
        t.put(size_t{3}, Value::numeric(40 + (i % 6000) / 100.0));
        t.commit();
        t.unlockRecord(r);
    }
}

void reportSyncs(const char* step, uint64_t commits) {
    // The sync count divided by the step's commits: 6000 syncs over 2000 commits prints 3.00.
    std::printf("  %s: %.2f syncs per durable commit\n", step,
                static_cast<double>(syncs) / static_cast<double>(commits));
    // Zeroed so that the next durable step counts only its own syncs.
    syncs = 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Defaults to one million records when no count is given.
    const uint32_t records = argc > 1 ? static_cast<uint32_t>(std::atoi(argv[1])) : 1000000;
    // The whole folder is removed at the end with remove_all, whatever else it holds.
    const std::string folder =
        argc > 2 ? argv[2] : std::filesystem::temp_directory_path() / "bench_table";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/BENCH.DBF";
    const Date base = *Date::fromYmd(2015, 1, 1);
    // Installed before any table work so that every Sync event reaches countSyncs.
    xbase::File::setObserver(&countSyncs);

    Table::create(path, kFields);
    {
        auto t = openTable(path, OpenMode::Exclusive);
        // Both tags exist before the appends, so every appended record also adds keys to both
        // indexes. The third argument marks PRINCIPAL as the tag the later step calls descending.
        t->createTag("PRINCIPAL", "Str( NUMERO, 6,0)+DToS( FECHA )", true);
        t->createTag("NOMBRE", "NOMBRE");
        // Appends stay linear in the table's size: the rate of each tenth shows it.
        std::vector<double> tenths;
        // With 1000000 records each tenth is 100000 appends. With 25 records, tenth is 2 and
        // twelve rates are printed.
        const uint32_t tenth = std::max(1u, records / 10);
        auto start = begin();
        auto tenthStart = start;
        for (uint32_t i = 0; i < records; ++i) {
            t->append();
            fillRecord(*t, i, base);
            if ((i + 1) % tenth == 0) {
                const auto now = Clock::now();
                tenths.push_back(tenth / std::chrono::duration<double>(now - tenthStart).count());
                tenthStart = now;
            }
        }
        // One commit covers all the exclusive appends, and its time falls inside this step.
        t->commit();
        report("append, exclusive", records, start);
        std::printf("  by tenths (/s):");
        for (double rate : tenths)
            std::printf(" %.0f", rate);
        std::printf("\n");
    }
    {
        auto t = openTable(path, OpenMode::Shared);
        const uint32_t shared = 20000;
        auto start = begin();
        // Numbering continues at records, so shared appends get values past the exclusive ones.
        appendShared(*t, records, shared, base);
        report("append, shared (lock, commit, unlock each)", shared, start);

        // Each commit waits for the disk: the data, index and header files.
        auto durable = openTable(path, OpenMode::Shared, true);
        const uint32_t durableShared = shared / 10;
        syncs = 0;
        start = begin();
        appendShared(*durable, records + shared, durableShared, base);
        report("append, shared, durable", durableShared, start);
        reportSyncs("append", durableShared);
        // A fixed seed makes the update step pick the same records on every run.
        std::mt19937 chosen(7);
        start = begin();
        updateShared(*durable, durableShared, chosen);
        report("update, shared, durable", durableShared, start);
        reportSyncs("update", durableShared);
        // Closed here, so the read steps below use t alone.
        durable->close();

        std::mt19937 random(42);
        const uint32_t seeks = 200000;
        t->setOrder("NOMBRE");
        start = begin();
        uint32_t found = 0;
        for (uint32_t i = 0; i < seeks; ++i)
            found += t->seek(Value::character(nameFor(random() % records)));
        report("exact seek, shared", seeks, start);
        if (found != seeks) std::printf("  (only %u of %u found)\n", found, seeks);

        t->setOrder("PRINCIPAL");
        char key[16];
        start = begin();
        int64_t days = 0;
        for (uint32_t i = 0; i < seeks; ++i) {
            // The number is right-aligned in six characters, as Str( NUMERO, 6,0) writes it. The
            // soft seek then lands on a neighbouring key when no record matches exactly, and FECHA
            // is read from wherever it landed.
            std::snprintf(key, sizeof key, "%6u", static_cast<unsigned>(random() % 100000));
            t->seek(Value::character(key), true);
            days += t->getDate("FECHA").julian();
        }
        report("soft seek on the descending tag, shared", seeks, start);

        t->setOrder("NOMBRE");
        start = begin();
        uint64_t walked = 0;
        // Counts every record reached in NOMBRE order until eof.
        for (t->goTop(); !t->eof(); t->skip())
            ++walked;
        report("walk of the NOMBRE tag", walked, start);

        // Order 0 walks the records in their physical order, without a tag.
        t->setOrder(size_t{0});
        start = begin();
        walked = 0;
        for (t->goTop(); !t->eof(); t->skip())
            ++walked;
        report("scan in record order", walked, start);
    }
    {
        auto t = openTable(path, OpenMode::Exclusive);
        // Includes the exclusive, shared and durable appends.
        const uint32_t total = t->recCount();
        auto start = begin();
        t->reindex();
        // Two keys per record, one per tag. Passing true keeps this step out of the private-memory
        // budget.
        report("reindex (keys of both tags)", 2ull * total, start, true);

        // Deletes records 10, 20, 30 and so on, then commits before the pack.
        for (uint32_t r = 10; r <= total; r += 10) {
            t->goTo(r);
            t->deleteRecord();
        }
        t->commit();
        start = begin();
        t->pack();
        report("pack after deleting every tenth record", total, start, true);
    }
    for (const char* ext : {".DBF", ".cdx"})
        std::printf("%s: %.1f MB\n", ext,
                    std::filesystem::file_size(folder + "/BENCH" + ext) / 1048576.0);
    std::printf("peak private memory outside the reindex sorts: %ld MB\n", privatePeakOutsideSort);
    // Removes the table, its index and the folder itself.
    std::filesystem::remove_all(folder);
    return 0;
}
