/*
 * Builds the mesh of a thick polyline from a list of points. SetPoints and SetColor store their
 * input and set a dirty flag; Mesh rebuilds through OnPopulateMesh while that flag is set and
 * otherwise returns the cached mesh. OnPopulateMesh lays a quad along each segment and fills the
 * open wedge at each bend, while AddArc supplies the end caps and round joints as triangle fans.
 */
#include "wordgame/screen/UILine.h"

#include "ui/effects/Vector2Extension.h"
#include "wordgame/screen/CubicSpline.h"

#include <algorithm>
#include <cmath>

namespace Corvella::Lexiweave {

using Engine::Vector2;

namespace {

using Effects::Vector2Extension;

// A vector too short to have a usable direction becomes zero, which keeps the division from
// producing infinities or NaN.
Vector2 Normalized(Vector2 v) {
    const float length = v.Magnitude();
    return length < 0.00001f ? Vector2::Zero() : v / length;
}

// The direction turned by -90 degrees: the right-hand side of a line running along `u`.
Vector2 RightOf(Vector2 u) {
    return {u.y, -u.x};
}

// Positive when `b` is turned counter-clockwise from `a` with y pointing up; OnPopulateMesh takes
// the turn's sign from it.
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

} // namespace

void UILine::SetPoints(std::span<const Vector2> points) {
    linePoints_.clear();
    for (const Vector2& point : points) {
        // The comparison is with the last point kept, so a run of equal points collapses to one
        // while later returns stay: A, A, B, A becomes A, B, A.
        if (!linePoints_.empty() && linePoints_.back() == point) {
            continue;
        }
        linePoints_.push_back(point);
    }
    if (cubicSpline && linePoints_.size() >= 3) {
        // The raised count is stored in the field, so it stays raised for later, shorter lines.
        cubicSplinePoints = std::max(cubicSplinePoints, static_cast<std::int32_t>(linePoints_.size()));
        CubicSpline::FitParametric(linePoints_, static_cast<std::size_t>(cubicSplinePoints), scratch_);
        linePoints_.swap(scratch_);
    }
    dirty_ = true;
}

void UILine::SetColor(Engine::Color color) {
    if (!(color == color_)) {
        color_ = color;
        dirty_ = true;
    }
}

const LineMesh& UILine::Mesh() {
    if (dirty_) {
        OnPopulateMesh(mesh_);
        dirty_ = false;
    }
    return mesh_;
}

// Draws a fan centred on `aim`: it starts half the sweep to one side and steps back across. With
// 180 degrees and a roundness of 8, the rim starts at 90, moves by -22.5 a step and ends at -90. A
// roundness of zero must leave before the division below.
void UILine::AddArc(LineMesh& mesh, Vector2 centre, Vector2 aim, float degrees) const {
    if (lineRoundness <= 0) {
        return;
    }
    const Vector2 start = Vector2Extension::Rotate(Normalized(aim), degrees / 2);
    const float step = -degrees / static_cast<float>(lineRoundness);
    const std::uint32_t middle = mesh.AddVert(centre, color_);
    std::uint32_t previous = mesh.AddVert(centre + start * thickness, color_);
    for (std::int32_t k = 1; k <= lineRoundness; ++k) {
        // Neighbouring triangles share a rim vertex, so 8 triangles take 10 vertices.
        const std::uint32_t next =
            mesh.AddVert(centre + Vector2Extension::Rotate(start, step * static_cast<float>(k)) * thickness, color_);
        mesh.AddTriangle(middle, previous, next);
        previous = next;
    }
}

void UILine::OnPopulateMesh(LineMesh& mesh) const {
    mesh.Clear();
    const std::vector<Vector2>& p = linePoints_;
    if (p.size() < 2) {
        return;
    }
    const float t = thickness;
    AddArc(mesh, p[0], p[0] - p[1], 180);

    bool havePrevious = false;
    Vector2 previousDirection{};
    for (std::size_t k = 1; k < p.size(); ++k) {
        // Smoothing runs after SetPoints has dropped repeats, so equal neighbours are checked for
        // again here. Skipping one keeps `previousDirection`, and the next joint is measured from
        // the last real segment.
        if (p[k] == p[k - 1]) {
            continue;
        }
        const Vector2 u = Normalized(p[k] - p[k - 1]);
        const Vector2 v = RightOf(u);
        // The four corners must be added back to back, because the triangles address them as
        // `first` to `first + 3`.
        const std::uint32_t first = mesh.AddVert(p[k - 1] - v * t, color_);
        mesh.AddVert(p[k] - v * t, color_);
        mesh.AddVert(p[k] + v * t, color_);
        mesh.AddVert(p[k - 1] + v * t, color_);
        mesh.AddTriangle(first, first + 1, first + 2);
        mesh.AddTriangle(first + 2, first + 3, first);

        if (havePrevious) {
            // The signed turn in radians. Going from (1, 0) to (0, 1) gives cross 1 and dot 0, so
            // +pi/2, a left turn. Zero means the quads already meet without a gap.
            const float angle = std::atan2(Cross(previousDirection, u), Vector2::Dot(previousDirection, u));
            if (angle != 0) {
                // A left turn opens the right-hand side of the line, a right turn the left-hand side.
                const float side = angle > 0 ? 1.0f : -1.0f;
                const Vector2 joint = p[k - 1];
                // For that left turn RightOf gives (0, -1) and (1, 0), so the two outer corners
                // lie below and to the right of the joint.
                const Vector2 outerPrevious = joint + RightOf(previousDirection) * (t * side);
                const Vector2 outerCurrent = joint + v * (t * side);
                if (cubicSpline) {
                    const std::uint32_t j = mesh.AddVert(joint, color_);
                    const std::uint32_t a = mesh.AddVert(outerPrevious, color_);
                    const std::uint32_t b = mesh.AddVert(outerCurrent, color_);
                    mesh.AddTriangle(j, a, b);
                } else {
                    // The midpoint of the outer corners, seen from the joint, points through the
                    // middle of the gap, and the sweep equals the turn: a 90 degree bend gets a 90
                    // degree fan.
                    AddArc(mesh, joint, (outerPrevious + outerCurrent) * 0.5f - joint,
                           std::fabs(angle) / Vector2Extension::DegreesToRadians);
                }
            }
        }
        previousDirection = u;
        havePrevious = true;
    }
    const std::size_t n = p.size();
    AddArc(mesh, p[n - 1], p[n - 1] - p[n - 2], 180);
}

} // namespace Corvella::Lexiweave
