#include "shell/rpreport2.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/report/report_preview.h"

namespace vitaplena {
namespace {

TEST(RPREPORT2, PreviewLeavesTheDefaultDirectoryCurrentWhateverThePreviewChanged) {
    QTemporaryDir data;
    QTemporaryDir elsewhere;
    QFile def(data.filePath("Hoja.rpt"));
    ASSERT_TRUE(def.open(QIODevice::WriteOnly));
    def.write("variable Usuario\nband detail height=5\n  field 0 0 50 5 {Usuario}\nend\n");
    def.close();
    const QString before = QDir::currentPath();
    RPREPORT2 report(nullptr, QStringLiteral("hoja.RPT"), data.path(), data.path());
    ASSERT_TRUE(report.ISVALID());
    report.SETVARIABLEVALUE(QStringLiteral("Usuario"), QStringLiteral("Dra. Ana"));
    int pages = 0;
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<report::ReportPreview*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        pages = preview->pageCount();
        QDir::setCurrent(elsewhere.path());
        preview->accept();
    });
    report.PRINTPREVIEW(QStringLiteral("Hoja"), QStringLiteral("Hoja.PRN"),
                        QStringLiteral("Vitaplena XR"), QStringLiteral("Imprimiendo"));
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(data.path()).canonicalPath());
    report.CLOSE();
    QDir::setCurrent(before);
}

// The file "Guardar como PDF..." proposes for a preview of the document named
// name, with HOME at home.
QString proposedPdf(const QString& home, const QString& name) {
    QTemporaryDir data;
    QFile def(data.filePath("Hoja.rpt"));
    EXPECT_TRUE(def.open(QIODevice::WriteOnly));
    def.write("band detail height=5\n  text 0 0 50 5 \"Hoja\"\nend\n");
    def.close();
    const QByteArray homeBefore = qgetenv("HOME");
    const QByteArray configBefore = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + "/.config").toUtf8());
    RPREPORT2 report(nullptr, QStringLiteral("Hoja.rpt"), data.path(), QDir::currentPath());
    QString proposed;
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<report::ReportPreview*>(QApplication::activeModalWidget());
        if (preview == nullptr) return;
        proposed = preview->proposedPdf();
        preview->accept();
    });
    report.PRINTPREVIEW(name, QStringLiteral("Receta.PRN"), QStringLiteral("Vitaplena XR"),
                        QStringLiteral("Imprimiendo"));
    report.CLOSE();
    qputenv("HOME", homeBefore);
    qputenv("XDG_CONFIG_HOME", configBefore);
    return proposed;
}

TEST(RPREPORT2, SaveAsPdfProposesTheDocumentsNameInTheDocumentsFolder) {
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    EXPECT_EQ(proposedPdf(home.path(), QStringLiteral("Receta - Agua 1/2 litro - 15-12-2026")),
              home.path() + "/Documents/Receta - Agua 12 litro - 15-12-2026.pdf");
}

TEST(RPREPORT2, WithoutADocumentsFolderSaveAsPdfProposesTheHomeFolderAndMakesNone) {
    QTemporaryDir home;
    EXPECT_EQ(proposedPdf(home.path(), QStringLiteral("Menú - Comida - 15-12-2026")),
              home.path() + "/Menú - Comida - 15-12-2026.pdf");
    EXPECT_FALSE(QDir(home.path() + "/Documents").exists());
}

}  // namespace
}  // namespace vitaplena
