#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "xbase/date.h"
#include "xbase/table.h"

// The dated patient tables: one row (or a few) per consultation, found
// through a tag whose key begins with the patient's number right-aligned in
// six characters and the consultation's date as YYYYMMDD.
namespace vitaplena {

// Where a dated patient table keeps a patient's rows.
struct ConsultationTable {
    std::string fileName;      // the table's DBF, as its creator names it
    std::string tagName;       // the tag whose key begins with patient and date
    std::string keyExpr;       // that tag's key text, as the CDX stores it
    bool descending = false;   // the tag lists a patient's rows newest first
    std::string patientField;  // N6: the patient's number
    std::string dateField;     // D8: the date of the consultation
};

// Every dated patient table, in the order of the creators: CONSULTA1 to
// CONSULTA11, CONSULTAR1 to CONSULTAR3, Recordatorio (whose patient and date
// are Campo01 and Campo02) and RecordatDet.
const std::vector<ConsultationTable>& consultationTables();

// The descriptor whose file name matches name in any letter case (".DBF"
// optional); nullptr when the table is not a dated patient table.
const ConsultationTable* findConsultationTable(std::string_view name);

// The patient's part of the key: the number right-aligned in six characters,
// as Str(NUMERO,6,0). Throws xbase::Error Overflow for a number that does not
// fit six characters (no such number can be stored in the field).
std::string consultationPatientKey(int patient);

// The 14 characters every key of the tables begins with: the patient's part,
// then the date as YYYYMMDD, or eight blanks for the empty date.
std::string consultationKey(int patient, xbase::Date date);

// Sets table's order to the descriptor's tag and positions it on the
// patient's newest row: the one with the latest date (the highest key, then
// the highest record number, among the patient's rows). Returns false, at
// EOF, when the patient has no row the table lets through (filters and the
// hiding of deleted records apply). REQUIRES: table is open on the
// descriptor's file.
bool goNewestConsultation(xbase::Table& table, const ConsultationTable& descriptor, int patient);

// The patient's dates, each once, newest first; an empty date, which the
// keys sort before every real date, comes last. The order stays on the
// descriptor's tag and the table where the walk ended. REQUIRES: as above.
std::vector<xbase::Date> consultationDates(xbase::Table& table, const ConsultationTable& descriptor,
                                           int patient);

}  // namespace vitaplena
