#pragma once

// What one frame shows, as a flat list of drawing commands in drawing order: first the world renderers of the
// scene outside the canvases (sprites, meshes, skeletons, particle systems) back to front by sorting layer and
// order (equal ones in hierarchy order), seen through a WorldView; then the layers of the UI system by sorting
// order, and in each layer its objects in hierarchy order (parents first), each object's graphics in component
// order, then its skeleton and then its particles. It is read from the scene alone, so any screen made of the
// engine's parts draws without knowing what it is.
//
// A graphic with an active mesh modifier is drawn as its modified mesh: an image or plain graphic as one Mesh
// command of triangles, a label as one Text command per quad of its mesh (a drop shadow's copies in the
// shadow's colour, then the label itself). A skeleton is a rounded shape in its colour and alpha with a Caption
// naming its current animation and skin.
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
#include <string>
#include <vector>

namespace Corvella::Engine::UI {
class Image;
class TextLabel;
class UISystem;
} // namespace Corvella::Engine::UI

namespace Corvella::Engine {
class Camera;
}

namespace Corvella::Engine::Window {

enum class DrawKind : std::int32_t {
    // A rectangle of one colour: an image without a sprite, or any other kind of graphic.
    Solid = 0,
    // An image's sprite.
    Sprite = 1,
    // A label's text.
    Text = 2,
    // One particle.
    Particle = 3,
    // Triangles with colours and texture coordinates (a modified mesh), textured by the image's sprite.
    Mesh = 4,
    // A line of text of its own (a skeleton's animation and skin, a world label), centred in the corners.
    Caption = 5
};

// A vertex of a Mesh command: screen pixels, the colour drawn (the canvas groups' opacity included) and the
// texture coordinates ((0, 0) the bottom-left of the sprite).
struct DrawVertex {
    Vector2 position;
    Color color;
    Vector2 uv;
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
    // A Text command's tint over the label's own colours (a shadow copy's colour), white for the label itself.
    Color tint = Color::White();
    // A Mesh command's triangles (three vertices each).
    std::vector<DrawVertex> triangles;
    // A Caption command's text.
    std::string caption;
    // The axis-aligned bounds of the corners (of the triangles for a Mesh command).
    Engine::Rect bounds;
};

// How the world is seen: the world point at the screen's bottom-left corner and the screen pixels of one world
// unit. The default sees world units as screen pixels, as root canvases do. Through(camera) sees the world
// as that camera does (its position at the screen's centre, its orthographic size the half height seen).
struct WorldView {
    Vector2 origin{0.0f, 0.0f};
    float pixelsPerUnit = 1.0f;

    Vector2 ToScreen(Vector2 world) const { return (world - origin) * pixelsPerUnit; }
    static WorldView Through(const Camera& camera);
};

struct DrawList {
    static constexpr const char* RoundedMaterial = "RoundedTile";
    static constexpr const char* CornerRadiusParameter = "CornerRadius";
    // Size of a particle's quad, in canvas units.
    static constexpr float ParticleSize = 8.0f;
    // Font size of a caption, in canvas units.
    static constexpr float CaptionSize = 20.0f;

    Vector2 screenSize;
    std::vector<DrawCommand> commands;

    // Reads the scene's visible world renderers and the UI system's visible tree. The pointers in the commands
    // hold for this frame only.
    static DrawList Build(UI::UISystem& ui, const WorldView& view = {});
};

} // namespace Corvella::Engine::Window
