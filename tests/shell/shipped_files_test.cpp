#include "shell/shipped_files.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/support/case_names.h"
#include "tests/support/files.h"
#include "tests/xbase/support/temp_dir.h"

namespace vitaplena {
namespace {

namespace fs = std::filesystem;
using testing::slurp;
using xbase::testing::TempDir;

// The test's own shipped files, apart from those the program links in.
const QString kTestRoot = QStringLiteral(":/shipped-test");

TEST(ShippedFiles, MissingOnesAreCopiedIntoTheDataFolderWithTheirSubfolders) {
    TempDir dir;
    const QStringList installed = installShippedFiles(dir.path(), kTestRoot);
    EXPECT_EQ(installed, (QStringList{"Prueba.RPT", "Recomienda.dbf", "ayuda/Contenido.html"}));
    EXPECT_EQ(slurp(dir.file("Prueba.RPT")), "informe de prueba\n");
    EXPECT_EQ(slurp(dir.file("ayuda/Contenido.html")), "<html>ayuda</html>\n");
    // The practice may edit its copy.
    EXPECT_TRUE(QFileInfo(QString::fromStdString(dir.file("Prueba.RPT"))).isWritable());
}

TEST(ShippedFiles, AnExistingFileInAnyLetterCaseIsNeverOverwritten) {
    TempDir dir;
    std::ofstream(dir.file("RECOMIENDA.DBF")) << "edited by the practice";
    fs::create_directories(dir.file("Ayuda"));
    std::ofstream(dir.file("Ayuda/contenido.HTML")) << "own help";

    const QStringList installed = installShippedFiles(dir.path(), kTestRoot);

    EXPECT_EQ(installed, QStringList{"Prueba.RPT"});
    EXPECT_EQ(slurp(dir.file("RECOMIENDA.DBF")), "edited by the practice");
    EXPECT_EQ(slurp(dir.file("Ayuda/contenido.HTML")), "own help");
    EXPECT_FALSE(fs::exists(dir.file("Recomienda.dbf")));
    EXPECT_FALSE(fs::exists(dir.file("ayuda")));
}

TEST(ShippedFiles, ASecondStartInstallsNothing) {
    TempDir dir;
    installShippedFiles(dir.path(), kTestRoot);
    EXPECT_TRUE(installShippedFiles(dir.path(), kTestRoot).isEmpty());
}

// The test's report as an earlier build shipped it.
const char* const kEarlierReport = "informe anterior\n";
const ShippedVersion kEarlier[] = {
    {"prueba.rpt", "39715d7947a68a11da7e48d1e15817e5f6d850d04b6f40780c2e1786783bba3e"}};

struct InstalledReport {
    const char* name;
    std::optional<std::string> bytes;  // none: missing
    ShippedUpdates updates;
    std::optional<std::string> after;  // none: still missing
};

class UnchangedShippedFile : public ::testing::TestWithParam<InstalledReport> {};

TEST_P(UnchangedShippedFile, IsReplacedAndAnEditedOneKept) {
    TempDir dir;
    const InstalledReport& c = GetParam();
    if (c.bytes) std::ofstream(dir.file("PRUEBA.rpt")) << *c.bytes;
    const ShippedUpdates updates = updateUnchangedShippedFiles(dir.path(), kTestRoot, kEarlier);
    EXPECT_EQ(updates.replaced, c.updates.replaced);
    EXPECT_EQ(updates.kept, c.updates.kept);
    if (c.after) {
        EXPECT_EQ(slurp(dir.file("PRUEBA.rpt")), *c.after);
    } else {
        EXPECT_FALSE(fs::exists(dir.file("PRUEBA.rpt")));
    }
    EXPECT_FALSE(fs::exists(dir.file("Prueba.RPT")));
    EXPECT_FALSE(fs::exists(dir.file("Recomienda.dbf")));
}

const std::string kEdited = std::string(kEarlierReport) + "con una línea de la clínica\n";

INSTANTIATE_TEST_SUITE_P(
    Reports, UnchangedShippedFile,
    ::testing::Values(
        InstalledReport{"earlier", kEarlierReport, {{"Prueba.RPT"}, {}}, "informe de prueba\n"},
        InstalledReport{"edited", kEdited, {{}, {"Prueba.RPT"}}, kEdited},
        InstalledReport{"current", "informe de prueba\n", {}, "informe de prueba\n"},
        InstalledReport{"missing", std::nullopt, {}, std::nullopt}),
    [](const auto& p) { return testing::caseName(p.param.name); });

// Each earlier version is of a definition this build ships, and not this
// build's own.
TEST(ShippedFiles, EveryEarlierVersionIsOfAShippedDefinitionThatChangedSince) {
    ASSERT_FALSE(earlierShippedVersions().empty());
    for (const ShippedVersion& version : earlierShippedVersions()) {
        const QString path = kShippedRoot + u'/' + QLatin1StringView(version.path);
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_NE(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex(),
                  QByteArrayView(version.sha256));
    }
}

TEST(ShippedFiles, TheStartTellsTheReplacedDefinitionsOnceAndTheEditedOnesWithThem) {
    EXPECT_EQ(shippedUpdatesText({{}, {"Mia.RPT"}}), QString());
    EXPECT_EQ(shippedUpdatesText({{"A.RPT"}, {}}),
              QStringLiteral("Al iniciar se puso al día la definición de impresión A.RPT con la "
                             "que trae esta versión del programa: estaba como la instaló una "
                             "versión anterior, sin cambios de la clínica."));
    EXPECT_EQ(shippedUpdatesText({{"A.RPT", "B.rpt", "C.RPT"}, {"D.RPT", "E.RPT"}}),
              QStringLiteral("Al iniciar se pusieron al día las definiciones de impresión A.RPT, "
                             "B.rpt y C.RPT con las que trae esta versión del programa: estaban "
                             "como las instaló una versión anterior, sin cambios de la clínica. "
                             "D.RPT y E.RPT se modificaron en esta carpeta y se conservan como "
                             "están."));
}

TEST(ShippedFiles, AFolderThatCannotBeWrittenIsReported) {
    TempDir dir;
    std::ofstream(dir.file("ayuda")) << "a file where the folder goes";
    EXPECT_THROW(installShippedFiles(dir.path(), kTestRoot), std::runtime_error);
}

}  // namespace
}  // namespace vitaplena
