#include "store/shared_open.h"

#include <gtest/gtest.h>

#include "store/creators.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

using xbase::testing::TempDir;

TEST(SharedTableOptions, OpenSharedWithDurableCommitsAndAWaitForLocks) {
    const xbase::OpenOptions options = sharedTableOptions();
    EXPECT_EQ(options.mode, xbase::OpenMode::Shared);
    EXPECT_FALSE(options.readOnly);
    EXPECT_TRUE(options.durable);
    EXPECT_GT(options.lockTimeoutMs, 0);
}

TEST(SharedTableOptions, TwoWorkstationsShareATableOpenedWithThem) {
    TempDir dir;
    CREATE_CONSULTA4(dir.path());
    const std::string path = xbase::resolvePath(dir.path(), "Consulta4.DBF");
    auto first = xbase::Table::open(path, sharedTableOptions());
    auto second = xbase::Table::open(path, sharedTableOptions());
    first->append();
    first->putNumber("NUMERO", 7);
    first->putString("OTROS", "nota de la consulta");
    first->commit();
    first->unlockAll();
    second->goTop();
    EXPECT_EQ(second->getNumber("NUMERO"), 7);
    EXPECT_EQ(second->getText("OTROS"), "nota de la consulta");
}

}  // namespace
}  // namespace vitaplena
