#pragma once

// What one frame of the UI shows, as a flat list of drawing commands in drawing order: the layers of the UI
// system by sorting order, and in each layer its objects in hierarchy order (parents first), each object's
// graphics in component order and then its particles. It is read from the UI tree alone, so any screen made of
// the UI parts draws without knowing what it is.
//
// Left out: inactive or disabled graphics, graphics that are fully transparent (canvas groups included),
// graphics outside the screen, and graphics that the masks above them clip away entirely.
//
// Styles read from a graphic: the material "RoundedTile" rounds the corners, by the float parameter
// "CornerRadius" (canvas units) when it is set, else by a fifth of the shorter side; "CornerRadius" alone does
// the same for any material.

#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace Corvella::Engine::UI {
class Image;
class TextLabel;
class UISystem;
} // namespace Corvella::Engine::UI

namespace Corvella::Engine::Window {

enum class DrawKind : std::int32_t {
    // A rectangle of one colour: an image without a sprite, or any other kind of graphic.
    Solid = 0,
    // An image's sprite.
    Sprite = 1,
    // A label's text.
    Text = 2,
    // One particle.
    Particle = 3
};

struct DrawCommand {
    DrawKind kind = DrawKind::Solid;
    // Screen pixels, origin at the bottom-left: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> corners{};
    // The colour to draw with, the opacity of the canvas groups above included.
    Color color;
    // Only the pixels inside it are drawn (the masks above the element, in screen pixels).
    std::optional<Engine::Rect> clip;
    // Rounded corners of this radius in pixels; 0 for square ones.
    float cornerRadius = 0.0f;
    // Pixels per canvas unit where the element is (font sizes and tiles are in canvas units).
    float scale = 1.0f;
    // The image of a Sprite command (the sprite, its type and fill), or null.
    const UI::Image* image = nullptr;
    // The label of a Text command, or null.
    const UI::TextLabel* label = nullptr;
    // The axis-aligned bounds of the corners.
    Engine::Rect bounds;
};

struct DrawList {
    static constexpr const char* RoundedMaterial = "RoundedTile";
    static constexpr const char* CornerRadiusParameter = "CornerRadius";
    // Size of a particle's quad, in canvas units.
    static constexpr float ParticleSize = 8.0f;

    Vector2 screenSize;
    std::vector<DrawCommand> commands;

    // Reads the UI system's visible tree. The pointers in the commands hold for this frame only.
    static DrawList Build(UI::UISystem& ui);
};

} // namespace Corvella::Engine::Window
