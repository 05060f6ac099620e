/*
 * Builds a textured circle as a triangle fan and feeds it to the UI as a plain vertex list.
 * PopulateMesh clears the stream, Build computes the centre and rim from the rectangle, radius and
 * pivot, and AppendTo expands the indexed triangles into the stream.
 */
#include "ui/widgets/CircularMask.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Corvella::Widgets {

namespace {

float Share(float value, float origin, float size) {
    // A zero size would divide by zero, so that axis gets 0; other shares are kept within 0 to 1.
    return size == 0.0f ? 0.0f : std::clamp((value - origin) / size, 0.0f, 1.0f);
}

} // namespace

CircleMesh CircleMesh::Build(const Engine::Rect& rect, Engine::Color32 color, float radius, Engine::Vector2 pivot) {
    CircleMesh mesh;
    mesh.vertices.reserve(RimVertices + 1);
    mesh.triangles.reserve(RimVertices);
    const auto vertex = [&](float px, float py) {
        Engine::UI::UIVertex out;
        out.position = {px, py, 0.0f};
        out.color = color;
        out.uv0 = {Share(px, rect.x, rect.width), Share(py, rect.y, rect.height)};
        return out;
    };
    const float cx = rect.x + rect.width * pivot.x;
    // The pivot is a share of the rectangle: y = -50, height 100 and pivot 0.5 put the centre at
    // 0.
    const float cy = rect.y + rect.height * pivot.y;
    mesh.vertices.push_back(vertex(cx, cy));
    for (int i = 0; i < RimVertices; ++i) {
        const float angle = static_cast<float>(i) * StepDegrees * std::numbers::pi_v<float> / 180.0f;
        // The inner max keeps the upper bound from falling below the lower one on a rectangle of
        // negative width, which std::clamp does not allow.
        const float px = std::clamp(cx + std::cos(angle) * radius, rect.XMin(), std::max(rect.XMin(), rect.XMax()));
        const float py = std::clamp(cy + std::sin(angle) * radius, rect.YMin(), std::max(rect.YMin(), rect.YMax()));
        mesh.vertices.push_back(vertex(px, py));
    }
    // Vertex 0 is the centre, so the rim is 1 to 37; the loop runs from {0, 1, 2} to {0, 36, 37}.
    for (std::int32_t k = 2; k <= RimVertices; ++k) {
        mesh.triangles.push_back({0, k - 1, k});
    }
    mesh.triangles.push_back({0, RimVertices - 1, 1});
    return mesh;
}

void CircleMesh::AppendTo(Engine::UI::UIVertexStream& stream) const {
    // The stream carries no indices, so shared vertices are repeated: 37 triangles take 111
    // entries.
    stream.reserve(stream.size() + triangles.size() * 3);
    for (const auto& triangle : triangles) {
        for (const std::int32_t index : triangle) {
            stream.push_back(vertices[static_cast<std::size_t>(index)]);
        }
    }
}

void CircularMask::PopulateMesh(Engine::UI::UIVertexStream& stream, const Engine::Rect& rect) const {
    stream.clear();
    CircleMesh::Build(rect, Engine::Color32::From(GetColor()), Radius, CirclePivot).AppendTo(stream);
}

} // namespace Corvella::Widgets
