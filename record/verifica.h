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

}  // namespace vitaplena
