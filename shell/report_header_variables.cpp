#include "shell/report_header_variables.h"

namespace vitaplena {

ReportVariables reportHeaderVariables(const SettingsGlobals& settings) {
    return {
        {QStringLiteral("Usuario"), settings.CNOMUSUARIO},
        {QStringLiteral("dgp"), settings.CREG01},
        {QStringLiteral("ssa"), settings.CREG02},
        {QStringLiteral("Direccion"), settings.CDIRREPORTE1},
        {QStringLiteral("Telefonos"), settings.CDIRREPORTE2},
        {QStringLiteral("Email"), settings.CDIRREPORTE3},
    };
}

}  // namespace vitaplena
