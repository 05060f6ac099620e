#pragma once

// Resources by path: files under the resources folder, named by their path without extension (an exact
// file name works too). A missing resource answers null; an unsafe path fails with ArgumentException and a
// damaged file with InvalidDataException.

#include "platform/assets/Asset.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Corvella::Engine {

class ResourceStore {
public:
    explicit ResourceStore(std::filesystem::path root);

    // ".txt", ".json", ".bytes" or any other file.
    std::shared_ptr<const TextAsset> LoadText(const std::string& path) const;
    // ".json".
    std::shared_ptr<const DataAsset> LoadData(const std::string& path) const;
    // ".png".
    std::shared_ptr<const ImageAsset> LoadImage(const std::string& path) const;
    bool Exists(const std::string& path) const;
    const std::filesystem::path& Root() const noexcept { return root_; }

private:
    std::filesystem::path Find(const std::string& path, std::initializer_list<const char*> extensions) const;
    std::filesystem::path root_;
};

} // namespace Corvella::Engine
