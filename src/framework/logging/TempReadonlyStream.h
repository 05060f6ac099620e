#pragma once

// A read-only stream over a private copy of a file, so that a log can be read while it is still being
// written. The copy is made at construction (a prefix of the file if it is being appended to) in the given
// folder, and deleted when the stream is destroyed. Text a writer still buffers is not in the copy.

#include <filesystem>
#include <fstream>
#include <istream>

namespace Corvella::Logging {

class TempReadonlyStream final : public std::istream {
public:
    // Fails with IOException when the copy cannot be made or opened.
    TempReadonlyStream(const std::filesystem::path& folder, const std::filesystem::path& file);
    ~TempReadonlyStream() override;
    TempReadonlyStream(const TempReadonlyStream&) = delete;
    TempReadonlyStream& operator=(const TempReadonlyStream&) = delete;

    const std::filesystem::path& CopyPath() const noexcept { return copyPath_; }
    std::uintmax_t Length() const;

private:
    std::filesystem::path copyPath_;
    std::filebuf buffer_;
};

} // namespace Corvella::Logging
