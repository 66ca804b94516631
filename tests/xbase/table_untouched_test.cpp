// A table only read stays as it was: opening, reading (with locks, moves,
// seeks and commits) and closing it leave its three files byte-identical,
// their modification times included.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/xbase/support/temp_dir.h"
#include "xbase/table.h"

namespace xbase {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// A file that cannot be opened reads as no bytes at all.
std::vector<uint8_t> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Snapshot {
    std::vector<uint8_t> bytes;
    fs::file_time_type modified;
    bool operator==(const Snapshot&) const = default;
};

// `name` becomes the suffix of each instance's test name.
struct OpenCase {
    const char* name;
    OpenMode mode;
    bool durable;
};

class UntouchedTableTest : public ::testing::TestWithParam<OpenCase> {
  protected:
    void SetUp() override {
        // The memo field gives the table its .fpt file, and the tags created below give it the
        // .cdx, so all three files checked exist.
        Table::create(dbf(),
                      {{"NUMERO", 'N', 6, 0}, {"NOMBRE", 'C', 20, 0}, {"NOTAS", 'M', 10, 0}});
        auto t = Table::open(dbf(), OpenOptions::exclusiveUse());
        t->createTag("NUMERO", "NUMERO");
        t->createTag("NOMBRE", "UPPER(NOMBRE)");
        for (int i = 1; i <= 300; ++i) {
            t->append();
            t->putNumber("NUMERO", i);
            t->putString("NOMBRE", "Paciente " + std::to_string(i));
            t->putString("NOTAS", "Notas de " + std::to_string(i));
        }
        t->close();
        // A time long past: any write would set it to now, however coarse
        // the file system's clock.
        const fs::file_time_type past =
            fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
        for (const std::string& file : files())
            fs::last_write_time(file, past);
        // The snapshot is taken after backdating, so the times compared later are the backdated
        // ones.
        before_ = snapshot();
    }

    std::string dbf() const { return dir_.file("Lectura.DBF"); }
    std::vector<std::string> files() const {
        // This order matches the order of the snapshot, so an index into one names the file in the
        // other.
        return {dbf(), dir_.file("Lectura.fpt"), dir_.file("Lectura.cdx")};
    }
    std::vector<Snapshot> snapshot() const {
        std::vector<Snapshot> out;
        for (const std::string& file : files())
            out.push_back({bytesOf(file), fs::last_write_time(file)});
        return out;
    }
    std::unique_ptr<Table> open() const {
        OpenOptions options;
        options.mode = GetParam().mode;
        options.durable = GetParam().durable;
        return Table::open(dbf(), options);
    }
    void expectUntouched() const {
        const std::vector<Snapshot> after = snapshot();
        for (size_t i = 0; i < after.size(); ++i) {
            EXPECT_TRUE(after[i].bytes == before_[i].bytes) << files()[i] << " was rewritten";
            // Contents and time are checked separately, so a rewrite with identical bytes still
            // fails on the time check.
            EXPECT_TRUE(after[i].modified == before_[i].modified) << files()[i] << " was written";
        }
    }

    TempDir dir_;
    std::vector<Snapshot> before_;
};

// Reading every memo in NOMBRE order, seeking in the NUMERO tag and verifying the indexes touches
// all three files. None of it may write to them.
TEST_P(UntouchedTableTest, OpeningReadingAndClosingWritesNothing) {
    {
        auto t = open();
        t->setOrder("NOMBRE");
        for (t->goTop(); !t->eof(); t->skip())
            (void)t->getString("NOTAS");
        t->setOrder("NUMERO");
        EXPECT_TRUE(t->seek(Value::numeric(150)));
        EXPECT_EQ(t->getText("NOTAS"), "Notas de 150");
        EXPECT_TRUE(t->verifyIndexes().empty());
        t->close();
    }
    expectUntouched();
}

// Each put stores the value the record already holds, and each commit has either nothing pending
// or only those same values. The table must therefore be left unchanged, whether it is closed
// explicitly or by the destructor.
TEST_P(UntouchedTableTest, LocksCommitsAndPutsOfTheValuesHeldWriteNothing) {
    {
        auto t = open();
        t->goTo(7);
        ASSERT_TRUE(t->lockRecord());
        t->putNumber("NUMERO", 7);
        t->putString("NOMBRE", "Paciente 7");
        t->putString("NOTAS", "Notas de 7");
        t->commit();
        t->unlockRecord(7);
        ASSERT_TRUE(t->lockFile());
        t->goBottom();
        t->commit();
        t->unlockAll();
        t->commit();
    }  // the destructor closes
    expectUntouched();
}

INSTANTIATE_TEST_SUITE_P(EveryOpen, UntouchedTableTest,
                         ::testing::Values(OpenCase{"Shared", OpenMode::Shared, false},
                                           OpenCase{"SharedDurable", OpenMode::Shared, true},
                                           OpenCase{"Exclusive", OpenMode::Exclusive, false},
                                           OpenCase{"ExclusiveDurable", OpenMode::Exclusive, true}),
                         [](const auto& test) { return std::string(test.param.name); });

// The table is given one record so that record 1 exists for the lock and put later on.
TEST(UntouchedTable, AChangeStampsTheHeaderAgain) {
    TempDir dir;
    Table::create(dir.file("T.DBF"), {{"NUMERO", 'N', 6, 0}});
    {
        auto t = Table::open(dir.file("T.DBF"), OpenOptions::exclusiveUse());
        t->append();
        t->close();
    }
    std::vector<uint8_t> bytes = bytesOf(dir.file("T.DBF"));
    bytes[1] = 80;  // a date in 1980
    // Writing through ofstream truncates the file and writes all the bytes back, with only byte 1
    // changed.
    std::ofstream(dir.file("T.DBF"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    {
        auto t = Table::open(dir.file("T.DBF"));
        t->close();
    }
    // Opening and closing without a change leaves the byte as it was set.
    EXPECT_EQ(bytesOf(dir.file("T.DBF"))[1], 80);
    {
        auto t = Table::open(dir.file("T.DBF"));
        // A real change, a put made under a record lock, has to raise the byte above 80.
        ASSERT_TRUE(t->lockRecord(1));
        t->putNumber("NUMERO", 3);
        t->close();
    }
    EXPECT_GT(bytesOf(dir.file("T.DBF"))[1], 80);
}

}  // namespace
}  // namespace xbase
