/*
 * Turns particles, skeletons, captions and modified meshes into drawing commands in screen pixels.
 * The functions keep no state: callers pass in corners or a transform, the scale and the opacity,
 * and those that can yield several commands append them to the caller's vector in drawing order.
 * Nearly transparent particles, skeletons and label quads are skipped here, while clipping and the
 * test against the screen are left to the caller, which is why every command gets its bounds.
 */
#include "platform/window/DrawShapes.h"

#include "platform/animation/SkeletonAnimation.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvella::Engine::Window::Shapes {

using namespace Corvella::Engine::UI;

namespace {

constexpr float ShapesInvisible = 0.001f;

// The limits start inverted, so the first point sets all four. With no points the width would be
// minus infinity, so callers must pass at least one.
Engine::Rect BoundsOfPoints(const DrawVertex* first, std::size_t count) {
    float x0 = std::numeric_limits<float>::infinity();
    float y0 = x0;
    float x1 = -x0;
    float y1 = -x0;
    for (std::size_t i = 0; i < count; ++i) {
        x0 = std::min(x0, first[i].position.x);
        y0 = std::min(y0, first[i].position.y);
        x1 = std::max(x1, first[i].position.x);
        y1 = std::max(y1, first[i].position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The part of `vertex` that the label's own colour does not already give its text (the text's texture holds
// that colour): white for the label's own quads, the shadow's colour for a shadow's copy.
Color TintOver(Color vertex, Color label) {
    // Dividing by the label's channel undoes the colour already in the text: a vertex at 0.2 over
    // a label at 0.8 gives 0.25, and 0.25 * 0.8 is 0.2 again. A brighter vertex is capped at 1,
    // and a label channel near zero passes the vertex value through, avoiding a division by zero.
    const auto channel = [](float v, float own) { return own > ShapesInvisible ? std::clamp(v / own, 0.0f, 1.0f) : v; };
    return {channel(vertex.r, label.r), channel(vertex.g, label.g), channel(vertex.b, label.b), 1.0f};
}

} // namespace

Engine::Rect BoundsOf(const std::array<Vector2, 4>& corners) {
    std::array<DrawVertex, 4> points{};
    for (std::size_t i = 0; i < 4; ++i) {
        points[i].position = corners[i];
    }
    return BoundsOfPoints(points.data(), points.size());
}

void Particles(const ParticleSystem& system, Color color, Vector2 centre, float radius, float scale,
               std::vector<DrawCommand>& out) {
    if (color.a <= ShapesInvisible) {
        return;
    }
    // Half the quad's side, at least one pixel so that particles stay visible at small scales; at
    // scale 1 it is 8 * 0.5 = 4.
    const float half = std::max(DrawList::ParticleSize * scale * 0.5f, 1.0f);
    const int count = system.AliveCount();
    // A lifetime that is not positive counts as 1, so the division below stays defined.
    const float lifetime = system.StartLifetime() > 0.0f ? system.StartLifetime() : 1.0f;
    const float phase = system.Time() / lifetime;
    for (int i = 0; i < count; ++i) {
        // Direction depends on the index alone, so a particle keeps its heading from frame to
        // frame while its distance changes with time.
        const float angle = static_cast<float>(i) * 2.39996323f;
        // The fraction runs from 0 to 1 over one lifetime and then starts again at the centre. For
        // i = 1 and a phase of 0.5 it is 1.118 - 1 = 0.118, and its square root puts the particle
        // at about 0.34 of the radius. The root keeps the outer part of the disc, which has more
        // area, from looking sparse.
        const float along = std::fmod(static_cast<float>(i) * 0.618034f + phase, 1.0f);
        const Vector2 at = centre + Vector2{std::cos(angle), std::sin(angle)} * (radius * std::sqrt(along));
        DrawCommand command;
        command.kind = DrawKind::Particle;
        command.color = color;
        command.scale = scale;
        command.corners = {at + Vector2{-half, -half}, at + Vector2{-half, half}, at + Vector2{half, half},
                           at + Vector2{half, -half}};
        command.bounds = {at.x - half, at.y - half, half * 2.0f, half * 2.0f};
        out.push_back(std::move(command));
    }
}

DrawCommand Caption(const std::array<Vector2, 4>& corners, Color shape, std::string text, float scale) {
    DrawCommand caption;
    caption.kind = DrawKind::Caption;
    caption.corners = corners;
    caption.bounds = BoundsOf(corners);
    caption.scale = scale;
    // Dark text on a light shape, light text on a dark one.
    const float light = 0.299f * shape.r + 0.587f * shape.g + 0.114f * shape.b;
    // Green weighs most in the brightness: pure green gives 0.587 and dark text, pure red 0.299
    // and white text. The shape's alpha is copied so that the caption fades along with it.
    caption.color = light > 0.5f ? Color{0.1f, 0.1f, 0.1f, shape.a} : Color{1.0f, 1.0f, 1.0f, shape.a};
    caption.caption = std::move(text);
    return caption;
}

void Skeleton(const SkeletonAnimation& skeleton, const std::array<Vector2, 4>& corners, Color tint, float scale,
              std::vector<DrawCommand>& out) {
    const Engine::Skeleton* pose = skeleton.GetSkeleton();
    // Without a pose the default colour stands in, and the caption below is a single dash.
    const SkeletonColor own = pose != nullptr ? pose->Color() : SkeletonColor{};
    const Color color{own.r * tint.r, own.g * tint.g, own.b * tint.b, own.a * tint.a};
    if (color.a <= ShapesInvisible) {
        return;
    }
    DrawCommand shape;
    shape.kind = DrawKind::Solid;
    shape.color = color;
    shape.corners = corners;
    shape.bounds = BoundsOf(corners);
    shape.scale = scale;
    const float width = Vector2::Distance(corners[0], corners[3]);
    const float height = Vector2::Distance(corners[0], corners[1]);
    // A quarter of the shorter side, so 40 by 100 pixels gets 10. Infinite or undefined sides get
    // square corners, and the command is left for the caller's bounds test.
    shape.cornerRadius = std::isfinite(width) && std::isfinite(height) ? std::min(width, height) * 0.25f : 0.0f;
    std::string text;
    if (pose != nullptr) {
        // An empty name shows as a dash, so an animation called walk without a skin reads "walk /
        // -".
        text = (pose->PosedAnimation().empty() ? std::string("-") : pose->PosedAnimation()) + " / " +
               (pose->Skin().empty() ? std::string("-") : pose->Skin());
    } else {
        text = "-";
    }
    DrawCommand caption = Caption(corners, color, std::move(text), scale);
    // The shape goes in first, or it would cover its own caption.
    out.push_back(std::move(shape));
    out.push_back(std::move(caption));
}

void ModifiedMesh(Graphic& graphic, const std::function<Vector2(Vector3)>& toScreen, float alpha, float scale,
                  std::vector<DrawCommand>& out) {
    const UIVertexStream& mesh = graphic.Mesh();
    if (mesh.empty()) {
        return;
    }
    if (auto* label = dynamic_cast<const TextLabel*>(&graphic)) {
        // A label's mesh is read in whole quads, so a vertex count that does not divide evenly
        // draws nothing rather than mismatched corners.
        if (label->Text().empty() || mesh.size() % UIQuads::VerticesPerQuad != 0) {
            return;
        }
        const Color own = label->GetColor();
        for (std::size_t first = 0; first < mesh.size(); first += UIQuads::VerticesPerQuad) {
            // A quad's vertices: bottom-left, top-left, top-right, (top-right), bottom-right, (bottom-left).
            const Color vertex = mesh[first].color.ToColor();
            DrawCommand command;
            command.kind = DrawKind::Text;
            command.label = label;
            // Opacity travels in the colour and not in the tint, whose alpha stays 1, so a faint
            // shadow copy fades without being dimmed twice.
            command.color = {own.r, own.g, own.b, vertex.a * alpha};
            command.tint = TintOver(vertex, own);
            // Index 3 repeats the top-right corner, so the fourth corner is read from index 4. The
            // first vertex's colour stands for the whole quad.
            command.corners = {toScreen(mesh[first].position), toScreen(mesh[first + 1].position),
                               toScreen(mesh[first + 2].position), toScreen(mesh[first + 4].position)};
            command.bounds = BoundsOf(command.corners);
            command.scale = scale;
            if (command.color.a > ShapesInvisible) {
                out.push_back(std::move(command));
            }
        }
        return;
    }
    DrawCommand command;
    command.kind = DrawKind::Mesh;
    command.scale = scale;
    if (auto* image = dynamic_cast<const Image*>(&graphic); image && !image->Sprite().empty()) {
        command.image = image;
    }
    command.triangles.reserve(mesh.size() - mesh.size() % 3);
    // One or two vertices left over at the end form no triangle and are dropped: a mesh of 8 gives
    // two triangles from the first 6.
    for (std::size_t i = 0; i + 2 < mesh.size(); i += 3) {
        for (std::size_t k = i; k < i + 3; ++k) {
            Color color = mesh[k].color.ToColor();
            color.a *= alpha;
            command.triangles.push_back({toScreen(mesh[k].position), color, mesh[k].uv0});
        }
    }
    if (command.triangles.empty()) {
        return;
    }
    command.bounds = BoundsOfPoints(command.triangles.data(), command.triangles.size());
    const Engine::Rect& b = command.bounds;
    // The corners are the upright box around the triangles, in the usual order from bottom-left,
    // even when the mesh itself is rotated.
    command.corners = {Vector2{b.XMin(), b.YMin()}, Vector2{b.XMin(), b.YMax()}, Vector2{b.XMax(), b.YMax()},
                       Vector2{b.XMax(), b.YMin()}};
    out.push_back(std::move(command));
}

} // namespace Corvella::Engine::Window::Shapes
