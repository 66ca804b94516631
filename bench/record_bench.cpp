// The patient record over 10,000 patients with 20 consultations each in every
// dated table: opening a patient with the newest consultation and the history
// of every section, one keystroke of the name search, and the start check of
// every table. Each reports the median and 90th percentile of single
// operations as counters; a save also its syncs and memo file growth, beside
// what one fdatasync costs here. Run outside the tests:
//   bench_record [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/qt_bench_main.h"
#include "bench/record_folder.h"
#include "bench/spanish_names.h"
#include "platform/ui/table_order_model.h"
#include "record/consultation_section.h"
#include "record/consultation_sections.h"
#include "record/patient_search.h"
#include "record/record_model.h"
#include "shell/table_repairs.h"
#include "store/consultation_tables.h"
#include "store/shared_open.h"
#include "xbase/date.h"
#include "xbase/file.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"

namespace {

using vitaplena::bench::kNames;
using vitaplena::bench::kSurnames;
using xbase::Table;

constexpr int kPatients = 10000;
constexpr int kConsultations = 20;
const std::string kFoods = "VpIngreds.Dbf";

const std::string& folder() {
    static const std::string path = vitaplena::bench::scratchFolder("bench_record");
    return path;
}

std::unique_ptr<Table> openExclusive(const std::string& file) {
    return Table::open(xbase::resolvePath(folder(), file), xbase::OpenOptions::exclusiveUse());
}

void fillPatients() {
    auto table = openExclusive("Pacientes.DBF");
    std::mt19937 random(2024);
    const xbase::Date born = *xbase::Date::fromYmd(1940, 1, 1);
    for (int i = 1; i <= kPatients; ++i) {
        table->append();
        table->putNumber("NUMERO", i);
        table->putString("APELLIDOS", std::string(kSurnames[random() % std::size(kSurnames)]) +
                                          " " + kSurnames[random() % std::size(kSurnames)]);
        table->putString("NOMBRES", kNames[random() % std::size(kNames)]);
        table->putDate("NACIMIENTO", born.addDays(static_cast<int32_t>(random() % 29000)));
        table->putString("SEXO", random() % 2 ? "F" : "M");
    }
    table->close();
}

// Every patient's consultations, a few weeks apart, each patient starting on
// a day of its own so the dates of the table interleave.
void fillConsultations(const vitaplena::ConsultationTable& descriptor) {
    auto table = openExclusive(descriptor.fileName);
    const xbase::Date first = *xbase::Date::fromYmd(2015, 1, 1);
    for (int patient = 1; patient <= kPatients; ++patient)
        for (int visit = 0; visit < kConsultations; ++visit) {
            table->append();
            table->putNumber(descriptor.patientField, patient);
            table->putDate(descriptor.dateField, first.addDays(patient % 97 + visit * 45));
        }
    table->close();
}

// The 28 tables of the record window, made once.
void makeFolder() {
    static const bool made = [] {
        vitaplena::bench::makeRecordFolder(folder());
        fillPatients();
        for (const vitaplena::ConsultationTable& descriptor : vitaplena::consultationTables())
            fillConsultations(descriptor);
        return true;
    }();
    (void)made;
}

// Times each operation alone, so the counters give the median a user meets
// rather than the mean the iterations make.
class SingleTimes {
  public:
    template <typename Operation>
    void time(Operation&& operation) {
        const auto start = std::chrono::steady_clock::now();
        operation();
        times_.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }

    void report(benchmark::State& state) {
        std::sort(times_.begin(), times_.end());
        if (times_.empty()) return;
        state.counters["median_us"] = times_[times_.size() / 2];
        state.counters["p90_us"] = times_[times_.size() * 9 / 10];
    }

  private:
    std::vector<double> times_;
};

double processCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The start check over the whole folder, every table sound: each read once
// and left as it was. The tables are checked side by side, so beside the
// time the check takes it reports the processor time of all its threads
// (cpu_ms), which a busy machine does not stretch.
void StartCheck(benchmark::State& state) {
    makeFolder();
    SingleTimes times;
    const double cpuBefore = processCpuMs();
    for (auto _ : state) {
        times.time([&] {
            if (!vitaplena::repairTables(folder()).note.isEmpty())
                state.SkipWithError("the start check found something to tell");
        });
    }
    times.report(state);
    state.counters["cpu_ms"] =
        (processCpuMs() - cpuBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(StartCheck)->Unit(benchmark::kMillisecond)->Iterations(5);

// The model's section kept in a dated table, nullptr when none is.
const vitaplena::DatedSection* sectionOf(const vitaplena::RecordModel& model,
                                         const vitaplena::ConsultationTable& descriptor) {
    for (const vitaplena::DatedSection* section :
         model.sectionsIn(&vitaplena::SectionOrders::open)) {
        if (xbase::sameTableName(section->tableName(), descriptor.fileName)) return section;
    }
    return nullptr;
}

// A patient chosen in the list: its row, each section's newest consultation
// and history as opening it loads them, and the newest consultation and the
// dates of every other dated table, as their pages will show them.
void OpenPatient(benchmark::State& state) {
    makeFolder();
    vitaplena::RecordModel model(folder(), kFoods);
    for (auto& section : vitaplena::makeConsultationSections())
        model.addSection(std::move(section));
    std::mt19937 random(7);
    SingleTimes times;
    size_t dates = 0;
    for (auto _ : state) {
        const auto patient = static_cast<uint32_t>(1 + random() % kPatients);
        times.time([&] {
            benchmark::DoNotOptimize(model.selectPatient(patient));
            for (const vitaplena::ConsultationTable& descriptor : vitaplena::consultationTables()) {
                if (const auto* section = sectionOf(model, descriptor)) {
                    dates += section->history().rows().size();
                    continue;
                }
                Table& table = model.tables().dated(descriptor);
                const int number = static_cast<int>(patient);
                benchmark::DoNotOptimize(
                    vitaplena::goNewestConsultation(table, descriptor, number));
                dates += vitaplena::consultationDates(table, descriptor, number).size();
            }
        });
    }
    // A history shorter than the folder holds would time too little.
    const size_t expected = state.iterations() * vitaplena::consultationTables().size() *
                            static_cast<size_t>(kConsultations);
    if (dates != expected) state.SkipWithError("a patient's history is missing consultations");
    times.report(state);
}
BENCHMARK(OpenPatient)->Unit(benchmark::kMillisecond);

uint64_t syncs = 0;

void countSyncs(xbase::FileEvent event, const std::string& /*path*/) {
    if (event == xbase::FileEvent::Sync) ++syncs;
}

uint64_t memoFileBytes() {
    uint64_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder()))
        if (xbase::sameTableName(entry.path().extension().string(), ".FPT"))
            bytes += entry.file_size();
    return bytes;
}

// What the user changed on every page before saving: each memo gets a note of
// a few lines, each character field a short text of its own.
void editPages(vitaplena::RecordModel& model, int round) {
    const QString note = QStringLiteral(
                             "Consulta %1: refiere mejoría, sigue la pauta indicada.\r\n"
                             "Revisar en cuatro semanas con análisis de control.")
                             .arg(round);
    for (vitaplena::DatedSection* section : model.sectionsIn(&vitaplena::SectionOrders::save)) {
        section->page().LMODIFICADO = true;
        const auto* rows = dynamic_cast<const vitaplena::ConsultationSection*>(section);
        if (rows == nullptr) continue;
        const Table& table = model.tables().table(section->tableName());
        for (const vitaplena::SectionRow& row : rows->rows()) {
            const auto index = table.fieldIndex(row.field);
            if (!index) continue;
            const char type = table.field(*index).type;
            if (type == 'M') section->page().set(row.property, note);
            if (type == 'C')
                section->page().set(row.property, QStringLiteral("r%1").arg(round % 10));
        }
    }
}

// Saving a consultation with every section's page changed (every memo and
// character field), each section updating the patient's record of the
// page's date (the newest one, loaded when the patient opened) and
// committing as the engine commits a shared table. Arg 1 commits durably,
// as the program does; arg 0 leaves the files in the system's cache, so the
// difference is what the syncs cost. Counters: the syncs and the memo files'
// growth per save.
void SaveConsultation(benchmark::State& state) {
    makeFolder();
    xbase::OpenOptions options = vitaplena::sharedTableOptions();
    options.durable = state.range(0) != 0;
    vitaplena::RecordModel model(folder(), kFoods, &xbase::Date::today, options);
    for (auto& section : vitaplena::makeConsultationSections())
        model.addSection(std::move(section));
    std::mt19937 random(13);
    SingleTimes times;
    const vitaplena::AskYesNo never = [](const QString&, const QString&) { return false; };
    const uint64_t memoBefore = memoFileBytes();
    uint64_t syncsInSaves = 0;
    // Counted across the benchmark's runs, which repeat the same patients: a
    // text already stored would be no change.
    static int round = 0;
    xbase::File::setObserver(&countSyncs);
    for (auto _ : state) {
        const auto patient = static_cast<uint32_t>(1 + random() % kPatients);
        if (!model.selectPatient(patient)) state.SkipWithError("a patient is missing");
        editPages(model, ++round);
        syncs = 0;
        times.time([&] {
            const vitaplena::SaveResult saved = model.PBGUARDAR(never);
            if (saved.outcome != vitaplena::SaveOutcome::Saved)
                state.SkipWithError(saved.message.toStdString().c_str());
        });
        syncsInSaves += syncs;
    }
    xbase::File::setObserver(nullptr);
    times.report(state);
    const auto saves = static_cast<double>(state.iterations());
    state.counters["syncs"] = static_cast<double>(syncsInSaves) / saves;
    state.counters["fpt_growth_bytes"] = static_cast<double>(memoFileBytes() - memoBefore) / saves;
}
BENCHMARK(SaveConsultation)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// What one fdatasync of a page just written costs on this machine's disk,
// in the folder the tables live in: the floor of a durable save's time.
void SyncLatency(benchmark::State& state) {
    makeFolder();
    const std::string path = folder() + "/sync_probe";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        state.SkipWithError("cannot create the probe file");
        return;
    }
    std::vector<char> page(4096, 'x');
    SingleTimes times;
    for (auto _ : state) {
        page[0] = static_cast<char>(page[0] + 1);
        if (::pwrite(fd, page.data(), page.size(), 0) != static_cast<ssize_t>(page.size()))
            state.SkipWithError("cannot write the probe file");
        times.time([&] { ::fdatasync(fd); });
    }
    ::close(fd);
    std::filesystem::remove(path);
    times.report(state);
}
BENCHMARK(SyncLatency)->Unit(benchmark::kMicrosecond);

// What the user types, a letter at a time: "G", "Ga", "Gar"... of surnames
// taken in turn.
std::vector<std::string> keystrokes() {
    std::mt19937 random(11);
    std::vector<std::string> out;
    for (int i = 0; i < 64; ++i) {
        const QString surname = QString::fromUtf8(kSurnames[random() % std::size(kSurnames)]);
        for (qsizetype length = 1; length <= surname.size(); ++length)
            out.push_back(surname.left(length).toStdString());
    }
    return out;
}

// One keystroke in the search box of the list in surname order, with its
// rows counted: the seek, then the row the grid selects.
void SearchKeystroke(benchmark::State& state) {
    makeFolder();
    vitaplena::RecordModel model(folder(), kFoods);
    Table& pacientes = model.tables().pacientes();
    const auto order = vitaplena::PatientOrder::Apellidos;
    vitaplena::ui::TableOrderModel rows(
        pacientes, vitaplena::tagOf(order),
        {vitaplena::ui::TableColumn::ofField(QStringLiteral("Apellidos"), "APELLIDOS"),
         vitaplena::ui::TableColumn::ofField(QStringLiteral("Nombres"), "NOMBRES")});
    while (rows.canFetchMore({}))
        rows.fetchMore({});
    const std::vector<std::string> typed = keystrokes();
    size_t next = 0;
    SingleTimes times;
    for (auto _ : state) {
        const std::string& text = typed[next++ % typed.size()];
        times.time([&] {
            vitaplena::setPatientOrder(pacientes, order);
            vitaplena::BUSCAR(pacientes, order, text);
            if (!pacientes.eof()) benchmark::DoNotOptimize(rows.rowOf(pacientes.recno()));
        });
    }
    times.report(state);
}
BENCHMARK(SearchKeystroke)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return vitaplena::bench::runBenchmarks(argc, argv, folder());
}
