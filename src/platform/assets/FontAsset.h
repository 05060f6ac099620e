#pragma once

// A font file of the addressable system (catalogue entry type "font"): its name and the file the text drawing
// opens. RegisterLoader teaches an addressable system the type; the file is not read until it is drawn with.

#include "platform/assets/AddressableAssets.h"
#include "platform/assets/Asset.h"

#include <filesystem>
#include <string>

namespace Corvella::Engine {

class FontAsset final : public Asset {
public:
    static constexpr const char* TypeName = "font";

    FontAsset(std::string name, std::filesystem::path file) : Asset(std::move(name)), file_(std::move(file)) {}
    const std::filesystem::path& File() const noexcept { return file_; }

    static void RegisterLoader(AddressableAssets& assets);

private:
    std::filesystem::path file_;
};

} // namespace Corvella::Engine
