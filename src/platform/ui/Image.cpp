/*
 * Builds an image's quads from its type, fill amount and sprite borders. Each setter here stores a
 * new value and marks the vertices dirty only when it differs, so setting the same value again
 * costs no rebuild. PopulateMesh reads that state, handling filled first, then sliced, and leaving
 * the rest to Graphic.
 */
#include "platform/ui/Image.h"

#include "platform/ui/SpriteCatalog.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Corvella::Engine::UI {

namespace {

// Keeps the divisor of the border sizes above zero.
constexpr float SmallestMultiplier = 0.01f;

} // namespace

void Image::SetSprite(std::string sprite) {
    if (sprite != sprite_) {
        sprite_ = std::move(sprite);
        SetVerticesDirty();
    }
}

void Image::SetType(ImageType type) noexcept {
    if (type != type_) {
        type_ = type;
        SetVerticesDirty();
    }
}

void Image::SetFillAmount(float value) noexcept {
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    if (clamped != fillAmount_) {
        fillAmount_ = clamped;
        SetVerticesDirty();
    }
}

void Image::SetPixelsPerUnitMultiplier(float value) noexcept {
    // NaN and infinities become 1; finite values are only held up to the minimum, so -3 is stored
    // as 0.01.
    const float multiplier = std::isfinite(value) ? std::max(value, SmallestMultiplier) : 1.0f;
    if (multiplier != pixelsPerUnitMultiplier_) {
        pixelsPerUnitMultiplier_ = multiplier;
        SetVerticesDirty();
    }
}

void Image::PopulateMesh(UIVertexStream& stream, const Engine::Rect& rect) const {
    const Color32 color = Color32::From(GetColor());
    if (type_ == ImageType::Filled) {
        if (fillAmount_ > 0.0f) {
            // Position and u are cut by the same share, so the picture is cropped, not squeezed:
            // 0.25 of a width of 200 draws 50 units with u from 0 to 0.25.
            const Vector2 max{rect.XMin() + rect.width * fillAmount_, rect.YMax()};
            UIQuads::Add(stream, rect.Min(), max, {0.0f, 0.0f}, {fillAmount_, 1.0f}, color);
        }
        return;
    }
    const SpriteInfo* sprite = type_ == ImageType::Sliced ? SpriteCatalog::Find(sprite_) : nullptr;
    if (sprite == nullptr || !sprite->HasBorder() || sprite->rect.width <= 0.0f || sprite->rect.height <= 0.0f) {
        Graphic::PopulateMesh(stream, rect);
        return;
    }
    // Borders in canvas units, shrunk together where the two of an axis do not fit the rectangle.
    float left = sprite->border.x / pixelsPerUnitMultiplier_;
    float bottom = sprite->border.y / pixelsPerUnitMultiplier_;
    float right = sprite->border.z / pixelsPerUnitMultiplier_;
    float top = sprite->border.w / pixelsPerUnitMultiplier_;
    // Borders 30 and 10 in a width of 20 become 15 and 5, which leaves the middle column no width.
    if (const float across = left + right; across > rect.width && across > 0.0f) {
        left *= rect.width / across;
        right *= rect.width / across;
    }
    if (const float up = bottom + top; up > rect.height && up > 0.0f) {
        bottom *= rect.height / up;
        top *= rect.height / up;
    }
    const std::array<float, 4> xs{rect.XMin(), rect.XMin() + left, rect.XMax() - right, rect.XMax()};
    const std::array<float, 4> ys{rect.YMin(), rect.YMin() + bottom, rect.YMax() - top, rect.YMax()};
    // Texture cuts use the unscaled border pixels, since shrinking changes only the drawn size.
    const std::array<float, 4> us{0.0f, sprite->border.x / sprite->rect.width,
                                  1.0f - sprite->border.z / sprite->rect.width, 1.0f};
    const std::array<float, 4> vs{0.0f, sprite->border.y / sprite->rect.height,
                                  1.0f - sprite->border.w / sprite->rect.height, 1.0f};
    for (std::size_t y = 0; y < 3; ++y) {
        for (std::size_t x = 0; x < 3; ++x) {
            // Skips cells without area, such as the column of a zero border.
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) {
                continue;
            }
            UIQuads::Add(stream, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, color);
        }
    }
}

} // namespace Corvella::Engine::UI
