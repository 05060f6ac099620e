#pragma once

// One vertex of a UI graphic's mesh, and the helpers that lay quads into a vertex stream. A graphic's mesh is a
// triangle list (three vertices per triangle) in the local space of its rectangle (origin at the pivot); a quad
// is two triangles, six vertices: bottom-left, top-left, top-right, top-right, bottom-right, bottom-left.

#include "platform/engine/Color32.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/Vector4.h"

#include <vector>

namespace Corvella::Engine::UI {

struct UIVertex {
    Vector3 position;
    Color32 color{255, 255, 255, 255};
    // Texture coordinates: (0, 0) the bottom-left of the sprite, (1, 1) its top-right.
    Vector2 uv0;
    Vector3 normal{0.0f, 0.0f, -1.0f};
    Vector4 tangent{1.0f, 0.0f, 0.0f, -1.0f};

    constexpr bool operator==(const UIVertex&) const = default;
};

using UIVertexStream = std::vector<UIVertex>;

struct UIQuads {
    static constexpr int VerticesPerQuad = 6;

    // Appends the quad from `min` to `max` (local positions) drawn with the texture's part from `uvMin` to `uvMax`.
    static void Add(UIVertexStream& stream, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color32 color) {
        const auto vertex = [&](float x, float y, float u, float v) {
            UIVertex out;
            out.position = {x, y, 0.0f};
            out.color = color;
            out.uv0 = {u, v};
            return out;
        };
        const UIVertex bottomLeft = vertex(min.x, min.y, uvMin.x, uvMin.y);
        const UIVertex topLeft = vertex(min.x, max.y, uvMin.x, uvMax.y);
        const UIVertex topRight = vertex(max.x, max.y, uvMax.x, uvMax.y);
        const UIVertex bottomRight = vertex(max.x, min.y, uvMax.x, uvMin.y);
        stream.insert(stream.end(), {bottomLeft, topLeft, topRight, topRight, bottomRight, bottomLeft});
    }
};

} // namespace Corvella::Engine::UI
