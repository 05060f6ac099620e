#pragma once

// A sprite (by name) drawn in the rectangle, simple, sliced (nine-patch borders kept), tiled or filled.
//
// Its mesh (see Graphic) is one quad over the rectangle, cut from the left by the fill amount when filled;
// sliced with a sprite that has borders, nine quads: the borders keep their size (the sprite's border pixels
// divided by PixelsPerUnitMultiplier, shrunk in proportion when they do not fit) and the middle stretches.

#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutInterfaces.h"

#include <cstdint>
#include <string>

namespace Corvella::Engine::UI {

enum class ImageType : std::int32_t { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };

class Image : public Graphic, public ILayoutElement {
public:
    Image() = default;
    Image(const Image&) = default;

    const std::string& Sprite() const noexcept { return sprite_; }
    void SetSprite(std::string sprite);
    ImageType Type() const noexcept { return type_; }
    void SetType(ImageType type) noexcept;
    bool IsSliced() const noexcept { return type_ == ImageType::Sliced; }
    // 0..1; used by filled images.
    float FillAmount() const noexcept { return fillAmount_; }
    void SetFillAmount(float value) noexcept;
    bool PreserveAspect() const noexcept { return preserveAspect_; }
    void SetPreserveAspect(bool value) noexcept { preserveAspect_ = value; }
    // How many sprite pixels make one canvas unit of a sliced image's borders (1: one pixel, one unit);
    // a larger value draws thinner borders. Values of 0 or less count as a tiny positive value.
    float PixelsPerUnitMultiplier() const noexcept { return pixelsPerUnitMultiplier_; }
    void SetPixelsPerUnitMultiplier(float value) noexcept;

protected:
    void PopulateMesh(UIVertexStream& stream, const Engine::Rect& rect) const override;

private:
    std::string sprite_;
    ImageType type_ = ImageType::Simple;
    float fillAmount_ = 1.0f;
    bool preserveAspect_ = false;
    float pixelsPerUnitMultiplier_ = 1.0f;
};

} // namespace Corvella::Engine::UI
