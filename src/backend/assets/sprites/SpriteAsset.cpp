/*
 * Registers the loader that turns an image file into a texture, then a sprite, then a shared
 * asset.
 */
#include "backend/assets/sprites/SpriteAsset.h"

#include "backend/images/TextureTools.h"

#include "framework/core/Exceptions.h"

#include <fstream>

namespace Corvella::Assets {

void SpriteAsset::RegisterLoader(Engine::AddressableAssets& addressables) {
    addressables.RegisterLoader(std::string(EntryType), [](const std::filesystem::path& file, const std::string& key) {
        std::ifstream stream(file, std::ios::binary);
        // A file that cannot be opened and one that does not decode fail with different
        // exceptions, so a missing file can be told from a bad image.
        if (!stream) {
            throw FileNotFoundException("Could not find file '" + file.string() + "'.");
        }
        auto texture = TextureTools::LoadTextureFromStream(stream, key);
        if (!texture) {
            throw InvalidDataException("The sprite " + key + " is not a readable image.");
        }
        auto sprite = TextureTools::CreateSprite(texture);
        return std::shared_ptr<const Engine::Asset>(std::make_shared<const SpriteAsset>(key, std::move(sprite)));
    });
}

} // namespace Corvella::Assets
