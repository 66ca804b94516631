#include "platform/report/rpreport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include "platform/report/page_painter.h"
#include "platform/report/report_filter.h"
#include "platform/report/rpprintmsgdlg.h"
#include "platform/report/text_export.h"
#include "tests/platform/report/report_tables.h"
#include "tests/platform/richtext/qstring_printer.h"
#include "xbase/error.h"

namespace vitaplena::report {
namespace {

using testing::copyFixture;
using testing::num;
using testing::pdfPages;
using testing::pdfText;
using testing::text;
using testing::writeRecipeTables;

class RecipeReport : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        writeRecipeTables(folder());
        copyFixture("Recetas.rpt", folder());
    }
    std::string folder() const { return dir_.path().toStdString(); }
    QString path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }

    // Opened by another letter case than the file's, as the program's names are.
    std::unique_ptr<RPREPORT> open() {
        auto r = std::make_unique<RPREPORT>(nullptr, QStringLiteral("RECETAS.RPT"), dir_.path());
        r->SETVARIABLEVALUE(QStringLiteral("Usuario"), QStringLiteral("Dra. Ana López"));
        r->SETVARIABLEVALUE(QStringLiteral("nReceta"), 20001);
        return r;
    }
    QStringList exported(RPREPORT& r) {
        const QString out = path("salida.txt");
        r.PRINTEXPORT(QStringLiteral("Vitaplena KD"), QStringLiteral("Exportando"), RP_ASCII, out);
        QFile f(out);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines.takeLast(), QString());
        return lines;
    }

    QTemporaryDir dir_;
};

TEST_F(RecipeReport, RendersToPdfWithOneRecipePerPageAndItsText) {
    auto r = open();
    ASSERT_TRUE(r->ISVALID()) << r->ERRORTEXT().toStdString();
    r->CONNECT2SOURCE();
    const QString pdf = path("recetas.pdf");
    ASSERT_TRUE(writePdf(r->RENDER(), pdf, QStringLiteral("Recetas")));
    EXPECT_EQ(pdfPages(pdf), 3);
    const QString t = pdfText(pdf);
    for (const char* expected :
         {"Dra. Ana López", "Receta 20001: Ensalada de nopales", "Nopal cocido", "250.00",
          "Cebolla picada", "Azúcar", "2,000.00", "Receta 20003: Sopa sin líneas", "Página 1 de 3",
          "Página 3 de 3", "nReceta 20001"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(expected))) << expected << "\n" << t.toStdString();
    r->CLOSE();
}

TEST_F(RecipeReport, ExportsPlainTextWithColumnsKept) {
    auto r = open();
    r->FILTEREXPRESSION(QStringLiteral("VpRecetasMast.Campo01==20001"));
    const QStringList expected = {
        "                                    Dra. Ana López",
        "        Receta 20001: Ensalada de nopales                                    4",
        "        Ingrediente                                     Cantidad  Unidad",
        "        Nopal cocido                                      250.00  g",
        "        Jitomate bola                                       1.50  pieza",
        "        Cebolla picada                                      0.50  taza",
        "        Líneas: 3 fila 3                                  252.00",
        "                                                 Página 1 de 1 - nReceta 20001",
    };
    EXPECT_EQ(exported(*r), expected);
}

TEST_F(RecipeReport, FilterKeepsOnlyTheMatchingRowsWhateverTheAliasCase) {
    auto r = open();
    r->FILTEREXPRESSION(
        QString::fromStdString(ReportFilter().equal("vprecetasmast.CAMPO01", 20002).text()));
    const QStringList lines = exported(*r);
    EXPECT_TRUE(lines.join('\n').contains(QStringLiteral("Agua de jamaica")));
    EXPECT_FALSE(lines.join('\n').contains(QStringLiteral("nopales")));
    EXPECT_EQ(lines.filter(QStringLiteral("Página")).size(), 1);
}

TEST_F(RecipeReport, FilterOnAJoinedTableKeepsOnlyThoseLines) {
    auto r = open();
    r->FILTEREXPRESSION(QStringLiteral("Ingreds.ALIMENTO = 'Agua' .or. Ingreds.CLAVE == 1"));
    const QString all = exported(*r).join('\n');
    EXPECT_TRUE(all.contains(QStringLiteral("Nopal cocido")));
    EXPECT_TRUE(all.contains(QStringLiteral("Agua ")));
    EXPECT_FALSE(all.contains(QStringLiteral("Jitomate")));
    EXPECT_FALSE(all.contains(QStringLiteral("Sopa")));
}

TEST_F(RecipeReport, CallerValuesReplaceStartValuesAndUpdateValuesHoldOnRecalculation) {
    auto r = open();
    r->FILTEREXPRESSION(QStringLiteral("VpRecetasMast.Campo01 == 20001"));
    r->SETVARIABLEVALUE(QStringLiteral("lineas"), 100);
    r->SETVARIABLEVALUE(QStringLiteral("Marca"), QStringLiteral("fija"));
    r->SETVARUPDATEEXPRESSION(QStringLiteral("Marca"), QStringLiteral("fija"));
    const QStringList lines = exported(*r);
    EXPECT_TRUE(lines.contains(
        QStringLiteral("        Líneas: 103 fija                                  252.00")))
        << lines.join('\n').toStdString();
}

TEST_F(RecipeReport, LandscapeTurnsThePaperAndPortraitKeepsIt) {
    struct Case {
        bool landscape;
        const char* pageSize;
    };
    for (const Case c : {Case{true, "792 x 612 pts"}, Case{false, "612 x 792 pts"}}) {
        auto r = open();
        r->SETPAPERSIZE(1);
        r->SETLANDSCAPE(c.landscape);
        const RenderedReport pages = r->RENDER();
        EXPECT_EQ(pages.setup.paper.width() > pages.setup.paper.height(), c.landscape);
        const QString pdf = path("orientacion.pdf");
        ASSERT_TRUE(writePdf(pages, pdf, QStringLiteral("x")));
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        info.waitForFinished();
        EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(c.pageSize))
            << c.pageSize;
    }
}

TEST_F(RecipeReport, PaperSizeCodeFourteenKeepsTheDefinitionsPaperAndNineIsA4) {
    auto r = open();
    r->SETPAPERSIZE(14);
    EXPECT_NEAR(r->RENDER().setup.paper.width(), 215.9, 0.01);
    r->SETPAPERSIZE(9);
    EXPECT_NEAR(r->RENDER().setup.paper.width(), 210, 0.01);
}

TEST_F(RecipeReport, PrintingOnAPrinterShowsThePrintingDialogPlacedByThePlacement) {
    int placed = 0;
    RPPRINTMSGDLG::setPlacement([&](QWidget* dialog) {
        ++placed;
        EXPECT_NE(qobject_cast<RPPRINTMSGDLG*>(dialog), nullptr);
    });
    auto r = open();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path("impreso.pdf"));
    printer.setFullPage(true);
    const RenderedReport pages = r->RENDER();
    printer.setPageLayout(pageLayout(pages.setup));
    EXPECT_TRUE(r->printPages(printer, pages, QStringLiteral("Vitaplena XR"),
                              QStringLiteral("Imprimiendo")));
    RPPRINTMSGDLG::setPlacement({});
    EXPECT_EQ(placed, 1);
    EXPECT_EQ(pdfPages(path("impreso.pdf")), 3);
}

TEST_F(RecipeReport, AMissingTableFailsTheConnectionNamingIt) {
    QFile::remove(path("Ingreds.dbf"));
    auto r = open();
    ASSERT_TRUE(r->ISVALID());
    try {
        r->CONNECT2SOURCE();
        FAIL();
    } catch (const xbase::Error& e) {
        EXPECT_EQ(e.code(), xbase::ErrorCode::NotFound);
        EXPECT_NE(std::string(e.what()).find("Ingreds"), std::string::npos) << e.what();
    }
}

TEST(ReportDefinitionFile, MissingGivesAnInvalidReportNamingTheFile) {
    QTemporaryDir dir;
    RPREPORT r(nullptr, QStringLiteral("NoExiste.RPT"), dir.path());
    EXPECT_FALSE(r.ISVALID());
    EXPECT_TRUE(r.ERRORTEXT().contains(QStringLiteral("«NoExiste.RPT»")));
    EXPECT_THROW(r.RENDER(), xbase::Error);
    r.CLOSE();
}

TEST(ReportDefinitionFile, UnparsableGivesAnInvalidReportNamingFileAndLine) {
    QTemporaryDir dir;
    copyFixture("Roto.rpt", dir.path().toStdString());
    RPREPORT r(nullptr, QStringLiteral("Roto.rpt"), dir.path());
    EXPECT_FALSE(r.ISVALID());
    EXPECT_TRUE(r.ERRORTEXT().contains(QStringLiteral("«Roto.rpt»")));
    EXPECT_TRUE(r.ERRORTEXT().contains(QStringLiteral("línea 5"))) << r.ERRORTEXT().toStdString();
}

TEST(ReportDefinitionFile, ThePrintOfAnInvalidReportShowsTheMessageInABox) {
    QTemporaryDir dir;
    copyFixture("Roto.rpt", dir.path().toStdString());
    RPREPORT r(nullptr, QStringLiteral("Roto.rpt"), dir.path());
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->text();
        box->accept();
    });
    r.SHOWERROR();
    EXPECT_EQ(shown, r.ERRORTEXT());
}

TEST(ReportDefinitionFile, AnUnknownFieldIsReportedWithItsLineWhenPrinting) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    testing::writeTable(folder, {"Pacientes.dbf", {{"NUMERO", 'N', 6, 0}}, {{num(1)}}, {}});
    QFile def(dir.filePath("P.rpt"));
    ASSERT_TRUE(def.open(QIODevice::WriteOnly));
    def.write(
        "table Pacientes file=\"pacientes.DBF\"\n\nband detail height=5\n"
        "  field 0 0 10 5 {Pacientes.NOMBRE}\nend\n");
    def.close();
    RPREPORT r(nullptr, QStringLiteral("P.rpt"), dir.path());
    ASSERT_TRUE(r.ISVALID());
    try {
        r.RENDER();
        FAIL();
    } catch (const xbase::Error& e) {
        EXPECT_NE(std::string(e.what()).find("línea 4"), std::string::npos) << e.what();
    }
}

TEST(RichTextMemo, PrintsFormattedWithItsAccents) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const char* rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Coma \\b despacio\\b0  y "
        "beba agua a diario: \\'e1rbol, ni\\'f1o.\\par\\qc Segundo p\\'e1rrafo centrado.\\par}";
    testing::writeTable(folder, {"Consulta10.dbf",
                                 {{"NUMERO", 'N', 6, 0}, {"INICIAL", 'M', 10, 0}},
                                 {{num(7), xbase::Value::character(rtf)}},
                                 {}});
    copyFixture("Recomendaciones.rpt", folder);
    RPREPORT r(nullptr, QStringLiteral("Recomendaciones.rpt"), dir.path());
    const RenderedReport pages = r.RENDER();
    ASSERT_EQ(pages.pages.size(), 1u);
    ASSERT_EQ(pages.pages[0].riches.size(), 1u);
    const QTextDocument& doc = *pages.pages[0].riches[0].document;
    bool bold = false;
    for (auto it = doc.begin().begin(); !it.atEnd(); ++it)
        if (it.fragment().text() == QStringLiteral("despacio"))
            bold = it.fragment().charFormat().fontWeight() >= QFont::Bold;
    EXPECT_TRUE(bold);
    const QTextBlock second = doc.findBlock(doc.toPlainText().indexOf(QStringLiteral("Segundo")));
    EXPECT_EQ(second.blockFormat().alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    const QString pdf = dir.filePath("rec.pdf");
    ASSERT_TRUE(writePdf(pages, pdf, QStringLiteral("Recomendaciones")));
    const QString t = pdfText(pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("Coma despacio y beba agua a diario: árbol, niño.")))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Segundo párrafo centrado.")));
    const QStringList lines = exportLines(pages);
    EXPECT_EQ(lines.value(1),
              QStringLiteral("        Coma despacio y beba agua a diario: árbol, niño."));
}

}  // namespace
}  // namespace vitaplena::report
