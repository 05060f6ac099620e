#include "framework/logging/TempReadonlyStream.h"

#include "framework/core/Exceptions.h"

#include <atomic>
#include <string>

namespace Corvella::Logging {

namespace {
std::filesystem::path NewCopyName(const std::filesystem::path& folder, const void* owner) {
    static std::atomic<std::uint64_t> counter{0};
    const auto number = counter.fetch_add(1);
    const auto nonce = reinterpret_cast<std::uintptr_t>(owner) & 0xFFFFFF;
    return folder / ("copy-" + std::to_string(nonce) + "-" + std::to_string(number) + ".tmp");
}
} // namespace

TempReadonlyStream::TempReadonlyStream(const std::filesystem::path& folder, const std::filesystem::path& file)
    : std::istream(nullptr), copyPath_(NewCopyName(folder, this)) {
    std::error_code error;
    std::filesystem::copy_file(file, copyPath_, std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        throw IOException("Could not copy the log file: " + error.message());
    }
    if (!buffer_.open(copyPath_, std::ios::in | std::ios::binary)) {
        std::filesystem::remove(copyPath_, error);
        throw IOException("Could not open the copy of the log file.");
    }
    rdbuf(&buffer_);
}

TempReadonlyStream::~TempReadonlyStream() {
    buffer_.close();
    std::error_code error;
    std::filesystem::remove(copyPath_, error);
}

std::uintmax_t TempReadonlyStream::Length() const {
    std::error_code error;
    const auto size = std::filesystem::file_size(copyPath_, error);
    return error ? 0 : size;
}

} // namespace Corvella::Logging
