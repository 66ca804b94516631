#include "tests/platform/report/report_tables.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <stdexcept>

#include "xbase/codepage.h"
#include "xbase/table.h"

namespace vitaplena::report::testing {

void writeTable(const std::string& folder, const TableData& data) {
    const std::string path = folder + "/" + data.file;
    xbase::Table::create(path, data.fields);
    auto table = xbase::Table::open(path, xbase::OpenOptions::exclusiveUse());
    for (const auto& [name, key] : data.tags)
        table->createTag(name, key);
    for (const auto& row : data.rows) {
        table->append();
        for (size_t i = 0; i < row.size(); ++i)
            table->put(i, row[i]);
        table->commit();
    }
    table->close();
}

void copyFixture(const std::string& name, const std::string& folder) {
    const QString from =
        QStringLiteral(VITAPLENA_FIXTURES "/reports/") + QString::fromStdString(name);
    const QString to = QString::fromStdString(folder + "/" + name);
    QFile::remove(to);
    if (!QFile::copy(from, to)) throw std::runtime_error("cannot copy " + from.toStdString());
}

xbase::Value text(const char* utf8) {
    return xbase::Value::character(xbase::utf8ToCp1252(utf8));
}

void writeRecipeTables(const std::string& folder) {
    writeTable(folder, {"VpRecetasMast.dbf",
                        {{"CAMPO01", 'N', 7, 0}, {"CAMPO03", 'C', 40, 0}, {"CAMPO07", 'N', 4, 0}},
                        {{num(20001), text("Ensalada de nopales"), num(4)},
                         {num(20002), text("Agua de jamaica"), num(6)},
                         {num(20003), text("Sopa sin líneas"), num(2)}},
                        {}});
    writeTable(folder, {"VpRecetasIng.dbf",
                        {{"RIRECETA", 'N', 7, 0},
                         {"RIORDEN", 'N', 2, 0},
                         {"RICVEING", 'N', 7, 0},
                         {"RICANTIDAD", 'N', 9, 2},
                         {"RIUNIDAD", 'C', 15, 0}},
                        {{num(20002), num(1), num(3), num(2000), text("ml")},
                         {num(20001), num(2), num(2), num(1.5), text("pieza")},
                         {num(20001), num(1), num(1), num(250), text("g")},
                         {num(20002), num(2), num(4), num(30.25), text("g")},
                         {num(20001), num(3), num(5), num(0.5), text("taza")}},
                        {{"RECETA", "Str(RIRECETA,7)+Str(RIORDEN,2)"}}});
    writeTable(folder, {"Ingreds.dbf",
                        {{"CLAVE", 'N', 7, 0}, {"ALIMENTO", 'C', 70, 0}},
                        {{num(1), text("Nopal cocido")},
                         {num(2), text("Jitomate bola")},
                         {num(3), text("Agua")},
                         {num(4), text("Azúcar")},
                         {num(5), text("Cebolla picada")}},
                        {{"CLAVE", "CLAVE"}}});
}

QString pdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished();
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                           .match(QString::fromUtf8(p.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

}  // namespace vitaplena::report::testing
