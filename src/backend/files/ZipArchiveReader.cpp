#include "backend/files/ZipArchiveReader.h"

#include "framework/core/Exceptions.h"

#include <zip.h>

namespace Corvella {

struct ZipArchiveReader::Impl {
    std::vector<std::uint8_t> bytes;
    zip_t* archive = nullptr;

    ~Impl() {
        if (archive != nullptr) {
            zip_discard(archive);
        }
    }
};

namespace {

[[noreturn]] void ThrowDamaged(const std::string& what) {
    throw InvalidDataException("The archive is damaged: " + what);
}

std::string ErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

} // namespace

ZipArchiveReader::ZipArchiveReader(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

ZipArchiveReader::~ZipArchiveReader() = default;

std::unique_ptr<ZipArchiveReader> ZipArchiveReader::Open(std::istream& stream, std::int64_t maxArchiveBytes) {
    std::vector<std::uint8_t> bytes;
    char buffer[64 * 1024];
    while (stream) {
        stream.read(buffer, sizeof buffer);
        const std::streamsize count = stream.gcount();
        if (count <= 0) {
            break;
        }
        if (static_cast<std::int64_t>(bytes.size()) + count > maxArchiveBytes) {
            throw InvalidDataException("The archive is larger than " + std::to_string(maxArchiveBytes) + " bytes.");
        }
        bytes.insert(bytes.end(), buffer, buffer + count);
    }
    if (stream.bad()) {
        throw IOException("Unable to read the archive stream.");
    }
    return FromBytes(std::move(bytes));
}

std::unique_ptr<ZipArchiveReader> ZipArchiveReader::FromBytes(std::vector<std::uint8_t> bytes) {
    if (bytes.empty()) {
        ThrowDamaged("no data");
    }
    auto impl = std::make_unique<Impl>();
    impl->bytes = std::move(bytes);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(impl->bytes.data(), impl->bytes.size(), 0, &error);
    if (source == nullptr) {
        const std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        ThrowDamaged(text);
    }
    impl->archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (impl->archive == nullptr) {
        zip_source_free(source);
        const std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        ThrowDamaged(text);
    }
    zip_error_fini(&error);
    return std::unique_ptr<ZipArchiveReader>(new ZipArchiveReader(std::move(impl)));
}

bool ZipArchiveReader::HasEntry(std::string_view name) {
    return zip_name_locate(impl_->archive, std::string(name).c_str(), 0) >= 0;
}

std::optional<std::vector<std::uint8_t>> ZipArchiveReader::TryReadEntry(std::string_view name, std::int64_t maxBytes) {
    const std::string entryName(name);
    const zip_int64_t index = zip_name_locate(impl_->archive, entryName.c_str(), 0);
    if (index < 0) {
        return std::nullopt;
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(impl_->archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
        (stat.valid & ZIP_STAT_SIZE) == 0) {
        ThrowDamaged("no size for entry " + entryName);
    }
    if (stat.size > static_cast<zip_uint64_t>(maxBytes)) {
        throw InvalidDataException("The archive entry " + entryName + " claims " + std::to_string(stat.size) +
                                   " bytes, more than the " + std::to_string(maxBytes) + " allowed.");
    }
    zip_file_t* file = zip_fopen_index(impl_->archive, static_cast<zip_uint64_t>(index), 0);
    if (file == nullptr) {
        ThrowDamaged(std::string(zip_strerror(impl_->archive)) + " (" + entryName + ")");
    }
    // One byte more than claimed, so that data longer than its header says is caught.
    std::vector<std::uint8_t> content(static_cast<std::size_t>(stat.size) + 1);
    std::size_t total = 0;
    std::string failure;
    while (total < content.size()) {
        const zip_int64_t count = zip_fread(file, content.data() + total, content.size() - total);
        if (count < 0) {
            failure = zip_file_strerror(file);
            break;
        }
        if (count == 0) {
            break;
        }
        total += static_cast<std::size_t>(count);
    }
    const int closeError = zip_fclose(file);
    if (!failure.empty()) {
        ThrowDamaged(failure + " (" + entryName + ")");
    }
    if (closeError != 0) {
        ThrowDamaged(ErrorText(closeError) + " (" + entryName + ")");
    }
    if (total != stat.size) {
        ThrowDamaged("entry " + entryName + " does not hold the size it claims");
    }
    content.resize(total);
    return content;
}

std::vector<std::string> ZipArchiveReader::EntryNames() {
    std::vector<std::string> names;
    const zip_int64_t count = zip_get_num_entries(impl_->archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(impl_->archive, static_cast<zip_uint64_t>(i), 0);
        if (name != nullptr) {
            names.emplace_back(name);
        }
    }
    return names;
}

} // namespace Corvella
