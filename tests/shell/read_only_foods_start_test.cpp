// A data folder whose foods table the program cannot write: the start and the
// shared tables read it as it is, and nothing but the start's note tells of it.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "shell/startup_tables.h"
#include "store/creators.h"
#include "store/shared_open.h"
#include "store/shared_servers.h"
#include "tests/support/case_names.h"
#include "tests/support/datafolder.h"
#include "tests/support/files.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/file_resolver.h"
#include "xbase/table_files.h"

namespace vitaplena {
namespace {

using testing::openTable;
using testing::slurp;
using xbase::testing::TempDir;

bool openableForWriting(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// Sets or clears a file's immutable flag, which stops writes by root too.
bool setImmutable(const std::string& path, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

// Files this process cannot open for writing while it lives: read-only
// permissions, which root passes over, and for root the immutable flag.
// Undone when it goes, so that the folder can be removed.
class UnwritableFiles {
  public:
    explicit UnwritableFiles(std::vector<std::string> paths) : paths_(std::move(paths)) {
        for (const std::string& path : paths_) {
            ::chmod(path.c_str(), 0444);
            if (openableForWriting(path)) setImmutable(path, true);
        }
    }
    ~UnwritableFiles() {
        for (const std::string& path : paths_) {
            setImmutable(path, false);
            ::chmod(path.c_str(), 0644);
        }
    }
    UnwritableFiles(const UnwritableFiles&) = delete;
    UnwritableFiles& operator=(const UnwritableFiles&) = delete;

    bool held() const {
        for (const std::string& path : paths_)
            if (openableForWriting(path)) return false;
        return true;
    }

  private:
    std::vector<std::string> paths_;
};

// A practice started once, and the program's foods table beside it: food 1
// under the folder's name, or under another one the start would write.
struct ReadOnlyFoods : ::testing::Test {
    TempDir folder, shipped;
    const QString root = QString::fromStdString(shipped.path());
    AppContext context;
    QStringList failures;  // what the engine's error box would have shown
    const StepGuard guard = [this](const std::function<void()>& step) {
        try {
            step();
        } catch (const std::exception& error) {
            failures << QString::fromUtf8(error.what());
        }
    };

    void SetUp() override {
        context.dataFolder = folder.path();
        testing::shipIntakeTable(folder.path());
        testing::shipRecommendations(folder.path(), 20);
        CREATE_VPINGREDS(folder.path());
        CREATE_VPINGREDS(shipped.path());
        addFood(folder.path(), "Nopal, crudo");
        prepareTables(context, guard, root);
        ASSERT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    }
    void TearDown() override {
        closeAllTables(context);
        xbase::Table::setHideDeleted(false);
    }
    static void addFood(const std::string& dir, const std::string& name) {
        const auto table = openTable(dir, "VpIngreds.Dbf");
        testing::addFood(*table, 1, name, "pieza", 40, 0.9);
    }
    std::string foodsFile() const { return xbase::resolvePath(folder.path(), "VpIngreds.Dbf"); }
    // The start, as the program makes it, through its shared tables.
    PreparedTables start() {
        PreparedTables prepared = prepareTables(context, guard, root);
        openSharedTables(context, guard);
        return prepared;
    }
};

// The one way the program opens the foods table, once the start's renaming
// is behind it, is for reading: no handle can write it, whoever runs it.
TEST_F(ReadOnlyFoods, EveryHandleOnTheFoodsTableIsOpenedForReading) {
    addFood(shipped.path(), "Nopal, crudo");
    start();
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    ASSERT_NE(context.servers.OBDINGREDS, nullptr);
    EXPECT_TRUE(context.servers.OBDINGREDS->readOnly());
    EXPECT_TRUE(openSharedTable(folder.path(), "vpingreds.dbf")->readOnly());
    EXPECT_FALSE(openSharedTable(folder.path(), "Personal.DBF")->readOnly())
        << "the personal foods are the practice's own, and written";
}

struct ReadOnlyCase {
    const char* name;
    const char* programsName;  // food 1's name in the program's table
    bool told;                 // the start tells that the names stay as they are
};

struct ReadOnlyFoodsStart : ReadOnlyFoods, ::testing::WithParamInterface<ReadOnlyCase> {};

// The start reads the table as it is, without the engine's box and without
// a note that the next start puts it back; the foods windows find it open.
TEST_P(ReadOnlyFoodsStart, ReadsTheTableAsItIsAndTellsAtMostOnce) {
    addFood(shipped.path(), GetParam().programsName);
    const std::string index = xbase::findCompanion(foodsFile(), xbase::Companion::Index);
    const std::string dbf = slurp(foodsFile()), cdx = slurp(index);
    const UnwritableFiles unwritable({foodsFile(), index});
    if (!unwritable.held()) GTEST_SKIP() << "no way to make a file unwritable here";

    const PreparedTables prepared = start();

    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    EXPECT_TRUE(context.failedTables.empty());
    EXPECT_EQ(prepared.repairs, QString());
    const QString readOnlyNote = QStringLiteral(
        "Los nombres de algunos alimentos de la tabla VpIngreds.Dbf no son los que trae esta "
        "versión del programa, pero el archivo es de solo lectura: el programa lo usa como está, "
        "sin cambiarlo. Si se le da permiso de escritura, el próximo inicio pondrá al día los "
        "nombres.");
    EXPECT_EQ(prepared.problems, GetParam().told ? QStringList{readOnlyNote} : QStringList{});
    ASSERT_NE(context.servers.OBDINGREDS, nullptr);
    EXPECT_TRUE(closedFoodTables(context).empty()) << "no foods window says the table is closed";
    ASSERT_FALSE(context.lists.AINGREDS.empty());
    EXPECT_EQ(context.lists.ANOMBRESINGREDS.front().trimmed(), QStringLiteral("Nopal, crudo"));
    EXPECT_EQ(slurp(foodsFile()), dbf);
    EXPECT_EQ(slurp(index), cdx);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ReadOnlyFoodsStart,
    ::testing::Values(ReadOnlyCase{"already the programs", "Nopal, crudo", false},
                      ReadOnlyCase{"due a renaming", "Nopal, crudo, entero", true}),
    [](const auto& p) { return testing::caseName(p.param.name); });

}  // namespace
}  // namespace vitaplena
