#pragma once

// Downloaded files in one folder, addressed by keys that are plain file names directly inside it.

#include <filesystem>
#include <string_view>

namespace Corvella::Data {

class IFileCache {
public:
    virtual ~IFileCache() = default;

    virtual const std::filesystem::path& Directory() const = 0;
    // The file of the key when it exists.
    virtual bool TryGetFile(std::string_view key, std::filesystem::path& file) = 0;
    // Stores the source under the key (moved there when `move`, else copied) and returns the stored file.
    virtual std::filesystem::path Set(std::string_view key, const std::filesystem::path& src, bool move) = 0;
    virtual void Remove(std::string_view key) = 0;
};

} // namespace Corvella::Data
