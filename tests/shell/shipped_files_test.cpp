#include "shell/shipped_files.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <fstream>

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

TEST(ShippedFiles, AFolderThatCannotBeWrittenIsReported) {
    TempDir dir;
    std::ofstream(dir.file("ayuda")) << "a file where the folder goes";
    EXPECT_THROW(installShippedFiles(dir.path(), kTestRoot), std::runtime_error);
}

}  // namespace
}  // namespace vitaplena
