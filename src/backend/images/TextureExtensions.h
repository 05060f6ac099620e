#pragma once

// Decoding a stream into a texture through the engine's image decoding.

#include "platform/graphics/Texture2D.h"

#include <cstdint>
#include <istream>
#include <vector>

namespace Corvella::Assets {

struct TextureExtensions {
    // Reads the stream to its end in blocks of 8192 bytes (a buffer rented from the shared byte pool) into
    // `memory` (emptied first; a local buffer when null) and decodes the bytes into the texture. False when
    // nothing was read, when the stream holds more than Texture2D::MaxEncodedBytes (reading stops there) or when
    // the bytes do not decode. A failing read passes its error on. ArgumentNullException "texture" / "stream".
    static bool LoadImage(Engine::Texture2D* texture, std::istream* stream, std::vector<std::uint8_t>* memory,
                          bool markNonReadable);
};

} // namespace Corvella::Assets
