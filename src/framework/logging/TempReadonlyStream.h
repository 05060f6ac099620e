#pragma once

// A read-only stream over a private copy of a file, so that a log can be read while it is still being
// written. The copy is made at construction (a prefix of the file if it is being appended to) in the given
// folder under a random name, and deleted when the stream is destroyed. Text a writer still buffers is not in
// the copy. Copies left behind by a run that ended abruptly carry a name of their own form, so that the next
// run can find and remove them (RemoveLeftovers).

#include "framework/core/Random.h"

#include <filesystem>
#include <fstream>
#include <istream>
#include <string>
#include <string_view>

namespace Corvella::Logging {

class TempReadonlyStream final : public std::istream {
public:
    // Copies `file` to `folder` / `copyName` (replacing a file of that name). Fails with IOException when the
    // copy cannot be made or opened.
    TempReadonlyStream(const std::filesystem::path& folder, const std::filesystem::path& file,
                       const std::string& copyName);
    ~TempReadonlyStream() override;
    TempReadonlyStream(const TempReadonlyStream&) = delete;
    TempReadonlyStream& operator=(const TempReadonlyStream&) = delete;

    // "copy-" + 16 random hexadecimal digits + ".tmp".
    static std::string NewCopyName(IRandom& random);
    static bool IsCopyName(std::string_view fileName) noexcept;
    // Deletes the copies in `folder` (and nothing else); failures are ignored.
    static void RemoveLeftovers(const std::filesystem::path& folder) noexcept;

    const std::filesystem::path& CopyPath() const noexcept { return copyPath_; }
    std::uintmax_t Length() const;

private:
    std::filesystem::path copyPath_;
    std::filebuf buffer_;
};

} // namespace Corvella::Logging
