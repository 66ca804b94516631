#include "store/consultation_tables.h"

#include <cstdio>

#include "store/table_layouts.h"
#include "xbase/error.h"
#include "xbase/file_resolver.h"

namespace vitaplena {
namespace {

constexpr int kPatientDigits = 6;

ConsultationTable describe(const TableLayout& layout, const char* patientField,
                           const char* dateField) {
    const TagLayout& tag = layout.tags.front();
    return {layout.fileName(), tag.name, tag.keyText, tag.descending, patientField, dateField};
}

// Whether the row the table stands on belongs to the patient.
bool onPatient(const xbase::Table& table, const ConsultationTable& descriptor, int patient) {
    return !table.eof() && table.getNumber(descriptor.patientField) == patient;
}

}  // namespace

const std::vector<ConsultationTable>& consultationTables() {
    using namespace layouts;
    static const std::vector<ConsultationTable> tables = [] {
        std::vector<ConsultationTable> out;
        for (const TableLayout* layout :
             {&consulta1(), &consulta2(), &consulta3(), &consulta4(), &consulta5(), &consulta6(),
              &consulta7(), &consulta8(), &consulta9(), &consulta10(), &consulta11(), &consultaR1(),
              &consultaR2(), &consultaR3()})
            out.push_back(describe(*layout, "NUMERO", "FECHA"));
        out.push_back(describe(recordatorio(), "Campo01", "Campo02"));
        out.push_back(describe(recordatDet(), "NUMERO", "FECHA"));
        return out;
    }();
    return tables;
}

const ConsultationTable* findConsultationTable(std::string_view name) {
    for (const ConsultationTable& table : consultationTables()) {
        if (xbase::sameTableName(table.fileName, name)) return &table;
    }
    return nullptr;
}

std::string consultationPatientKey(int patient) {
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%*d", kPatientDigits, patient);
    if (length != kPatientDigits)
        throw xbase::Error(xbase::ErrorCode::Overflow, "consultation key",
                           "patient number " + std::to_string(patient) + " does not fit " +
                               std::to_string(kPatientDigits) + " characters");
    return text;
}

std::string consultationKey(int patient, xbase::Date date) {
    return consultationPatientKey(patient) + date.dtos();
}

// A descending tag lists the patient's newest row first, which a seek finds;
// an ascending one lists it last.
bool goNewestConsultation(xbase::Table& table, const ConsultationTable& descriptor, int patient) {
    table.setOrder(descriptor.tagName);
    const xbase::Value key = xbase::Value::character(consultationPatientKey(patient));
    return descriptor.descending ? table.seek(key) : table.seekLast(key);
}

// From the newest row towards the oldest: forwards on a descending tag,
// backwards on an ascending one, until the rows of another patient or an end.
std::vector<xbase::Date> consultationDates(xbase::Table& table, const ConsultationTable& descriptor,
                                           int patient) {
    std::vector<xbase::Date> dates;
    if (!goNewestConsultation(table, descriptor, patient)) return dates;
    const int towardsOlder = descriptor.descending ? 1 : -1;
    while (onPatient(table, descriptor, patient)) {
        const xbase::Date date = table.getDate(descriptor.dateField);
        if (dates.empty() || dates.back() != date) dates.push_back(date);
        table.skip(towardsOlder);
        if (table.bof()) break;  // backwards past the first row: it stays current
    }
    return dates;
}

}  // namespace vitaplena
