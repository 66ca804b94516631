#include "store/inifilespec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "store/inifilespec_win.h"
#include "tests/support/case_names.h"
#include "tests/support/files.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/error.h"

namespace vitaplena {
namespace {
namespace fs = std::filesystem;
using testing::FileSizeLimit;
using testing::slurp;
using testing::spit;
using xbase::testing::TempDir;

// Runs with another current folder and puts the old one back.
class CurrentFolder {
  public:
    explicit CurrentFolder(const fs::path& folder) : old_(fs::current_path()) {
        fs::current_path(folder);
    }
    ~CurrentFolder() { fs::current_path(old_); }

  private:
    fs::path old_;
};

class IniFileTest : public ::testing::Test {
  protected:
    TempDir dir;
    std::string path = dir.file("Vitaplena.ini");
    INIFILESPEC ini{path};
};

TEST_F(IniFileTest, BareNameAddressesTheFileInTheCurrentFolder) {
    CurrentFolder here(dir.path());
    INIFILESPEC bare("Datos.ini");
    EXPECT_EQ(bare.FullPath(), dir.file("Datos.ini"));
    EXPECT_EQ(bare.Path(), dir.path() + "/");
    EXPECT_EQ(bare.FileName(), "Datos");
    EXPECT_EQ(bare.Extension(), ".ini");
}

TEST_F(IniFileTest, BareNameAtTheRootGetsOneSeparator) {
    CurrentFolder root("/");
    EXPECT_EQ(INIFILESPEC("x.ini").FullPath(), "/x.ini");
}

TEST_F(IniFileTest, CompletedNameStaysWhenTheCurrentFolderChanges) {
    fs::create_directory(dir.file("other"));
    std::optional<INIFILESPEC> bare;
    {
        CurrentFolder here(dir.path());
        bare.emplace("Datos.ini");
    }
    CurrentFolder elsewhere(dir.file("other"));
    bare->WRITESTRING("s", "k", "v");
    EXPECT_TRUE(fs::exists(dir.file("Datos.ini")));
    EXPECT_FALSE(fs::exists(dir.file("other/Datos.ini")));
}

TEST_F(IniFileTest, RelativeFolderIsCompletedToo) {
    CurrentFolder here(dir.path());
    EXPECT_EQ(INIFILESPEC("sub/a.ini").FullPath(), dir.file("sub/a.ini"));
}

TEST_F(IniFileTest, ExistingFileInAnotherLetterCaseIsTheOneNamed) {
    spit(dir.file("DATOS.INI"), "[s]\nk=v\n");
    CurrentFolder here(dir.path());
    INIFILESPEC bare("Datos.ini");
    EXPECT_EQ(bare.FullPath(), dir.file("DATOS.INI"));
    bare.WRITESTRING("s", "j", "w");
    EXPECT_EQ(slurp(dir.file("DATOS.INI")), "[s]\nk=v\nj=w\n");
    EXPECT_FALSE(fs::exists(dir.file("Datos.ini")));
}

TEST_F(IniFileTest, MissingFileSectionOrKeyReadsEmptyAndZero) {
    EXPECT_EQ(ini.GETSTRING("s", "k"), "");
    EXPECT_EQ(ini.GETINT("s", "k"), 0u);
    EXPECT_TRUE(ini.GETSECTION("s").empty());
    ini.WRITESTRING("s", "k", "v");
    EXPECT_EQ(ini.GETSTRING("s", "other"), "");
    EXPECT_EQ(ini.GETSTRING("t", "k"), "");
}

TEST_F(IniFileTest, ValueWrittenWithTrailingBlanksComesBackWithoutThem) {
    ini.WRITESTRING("s", "k", "valor   ");
    EXPECT_EQ(ini.GETSTRING("s", "k"), "valor");
}

TEST_F(IniFileTest, QuotedTrailingBlanksAreTrimmedByGetString) {
    spit(path, "[s]\nk=\"valor  \"\n");
    EXPECT_EQ(ini.GETSTRING("s", "k"), "valor");
}

TEST_F(IniFileTest, DeleteEntryThenGetStringIsEmpty) {
    ini.WRITESTRING("s", "k", "v").WRITESTRING("s", "j", "w");
    ini.DELETEENTRY("s", "k");
    EXPECT_EQ(ini.GETSTRING("s", "k"), "");
    EXPECT_EQ(ini.GETSTRING("s", "j"), "w");
}

TEST_F(IniFileTest, DeleteSectionThenGetSectionIsEmpty) {
    ini.WRITESTRING("s", "a", "1").WRITESTRING("s", "b", "2").WRITESTRING("t", "c", "3");
    ini.DELETESECTION("S");
    EXPECT_TRUE(ini.GETSECTION("s").empty());
    EXPECT_EQ(ini.GETSTRING("t", "c"), "3");
}

TEST_F(IniFileTest, WriteStringWithNoValueRemovesTheKeyAndWithNoKeyTheSection) {
    ini.WRITESTRING("s", "a", "1").WRITESTRING("s", "b", "2");
    ini.WRITESTRING("s", "a", std::nullopt);
    EXPECT_EQ(ini.GETSECTION("s"), (std::vector<IniPair>{{"b", "2"}}));
    ini.WRITESTRING("s", std::nullopt, std::nullopt);
    EXPECT_TRUE(ini.GETSECTION("s").empty());
}

TEST_F(IniFileTest, RemovalFromAMissingFileCreatesNoFile) {
    ini.DELETEENTRY("s", "k").DELETESECTION("s");
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(IniFileTest, WriteIntStoresTheDigitsOnly) {
    ini.WRITEINT("s", "k", 42);
    EXPECT_EQ(slurp(path), "[s]\nk=42\n");
}

struct IntCase {
    const char* stored;
    std::uint32_t expected;
};

void PrintTo(const IntCase& c, std::ostream* os) {
    *os << '"' << c.stored << '"';
}

class IniFileGetInt : public IniFileTest, public ::testing::WithParamInterface<IntCase> {};

TEST_P(IniFileGetInt, ReadsTheLeadingNumberAsUnsigned32Bits) {
    spit(path, std::string("[s]\nk=") + GetParam().stored + "\n");
    EXPECT_EQ(ini.GETINT("s", "k"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, IniFileGetInt,
                         ::testing::Values(IntCase{"42", 42}, IntCase{" 42 ", 42}, IntCase{"+7", 7},
                                           IntCase{"12abc", 12}, IntCase{"abc", 0}, IntCase{"", 0},
                                           IntCase{"2147483648", 2147483648u},
                                           IntCase{"4294967295", 4294967295u},
                                           IntCase{"-1", 4294967295u}),
                         [](const auto& p) {
                             return "text_" + vitaplena::testing::caseName(p.param.stored);
                         });

TEST_F(IniFileTest, GetSectionReturnsPairsInFileOrder) {
    ini.WRITESTRING("s", "a", "1").WRITESTRING("s", "b", "2").WRITESTRING("s", "c", "3");
    EXPECT_EQ(ini.GETSECTION("s"), (std::vector<IniPair>{{"a", "1"}, {"b", "2"}, {"c", "3"}}));
}

TEST_F(IniFileTest, GetSectionIsNotCutAtAThousandBytes) {
    for (int i = 0; i < 200; ++i)
        ini.WRITEINT("s", "clave_larga_" + std::to_string(i), i);
    const auto pairs = ini.GETSECTION("s");
    ASSERT_EQ(pairs.size(), 200u);
    EXPECT_EQ(pairs.back(), (IniPair{"clave_larga_199", "199"}));
}

TEST_F(IniFileTest, LongValueIsNotCut) {
    const std::string value(5000, 'x');
    ini.WRITESTRING("s", "k", value);
    EXPECT_EQ(ini.GETSTRING("s", "k"), value);
}

TEST_F(IniFileTest, SectionsAndKeysIgnoreLetterCase) {
    ini.WRITESTRING("Datos", "Nombre", "Ana");
    ini.WRITESTRING("DATOS", "NOMBRE", "Eva");
    EXPECT_EQ(ini.GETSTRING("datos", "nombre"), "Eva");
    EXPECT_EQ(slurp(path), "[Datos]\nNombre=Eva\n");
}

TEST_F(IniFileTest, CommentsAndOrderSurviveWrites) {
    spit(path, "; Vitaplena\r\n[b]\r\nz=1\r\n; y sigue\r\ny=2\r\n\r\n[a]\r\nx=3\r\n");
    ini.WRITESTRING("b", "y", "20").WRITESTRING("a", "w", "4");
    EXPECT_EQ(slurp(path),
              "; Vitaplena\r\n[b]\r\nz=1\r\n; y sigue\r\ny=20\r\n\r\n[a]\r\nx=3\r\nw=4\r\n");
}

TEST_F(IniFileTest, AccentedTextIsWindows1252InTheFile) {
    ini.WRITESTRING("Nutrición", "Año", "señal");
    EXPECT_EQ(slurp(path),
              "[Nutrici\xF3n]\nA\xF1"
              "o=se\xF1"
              "al\n");
    EXPECT_EQ(ini.GETSTRING("NUTRICIÓN", "AÑO"), "señal");
    EXPECT_EQ(ini.GETSTRINGUPPER("nutrición", "año"), "SEÑAL");
}

struct BadText {
    const char* section;
    const char* key;
    const char* value;
};

void PrintTo(const BadText& b, std::ostream* os) {
    *os << "section \"" << b.section << "\" key \"" << b.key << "\"";
}

class IniFileRejects : public IniFileTest, public ::testing::WithParamInterface<BadText> {};

TEST_P(IniFileRejects, TextsThatWouldBreakTheFileAndLeavesItAlone) {
    ini.WRITESTRING("s", "k", "v");
    const std::string before = slurp(path);
    const BadText& b = GetParam();
    EXPECT_THROW(ini.WRITESTRING(b.section, std::string(b.key), std::string(b.value)),
                 xbase::Error);
    EXPECT_EQ(slurp(path), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, IniFileRejects,
                         ::testing::Values(BadText{"s", "k", "a\nb=c"}, BadText{"s", "k", "a\r"},
                                           BadText{"s", "a=b", "v"}, BadText{"s", ";k", "v"},
                                           BadText{"s", "[k", "v"}, BadText{"s", " ", "v"},
                                           BadText{"a]b", "k", "v"}, BadText{"", "k", "v"},
                                           BadText{"s\n[t", "k", "v"}),
                         [](const auto& p) {
                             return vitaplena::testing::caseName(
                                 std::string("section ") + p.param.section + " key " + p.param.key +
                                 " value " + p.param.value);
                         });

TEST_F(IniFileTest, WriteIntoAMissingFolderThrows) {
    INIFILESPEC lost(dir.file("no/such/folder.ini"));
    EXPECT_THROW(lost.WRITESTRING("s", "k", "v"), xbase::Error);
}

TEST_F(IniFileTest, FailedWriteKeepsTheOldFileWholeAndLeavesNoTemporaryFile) {
    ini.WRITESTRING("s", "k", "v");
    {
        FileSizeLimit limit(64);
        EXPECT_THROW(ini.WRITESTRING("s", "k", std::string(200, 'w')), xbase::Error);
    }
    EXPECT_EQ(slurp(path), "[s]\nk=v\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST_F(IniFileTest, WritingLeavesNoTemporaryFiles) {
    ini.WRITESTRING("s", "k", "v").WRITESTRING("s", "k", "w").DELETEENTRY("s", "k");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST_F(IniFileTest, RewriteKeepsPermissionsAndSymbolicLinks) {
    const std::string real = dir.file("real.ini");
    spit(real, "[s]\nk=v\n");
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("real.ini", path);
    ini.WRITESTRING("s", "k", "w");
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(slurp(real), "[s]\nk=w\n");
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(IniFileTest, CreateMakesAnEmptyFileAndLeavesAnExistingOneAlone) {
    ini.CREATE();
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(slurp(path), "");
    ini.WRITESTRING("s", "k", "v").CREATE();
    EXPECT_EQ(ini.GETSTRING("s", "k"), "v");
}

TEST_F(IniFileTest, CreateDoesNothingForAFileNamedWin) {
    INIFILESPEC win(dir.file("Win.Ini"));
    win.CREATE();
    EXPECT_FALSE(fs::exists(dir.file("Win.Ini")));
}

class WinIniTest : public ::testing::Test {
  protected:
    void SetUp() override { setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1); }
    void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }
    TempDir dir;
};

TEST_F(WinIniTest, LivesInTheUsersConfigurationFolder) {
    EXPECT_EQ(WININIFILESPEC().FullPath(), dir.file("Vitaplena/win.ini"));
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", dir.path().c_str(), 1);
    EXPECT_EQ(WININIFILESPEC().FullPath(), dir.file(".config/Vitaplena/win.ini"));
}

TEST_F(WinIniTest, FirstWriteCreatesTheFolderAndCreateNeverDoes) {
    WININIFILESPEC win;
    win.CREATE();
    EXPECT_FALSE(fs::exists(dir.file("Vitaplena")));
    win.WRITEINT("s", "k", 7);
    EXPECT_EQ(slurp(dir.file("Vitaplena/win.ini")), "[s]\nk=7\n");
    EXPECT_EQ(win.GETINT("S", "K"), 7u);
}

TEST_F(WinIniTest, GetStringKeepsQuotedBlanksAndMissingKeyIsEmpty) {
    WININIFILESPEC win;
    win.WRITESTRING("s", "k", "\"valor  \"");
    EXPECT_EQ(win.GETSTRING("s", "k"), "valor  ");
    EXPECT_EQ(win.GETSECTION("s"), (std::vector<IniPair>{{"k", "valor  "}}));
    EXPECT_EQ(win.GETSTRINGUPPER("s", "k"), "VALOR  ");
    EXPECT_EQ(win.GETSTRING("s", "x"), "");
}

TEST_F(WinIniTest, DeletionsReachTheFileThroughItsOwnWrite) {
    WININIFILESPEC win;
    win.WRITESTRING("s", "a", "1").WRITESTRING("s", "b", "2").WRITESTRING("t", "c", "3");
    win.DELETEENTRY("s", "a");
    EXPECT_EQ(win.GETSECTION("s"), (std::vector<IniPair>{{"b", "2"}}));
    win.DELETESECTION("t");
    EXPECT_TRUE(win.GETSECTION("t").empty());
}

}  // namespace
}  // namespace vitaplena
