#include "platform/report/document_name.h"

#include <gtest/gtest.h>

#include "tests/platform/richtext/qstring_printer.h"
#include "tests/support/case_names.h"

namespace vitaplena::report {
namespace {

// A print's name and the PDF "Guardar como PDF..." proposes for it in the
// documents folder.
struct NameCase {
    const char* name;
    const char* report;
    const char* subject;
    QDate date;
    const char* document;
    const char* pdf;
};

class DocumentName : public ::testing::TestWithParam<NameCase> {};

TEST_P(DocumentName, JoinsTheReportItsSubjectAndTheDateAndDropsWhatAFileCannotHold) {
    const NameCase& c = GetParam();
    const QString document =
        documentName(QString::fromUtf8(c.report), QString::fromUtf8(c.subject), c.date);
    EXPECT_EQ(document, QString::fromUtf8(c.document));
    EXPECT_EQ(proposedPdfPath(QStringLiteral("/home/ana/Documentos"), document),
              QStringLiteral("/home/ana/Documentos/") + QString::fromUtf8(c.pdf));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentName,
    ::testing::Values(
        NameCase{"patient", "Guía Alimentaria", "Ana María López Hernández", QDate(2026, 12, 15),
                 "Guía Alimentaria - Ana María López Hernández - 15-12-2026",
                 "Guía Alimentaria - Ana María López Hernández - 15-12-2026.pdf"},
        NameCase{"recipe", "Receta", "Ensalada de nopales ", QDate(2026, 3, 5),
                 "Receta - Ensalada de nopales - 05-03-2026",
                 "Receta - Ensalada de nopales - 05-03-2026.pdf"},
        NameCase{"menu", "Platillos del Menú", "Menú 1500 kcal", QDate(2026, 1, 9),
                 "Platillos del Menú - Menú 1500 kcal - 09-01-2026",
                 "Platillos del Menú - Menú 1500 kcal - 09-01-2026.pdf"},
        NameCase{"programme", "Orden de Almacén", "Semana 1 - plan 1250 kcal", QDate(2026, 11, 30),
                 "Orden de Almacén - Semana 1 - plan 1250 kcal - 30-11-2026",
                 "Orden de Almacén - Semana 1 - plan 1250 kcal - 30-11-2026.pdf"},
        NameCase{"a name with a slash", "Receta", "Agua de jamaica 1/2 litro", QDate(2026, 7, 1),
                 "Receta - Agua de jamaica 1/2 litro - 01-07-2026",
                 "Receta - Agua de jamaica 12 litro - 01-07-2026.pdf"},
        NameCase{"a name of signs a file cannot hold", "Menú", "..\\*?:\"<>|", QDate(2026, 7, 1),
                 "Menú - ..\\*?:\"<>| - 01-07-2026", "Menú - .. - 01-07-2026.pdf"},
        NameCase{"no subject", "Receta", "  ", QDate(2026, 7, 1), "Receta - 01-07-2026",
                 "Receta - 01-07-2026.pdf"},
        NameCase{"no date", "Diagnóstico", "Luis Gómez Sol", QDate(),
                 "Diagnóstico - Luis Gómez Sol", "Diagnóstico - Luis Gómez Sol.pdf"}),
    [](const auto& p) { return vitaplena::testing::caseName(p.param.name); });

TEST(SafeFileName, DropsForbiddenAndControlCharactersAndLeadingDotsOrGivesTheFallback) {
    const struct {
        const char* name;
        const char* safe;
    } cases[] = {{"  Semana 1  ", "Semana 1"}, {"../../fuera", "fuera"}, {"a/b:c*?", "abc"},
                 {". .oculto", "oculto"},      {"tab\there", "tabhere"}, {"   ", "Respaldo"}};
    for (const auto& c : cases)
        EXPECT_EQ(safeFileName(QString::fromUtf8(c.name), QStringLiteral("Respaldo")),
                  QString::fromUtf8(c.safe))
            << c.name;
}

}  // namespace
}  // namespace vitaplena::report
