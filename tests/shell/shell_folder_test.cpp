#include "shell/shell_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <filesystem>
#include <fstream>

#include "tests/xbase/support/temp_dir.h"

namespace vitaplena {
namespace {

namespace fs = std::filesystem;
using xbase::testing::TempDir;

// HOME and the XDG configuration pointed at a temporary folder for one test.
struct UserFolders : ::testing::Test {
    TempDir home;
    QByteArray oldHome = qgetenv("HOME");
    QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");

    void SetUp() override {
        qputenv("HOME", QByteArray::fromStdString(home.path()));
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home.file(".config")));
        fs::create_directories(home.file(".config"));
    }
    void TearDown() override {
        qputenv("HOME", oldHome);
        qputenv("XDG_CONFIG_HOME", oldConfig);
    }
    void setDocumentsDir(const std::string& value) {
        std::ofstream(home.file(".config/user-dirs.dirs"))
            << "XDG_DOCUMENTS_DIR=\"" << value << "\"\n";
    }
};

TEST_F(UserFolders, DocumentsFolderOfTheUserDirsIsCreatedWhenMissing) {
    setDocumentsDir("$HOME/Documentos");
    const QString folder = GETSHELLFOLDER(CSIDL_PERSONAL);
    EXPECT_EQ(folder, QDir::cleanPath(QString::fromStdString(home.file("Documentos"))));
    EXPECT_TRUE(fs::is_directory(home.file("Documentos")));
}

TEST_F(UserFolders, DocumentsFolderThatCannotBeMadeGivesTheHomeFolder) {
    std::ofstream(home.file("Documentos")) << "a file where the folder goes";
    setDocumentsDir("$HOME/Documentos");
    EXPECT_EQ(GETSHELLFOLDER(CSIDL_PERSONAL), QDir::cleanPath(QString::fromStdString(home.path())));
}

TEST_F(UserFolders, HasNoTrailingSeparator) {
    setDocumentsDir("$HOME/Docs/");
    EXPECT_FALSE(GETSHELLFOLDER(CSIDL_PERSONAL).endsWith(QLatin1Char('/')));
}

TEST_F(UserFolders, OtherFolderNumbersGiveAnEmptyText) {
    EXPECT_TRUE(GETSHELLFOLDER(26).isEmpty());
    EXPECT_TRUE(GETSHELLFOLDER(26, false).isEmpty());
}

TEST_F(UserFolders, CreatingWhenAskedIsWhatTheDefaultDoes) {
    setDocumentsDir("$HOME/Mis Documentos");
    EXPECT_EQ(GETSHELLFOLDER(CSIDL_PERSONAL, true),
              QDir::cleanPath(QString::fromStdString(home.file("Mis Documentos"))));
    EXPECT_TRUE(fs::is_directory(home.file("Mis Documentos")));
}

TEST_F(UserFolders, WithoutCreatingAnExistingDocumentsFolderIsGiven) {
    fs::create_directories(home.file("Documentos"));
    setDocumentsDir("$HOME/Documentos/");
    EXPECT_EQ(GETSHELLFOLDER(CSIDL_PERSONAL, false),
              QDir::cleanPath(QString::fromStdString(home.file("Documentos"))));
}

TEST_F(UserFolders, WithoutCreatingAMissingDocumentsFolderGivesAnEmptyTextAndStaysMissing) {
    setDocumentsDir("$HOME/Documentos");
    EXPECT_TRUE(GETSHELLFOLDER(CSIDL_PERSONAL, false).isEmpty());
    EXPECT_FALSE(fs::exists(home.file("Documentos")));
}

TEST_F(UserFolders, WithoutCreatingAFileWhereTheFolderGoesGivesAnEmptyText) {
    std::ofstream(home.file("Documentos")) << "a file where the folder goes";
    setDocumentsDir("$HOME/Documentos");
    EXPECT_TRUE(GETSHELLFOLDER(CSIDL_PERSONAL, false).isEmpty());
}

}  // namespace
}  // namespace vitaplena
