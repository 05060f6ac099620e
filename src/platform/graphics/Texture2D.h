#pragma once

// An image in graphics memory. The stand-in keeps the pixels in a plain buffer (rows from the top, 3 or 4
// bytes a pixel). Textures are shared objects (`std::shared_ptr`); Object::Destroy frees the pixels at once
// and the texture then reads as not alive. Main thread only.
//
// LoadImage is the engine's image decoding: PNG and JPEG bytes (stb_image). The image is outside input: its
// bytes, sides and pixel memory are checked against the limits below from its header before anything is
// decoded, and anything else (other formats, damaged or cut files) is refused with false.

#include "platform/engine/Object.h"
#include "platform/ui/SpriteCatalog.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Corvella::Engine {

enum class TextureFormat : std::int32_t { Alpha8 = 1, RGB24 = 3, RGBA32 = 4 };
enum class TextureWrapMode : std::int32_t { Repeat = 0, Clamp = 1 };

class Texture2D final : public Object, public UI::ISpritePixels {
public:
    // Largest width or height LoadImage accepts.
    static constexpr std::int32_t MaxSide = 4096;
    // Largest encoded image LoadImage reads.
    static constexpr std::size_t MaxEncodedBytes = std::size_t{32} << 20;

    // A texture of the size and format, pixels zeroed. ArgumentOutOfRangeException for a side below 1 or
    // above MaxSide.
    static std::shared_ptr<Texture2D> Create(std::int32_t width, std::int32_t height, TextureFormat format,
                                             bool mipChain);

    std::int32_t Width() const noexcept { return width_; }
    std::int32_t Height() const noexcept { return height_; }
    TextureFormat Format() const noexcept { return format_; }
    std::int32_t MipmapCount() const noexcept { return mipmapCount_; }
    TextureWrapMode WrapMode() const noexcept { return wrapMode_; }
    void SetWrapMode(TextureWrapMode mode) noexcept { wrapMode_ = mode; }
    // False once the CPU copy was given up (LoadImage with markNonReadable).
    bool IsReadable() const noexcept { return readable_; }

    // Replaces size, format (RGB24 for JPEG and opaque PNG, RGBA32 for PNG with alpha) and pixels with the
    // image in `data`; false, texture unchanged, for anything that is not a PNG or JPEG within the limits.
    bool LoadImage(std::span<const std::uint8_t> data, bool markNonReadable = false);

    // The pixels; InvalidOperationException when the texture is not readable or destroyed.
    std::span<const std::uint8_t> GetRawTextureData() const;
    // The pixels in graphics memory, as a front end draws them, readable or not; none once destroyed.
    UI::SpritePixelsView DrawnPixels() const override;
    // Bytes of graphics memory the texture holds (0 once destroyed).
    std::size_t MemorySize() const noexcept { return pixels_.size(); }

    // Width and height of a PNG or JPEG from its header, without decoding it; false for anything else.
    static bool TryReadImageSize(std::span<const std::uint8_t> data, std::int32_t& width, std::int32_t& height);

protected:
    void DestroyImmediateCore() override;

private:
    Texture2D(std::int32_t width, std::int32_t height, TextureFormat format, bool mipChain);

    std::int32_t width_;
    std::int32_t height_;
    TextureFormat format_;
    std::int32_t mipmapCount_;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
    bool readable_ = true;
    std::vector<std::uint8_t> pixels_;
};

} // namespace Corvella::Engine
