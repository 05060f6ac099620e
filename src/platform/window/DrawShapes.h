#pragma once

// The drawing commands of the parts that the UI tree and the world share (used by DrawList; not a public
// part of this folder): particles spread around a centre, a skeleton's shape and caption, and a graphic's
// modified mesh. Each appends its commands, with their bounds, to `out`; the caller clips and keeps them.

#include "platform/engine/Vector3.h"
#include "platform/window/DrawList.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace Corvella::Engine {
class ParticleSystem;
class SkeletonAnimation;
namespace UI {
class Graphic;
class RectTransform;
class UISystem;
} // namespace UI
} // namespace Corvella::Engine

namespace Corvella::Engine::Window::Shapes {

// Live particles spread over a disc of `radius` around `centre` (screen pixels), drifting outward over each
// lifetime, in `color`, each a quad of DrawList::ParticleSize canvas units at `scale` pixels per unit.
void Particles(const ParticleSystem& system, Color color, Vector2 centre, float radius, float scale,
               std::vector<DrawCommand>& out);

// A skeleton within `corners` (screen pixels: bottom-left, top-left, top-right, bottom-right): a rounded shape
// in the skeleton's colour times `tint`, then a caption "<animation> / <skin>" of what it shows (its last pose).
void Skeleton(const SkeletonAnimation& skeleton, const std::array<Vector2, 4>& corners, Color tint, float scale,
              std::vector<DrawCommand>& out);

// The graphic's mesh (modifiers applied) mapped to the screen by `toScreen` from the rectangle's local space,
// its colours times `alpha` (the canvas groups'): a Mesh command for an image or plain graphic, one Text
// command per quad for a label. Nothing for an empty mesh.
void ModifiedMesh(UI::Graphic& graphic, const std::function<Vector2(Vector3)>& toScreen, float alpha, float scale,
                  std::vector<DrawCommand>& out);

// The world renderers of the scene outside the canvases (active and enabled), back to front by sorting layer,
// then order, then hierarchy order, seen through `view`: a sprite or plain mesh as a rectangle of its colour, a
// skeleton's mesh as Skeleton above, a particle system's renderer as its Particles. Appends what is on screen.
void World(UI::UISystem& ui, const WorldView& view, DrawList& list);

// A caption of `text` centred in `corners`, dark on a light `shape` colour and light on a dark one.
DrawCommand Caption(const std::array<Vector2, 4>& corners, Color shape, std::string text, float scale);

// The axis-aligned bounds of the corners.
Engine::Rect BoundsOf(const std::array<Vector2, 4>& corners);

} // namespace Corvella::Engine::Window::Shapes
