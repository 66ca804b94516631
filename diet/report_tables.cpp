/*
 * Writes the tables a report print reads: one ConsultaR1 row per analysis group, and, when asked,
 * one diagnosis row, in ConsultaR3 for a minor or ConsultaR2 otherwise. ACTREPORTES first plans
 * every row: its table, its stored record number or 0 to append, and writers for keys and values
 * whose numbers are captured from the record's pages at planning time. It then locks every stored
 * row, and only then writes. A lock held elsewhere therefore stops the whole write before any row
 * changes. A new row takes keys and values; a stored row takes values only.
 */
#include "diet/report_tables.h"

#include <QVariant>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assessment/record_assessment.h"
#include "controls/valor.h"
#include "diet/clinical_classes.h"
#include "platform/ui/date_text.h"
#include "record/patient_age.h"
#include "record/record_error.h"
#include "record/record_model.h"
#include "store/consultation_tables.h"
#include "xbase/error.h"
#include "xbase/record_lock.h"
#include "xbase/table.h"
#include "xbase/value.h"

namespace vitaplena {
namespace {

const char kGroups[] = "ConsultaR1.DBF";
const char kAdult[] = "ConsultaR2.DBF";
const char kChild[] = "ConsultaR3.DBF";

using Writer = std::function<void(xbase::Table&)>;

// One row ACTREPORTES writes: where it is (0: to append) and what goes in.
struct PlannedRow {
    // Not owned: it points at a table of the model's RecordTables.
    xbase::Table* table = nullptr;
    // Found while planning; 0 sends write to append.
    uint32_t recno = 0;
    Writer keys;    // only into a new row
    Writer values;  // into the row, new or stored
};

// A page the model lacks gives an invalid QVariant, which pageNumber passes to VALORF as it
// stands.
QVariant pageValue(const RecordModel& model, std::string_view page, const char* property) {
    const DatedSection* section = model.section(page);
    return section == nullptr ? QVariant() : section->page().value(QString::fromLatin1(property));
}

double pageNumber(const RecordModel& model, std::string_view page, const char* property) {
    return VALORF(pageValue(model, page, property));
}

std::string groupKey(int patient, xbase::Date date, int group) {
    const std::string number = std::to_string(group);
    // Str(group, 2) for one- and two-digit groups: group 5 adds " 5", group 12 adds "12", and
    // three digits get no pad.
    return consultationKey(patient, date) + std::string(number.size() < 2 ? 1 : 0, ' ') + number;
}

// The record number of the row of key on the table's first tag; 0 when none.
uint32_t storedRow(xbase::Table& table, const std::string& key) {
    // Switches the table to its first tag and moves its position as a side effect; a failed seek
    // gives 0, so the planned row is appended.
    table.setOrder(size_t{1});
    return table.seek(xbase::Value::character(key)) ? table.recno() : 0;
}

Writer patientAndDate(int patient, xbase::Date date) {
    return [patient, date](xbase::Table& table) {
        table.putNumber("NUMERO", patient);
        table.putDate("FECHA", date);
    };
}

PlannedRow groupRow(xbase::Table& table, int patient, xbase::Date date, const AnalysisRow& row) {
    const Writer dated = patientAndDate(patient, date);
    // The record number is fixed at planning time, before any lock is taken.
    return {&table, storedRow(table, groupKey(patient, date, row.GRUPO)),
            [dated, patient, date, group = row.GRUPO](xbase::Table& t) {
                dated(t);
                t.putNumber("GRUPO", group);
                t.putString("CNUMERO", consultationPatientKey(patient));
                t.putString("CFECHA", date.dtos());
            },
            [row](xbase::Table& t) {
                t.putNumber("ENERGIA", row.ENERGIA);
                t.putNumber("NUMEQUIV", row.NUMEQUIV);
                t.putNumber("KCAL", row.KCAL);
                t.putNumber("PROTEINA", row.PROTEINA);
                t.putNumber("LIPIDOS", row.LIPIDOS);
                t.putNumber("HDEC", row.HDEC);
                t.putString("IMPRESION", row.IMPRESION.toStdString());
                t.putString("GUIATXT", row.GUIATXT.toStdString());
                t.putNumber("CONSUMO", row.CONSUMO);
            }};
}

PlannedRow adultRow(RecordModel& model, RecordAssessment& assessment, xbase::Table& table,
                    int patient, xbase::Date date) {
    const PatientFacts& facts = model.facts();
    auto anthropometry = [&](const char* property) {
        return pageNumber(model, "EVANTROPOMETRICA", property);
    };
    auto laboratory = [&](const char* property) {
        return pageNumber(model, "BIOQUIMICA", property);
    };
    const xbase::Date DFUM = ui::fromQDate(pageValue(model, "GINECOLOGICOS", "DFUM").toDate());
    const double height = anthropometry("NALTURA");
    // The healthy weight range takes the height, pregnancy and DFUM into account, at the report
    // date rather than today.
    const HealthyWeight weight = healthyWeight(height, facts.LEMBARAZO, DFUM, date);
    const IdealFatRange ideal = assessment.PCTIDEAL({0, 0});
    const double waist = anthropometry("NCINTURA");
    const double bmi = anthropometry("NIMC");
    const double ratio = anthropometry("NICC");
    const double fat = anthropometry("NPCTGRASACORP");
    const std::vector<std::pair<const char*, double>> numbers{
        {"COMPLEXION", anthropometry("NTIPOCUERPO")},
        {"ESTATURA", VALOR(pageValue(model, "EVANTROPOMETRICA", "NALTURA"))},
        {"PESO", anthropometry("NPESO")},
        {"CINTURA", waist},
        {"IMC", bmi},
        {"ICC", ratio},
        {"PCTGRASA", fat},
        {"FACTORACT", pageNumber(model, "ACTFISICA", "NFACTORACT")},
        {"PESO1", weight.PESO1},
        {"PESO2", weight.PESO2},
        {"PCTGRASA1", ideal.lower},
        {"PCTGRASA2", ideal.upper},
        {"SEMEMBARZO", weight.SEMEMBARZO},
        {"GLUCOSA", laboratory("NGLUCOSA")},
        {"COLESTEROL", laboratory("NCOLESTEROL")},
        {"LDL", laboratory("NLDL")},
        {"HDL", laboratory("NHDL")},
        {"TRIGLICER", laboratory("NTRIGLICERIDOS")},
    };
    const std::vector<std::pair<const char*, QString>> classes{
        {"DXIMC", bmiClass(bmi)},
        {"DXICC", waistHipClass(ratio, facts.LESMUJER)},
        {"DXCINTURA", waistClass(waist, facts.LESMUJER)},
        {"DXGRASA", bodyFatClass(fat, ideal)},
    };
    // The diagnosis row is keyed by patient and date alone, with no group, so a date has at most
    // one row found.
    return {&table, storedRow(table, consultationKey(patient, date)), patientAndDate(patient, date),
            [numbers, classes](xbase::Table& t) {
                for (const auto& [field, value] : numbers)
                    t.putNumber(field, value);
                for (const auto& [field, text] : classes)
                    t.putString(field, text.toStdString());
            }};
}

PlannedRow childRow(RecordModel& model, RecordAssessment& assessment, xbase::Table& table,
                    int patient, xbase::Date date) {
    auto anthropometry = [&](const char* property) {
        return pageNumber(model, "EVANTROPOMETRICA", property);
    };
    auto laboratory = [&](const char* property) {
        return pageNumber(model, "BIOQUIMICA", property);
    };
    const SectionContext context = model.sectionContext();
    // The age is taken at today, not at the report date, and cut to 12 characters to fit EDAD.
    const QString age = ageText(patientAge(model.record().DNACIMIENTO, context.today)).left(12);
    // Under two years, the CIRCCEF field takes the page's NCINTURA value; otherwise IMC takes
    // NIMC. MENOR2A records which case was used.
    const bool underTwo = model.facts().NEDAD < 2;
    // The five percentiles go to PCTIMCEDAD, PCTPESOED, PCTESTEDAD, PCTCCEDAD and PCTPESOEST, in
    // that order.
    const std::array<int, 5> percentiles = assessment.DATOSNINOS();
    std::vector<std::pair<const char*, double>> numbers{
        {"PESO", anthropometry("NPESO")},
        {"ESTATURA", anthropometry("NALTURA")},
        {underTwo ? "CIRCCEF" : "IMC", anthropometry(underTwo ? "NCINTURA" : "NIMC")},
        {"HEMOGLOBIN", laboratory("NHEMOGLOBINA")},
        {"ALBUMINA", laboratory("NALBUMINA")},
        {"GLUCOSA", laboratory("NGLUCOSA")},
        {"PCTIMCEDAD", percentiles[0]},
        {"PCTPESOED", percentiles[1]},
        {"PCTESTEDAD", percentiles[2]},
        {"PCTCCEDAD", percentiles[3]},
        {"PCTPESOEST", percentiles[4]},
    };
    return {&table, storedRow(table, consultationKey(patient, date)), patientAndDate(patient, date),
            [numbers, age, underTwo](xbase::Table& t) {
                t.putString("EDAD", age.toStdString());
                for (const auto& [field, value] : numbers)
                    t.putNumber(field, value);
                t.putLogical("MENOR2A", underTwo);
            }};
}

// Every stored row of plan locked by this station, or a RecordError and no
// lock kept.
std::vector<std::unique_ptr<xbase::RecordLock>> lockStored(const std::vector<PlannedRow>& plan) {
    // Locks are taken in plan order: group rows first, then the diagnosis row.
    std::vector<std::unique_ptr<xbase::RecordLock>> locks;
    try {
        for (const PlannedRow& row : plan)
            if (row.recno != 0)
                locks.push_back(std::make_unique<xbase::RecordLock>(*row.table, row.recno));
    } catch (const xbase::Error& error) {
        // Only LockFailed becomes the in-use refusal; any other table error passes through. Either
        // way, the locks already taken go with the vector as it unwinds.
        if (error.code() != xbase::ErrorCode::LockFailed) throw;
        throw RecordInUseError(QStringLiteral("Reportes"), recordInUseMessage());
    }
    return locks;
}

void write(const PlannedRow& row) {
    xbase::Table& table = *row.table;
    if (row.recno != 0) {
        // The stored row is already locked by lockStored, so it is only moved to, filled and
        // committed.
        table.goTo(row.recno);
        row.values(table);
        table.commit();
        return;
    }
    table.append();
    const uint32_t recno = table.recno();
    // The appended row is unlocked whether its writers and commit succeed or throw, and a failure
    // is rethrown.
    try {
        row.keys(table);
        row.values(table);
        table.commit();
    } catch (...) {
        table.unlockRecord(recno);
        throw;
    }
    table.unlockRecord(recno);
}

}  // namespace

void ACTREPORTES(RecordModel& model, RecordAssessment& assessment, xbase::Date date,
                 const AnalysisRows& rows, DiagnosisRows diagnosis) {
    const auto patient = static_cast<int>(model.record().NNUMPAC);
    RecordTables& tables = model.tables();
    std::vector<PlannedRow> plan;
    // An empty rows list plans no group rows, but a requested diagnosis row is still planned.
    for (const AnalysisRow& row : rows)
        plan.push_back(groupRow(tables.table(kGroups), patient, date, row));
    if (diagnosis == DiagnosisRows::Write) {
        if (model.facts().LMENOR)
            plan.push_back(childRow(model, assessment, tables.table(kChild), patient, date));
        else
            plan.push_back(adultRow(model, assessment, tables.table(kAdult), patient, date));
    }
    // The locks stay held until ACTREPORTES returns, covering every write. An earlier write that
    // fails leaves later rows unwritten and earlier ones committed.
    const auto locks = lockStored(plan);
    for (const PlannedRow& row : plan)
        write(row);
}

bool hasDiagnosisRow(RecordModel& model, xbase::Date date) {
    const auto patient = static_cast<int>(model.record().NNUMPAC);
    // Returns false without touching a table for an unsaved patient or an empty date.
    if (patient == 0 || date.empty()) return false;
    // Looks in the same table ACTREPORTES writes the diagnosis row to, chosen by the minor flag.
    xbase::Table& table = model.tables().table(model.facts().LMENOR ? kChild : kAdult);
    return storedRow(table, consultationKey(patient, date)) != 0;
}

QString noDiagnosisRowsMessage(xbase::Date date) {
    return QStringLiteral(
               "No hay un diagnóstico guardado del %1: el diagnóstico de una fecha se guarda "
               "cuando se imprime ese mismo día.")
        .arg(ui::dateText(date));
}

}  // namespace vitaplena
