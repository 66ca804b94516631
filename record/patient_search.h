#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "xbase/table.h"
#include "xbase/value.h"

// The order and the incremental search of the patient list over
// Pacientes.DBF. A search text only ever becomes a seek key, never an
// expression, so whatever the user types is looked for as it is.
namespace vitaplena {

// The list orders as the record window numbers them (DBORDEN).
enum class PatientOrder : uint32_t {
    Apellidos = 1,   // tag APELLIDOS, key the surnames
    Nombres = 2,     // tag NOMBRES, key the given names
    Expediente = 3,  // tag EXPEDIENTE, key the record number NUMERO
};

// The order a value of the order group (ORDEN) chooses: "Apellidos",
// "Nombres", anything else the record number.
PatientOrder orderFromChoice(std::string_view ORDEN);

// The tag of Pacientes.DBF behind an order.
std::string_view tagOf(PatientOrder order);

// The key that a typed search text (UTF-8) seeks in an order, or nullopt when
// the list goes to its first patient instead (a text empty or all blanks).
// By name the key is the text without blanks at either end, in
// Windows-1252, letter case as typed: the tags hold the names as stored, so
// "garcía" does not find "García". By record number it is the number the text
// begins with (blanks before it allowed), 0 when it begins with no digit,
// capped at the largest 32-bit number.
std::optional<xbase::Value> searchKey(PatientOrder order, std::string_view text);

// Sets the patient table to an order's tag and goes to its first record.
void setPatientOrder(xbase::Table& pacientes, PatientOrder order);

// BUSCAR: moves the patient table, already in the given order, to the first
// patient whose key begins with the text's key, else to the next one after
// it, else past the last one; an empty text goes to the first patient.
void BUSCAR(xbase::Table& pacientes, PatientOrder order, std::string_view text);

}  // namespace vitaplena
