#pragma once

#include "store/field_list.h"

// Runs of columns that several tables share; each is written once here and
// spliced into the layouts that use it, so the tables cannot drift apart.
namespace vitaplena::columns {

// Key text of the dated patient tables: the patient number right-aligned in
// six characters followed by the date as YYYYMMDD.
inline constexpr const char* kConsultationKey = "Str( NUMERO, 6,0)+DToS( FECHA )";

// NUMERO N6 and FECHA D8, with which every dated patient table begins.
fields::FieldList consultation();

// CNUMERO C6 and CFECHA C8: the key repeated as text for the report writer's links.
fields::FieldList consultationText();

// The twelve food-group equivalents EAZUCARES to EVERDURAS, N5.2 each.
const fields::FieldList& foodGroupEquivalents();

// The 48 nutrient columns stored by position in the recipe master, the recall
// summary and the menu master: the NutrientVector slots 1 to 46, then
// ASPARTAME N5.1 and EQUIV C20.
const fields::FieldList& nutrientColumns();

// The food, quantity and unit of a stored food line; the key's name and
// width and the other names differ from table to table.
fields::FieldList foodLineItem(const char* keyName, int keyLength, const char* quantityName,
                               const char* unitName);

// UNIDADB, PesoUnit, PorComes and PesoNeto, with which every stored food line ends.
const fields::FieldList& foodLineTail();

}  // namespace vitaplena::columns
