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

}  // namespace
}  // namespace vitaplena
