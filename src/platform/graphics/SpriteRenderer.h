#pragma once

// A world renderer that draws a sprite (by name, as UI images name theirs) tinted by its colour; without a
// sprite it draws a rectangle of the colour. The colour multiplies the material's main colour.

#include "platform/graphics/Renderer.h"

#include <string>

namespace Corvella::Engine {

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer&) = default;

    const std::string& Sprite() const noexcept { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
    Color GetColor() const noexcept { return color_; }
    void SetColor(Color color) noexcept { color_ = color; }
    float Alpha() const noexcept { return color_.a; }
    void SetAlpha(float alpha) noexcept { color_.a = alpha; }

    Color DrawColor() const override;

private:
    std::string sprite_;
    Color color_ = Color::White();
};

} // namespace Corvella::Engine
