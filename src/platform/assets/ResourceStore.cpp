/*
 * Maps a resource path to a file and has AssetFiles read it. Find settles every lookup; the
 * loaders differ only in the extensions they offer and the kind they ask for. The store keeps
 * nothing but its root, so each call looks on disk again.
 */
#include "platform/assets/ResourceStore.h"

#include "platform/assets/DataAsset.h"

namespace Corvella::Engine {

ResourceStore::ResourceStore(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path ResourceStore::Find(const std::string& path,
                                          std::initializer_list<const char*> extensions) const {
    const auto base = AssetFiles::SafeJoin(root_, path, "path");
    // List order decides: with both a.txt and a.json present, LoadText("a") gets a.txt.
    for (const char* ext : extensions) {
        auto candidate = base;
        candidate += ext;
        if (std::filesystem::is_regular_file(candidate)) {
            return candidate;
        }
    }
    // The exact name comes last, so LoadData("a.json") tries a.json.json first.
    if (std::filesystem::is_regular_file(base)) {
        return base;
    }
    return {};
}

std::shared_ptr<const TextAsset> ResourceStore::LoadText(const std::string& path) const {
    const auto file = Find(path, {".txt", ".json", ".bytes"});
    if (file.empty()) {
        return nullptr;
    }
    // The cast is unchecked, so the kind string must be one for which LoadFile makes a TextAsset.
    return std::static_pointer_cast<const TextAsset>(AssetFiles::LoadFile(file, "text", file.stem().string()));
}

std::shared_ptr<const DataAsset> ResourceStore::LoadData(const std::string& path) const {
    const auto file = Find(path, {".json"});
    if (file.empty()) {
        return nullptr;
    }
    return std::static_pointer_cast<const DataAsset>(AssetFiles::LoadFile(file, "json", file.stem().string()));
}

std::shared_ptr<const ImageAsset> ResourceStore::LoadImage(const std::string& path) const {
    const auto file = Find(path, {".png"});
    if (file.empty()) {
        return nullptr;
    }
    return std::static_pointer_cast<const ImageAsset>(AssetFiles::LoadFile(file, "image", file.stem().string()));
}

bool ResourceStore::Exists(const std::string& path) const {
    // A lone a.txt makes this true for "a", though LoadImage("a") answers null.
    return !Find(path, {".txt", ".json", ".bytes", ".png"}).empty();
}

} // namespace Corvella::Engine
