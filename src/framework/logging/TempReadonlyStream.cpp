/*
 * Copies a file under a temporary name and reads the copy as a stream. NewCopyName and IsCopyName
 * share prefix, suffix and digit count, so that RemoveLeftovers recognises the names made here; a
 * change to one must keep them in step. The constructor copies, opens and then attaches the
 * buffer.
 */
#include "framework/logging/TempReadonlyStream.h"

#include "framework/core/Exceptions.h"

#include <cstdint>
#include <vector>

namespace Corvella::Logging {

namespace {
constexpr std::string_view CopyPrefix = "copy-";
constexpr std::string_view CopySuffix = ".tmp";
constexpr std::size_t CopyDigits = 16;
} // namespace

std::string TempReadonlyStream::NewCopyName(IRandom& random) {
    static constexpr char hex[] = "0123456789abcdef";
    std::uint64_t bits = random.NextUInt64();
    std::string name(CopyPrefix);
    // Lowest four bits first: 0x1F gives "f1" and then 14 zeros. The 16 digits use up the 64 bits.
    for (std::size_t i = 0; i < CopyDigits; ++i) {
        name += hex[bits & 0xF];
        bits >>= 4;
    }
    name += CopySuffix;
    return name;
}

bool TempReadonlyStream::IsCopyName(std::string_view fileName) noexcept {
    if (fileName.size() != CopyPrefix.size() + CopyDigits + CopySuffix.size() || !fileName.starts_with(CopyPrefix) ||
        !fileName.ends_with(CopySuffix)) {
        return false;
    }
    for (const char c : fileName.substr(CopyPrefix.size(), CopyDigits)) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

void TempReadonlyStream::RemoveLeftovers(const std::filesystem::path& folder) noexcept {
    try {
        std::error_code error;
        // Collected first and removed afterwards, since it is unspecified whether a directory
        // iterator sees changes made to the folder meanwhile.
        std::vector<std::filesystem::path> leftovers;
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            if (it->is_regular_file(error) && IsCopyName(it->path().filename().string())) {
                leftovers.push_back(it->path());
            }
        }
        for (const auto& path : leftovers) {
            std::filesystem::remove(path, error);
        }
    } catch (...) {
        // Leftovers only cost disk space; they are tried again at the next start.
    }
}

TempReadonlyStream::TempReadonlyStream(const std::filesystem::path& folder, const std::filesystem::path& file,
                                       const std::string& copyName)
    : std::istream(nullptr), copyPath_(folder / copyName) {
    std::error_code error;
    std::filesystem::copy_file(file, copyPath_, std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        throw IOException("Could not copy the log file: " + error.message());
    }
    if (!buffer_.open(copyPath_, std::ios::in | std::ios::binary)) {
        // A constructor that throws gets no destructor call, so the copy is deleted here.
        std::filesystem::remove(copyPath_, error);
        throw IOException("Could not open the copy of the log file.");
    }
    // The base was built without a buffer, as buffer_ did not exist yet, and so in a bad state;
    // setting one clears it.
    rdbuf(&buffer_);
}

TempReadonlyStream::~TempReadonlyStream() {
    // Closed before the removal, because Windows, for one, refuses to delete a file that is open
    // this way.
    buffer_.close();
    std::error_code error;
    std::filesystem::remove(copyPath_, error);
}

std::uintmax_t TempReadonlyStream::Length() const {
    std::error_code error;
    const auto size = std::filesystem::file_size(copyPath_, error);
    // file_size reports failure as the largest value, which must not pass for a length.
    return error ? 0 : size;
}

} // namespace Corvella::Logging
