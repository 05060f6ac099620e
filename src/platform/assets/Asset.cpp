/*
 * Reads files into assets and checks relative paths before they are joined to a folder. LoadFile
 * reads the whole file and then picks the asset type by kind, taking only the header of an image;
 * bad content throws an exception that names the asset.
 */
#include "platform/assets/Asset.h"

#include "framework/core/Exceptions.h"
#include "platform/assets/DataAsset.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace Corvella::Engine {

std::filesystem::path AssetFiles::SafeJoin(const std::filesystem::path& root, const std::string& relative,
                                           const std::string& what) {
    const std::filesystem::path p(relative);
    // Root name and root directory are tested separately because on Windows "C:x" and "\x" are not
    // absolute, yet joining them would discard part or all of the root.
    bool safe = !relative.empty() && relative.find('\0') == std::string::npos && !p.is_absolute() &&
                !p.has_root_name() && !p.has_root_directory();
    for (const auto& part : p) {
        // Compares whole path parts, so "a..b" passes while "ui/../a" is refused even though it
        // would stay inside.
        safe = safe && part != "..";
    }
    if (!safe) {
        throw ArgumentException("The " + what + " '" + relative + "' is not a path inside its folder.", what);
    }
    return root / p;
}

std::string AssetFiles::Read(const std::filesystem::path& path) {
    // Binary mode keeps line endings unchanged, which PNG data and raw bytes depend on.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw IOException("Could not read the file '" + path.string() + "'.");
    }
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

ImageAsset AssetFiles::ReadPng(const std::string& b, std::string name) {
    static const std::string signature("\x89PNG\r\n\x1a\n", 8);
    // The 24 bytes cover the signature, the chunk length and type, and the width and height read
    // below at 16 and 20.
    if (b.size() < 24 || b.compare(0, 8, signature) != 0 || b.compare(12, 4, "IHDR") != 0) {
        throw InvalidDataException("The image '" + name + "' is not a PNG file.");
    }
    const auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            // PNG stores the high byte first: 00 00 01 00 gives 256.
            v = v << 8 | static_cast<unsigned char>(b[at + i]);
        }
        return v;
    };
    const std::uint32_t w = u32(16);
    const std::uint32_t h = u32(20);
    // The upper limit also keeps the casts to signed 32-bit values from turning negative.
    if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) {
        throw InvalidDataException("The image '" + name + "' has an invalid size.");
    }
    return ImageAsset(std::move(name), static_cast<std::int32_t>(w), static_cast<std::int32_t>(h));
}

std::shared_ptr<const Asset> AssetFiles::LoadFile(const std::filesystem::path& path, const std::string& kind,
                                                  std::string name) {
    std::string bytes = Read(path);
    if (kind == "json") {
        auto json = nlohmann::json::parse(bytes, nullptr, false);
        if (json.is_discarded()) {
            throw InvalidDataException("The data asset '" + name + "' is not valid JSON.");
        }
        return std::make_shared<const DataAsset>(std::move(name), std::move(json));
    }
    if (kind == "image") {
        return std::make_shared<const ImageAsset>(ReadPng(bytes, std::move(name)));
    }
    // Any other kind ends up here with its bytes unchanged, including a custom type for which no
    // loader was registered.
    return std::make_shared<const TextAsset>(std::move(name), std::move(bytes));
}

} // namespace Corvella::Engine
