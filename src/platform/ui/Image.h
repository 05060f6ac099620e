#pragma once

// A sprite (by name) drawn in the rectangle, simple, sliced (nine-patch borders kept), tiled or filled.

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
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
    ImageType Type() const noexcept { return type_; }
    void SetType(ImageType type) noexcept { type_ = type; }
    bool IsSliced() const noexcept { return type_ == ImageType::Sliced; }
    // 0..1; used by filled images.
    float FillAmount() const noexcept { return fillAmount_; }
    void SetFillAmount(float value) noexcept;
    bool PreserveAspect() const noexcept { return preserveAspect_; }
    void SetPreserveAspect(bool value) noexcept { preserveAspect_ = value; }

private:
    std::string sprite_;
    ImageType type_ = ImageType::Simple;
    float fillAmount_ = 1.0f;
    bool preserveAspect_ = false;
};

} // namespace Corvella::Engine::UI
