#pragma once

#include "backend/data/IFileCache.h"

#include <filesystem>
#include <string_view>

namespace Corvella::Data {

struct FileCacheExtensions {
    // The file of the key; FileNotFoundException "File not found" naming the key when it is missing.
    static std::filesystem::path GetFile(IFileCache& cache, std::string_view key);
    static bool Contains(IFileCache& cache, std::string_view key);
    // The ".tmp" subfolder of the cache folder, where downloads land before they are stored.
    static std::filesystem::path GetTempDirectory(const IFileCache& cache);
};

} // namespace Corvella::Data
