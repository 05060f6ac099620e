/*
 * Turns the scene's enabled renderers into screen-space draw commands. World walks the root
 * objects that are not templates, Collect gathers their renderers, and a sort by layer and order
 * settles what is drawn first. Each renderer's four corners are then worked out and used for
 * particles, a skeleton or a solid shape with an optional caption. These commands wait in a
 * scratch list, from which only those with finite bounds that overlap the screen move on to the
 * draw list.
 */
#include "platform/window/DrawShapes.h"

#include "platform/animation/engine/SkeletonAnimationComponent.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystemRenderer.h"
#include "platform/graphics/Renderer.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/graphics/WorldLabel.h"
#include "platform/particles/engine/ParticleSystemComponent.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace Corvella::Engine::Window::Shapes {

namespace {

// Solid shapes with an alpha at or below this are skipped together with their label; particles and
// skeletons are not tested against it.
constexpr float WorldInvisible = 0.001f;
constexpr float DegreesToRadians = 0.017453292f;

struct Placed {
    Renderer* renderer = nullptr;
    std::int32_t layer = 0;
    std::int32_t order = 0;
};

// Depth first, a parent's renderers before its children's; the sort in World falls back on this
// order for ties. An inactive object or a canvas ends the walk for its whole subtree.
void Collect(GameObject& go, std::vector<Placed>& out) {
    if (!go.ActiveInHierarchy() || go.GetComponent<UI::Canvas>() != nullptr) {
        return;
    }
    for (std::size_t i = 0; i < go.ComponentCount(); ++i) {
        if (auto* renderer = dynamic_cast<Renderer*>(go.GetComponentAt(i)); renderer && renderer->Enabled()) {
            out.push_back({renderer, renderer->SortingLayerValue(), renderer->SortingOrder()});
        }
    }
    for (std::size_t i = 0; i < go.ChildCount(); ++i) {
        Collect(*go.GetChild(i), out);
    }
}

bool Finite(const Engine::Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

} // namespace

void World(UI::UISystem& ui, const WorldView& view, DrawList& list) {
    std::vector<Placed> placed;
    for (GameObject* root : ui.Runtime().RootObjects()) {
        if (!root->IsTemplate()) {
            Collect(*root, placed);
        }
    }
    // The sort must be stable so that equal keys keep hierarchy order. Layer 0 with order 5 comes
    // before layer 1 with order 0, since the order counts only within a layer.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
    const Engine::Rect screen{0.0f, 0.0f, list.screenSize.x, list.screenSize.y};
    std::vector<DrawCommand> made;
    for (const Placed& entry : placed) {
        Renderer& renderer = *entry.renderer;
        const GameObject& go = *renderer.GetGameObject();
        const Transform& transform = *go.GetTransform();
        const Vector3 lossy = transform.LossyScale();
        const Vector2 half{renderer.Size().x * lossy.x * 0.5f, renderer.Size().y * lossy.y * 0.5f};
        const float angle = transform.RotationZ() * DegreesToRadians;
        const Vector2 right{std::cos(angle), std::sin(angle)};
        // The right axis turned by a quarter: at 90 degrees right is (0, 1) and up is (-1, 0).
        const Vector2 up{-right.y, right.x};
        const Vector2 centre = transform.Position().XY();
        const auto corner = [&](float sx, float sy) {
            return view.ToScreen(centre + right * (half.x * sx) + up * (half.y * sy));
        };
        const std::array<Vector2, 4> corners{corner(-1, -1), corner(-1, 1), corner(1, 1), corner(1, -1)};
        const float scale = std::abs(lossy.y * view.pixelsPerUnit);
        // A zero, infinite or NaN scale falls back to 1, so the shape builders get a positive,
        // finite number.
        const float pixels = std::isfinite(scale) && scale > 0.0f ? scale : 1.0f;
        const Color color = renderer.DrawColor();
        if (dynamic_cast<ParticleSystemRenderer*>(&renderer) != nullptr) {
            auto* particles = go.GetComponent<ParticleSystemComponent>();
            if (particles == nullptr || !particles->IsActiveAndEnabled()) {
                continue;
            }
            const ParticleColor start = particles->System().StartColor();
            const Engine::Rect bounds = BoundsOf(corners);
            // The radius is half the shorter side of the bounds, at least 1: bounds of 40 by 20
            // give 10.
            Particles(particles->System(), {start.r * color.r, start.g * color.g, start.b * color.b, start.a * color.a},
                      view.ToScreen(centre), std::max(std::min(bounds.width, bounds.height) * 0.5f, 1.0f), pixels,
                      made);
        } else if (const auto* skeleton = go.GetComponent<SkeletonAnimationComponent>();
                   skeleton != nullptr && dynamic_cast<MeshRenderer*>(&renderer) != nullptr) {
            // Reached only for a mesh renderer beside a skeleton; another kind of renderer on the
            // same object is drawn as a solid shape.
            if (!skeleton->IsActiveAndEnabled()) {
                continue;
            }
            Skeleton(skeleton->Skeleton(), corners, color, pixels, made);
        } else if (color.a > WorldInvisible) {
            DrawCommand shape;
            shape.kind = DrawKind::Solid;
            shape.color = color;
            shape.corners = corners;
            shape.bounds = BoundsOf(corners);
            shape.scale = pixels;
            made.push_back(std::move(shape));
            if (const auto* label = go.GetComponent<WorldLabel>();
                label != nullptr && label->Enabled() && !label->Text().empty()) {
                made.push_back(Caption(corners, color, label->Text(), 1.0f));
            }
        }
        for (DrawCommand& command : made) {
            // Finiteness is tested first because comparisons with NaN would make the overlap test
            // meaningless.
            if (Finite(command.bounds) && screen.Overlaps(command.bounds)) {
                list.commands.push_back(std::move(command));
            }
        }
        // The scratch list is shared by all entries, so it has to be empty before the next one.
        made.clear();
    }
}

} // namespace Corvella::Engine::Window::Shapes
