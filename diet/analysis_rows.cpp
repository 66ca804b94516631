#include "diet/analysis_rows.h"

#include <memory>

#include "xbase/file_resolver.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

const char kFile[] = "Equivalentes.Dbf";

QString faultText(const QString& why) {
    return QStringLiteral(
               "La tabla \"%1\" no es válida: %2. No se puede hacer el análisis de "
               "dieta.")
        .arg(QString::fromLatin1(kFile), why);
}

const std::array<GroupMap, kAnalysisRows>& groupMaps() {
    static const std::array<GroupMap, kAnalysisRows> maps{
        GuideRowsSum{{1}},          GuideRowsSum{{2}},
        GuideRowsSum{{3, 4}},       GuideRowsSum{{5}},
        GuideRowsSum{{6, 7, 8, 9}}, GuideRowsSum{{10, 11, 12}},
        GuideRowsSum{{13}},         GuideRowsSum{{14}},
        GuideTotalEnergy{},         2.0};
    return maps;
}

std::unique_ptr<xbase::Table> openGroups(const std::string& dir) {
    xbase::OpenOptions options;
    options.readOnly = true;
    try {
        return xbase::Table::open(xbase::resolvePath(dir, kFile), options);
    } catch (const std::exception&) {
        throw FoodGroupsFault(faultText(QStringLiteral("no se pudo abrir")));
    }
}

}  // namespace

AnalysisTemplate readAnalysisRows(const std::string& dir) {
    const std::unique_ptr<xbase::Table> table = openGroups(dir);
    std::vector<std::pair<AnalysisRow, int>> analysed;
    for (table->goTop(); !table->eof(); table->skip(1)) {
        if (table->deleted()) continue;
        const auto consumo = static_cast<int>(table->getNumber("CONSUMO"));
        if (consumo <= 0) continue;
        AnalysisRow row;
        row.GRUPO = static_cast<int>(table->recno());
        row.IMPRESION = QString::fromStdString(table->getText("IMPRESION"));
        row.GUIATXT = QString::fromStdString(table->getText("GUIATXT"));
        analysed.emplace_back(row, consumo);
    }
    if (analysed.size() != kAnalysisRows)
        throw FoodGroupsFault(
            faultText(QStringLiteral("debe tener %1 grupos con consumo y tiene %2")
                          .arg(kAnalysisRows)
                          .arg(analysed.size())));
    AnalysisTemplate rows;
    for (size_t n = 0; n < kAnalysisRows; ++n) {
        rows.AANALISISVACIO[n] = analysed[n].first;
        rows.AANALISISBASE[n] = {analysed[n].second, groupMaps()[n]};
    }
    return rows;
}

double recommendedEquivalents(const GroupMap& map, const GuideEquivalents& GUIA,
                              const GuideTotals& GUIA1) {
    if (const auto* sum = std::get_if<GuideRowsSum>(&map)) {
        double total = 0;
        for (const int row : sum->rows)
            total += GUIA.at(static_cast<size_t>(row - 1));
        return total;
    }
    if (std::holds_alternative<GuideTotalEnergy>(map)) return GUIA1[0];
    return std::get<double>(map);
}

}  // namespace vitaplena
