#pragma once

// The line drawn through the letters selected on the letter wheel (and, optionally, on to the finger): a
// polyline of constant width with half-disc caps at both ends and filled joints, optionally smoothed by a
// parametric natural cubic spline. It builds its own mesh of coloured triangles in its rectangle's local
// space; the mesh is rebuilt only after the points or the colour changed, when it is next asked for.
//
//   thickness           half the line width, and the radius of the caps and round joints
//   lineRoundness       triangles of one cap or round joint; 0 draws flat ends and no round joints
//   cubicSpline         smooth the points through a spline; joints are then filled with one triangle each
//   cubicSplinePoints   points the smoothed line is sampled at (raised to the number of points when smaller)
//
// The UI stand-in draws rectangles, sprites and labels only, so this component keeps its mesh for whoever
// draws meshes; it is not a Graphic (which would be drawn as a filled rectangle). Main thread only.

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/UIBehaviour.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Corvella::Lexiweave {

struct UIVertex {
    Engine::Vector2 position;
    Engine::Color color;
};

// Vertices and triangles (three vertex indices each) of one UI mesh.
class LineMesh {
public:
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    std::uint32_t AddVert(Engine::Vector2 position, Engine::Color color) {
        vertices.push_back({position, color});
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    std::size_t TriangleCount() const noexcept { return indices.size() / 3; }

    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;
};

class UILine : public Engine::UI::UIBehaviour {
public:
    UILine() = default;
    UILine(const UILine& other)
        : UIBehaviour(other), thickness(other.thickness), lineRoundness(other.lineRoundness),
          cubicSpline(other.cubicSpline), cubicSplinePoints(other.cubicSplinePoints), linePoints_(other.linePoints_),
          color_(other.color_) {}

    // Scene settings.
    float thickness = 12;
    std::int32_t lineRoundness = 8;
    bool cubicSpline = false;
    std::int32_t cubicSplinePoints = 0;

    // Replaces the drawn points (a point equal to the one before it is dropped), smooths them when
    // `cubicSpline` is set and there are at least 3, and marks the mesh for rebuilding.
    void SetPoints(std::span<const Engine::Vector2> points);
    const std::vector<Engine::Vector2>& LinePoints() const noexcept { return linePoints_; }

    // The colour of every vertex.
    Engine::Color GetColor() const noexcept { return color_; }
    void SetColor(Engine::Color color);

    bool IsMeshDirty() const noexcept { return dirty_; }
    // The mesh of the current points, rebuilt first when they changed.
    const LineMesh& Mesh();
    // Writes the line's vertices and triangles into `mesh` (cleared first).
    void OnPopulateMesh(LineMesh& mesh) const;

private:
    void AddArc(LineMesh& mesh, Engine::Vector2 centre, Engine::Vector2 aim, float degrees) const;

    std::vector<Engine::Vector2> linePoints_;
    std::vector<Engine::Vector2> scratch_;
    Engine::Color color_ = Engine::Color::White();
    LineMesh mesh_;
    bool dirty_ = true;
};

} // namespace Corvella::Lexiweave
