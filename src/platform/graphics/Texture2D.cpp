/*
 * Decodes PNG and JPEG bytes into a plain pixel buffer and hands that buffer out. LoadImage passes
 * the data through TryReadHeader and PngChunksFitTheData, decodes it with stb_image, and changes
 * the texture only after the last check, so a refused image leaves it as it was. The constructor
 * does not check its sizes; Create does that first. The buffer holds width times height times
 * bytes per pixel until destruction empties it.
 */
#include "platform/graphics/Texture2D.h"

#include "framework/core/Exceptions.h"

#include <stb_image.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace Corvella::Engine {

namespace {

constexpr std::array<std::uint8_t, 8> PngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::array<std::uint8_t, 3> JpegSignature = {0xFF, 0xD8, 0xFF};

template <std::size_t N> bool StartsWith(std::span<const std::uint8_t> data, const std::array<std::uint8_t, N>& magic) {
    return data.size() >= N && std::equal(magic.begin(), magic.end(), data.begin());
}

bool IsPngOrJpeg(std::span<const std::uint8_t> data) {
    return StartsWith(data, PngSignature) || StartsWith(data, JpegSignature);
}

std::size_t BytesPerPixel(TextureFormat format) {
    switch (format) {
    case TextureFormat::Alpha8:
        return 1;
    case TextureFormat::RGB24:
        return 3;
    case TextureFormat::RGBA32:
        return 4;
    }
    return 4;
}

// Counts the levels of a full chain down to 1 by 1 as the bit width of the longer side: 256 by 64
// gives 9, and 300 by 200 also gives 9.
std::int32_t MipCount(std::int32_t width, std::int32_t height, bool mipChain) {
    if (!mipChain) {
        return 1;
    }
    return std::bit_width(static_cast<std::uint32_t>(std::max(width, height)));
}

// Whether every chunk of a PNG file lies within the data. The decoder grows its buffer to a chunk's declared
// length before it reads the chunk, so a length of two gigabytes in a small download would cost that much
// memory before the decoding fails; such a file is refused here. Anything that is not a PNG passes.
bool PngChunksFitTheData(std::span<const std::uint8_t> data) {
    if (!StartsWith(data, PngSignature)) {
        return true;
    }
    std::size_t at = PngSignature.size();
    // The offset never passes the end of the data, so the subtraction cannot wrap. Fewer than 8
    // bytes left end the walk, and judging them is left to the decoder.
    while (data.size() - at >= 8) {
        const std::uint32_t length = (std::uint32_t{data[at]} << 24) | (std::uint32_t{data[at + 1]} << 16) |
                                     (std::uint32_t{data[at + 2]} << 8) | std::uint32_t{data[at + 3]};
        // Length, type, data and checksum.
        if (data.size() - at < 12 || length > data.size() - at - 12) {
            return false;
        }
        if (std::memcmp(data.data() + at + 4, "IEND", 4) == 0) {
            return true;
        }
        at += 12 + std::size_t{length};
    }
    return true;
}

// Header facts of an image within the limits; false for anything else.
bool TryReadHeader(std::span<const std::uint8_t> data, std::int32_t& width, std::int32_t& height,
                   std::int32_t& channels) {
    // The size limit also keeps the cast to int below within range.
    if (data.empty() || data.size() > Texture2D::MaxEncodedBytes || !IsPngOrJpeg(data)) {
        return false;
    }
    int w = 0;
    int h = 0;
    int c = 0;
    if (stbi_info_from_memory(data.data(), static_cast<int>(data.size()), &w, &h, &c) == 0) {
        return false;
    }
    if (w < 1 || h < 1 || w > Texture2D::MaxSide || h > Texture2D::MaxSide) {
        return false;
    }
    width = w;
    height = h;
    channels = c;
    return true;
}

} // namespace

Texture2D::Texture2D(std::int32_t width, std::int32_t height, TextureFormat format, bool mipChain)
    : width_(width), height_(height), format_(format), mipmapCount_(MipCount(width, height, mipChain)),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * BytesPerPixel(format)) {}

std::shared_ptr<Texture2D> Texture2D::Create(std::int32_t width, std::int32_t height, TextureFormat format,
                                             bool mipChain) {
    if (width < 1 || width > MaxSide) {
        throw ArgumentOutOfRangeException("width");
    }
    if (height < 1 || height > MaxSide) {
        throw ArgumentOutOfRangeException("height");
    }
    return std::shared_ptr<Texture2D>(new Texture2D(width, height, format, mipChain));
}

bool Texture2D::TryReadImageSize(std::span<const std::uint8_t> data, std::int32_t& width, std::int32_t& height) {
    std::int32_t channels = 0;
    return TryReadHeader(data, width, height, channels);
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> data, bool markNonReadable) {
    if (!IsAlive()) {
        return false;
    }
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t channels = 0;
    if (!TryReadHeader(data, width, height, channels) || !PngChunksFitTheData(data)) {
        return false;
    }
    // Grey and grey-alpha images widen to RGB(A); anything with alpha keeps it.
    const int wanted = channels == 2 || channels == 4 ? 4 : 3;
    int w = 0;
    int h = 0;
    int c = 0;
    stbi_uc* decoded = stbi_load_from_memory(data.data(), static_cast<int>(data.size()), &w, &h, &c, wanted);
    if (decoded == nullptr) {
        return false;
    }
    // The limits were checked against the header's sides, so a decoded image that disagrees with
    // them is dropped.
    if (w != width || h != height) {
        stbi_image_free(decoded);
        return false;
    }
    // stb_image reports the file's own channel count in c, while the decoded buffer has the wanted
    // count per pixel, so the size is built from the latter.
    const std::size_t size =
        static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * static_cast<std::size_t>(wanted);
    pixels_.assign(decoded, decoded + size);
    stbi_image_free(decoded);
    width_ = w;
    height_ = h;
    format_ = wanted == 4 ? TextureFormat::RGBA32 : TextureFormat::RGB24;
    // Reads the old count before replacing it: above 1 means the texture has a chain, which is
    // recounted for the new sides.
    mipmapCount_ = MipCount(w, h, mipmapCount_ > 1);
    readable_ = !markNonReadable;
    return true;
}

std::span<const std::uint8_t> Texture2D::GetRawTextureData() const {
    if (!IsAlive()) {
        throw InvalidOperationException("The texture has been destroyed.");
    }
    if (!readable_) {
        throw InvalidOperationException("Texture '" + Name() + "' is not readable.");
    }
    // The span points into pixels_, so a later LoadImage or destruction invalidates it.
    return pixels_;
}

UI::SpritePixelsView Texture2D::DrawnPixels() const {
    // The values of TextureFormat double as bytes per pixel, which this cast depends on.
    const auto bytesPerPixel = static_cast<std::int32_t>(format_);
    if (!IsAlive() || format_ == TextureFormat::Alpha8 ||
        pixels_.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) *
                              static_cast<std::size_t>(bytesPerPixel)) {
        return {};
    }
    return {width_, height_, bytesPerPixel, pixels_};
}

void Texture2D::DestroyImmediateCore() {
    // Swapping with an empty temporary releases the memory, where clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(pixels_);
    MarkDestroyed();
}

} // namespace Corvella::Engine
