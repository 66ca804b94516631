#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "platform/ui/layout_builder.h"
#include "shell/helpabout.h"

namespace vitaplena {
namespace {

void makeFile(const QDir& folder, const QString& name, const QDate& date) {
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("MZ");
    file.flush();
    ASSERT_TRUE(file.setFileTime(QDateTime(date, QTime(12, 0)), QFileDevice::FileModificationTime));
}

TEST(AboutVersion, DependsOnTheProgramFileInTheFolder) {
    const QLocale locale(QLocale::Spanish, QLocale::Mexico);
    const QDate exact(2023, 5, 17);
    const QDate other(2022, 1, 2);
    const struct {
        QStringList files;
        QString expected;
    } cases[] = {
        {{}, QStringLiteral("Versión 1.0")},
        {{QStringLiteral("Leeme.txt")}, QStringLiteral("Versión 1.0")},
        {{QStringLiteral("Vitaplena XR.exe")},
         QStringLiteral("Versión 1.1 - ") + locale.toString(exact, QLocale::ShortFormat)},
        {{QStringLiteral("VitaplenaOld.exe")},
         QStringLiteral("Versión 1.1 - ") + locale.toString(other, QLocale::ShortFormat)},
        {{QStringLiteral("VitaplenaOld.exe"), QStringLiteral("Vitaplena XR.exe")},
         QStringLiteral("Versión 1.1 - ") + locale.toString(exact, QLocale::ShortFormat)},
    };
    for (const auto& c : cases) {
        QTemporaryDir temp;
        const QDir folder(temp.path());
        for (const QString& name : c.files) {
            makeFile(folder, name, name == QStringLiteral("Vitaplena XR.exe") ? exact : other);
        }
        EXPECT_EQ(versionText(folder, locale), c.expected) << c.files.join(',').toStdString();
    }
}

TEST(AboutBox, ShowsCreditsAndClosesWithOk) {
    HELPABOUT about(nullptr);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Acerca de Vitaplena XR"));
    const QString credits = ui::require<QLabel>(&about, QStringLiteral("SPLASHTEXT"))->text();
    EXPECT_TRUE(credits.startsWith(QStringLiteral("\n Vitaplena XR\n\nDiseñado por:\n")));
    EXPECT_TRUE(credits.contains(QStringLiteral("\n\nDesarrollado por:\n")));
    EXPECT_TRUE(ui::require<QLabel>(&about, QStringLiteral("CVERSION"))
                    ->text()
                    .startsWith(QStringLiteral("Versión 1.")));
    about.show();
    auto* ok = ui::require<QPushButton>(&about, QStringLiteral("PUSHBUTTON1"));
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(about.result(), QDialog::Accepted);
    EXPECT_FALSE(about.isVisible());
}

}  // namespace
}  // namespace vitaplena
