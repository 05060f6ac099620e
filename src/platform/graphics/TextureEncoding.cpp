/*
 * Encodes a texture's raw pixels through stb_image_write, whose callback gathers the output in a
 * vector. The pixels are fetched first, so a destroyed or unreadable texture throws before any
 * encoding starts.
 */
#include "platform/graphics/TextureEncoding.h"

#include "framework/core/Exceptions.h"

#include <stb_image_write.h>

namespace Corvella::Engine {

namespace {

// The context is EncodeToPNG's png vector; appending lets the output arrive in any number of
// pieces.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

std::vector<std::uint8_t> TextureEncoding::EncodeToPNG(const Texture2D& texture) {
    const std::span<const std::uint8_t> pixels = texture.GetRawTextureData();
    // The pixels are tightly packed: their count gives the bytes of one pixel.
    const std::size_t pixelCount =
        static_cast<std::size_t>(texture.Width()) * static_cast<std::size_t>(texture.Height());
    // A 2 by 2 RGB24 texture has 12 bytes, and 12 / 4 gives 3 channels.
    const int channels = static_cast<int>(pixels.size() / pixelCount);
    std::vector<std::uint8_t> png;
    const int written = stbi_write_png_to_func(&Append, &png, texture.Width(), texture.Height(), channels,
                                               pixels.data(), texture.Width() * channels);
    if (written == 0 || png.empty()) {
        throw IOException("The texture could not be encoded as PNG.");
    }
    return png;
}

} // namespace Corvella::Engine
