#pragma once

#include <QString>

#include "record/patient_record.h"
#include "xbase/date.h"

namespace vitaplena {

// Whether a dated page is stored as a new record rather than over the
// record loaded into it: never without a date (DFECHA empty); always when
// nothing was loaded (DFECHAF empty); never when the dates agree; always
// for today; otherwise only when the user answers Yes to the question,
// titled caption, that names the section and the date.
bool VERIFICA(const QString& caption, xbase::Date DFECHA, xbase::Date DFECHAF, xbase::Date today,
              const AskYesNo& ask);

// The question VERIFICA asks: "¿Desea guardar la información de <caption>
// para el <date> ?", the date in the short date format.
QString verificaQuestion(const QString& caption, xbase::Date DFECHA);

// Whether a consultation VERIFICA sends to a new record may go over the
// record the patient already has of that date (hasRecord): always when there
// is none; otherwise only when the user answers Yes to replaceQuestion,
// titled caption, whose Enter answers No.
bool REEMPLAZA(const QString& caption, xbase::Date DFECHA, bool hasRecord, const AskYesNo& ask);

// "Ya existe la información de <caption> del <date>. ¿Desea reemplazarla?",
// the date written as verificaQuestion writes it.
QString replaceQuestion(const QString& caption, xbase::Date DFECHA);

}  // namespace vitaplena
