// The report tables of one consultation written as a print writes them: the
// diet analysis of a date's three recalls against its stored guide, its ten
// group rows, and the adult's classes or the child's percentiles, over a
// data folder as a first start leaves it (the shipped reference tables read
// once by the record window). Run outside the tests:
//   bench_report_tables [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <QDate>
#include <memory>
#include <string>

#include "assessment/activity_section.h"
#include "assessment/anthropometry_section.h"
#include "assessment/record_assessment.h"
#include "bench/qt_bench_main.h"
#include "bench/record_folder.h"
#include "diet/analysis_rows.h"
#include "diet/diet_analysis.h"
#include "diet/report_tables.h"
#include "diet/stored_guide.h"
#include "record/consultation_sections.h"
#include "record/fact_copies.h"
#include "record/record_model.h"
#include "store/shared_open.h"
#include "xbase/date.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"

namespace {

const std::string kFoods = "VpIngreds.Dbf";
constexpr uint32_t kPatient = 1;

const std::string& folder() {
    static const std::string path = vitaplena::bench::scratchFolder("bench_report_tables");
    return path;
}

std::unique_ptr<xbase::Table> open(const std::string& file) {
    return xbase::Table::open(xbase::resolvePath(folder(), file), vitaplena::sharedTableOptions());
}

// Three recalls and a guide of the patient for date.
void storeConsultation(xbase::Date date) {
    auto recalls = open("Recordatorio.DBF");
    for (int day = 1; day <= 3; ++day) {
        recalls->append();
        recalls->putNumber("Campo01", kPatient);
        recalls->putDate("Campo02", date);
        recalls->putNumber("Campo03", day);
        recalls->putNumber("Campo04", 0);
        for (int field = 5; field <= 50; ++field)
            recalls->putNumber((field < 10 ? "Campo0" : "Campo") + std::to_string(field),
                               1 + field % 7 + day);
        recalls->commit();
        recalls->unlockAll();
    }
    auto totals = open("Consulta9.DBF");
    totals->append();
    totals->putNumber("NUMERO", kPatient);
    totals->putDate("FECHA", date);
    totals->putNumber("GENERTOT", 1850);
    totals->commit();
    totals->unlockAll();
    auto rows = open("Consulta8.DBF");
    for (int group = 1; group <= 20; ++group) {
        rows->append();
        rows->putNumber("NUMERO", kPatient);
        rows->putDate("FECHA", date);
        rows->putNumber("GRUPO", group);
        rows->putNumber("NUMEQUIV", group % 5);
        rows->commit();
    }
    rows->unlockAll();
}

const xbase::Date& reportDate() {
    static const xbase::Date date = *xbase::Date::fromYmd(2024, 3, 1);
    return date;
}

void makeFolder() {
    static const bool made = [] {
        vitaplena::bench::makeRecordFolder(folder());
        storeConsultation(reportDate());
        return true;
    }();
    (void)made;
}

// A record model with the pages the report reads, the patient shown.
struct Record {
    vitaplena::RecordModel model{folder(), kFoods, [] { return reportDate(); }};
    std::unique_ptr<vitaplena::RecordAssessment> assessment;
    vitaplena::AnalysisTemplate rows = vitaplena::readAnalysisRows(folder());

    explicit Record(bool minor) {
        model.addSection(vitaplena::makeEVANTROPOMETRICA());
        model.addSection(vitaplena::makeACTFISICA());
        model.addSection(vitaplena::makeBIOQUIMICA());
        model.addSection(vitaplena::makeGINECOLOGICOS());
        model.record().NNUMPAC = kPatient;
        model.record().LALTA = false;
        model.record().DNACIMIENTO = *xbase::Date::fromYmd(minor ? 2016 : 1990, 5, 1);
        model.facts().NEDAD = minor ? 7 : 33;
        model.facts().LMENOR = minor;
        model.facts().LESMUJER = true;
        model.facts().NPESO = minor ? 24 : 68;
        model.facts().NIMC = minor ? 16.2 : 25;
        vitaplena::DatedPageValues& page = model.section("EVANTROPOMETRICA")->page();
        page.set(QStringLiteral("NALTURA"), minor ? 122.0 : 165.0);
        page.set(QStringLiteral("NPESO"), minor ? 24.0 : 68.0);
        page.set(QStringLiteral("NCINTURA"), minor ? 55.0 : 80.0);
        page.set(QStringLiteral("NIMC"), minor ? 16.2 : 25.0);
        page.set(QStringLiteral("NICC"), 0.8);
        page.set(QStringLiteral("NPCTGRASACORP"), 27.0);
        page.DFECHA = reportDate();
        assessment = std::make_unique<vitaplena::RecordAssessment>(model);
    }

    void write(xbase::Date date = reportDate()) {
        const vitaplena::DietAnalysis analysis =
            vitaplena::analyseDiet(vitaplena::MRECORDAT(model), kPatient, date, 4, rows,
                                   vitaplena::storedGuide(model.tables(), kPatient, date));
        vitaplena::ACTREPORTES(model, *assessment, date, analysis.AANALISIS,
                               vitaplena::DiagnosisRows::Write);
    }
};

// What a print dated today writes: the analysis computed again and its ten
// rows, and the diagnosis row, each updated in place.
void WriteReportTables(benchmark::State& state) {
    makeFolder();
    Record record(state.range(0) != 0);
    record.write();  // the rows appended, the reference tables read
    for (auto _ : state)
        record.write();
    state.SetLabel(state.range(0) != 0 ? "child percentiles" : "adult classes");
}
BENCHMARK(WriteReportTables)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The first print of a date: its eleven rows appended.
void FirstWriteOfADate(benchmark::State& state) {
    makeFolder();
    Record record(state.range(0) != 0);
    record.write();
    xbase::Date date = reportDate();
    for (auto _ : state) {
        date = date.addDays(1);
        record.write(date);
    }
    state.SetLabel(state.range(0) != 0 ? "child percentiles" : "adult classes");
}
BENCHMARK(FirstWriteOfADate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return vitaplena::bench::runBenchmarks(argc, argv, folder());
}
