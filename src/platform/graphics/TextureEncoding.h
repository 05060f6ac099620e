#pragma once

// The engine's image encoding: a readable texture as PNG bytes (stb_image_write), rows from the top as the
// texture keeps them. Main thread only.

#include "platform/graphics/Texture2D.h"

#include <cstdint>
#include <vector>

namespace Corvella::Engine {

struct TextureEncoding {
    // InvalidOperationException for a texture that is destroyed or not readable; IOException when the encoder
    // fails.
    static std::vector<std::uint8_t> EncodeToPNG(const Texture2D& texture);
};

} // namespace Corvella::Engine
