/*
 * Checks the engine's Error values. Each failing table operation must report a code and the bare
 * name of its file apart from the English text. An error tied to no file names none, errno values
 * map to codes, and a write to the system's full device must come out as DiskFull.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "tests/xbase/support/temp_dir.h"
#include "xbase/error.h"
#include "xbase/file.h"
#include "xbase/table.h"

namespace xbase {
namespace {

using testing::TempDir;

// Creates a table at that name in the folder, with one 10-character text field, and returns its
// full path.
std::string newTable(const TempDir& dir, const std::string& name) {
    const std::string path = dir.file(name);
    Table::create(path, {{"NOMBRE", 'C', 10}});
    return path;
}

// Runs work and returns the Error it throws. When it throws none, the test is marked failed and an
// Io error is returned, so the checks after it still run.
Error errorOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const Error& e) {
        return e;
    }
    ADD_FAILURE() << "no error";
    return Error(ErrorCode::Io, "none", "none");
}

TEST(EngineError, CarriesTheNameOfTheFileApartFromItsEnglishText) {
    TempDir dir;
    const std::string pacientes = newTable(dir, "PACIENTES.DBF");
    // A file of plain text with no table header, so opening it must report Damaged.
    std::ofstream(dir.file("DIETAS.DBF")) << "no es una tabla, sino un texto cualquiera";
    // Keeps the exclusive handle of the third case open while a second open is tried. The fourth
    // case releases it before opening read-only, so the cases must run in this order.
    std::unique_ptr<Table> held;
    const struct {
        const char* name;
        std::function<void()> work;
        ErrorCode code;
        const char* file;
    } cases[] = {
        {"a table that is not there", [&] { Table::open(dir.file("IDR.DBF")); },
         ErrorCode::NotFound, "IDR.DBF"},
        {"a file that is no table", [&] { Table::open(dir.file("DIETAS.DBF")); },
         ErrorCode::Damaged, "DIETAS.DBF"},
        {"a table held exclusively",
         [&] {
             held = Table::open(pacientes, OpenOptions::exclusiveUse());
             Table::open(pacientes);
         },
         ErrorCode::InUse, "PACIENTES.DBF"},
        {"a change through a read-only handle",
         [&] {
             held.reset();
             OpenOptions readOnly;
             readOnly.readOnly = true;
             Table::open(pacientes, readOnly)->append();
         },
         ErrorCode::ReadOnly, "PACIENTES.DBF"},
        {"a field with no current record",
         [&] { Table::open(pacientes, OpenOptions::exclusiveUse())->putString("NOMBRE", "x"); },
         ErrorCode::NotPositioned, "PACIENTES.DBF"},
    };
    for (const auto& c : cases) {
        const Error e = errorOf(c.work);
        EXPECT_EQ(e.code(), c.code) << c.name;
        EXPECT_EQ(e.fileName(), c.file) << c.name;
        // what() must contain the description, whatever else it adds around it.
        EXPECT_NE(std::string(e.what()).find(e.description()), std::string::npos) << c.name;
    }
}

TEST(EngineError, AFailureOfNoOneFileNamesNone) {
    const Error e(ErrorCode::Syntax, "compile", "unexpected character at position 1 in \"#\"");
    EXPECT_TRUE(e.fileName().empty());
    // With no file, what() is just the operation, a colon and a space, then the description.
    EXPECT_EQ(std::string(e.what()), "compile: unexpected character at position 1 in \"#\"");
}

TEST(EngineError, AFullDiskOrQuotaIsItsOwnKindAndEveryOtherSystemFailureIsIo) {
    const struct {
        int error;
        ErrorCode code;
    } cases[] = {{ENOSPC, ErrorCode::DiskFull}, {EDQUOT, ErrorCode::DiskFull},
                 {EIO, ErrorCode::Io},          {EFBIG, ErrorCode::Io},
                 {EACCES, ErrorCode::Io},       {EROFS, ErrorCode::Io}};
    // Only ENOSPC and EDQUOT are DiskFull; EFBIG, EACCES and EROFS all fall to Io.
    for (const auto& c : cases)
        EXPECT_EQ(codeOfErrno(c.error), c.code) << c.error;
}

// The system's full device fails every write with ENOSPC, as a full disk does.
TEST(EngineError, AWriteThatFindsNoRoomOnTheDiskIsDiskFullNamingTheFile) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    File full = File::open("/dev/full", OpenMode::Shared, false);
    const uint8_t byte = 0;
    const Error e = errorOf([&] { full.writeAt(0, std::span(&byte, 1)); });
    EXPECT_EQ(e.code(), ErrorCode::DiskFull);
    EXPECT_EQ(e.operation(), "write");
    // The file name is the last part of the path, while the description keeps the whole path.
    EXPECT_EQ(e.fileName(), "full");
    EXPECT_NE(e.description().find("/dev/full"), std::string::npos) << e.description();
}

}  // namespace
}  // namespace xbase
