#include "backend/files/ZipArchiveWriter.h"

#include "framework/core/Exceptions.h"

#include <cstdio>
#include <ctime>
#include <zip.h>

namespace Corvella {

namespace {

// 2000-01-01 00:00:00 UTC: any fixed time the ZIP date format can hold.
constexpr std::time_t FixedTime = 946684800;

[[noreturn]] void Fail(const std::string& what) {
    throw IOException("Unable to write ZIP archive: " + what);
}

} // namespace

std::vector<std::uint8_t> ZipArchiveWriter::Build(const std::vector<Entry>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (buffer == nullptr) {
        Fail(zip_error_strerror(&error));
    }
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        zip_source_free(buffer);
        Fail(zip_error_strerror(&error));
    }
    zip_error_fini(&error);
    zip_source_keep(buffer);

    for (const Entry& entry : entries) {
        zip_source_t* source = zip_source_buffer(archive, entry.Content.data(), entry.Content.size(), 0);
        if (source == nullptr) {
            const std::string text = zip_strerror(archive);
            zip_discard(archive);
            zip_source_free(buffer);
            Fail(text);
        }
        const zip_int64_t index = zip_file_add(archive, entry.Name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            const std::string text = std::string(zip_strerror(archive)) + " (" + entry.Name + ")";
            zip_source_free(source);
            zip_discard(archive);
            zip_source_free(buffer);
            Fail(text);
        }
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
        zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), FixedTime, 0);
    }
    if (zip_close(archive) != 0) {
        const std::string text = zip_strerror(archive);
        zip_discard(archive);
        zip_source_free(buffer);
        Fail(text);
    }

    std::vector<std::uint8_t> bytes;
    if (zip_source_open(buffer) != 0) {
        zip_source_free(buffer);
        Fail("the archive buffer cannot be read");
    }
    zip_source_seek(buffer, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(buffer);
    zip_source_seek(buffer, 0, SEEK_SET);
    bytes.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    const zip_int64_t read = bytes.empty() ? 0 : zip_source_read(buffer, bytes.data(), bytes.size());
    zip_source_close(buffer);
    zip_source_free(buffer);
    if (read != size) {
        Fail("the archive buffer was not read whole");
    }
    return bytes;
}

} // namespace Corvella
