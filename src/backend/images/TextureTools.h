#pragma once

// Textures of remote pictures and their sprites. Main thread only: decoding shares one memory buffer.

#include "platform/graphics/Sprite.h"
#include "platform/graphics/Texture2D.h"

#include <istream>
#include <memory>
#include <string>

namespace Corvella::Assets {

struct TextureTools {
    // Initial capacity of the shared decode buffer.
    static constexpr std::size_t SharedBufferCapacity = 8192;

    // A sprite over the whole texture: pivot (0, 0), 100 pixels per unit, no extrusion, full-rectangle mesh,
    // named like the texture. None for a texture that is absent or destroyed.
    static std::shared_ptr<Engine::Sprite> CreateSprite(const std::shared_ptr<Engine::Texture2D>& texture);

    // A 2x2 RGB24 texture without mip chain, named `textureName`, clamped, into which the stream is decoded
    // (not readable afterwards). None, and the texture destroyed, when the stream does not decode.
    static std::shared_ptr<Engine::Texture2D> LoadTextureFromStream(std::istream& stream,
                                                                    const std::string& textureName);

    // Whether the texture is set and not destroyed.
    static bool IsAlive(const std::shared_ptr<Engine::Texture2D>& texture) noexcept {
        return texture && texture->IsAlive();
    }
    static bool IsAlive(const std::shared_ptr<Engine::Sprite>& sprite) noexcept { return sprite && sprite->IsAlive(); }
};

} // namespace Corvella::Assets
