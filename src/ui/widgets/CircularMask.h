#pragma once

// An image drawn as a filled circle of `Radius` around a point of its rectangle (`CirclePivot`, a share of
// the rectangle per axis): a centre vertex and 37 rim vertices, one every 10 degrees with the first
// repeated at 360, fanned into 37 triangles. Rim points are clamped into the rectangle, and the texture
// coordinates follow the positions across the rectangle (0 on an axis of no size).

#include "platform/engine/Color32.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Image.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Corvella::Widgets {

struct CircleMesh {
    static constexpr int RimVertices = 37;
    static constexpr float StepDegrees = 10.0f;

    std::vector<Engine::UI::UIVertex> vertices;
    // Indices into `vertices`, three per triangle.
    std::vector<std::array<std::int32_t, 3>> triangles;

    static CircleMesh Build(const Engine::Rect& rect, Engine::Color32 color, float radius, Engine::Vector2 pivot);
    // The triangles as the UI layer's triangle list.
    void AppendTo(Engine::UI::UIVertexStream& stream) const;
};

class CircularMask : public Engine::UI::Image {
public:
    CircularMask() = default;
    CircularMask(const CircularMask&) = default;

    float Radius = 100.0f;
    Engine::Vector2 CirclePivot{0.5f, 0.5f};

protected:
    void PopulateMesh(Engine::UI::UIVertexStream& stream, const Engine::Rect& rect) const override;
};

} // namespace Corvella::Widgets
