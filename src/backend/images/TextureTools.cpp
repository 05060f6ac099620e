/*
 * Builds engine textures from encoded streams and sprites from textures. Decoding goes through
 * TextureExtensions::LoadImage and one process-wide buffer without a lock, so two calls must not
 * overlap.
 */
#include "backend/images/TextureTools.h"

#include "backend/images/TextureExtensions.h"

#include <vector>

namespace Corvella::Assets {

namespace {

std::vector<std::uint8_t>& SharedBuffer() {
    // Created on first use and kept for the life of the program; it grows to fit larger pictures
    // and keeps that capacity.
    static std::vector<std::uint8_t> buffer = [] {
        std::vector<std::uint8_t> made;
        made.reserve(TextureTools::SharedBufferCapacity);
        return made;
    }();
    return buffer;
}

} // namespace

std::shared_ptr<Engine::Sprite> TextureTools::CreateSprite(const std::shared_ptr<Engine::Texture2D>& texture) {
    if (!IsAlive(texture)) {
        return nullptr;
    }
    // At 100 pixels per unit a 200x100 texture gives a sprite of 2 by 1 units.
    const Engine::Rect whole(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    auto sprite = Engine::Sprite::Create(texture, whole, {0, 0}, 100.0f, 0, Engine::SpriteMeshType::FullRect);
    sprite->SetName(texture->Name());
    return sprite;
}

std::shared_ptr<Engine::Texture2D> TextureTools::LoadTextureFromStream(std::istream& stream,
                                                                       const std::string& textureName) {
    auto texture = Engine::Texture2D::Create(2, 2, Engine::TextureFormat::RGB24, false);
    texture->SetName(textureName);
    texture->SetWrapMode(Engine::TextureWrapMode::Clamp);
    bool decoded = false;
    try {
        decoded = TextureExtensions::LoadImage(texture.get(), &stream, &SharedBuffer(), true);
    } catch (...) {
        // Destroyed explicitly on both failing paths, so an undecoded texture does not stay alive
        // in the engine.
        Engine::Object::Destroy(texture.get());
        throw;
    }
    if (!decoded) {
        Engine::Object::Destroy(texture.get());
        return nullptr;
    }
    return texture;
}

} // namespace Corvella::Assets
