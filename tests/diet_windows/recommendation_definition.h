#pragma once

#include <QFile>
#include <QString>
#include <string>

namespace vitaplena::testing {

// A definition of "Recomendaciones.RPT" enough to print, written into dir: the
// patient's consultations, each with the user and date, its opening text, its
// chosen titles and its closing text.
inline bool writeRecommendationDefinition(const std::string& dir) {
    QFile file(QString::fromStdString(dir + "/Recomendaciones.RPT"));
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(
        "report \"Recomendaciones\"\n"
        "page paper=letter margins=20,15,20,15\n"
        "table Pacientes file=\"Pacientes.DBF\"\n"
        "join Consulta10 file=\"Consulta10.DBF\" tag=ESPECIAL key={Str(Pacientes.NUMERO,6,0)} "
        "many\n"
        "join Consulta11 file=\"Consulta11.DBF\" tag=ESPECIAL "
        "key={Consulta10.CNUMERO + Consulta10.CFECHA} many\n"
        "join Recomienda file=\"Recomienda.DBF\" tag=CLAVE key={Consulta11.CLAVE}\n"
        "variable NumPaciente value={0}\n"
        "variable cFecha value={\"\"}\n"
        "variable Usuario value={\"\"}\n"
        "group Consulta key={Consulta10.CFECHA}\n"
        "band group-header Consulta height=12\n"
        "  field 0 0 175 5 {Usuario + \" \" + Str(NumPaciente,6,0) + \" \" + cFecha}\n"
        "  memo 0 6 175 5 {Consulta10.INICIAL}\n"
        "end\n"
        "band detail height=6\n"
        "  field 0 0 175 5 {Recomienda.CORTO}\n"
        "end\n"
        "band group-footer Consulta height=6\n"
        "  memo 0 0 175 5 {Consulta10.FINAL}\n"
        "end\n");
    return true;
}

}  // namespace vitaplena::testing
