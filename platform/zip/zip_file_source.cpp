/*
 * Feeds one disk file to libzip through a callback source. libzip calls answer with commands on
 * the FileSource it was given: open checks for cancellation and reports the file to progress,
 * reads come from a stdio stream, and stat gives size and time. Each failure is recorded in the
 * state's error, which libzip fetches with ZIP_SOURCE_ERROR. Once the source exists, the state is
 * deleted only on ZIP_SOURCE_FREE.
 */
#include "platform/zip/zip_file_source.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <new>

namespace vitaplena::zipdetail {
namespace {

struct FileSource {
    std::filesystem::path file;
    size_t index;
    size_t count;
    const ZipProgress& progress;
    std::FILE* stream = nullptr;
    zip_error_t error{};

    bool stopAsked() {
        if (!progress.cancelled || !progress.cancelled()) return false;
        zip_error_set(&error, ZIP_ER_CANCELLED, 0);
        return true;
    }

    zip_int64_t open() {
        if (stopAsked()) return -1;
        if (progress.onFile) progress.onFile(file.filename().string(), index, count);
        stream = std::fopen(file.c_str(), "rb");
        if (stream == nullptr) {
            zip_error_set(&error, ZIP_ER_OPEN, errno);
            return -1;
        }
        return 0;
    }

    zip_int64_t read(void* data, zip_uint64_t length) {
        if (stopAsked()) return -1;
        const size_t n = std::fread(data, 1, length, stream);
        // A short count without a stream error is the end of the file; libzip gets the bytes read,
        // and 0 once nothing is left.
        if (n < length && std::ferror(stream)) {
            zip_error_set(&error, ZIP_ER_READ, errno);
            return -1;
        }
        return static_cast<zip_int64_t>(n);
    }

    void close() {
        if (stream != nullptr) std::fclose(stream);
        stream = nullptr;
    }

    // The file's size and time, as libzip's own file source gives them.
    zip_int64_t stat(void* data, zip_uint64_t length) {
        // ZIP_SOURCE_GET_ARGS checks that libzip's buffer is large enough for a zip_stat_t,
        // setting the error if not.
        auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &error);
        if (st == nullptr) return -1;
        struct ::stat info {};
        if (::stat(file.c_str(), &info) != 0) {
            zip_error_set(&error, ZIP_ER_READ, errno);
            return -1;
        }
        zip_stat_init(st);
        st->size = static_cast<zip_uint64_t>(info.st_size);
        st->mtime = info.st_mtime;
        st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(*st);
    }
};

zip_int64_t answer(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* source = static_cast<FileSource*>(state);
    switch (command) {
        case ZIP_SOURCE_OPEN:
            return source->open();
        case ZIP_SOURCE_READ:
            return source->read(data, length);
        case ZIP_SOURCE_CLOSE:
            source->close();
            return 0;
        case ZIP_SOURCE_STAT:
            return source->stat(data, length);
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&source->error, data, length);
        case ZIP_SOURCE_FREE:
            // close() nulls the stream, so calling it after ZIP_SOURCE_CLOSE does nothing more.
            source->close();
            zip_error_fini(&source->error);
            delete source;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            // Lists the commands handled above; -1 ends the list, and any other command fails as
            // not supported.
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ,
                                                  ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            zip_error_set(&source->error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
    }
}

}  // namespace

zip_source_t* fileSource(zip_t* z, const std::filesystem::path& file, size_t index, size_t count,
                         const ZipProgress& progress) {
    auto* state = new FileSource{file, index, count, progress};
    zip_error_init(&state->error);
    zip_source_t* source = zip_source_function(z, answer, state);
    if (source == nullptr) {
        // Without a source libzip never sends ZIP_SOURCE_FREE, so the state is freed here.
        zip_error_fini(&state->error);
        delete state;
    }
    return source;
}

}  // namespace vitaplena::zipdetail
