#pragma once

// The asset kinds served by the resource store and the addressable system. The JSON data asset, which holds
// a parsed value, has a header of its own (DataAsset.h), so that what only passes assets around compiles
// without the JSON library.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace Corvella::Engine {

class Asset {
public:
    explicit Asset(std::string name) : name_(std::move(name)) {}
    virtual ~Asset() = default;
    const std::string& Name() const noexcept { return name_; }

private:
    std::string name_;
};

// A text file (also raw bytes: `Text()` holds them unchanged).
class TextAsset final : public Asset {
public:
    TextAsset(std::string name, std::string text) : Asset(std::move(name)), text_(std::move(text)) {}
    const std::string& Text() const noexcept { return text_; }

private:
    std::string text_;
};

// A JSON data asset (platform/assets/DataAsset.h).
class DataAsset;

// An image: its name and size only.
class ImageAsset final : public Asset {
public:
    ImageAsset(std::string name, std::int32_t width, std::int32_t height)
        : Asset(std::move(name)), width_(width), height_(height) {}
    std::int32_t Width() const noexcept { return width_; }
    std::int32_t Height() const noexcept { return height_; }

private:
    std::int32_t width_;
    std::int32_t height_;
};

struct AssetFiles {
    // `relative` joined to `root`; ArgumentException (naming `what`) for empty, absolute or ".." paths.
    static std::filesystem::path SafeJoin(const std::filesystem::path& root, const std::string& relative,
                                          const std::string& what);
    // The whole file; IOException when it cannot be read.
    static std::string Read(const std::filesystem::path& path);
    // Width and height from PNG bytes; InvalidDataException when they are not a PNG.
    static ImageAsset ReadPng(const std::string& bytes, std::string name);
    // Text, JSON ("json"), image ("image") or bytes ("text", "bytes") asset from a file by kind.
    static std::shared_ptr<const Asset> LoadFile(const std::filesystem::path& path, const std::string& kind,
                                                 std::string name);
};

} // namespace Corvella::Engine
