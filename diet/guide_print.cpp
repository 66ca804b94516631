/*
 * Prepares a guide print. saveGuideForPrint fills an empty date, marks a never-stored guide with
 * an energy as modified, and saves the page. The other two functions build the report's filter and
 * variables for the patient and date.
 */
#include "diet/guide_print.h"

#include "diet/guide_section.h"
#include "platform/ui/date_text.h"
#include "record/record_model.h"
#include "shell/report_header_variables.h"

namespace vitaplena {

GuidePrintCheck saveGuideForPrint(RecordModel& model, const AskYesNo& ask) {
    // Patient number 0 means the patient record was never saved.
    if (model.record().NNUMPAC == 0)
        return {false, QStringLiteral("El paciente aún no se ha guardado: guárdelo con «Guardar» "
                                      "antes de imprimir su guía alimentaria.")};
    // A reference dynamic_cast throws std::bad_cast when the page's section is not a GuideSection.
    auto& guide = dynamic_cast<GuideSection&>(*model.section(kGuidePage));
    DatedPageValues& page = guide.page();
    // A date that carries a fault is left as typed, so the save refuses it instead of printing
    // under today's date.
    if (page.DFECHA.empty() && page.dateFaults.isEmpty())
        page.DFECHA = model.sectionContext().today;
    if (page.DFECHAF.empty() && guide.NGET() > 0) page.LMODIFICADO = true;
    const SaveResult saved = model.savePage(kGuidePage, ask);
    switch (saved.outcome) {
        case SaveOutcome::Saved:
            return {true, saved.message};
        case SaveOutcome::NothingToSave: {
            SectionContext context = model.sectionContext(ask);
            // Nothing changed, so printing needs a stored guide of the page's date.
            if (guide.hasRecordOfPageDate(context)) return {true, {}};
            return {false, QStringLiteral("No hay una guía alimentaria guardada del %1: no hay "
                                          "nada que imprimir.")
                               .arg(ui::dateText(page.DFECHA))};
        }
        case SaveOutcome::Refused:
        case SaveOutcome::Declined:
            break;
    }
    return {false, saved.message};
}

QString guideReportFilter(uint32_t patient, xbase::Date date) {
    // dtos gives the yyyymmdd text compared against the record's date.
    return QStringLiteral("Pacientes.Numero== %1 .and. Dtos(Consulta9.Fecha) == '%2'")
        .arg(patient)
        .arg(QString::fromStdString(date.dtos()));
}

std::vector<std::pair<QString, QVariant>> guideReportVariables(const SettingsGlobals& settings,
                                                               uint32_t patient, xbase::Date date) {
    ReportVariables variables = reportHeaderVariables(settings);
    variables.emplace_back(QStringLiteral("nPaciente"), static_cast<double>(patient));
    variables.emplace_back(QStringLiteral("dFecha"), QString::fromStdString(date.dtos()));
    return variables;
}

}  // namespace vitaplena
