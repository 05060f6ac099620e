/*
 * Small helpers over IFileCache that turn its try-style lookup into a throwing lookup and a yes/no
 * test, and derive the temp folder.
 */
#include "backend/data/FileCacheExtensions.h"

#include "backend/files/FileNotFoundException.h"

namespace Corvella::Data {

std::filesystem::path FileCacheExtensions::GetFile(IFileCache& cache, std::string_view key) {
    std::filesystem::path file;
    if (!cache.TryGetFile(key, file)) {
        throw FileNotFoundException("File not found", std::string(key));
    }
    return file;
}

bool FileCacheExtensions::Contains(IFileCache& cache, std::string_view key) {
    std::filesystem::path file;
    // The path found is dropped; an exception from the lookup still reaches the caller.
    return cache.TryGetFile(key, file);
}

std::filesystem::path FileCacheExtensions::GetTempDirectory(const IFileCache& cache) {
    return cache.Directory() / ".tmp";
}

} // namespace Corvella::Data
