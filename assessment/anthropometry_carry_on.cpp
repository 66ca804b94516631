/*
 * Reads the shown patient's newest consultation record and pairs each carried field's number with
 * the page property it fills, in the order of kCarried. It seeks on the descending patient key and
 * checks the found record's NUMERO, so another patient's record is not carried.
 */
#include "assessment/anthropometry_carry_on.h"

#include "record/record_model.h"
#include "store/consultation_tables.h"
#include "xbase/table.h"
#include "xbase/value.h"

namespace vitaplena {
namespace {

// Pairs of table field and page property; this order is the order of the returned list.
constexpr std::pair<const char*, const char*> kCarried[] = {
    {"ESTATURA", "NALTURA"},         {"BRAZO", "NBRAZO"},
    {"CADERA", "NCADERA"},           {"CINTURA", "NCINTURA"},
    {"MUNECA", "NMUNECA"},           {"COMPLEXION", "NTIPOCUERPO"},
    {"PBICIPITAL", "NBICIPITAL"},    {"PTRICIPITA", "NTRICIPITAL"},
    {"PSUBESCAPU", "NSUBESCAPULAR"}, {"PSUPRAILIA", "NSUPRAILIACO"},
    {"SUMAPLIEGS", "NSUMPLIEGUES"},
};

}  // namespace

std::vector<std::pair<QString, double>> CARRYON(RecordModel& model) {
    const uint32_t patient = model.record().NNUMPAC;
    if (patient == 0) return {};
    xbase::Table& records = model.tables().table("Consulta1.DBF");
    // The key's tag is descending: the patient's first key is the newest.
    records.seek(xbase::Value::character(consultationPatientKey(static_cast<int>(patient))), true);
    // The seek may stop past this patient's keys, so NUMERO is compared before anything is read.
    if (records.eof() || records.getNumber("NUMERO") != patient) return {};
    std::vector<std::pair<QString, double>> carried;
    for (const auto& [field, property] : kCarried)
        carried.emplace_back(QString::fromLatin1(property), records.getNumber(field));
    return carried;
}

}  // namespace vitaplena
