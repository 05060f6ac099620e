/*
 * Registers a loader that wraps the key and path it is given without opening the file.
 */
#include "platform/assets/FontAsset.h"

namespace Corvella::Engine {

void FontAsset::RegisterLoader(AddressableAssets& assets) {
    assets.RegisterLoader(TypeName, [](const std::filesystem::path& file, const std::string& key) {
        return std::make_shared<const FontAsset>(key, file);
    });
}

} // namespace Corvella::Engine
