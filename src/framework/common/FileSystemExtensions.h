#pragma once

// Small helpers on folders and I/O failures.

#include "framework/core/Random.h"

#include <exception>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace Corvella {

struct DirectoryInfoExtensions {
    // The directory's absolute path combined with the file name; nothing is created. The name may hold
    // sub-folders but never leads out of the directory: an absolute name or one with a ".." part fails with
    // ArgumentException "fileName".
    static std::filesystem::path GetFile(const std::filesystem::path& directory, std::string_view fileName);
    // The same with a random "xxxxxxxx.xxx" file name drawn from `random`.
    static std::filesystem::path GetFileWithRandomName(const std::filesystem::path& directory, IRandom& random);
};

struct ExceptionExtensions {
    // True when the failure reports a full disk.
    static bool IsOutOfDiskSpace(const std::error_code& code) noexcept;
    static bool IsOutOfDiskSpace(const std::exception& e) noexcept;
};

} // namespace Corvella
