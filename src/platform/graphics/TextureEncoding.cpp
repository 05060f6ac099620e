#include "platform/graphics/TextureEncoding.h"

#include "framework/core/Exceptions.h"

#include <stb_image_write.h>

namespace Corvella::Engine {

namespace {

int Channels(TextureFormat format) {
    switch (format) {
    case TextureFormat::Alpha8:
        return 1;
    case TextureFormat::RGB24:
        return 3;
    case TextureFormat::RGBA32:
        break;
    }
    return 4;
}

void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

std::vector<std::uint8_t> TextureEncoding::EncodeToPNG(const Texture2D& texture) {
    const std::span<const std::uint8_t> pixels = texture.GetRawTextureData();
    const int channels = Channels(texture.Format());
    std::vector<std::uint8_t> png;
    const int written = stbi_write_png_to_func(&Append, &png, texture.Width(), texture.Height(), channels,
                                               pixels.data(), texture.Width() * channels);
    if (written == 0 || png.empty()) {
        throw IOException("The texture could not be encoded as PNG.");
    }
    return png;
}

} // namespace Corvella::Engine
