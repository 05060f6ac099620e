#pragma once

// What the engine knows of each sprite: the texture it lives in (for a sprite made at run time, the texture's
// pixels too), its rectangle in that texture (pixels, origin at the bottom-left) and its pivot. Images refer to sprites
// by name; the catalog gives their native size and its nine-slice borders. Registered by the asset layer (or a test);
// one catalog per process. Main thread only.

#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector4.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace Corvella::Engine::UI {

class Image;

// The pixels a sprite made at run time draws (a picture decoded from downloaded or content bytes, which no file of
// the resources holds): rows from the top, 3 (RGB) or 4 (RGBA) bytes a pixel. No pixels: nothing to draw.
struct SpritePixelsView {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t bytesPerPixel = 0;
    std::span<const std::uint8_t> pixels;
};

// What holds such pixels (the engine's texture); a front end reads them to draw the sprite.
class ISpritePixels {
public:
    virtual ~ISpritePixels() = default;
    virtual SpritePixelsView DrawnPixels() const = 0;
};

struct SpriteInfo {
    std::string name;
    std::string texture;
    Vector2 textureSize{};
    Engine::Rect rect{};
    Vector2 pivot{0.5f, 0.5f};
    // The nine-slice borders in pixels: left, bottom, right, top (all 0: none).
    Vector4 border{};
    // A sprite made at run time: the texture holding its pixels (a window draws them rather than a file of the
    // resources named like the texture); empty for the resources' sprites.
    std::weak_ptr<const ISpritePixels> pixels{};

    bool HasBorder() const noexcept { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

class SpriteCatalog {
public:
    // Adds or replaces a sprite.
    static void Register(SpriteInfo sprite);
    // A sprite covering a whole texture of that size, named like the texture.
    static void RegisterTexture(const std::string& name, float width, float height);
    // Removes a sprite; an unknown name is ignored.
    static void Unregister(std::string_view name);
    static const SpriteInfo* Find(std::string_view name);
    static void Clear();
    // Sizes the image's rectangle to its sprite's pixels; false (nothing changed) for an unknown sprite.
    static bool SetNativeSize(Image& image);
};

} // namespace Corvella::Engine::UI
