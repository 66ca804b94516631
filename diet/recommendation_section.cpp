/*
 * Keeps the recommendations page's state across two tables. Consulta10 holds the dated record with
 * both texts and DETALLE; Consulta11 holds one row per place 1-20 with a catalogue key. load reads
 * the record the table stands on, then gathers that date's rows by seeking the patient and date
 * key, resolving each key's title in the catalogue. store writes the dated record through
 * DatedSection, then brings each place's stored row in line with chosen_. checkSave runs an empty
 * action under the lock of the dated record and of each stored row before store touches them.
 */
#include "diet/recommendation_section.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "controls/valor.h"
#include "diet/recommendation_choice.h"
#include "platform/ui/date_text.h"
#include "record/history_fields.h"
#include "store/consultation_tables.h"
#include "xbase/error.h"
#include "xbase/record_lock.h"
#include "xbase/table.h"
#include "xbase/value.h"

namespace vitaplena {
namespace {

const char* const kPageName = "RECOMENDACION";
const char* const kChosenTable = "Consulta11.DBF";
const char* const kCatalogue = "Recomienda.Dbf";
// Each chosen title adds at most 20 characters to a history line, and the whole line is cut to
// 100.
constexpr int kHistoryTitleLength = 20;
constexpr int kHistoryTextLength = 100;

int patientOf(const SectionContext& context) {
    return static_cast<int>(context.record.NNUMPAC);
}

// The key of a chosen row: patient, date and place as Str(ORDEN, 2).
std::string rowKey(int patient, xbase::Date date, int place) {
    // Right-aligned to two characters, matching the ORDEN part of the index key: place 3 gives "
    // 3" and place 12 gives "12".
    char text[8];
    std::snprintf(text, sizeof text, "%2d", place);
    return consultationKey(patient, date) + text;
}

void putIdentity(xbase::Table& table, const SectionContext& context, xbase::Date date) {
    table.putString("CNUMERO", consultationPatientKey(patientOf(context)));
    table.putString("CFECHA", date.dtos());
}

// The loader reads the record whether or not another station holds its lock;
// it holds it while reading when it can.
void readUnderLock(xbase::Table& table, const std::function<void()>& read) {
    // When another station holds the lock, the LockFailed error is swallowed and the read goes
    // ahead unlocked. Any other error propagates. A lock that was taken lives until this function
    // returns.
    std::optional<xbase::RecordLock> lock;
    try {
        lock.emplace(table);
    } catch (const xbase::Error& error) {
        if (error.code() != xbase::ErrorCode::LockFailed) throw;
    }
    read();
}

}  // namespace

const std::vector<ArrayField>& recommendationFields() {
    static const std::vector<ArrayField> fields = {{QStringLiteral("Clave"), 'N', 4, 0},
                                                   {QStringLiteral("Corto"), 'C', 40, 0}};
    return fields;
}

std::vector<BARRAYSERVER::Row> blankRecommendations() {
    // One row {0, ""} for each of the 20 places, the same shape storedRows pads with.
    return std::vector<BARRAYSERVER::Row>(kRecommendationRows, BARRAYSERVER::Row{0.0, QString()});
}

RecommendationSection::RecommendationSection()
    : DatedSection(kPageName, "Consulta10.DBF", historyFields(kPageName),
                   {.open = 10, .start = 9, .reset = 12, .save = 12}),
      chosen_(blankRecommendations()) {}

void RecommendationSection::initialise(SectionContext& context) {
    page().DFECHA = context.today;
    page().DFECHAF = {};
    page().set(kOpeningText, QString());
    page().set(kClosingText, QString());
    page().LMODIFICADO = false;
    chosen_ = blankRecommendations();
}

void RecommendationSection::load(SectionContext& context) {
    xbase::Table& records = table(context);
    readUnderLock(records, [&] {
        const xbase::Date date = records.getDate("FECHA");
        page().DFECHA = date;
        page().DFECHAF = date;
        page().set(kOpeningText, QString::fromStdString(records.getText("INICIAL")));
        page().set(kClosingText, QString::fromStdString(records.getText("FINAL")));
    });
    // The rows are fetched for the date just read from the record, not for today.
    chosen_ = storedRows(context, page().DFECHA);
    page().LMODIFICADO = false;
}

std::vector<BARRAYSERVER::Row> RecommendationSection::storedRows(SectionContext& context,
                                                                 xbase::Date date) const {
    xbase::Table& rows = context.tables.table(kChosenTable);
    xbase::Table& catalogue = context.tables.table(kCatalogue);
    const int patient = patientOf(context);
    std::vector<BARRAYSERVER::Row> list;
    // The seek aims at the first row of this patient and date. The loop stops at the first row of
    // another patient or date, or once 20 rows are taken, so rows come in index order, which ends
    // in ORDEN.
    rows.seek(xbase::Value::character(consultationKey(patient, date)), true);
    for (; !rows.eof() && rows.getNumber("NUMERO") == patient && rows.getDate("FECHA") == date &&
           list.size() < static_cast<size_t>(kRecommendationRows);
         rows.skip()) {
        const auto key = static_cast<int>(rows.getNumber("CLAVE"));
        list.push_back({double(key), recommendationTitle(catalogue, key)});
    }
    // Padding to 20 keeps chosen_ the same length whatever is stored, so storeRow can index any
    // place.
    while (list.size() < static_cast<size_t>(kRecommendationRows))
        list.push_back({0.0, QString()});
    return list;
}

void RecommendationSection::buildHistory(SectionContext& context) {
    xbase::Table& records = table(context);
    std::vector<BARRAYSERVER::Row> rows;
    // onPatient is the stop condition: rows run from the current record while the table stays on
    // this patient.
    for (; onPatient(context); records.skip()) {
        const xbase::Date date = records.getDate("FECHA");
        const QString text = records.getLogical("DETALLE")
                                 ? historyText(context, date)
                                 : QStringLiteral("Recomendación Específica");
        rows.push_back({ui::toQDate(date), text.left(kHistoryTextLength)});
    }
    history().USE(std::move(rows));
}

QString RecommendationSection::historyText(SectionContext& context, xbase::Date date) const {
    QString text;
    for (const BARRAYSERVER::Row& row : storedRows(context, date))
        text += row.at(kChosenTitle).toString().trimmed().left(kHistoryTitleLength);
    return text;
}

void RecommendationSection::SELECCION(SectionContext& context) {
    // initialise comes after the seek so the page always starts blank. The history is built only
    // when the patient has a record to start from.
    seekPatient(context);
    initialise(context);
    if (onPatient(context)) buildHistory(context);
}

bool RecommendationSection::seekRow(SectionContext& context, int place) const {
    return context.tables.table(kChosenTable)
        .seek(xbase::Value::character(rowKey(patientOf(context), page().DFECHA, place)));
}

void RecommendationSection::checkSave(SectionContext& context) {
    // locateTarget decides whether a dated record exists. Only a stored record, or a stored row,
    // needs its lock tried.
    if (locateTarget(context)) underLock(table(context), [] {});
    xbase::Table& rows = context.tables.table(kChosenTable);
    for (int place = 1; place <= kRecommendationRows; ++place) {
        if (seekRow(context, place)) underLock(rows, [] {});
    }
}

void RecommendationSection::store(SectionContext& context, bool /*asNew*/) {
    // Stored without a question: a date the patient has no record of yet is
    // a new consultation.
    DatedSection::store(context, true);
    // Rows are stored only after the dated record, one place at a time in order 1 to 20.
    for (int place = 1; place <= kRecommendationRows; ++place)
        storeRow(context, place);
    // DFECHAF takes the date only after every place is written, so a throw partway leaves it
    // unchanged.
    page().DFECHAF = page().DFECHA;
}

void RecommendationSection::putValues(SectionContext& context, xbase::Table& table) {
    putIdentity(table, context, page().DFECHA);
    table.putString("INICIAL", page().value(kOpeningText).toString().toStdString());
    table.putString("FINAL", page().value(kClosingText).toString().toStdString());
    table.putLogical("DETALLE", detail_);
}

void RecommendationSection::storeRow(SectionContext& context, int place) {
    xbase::Table& rows = context.tables.table(kChosenTable);
    const size_t at = static_cast<size_t>(place - 1);
    // A place past the end of chosen_ counts as key 0, so a shorter list clears the stored rows of
    // its missing places.
    const int key =
        at < chosen_.size() ? static_cast<int>(VALORF(chosen_[at].value(kChosenKey))) : 0;
    const bool stored = seekRow(context, place);
    // Key 0 or below means an empty place: a row stored there is deleted under its lock, and
    // nothing is appended.
    if (key <= 0) {
        if (stored)
            underLock(rows, [&] {
                rows.deleteRecord();
                rows.commit();
            });
        return;
    }
    if (stored) {
        underLock(rows, [&] {
            rows.putNumber("CLAVE", key);
            rows.commit();
        });
        return;
    }
    // A new row is written without underLock. It is committed and only then unlocked by its record
    // number.
    rows.append();
    rows.putNumber("NUMERO", patientOf(context));
    rows.putDate("FECHA", page().DFECHA);
    rows.putNumber("ORDEN", place);
    rows.putNumber("CLAVE", key);
    putIdentity(rows, context, page().DFECHA);
    rows.commit();
    rows.unlockRecord(rows.recno());
}

RecommendationSectionMaker recommendationSectionMaker() {
    return {{kPageName, QStringLiteral("Recomendaciones"), 16, true},
            [] { return std::make_unique<RecommendationSection>(); }};
}

}  // namespace vitaplena
