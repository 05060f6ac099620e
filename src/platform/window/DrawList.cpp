/*
 * Walks the scene once per frame and turns it into a flat list of commands, world renderers first
 * and then the UI layers, so that later commands cover earlier ones. A builder holds the list, a
 * cache of mask clips and a scratch vector for the duration of one build. UI objects pass through
 * AddObject, which sends graphics, skeletons and particles to their own methods; these fill in
 * commands or let the Shapes functions make them. Each UI command must then pass Place, which
 * drops what is off the screen or masked away and records the clip.
 */
#include "platform/window/DrawList.h"

#include "platform/animation/engine/SkeletonAnimationComponent.h"
#include "platform/graphics/Camera.h"
#include "platform/particles/engine/ParticleSystemComponent.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UISystem.h"
#include "platform/window/DrawShapes.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace Corvella::Engine::Window {

using namespace Corvella::Engine::UI;

namespace {

// An alpha at or below this counts as fully transparent, so tiny leftovers of a fade cost no
// command.
constexpr float Invisible = 0.001f;

// Rectangles that only touch share no area and give nothing: x from 0 to 10 against x from 10 to
// 15 yields x0 = 10 and x1 = 10.
std::optional<Engine::Rect> Intersect(const Engine::Rect& a, const Engine::Rect& b) {
    const float x0 = std::max(a.XMin(), b.XMin());
    const float y0 = std::max(a.YMin(), b.YMin());
    const float x1 = std::min(a.XMax(), b.XMax());
    const float y1 = std::min(a.YMax(), b.YMax());
    if (x1 <= x0 || y1 <= y0) {
        return std::nullopt;
    }
    return Engine::Rect{x0, y0, x1 - x0, y1 - y0};
}

// Serves one build: the cached clips and the screen size are read once, so the scene must not
// change while it runs.
class Builder {
public:
    explicit Builder(UISystem& ui) : ui_(ui) { list_.screenSize = ui.ScreenSize(); }

    void AddLayer(const UILayer& layer) {
        for (GameObject* go : layer.objects) {
            AddObject(*go);
        }
    }

    // The world renderers outside the canvases, back to front.
    void AddWorld(const WorldView& view) { Shapes::World(ui_, view, list_); }

    DrawList Take() { return std::move(list_); }

private:
    // The masks above and on an object: none, a clip rectangle, or everything clipped away.
    struct Clip {
        bool masked = false;
        bool empty = false;
        // Holds a usable rectangle only while masked is set and empty is not.
        Engine::Rect rect;
    };

    // Works out the clip of an object from its parent's clip, recursing up to the root and caching
    // every level, so siblings share the walk. The returned reference outlives later insertions
    // because unordered_map does not move its elements when it grows.
    const Clip& ClipOf(const GameObject& go) {
        if (const auto it = clips_.find(&go); it != clips_.end()) {
            return it->second;
        }
        Clip clip = go.Parent() ? ClipOf(*go.Parent()) : Clip{};
        go.ForEachComponent<RectMask>([&clip](const RectMask& mask) {
            const RectTransform* rect = mask.RectT();
            if (!mask.Enabled() || !rect || clip.empty) {
                return;
            }
            const Engine::Rect own = rect->WorldRect();
            if (!clip.masked) {
                // The first mask met on the way down sets the rectangle, and later ones can only
                // shrink it. A mask without area hides everything below it, and the early return
                // above keeps that state final.
                clip = {true, own.width <= 0.0f || own.height <= 0.0f, own};
            } else if (const auto both = Intersect(clip.rect, own)) {
                clip.rect = *both;
            } else {
                clip.empty = true;
            }
        });
        return clips_.emplace(&go, clip).first->second;
    }

    // Fills the clip and tells whether anything of `bounds` is left to draw.
    bool Place(DrawCommand& command, const GameObject& go) {
        const Engine::Rect& bounds = command.bounds;
        // A degenerate transform (a scale of infinity, say) draws nothing rather than garbage.
        if (!std::isfinite(bounds.x) || !std::isfinite(bounds.y) || !std::isfinite(bounds.width) ||
            !std::isfinite(bounds.height)) {
            return false;
        }
        const Engine::Rect screen{0.0f, 0.0f, list_.screenSize.x, list_.screenSize.y};
        // Nothing off the screen is drawn. A label's rectangle may have no area while its text spills out of it:
        // its centre on the screen is enough.
        if (!screen.Overlaps(bounds) && !(command.kind == DrawKind::Text && screen.Contains(bounds.Center()))) {
            return false;
        }
        // The mask lookup comes after the cheaper screen tests, so objects off the screen never
        // walk their ancestors.
        const Clip& clip = ClipOf(go);
        if (clip.empty) {
            return false;
        }
        if (clip.masked) {
            if (!clip.rect.Overlaps(bounds) &&
                !(command.kind == DrawKind::Text && clip.rect.Contains(bounds.Center()))) {
                return false;
            }
            // A command that is partly inside the mask keeps its full corners and bounds; the
            // trimming is left to whoever draws it, through this rectangle.
            command.clip = clip.rect;
        }
        return true;
    }

    // Depth is ignored, since a zero z scale does not flatten anything on the screen.
    static bool IsScaledAway(const GameObject& go) {
        const Vector3 scale = go.GetTransform()->LossyScale();
        return scale.x == 0.0f || scale.y == 0.0f;
    }

    // Takes the vertical scale alone and drops its sign, so an object mirrored with y = -2 still
    // gets 2. Zero and non-finite scales fall back to 1, which keeps the sizes multiplied by it
    // usable.
    static float ScaleOf(const GameObject& go) {
        const Vector3 scale = go.GetTransform()->LossyScale();
        const float s = std::abs(scale.y);
        return s > 0.0f && std::isfinite(s) ? s : 1.0f;
    }

    static float CornerRadius(const Graphic& graphic, const DrawCommand& command) {
        const std::optional<float> radius = graphic.GetFloat(DrawList::CornerRadiusParameter);
        if (!radius && graphic.MaterialName() != DrawList::RoundedMaterial) {
            return 0.0f;
        }
        // The sides are measured between corners rather than taken from the bounds, so a rotated
        // rectangle keeps its radius.
        const float width = Vector2::Distance(command.corners[0], command.corners[3]);
        const float height = Vector2::Distance(command.corners[0], command.corners[1]);
        const float shorter = std::min(width, height);
        // For a tile of 100 by 40 pixels at scale 1, the material alone gives 40 * 0.2 = 8 pixels.
        // A parameter of 30 is cut to 20, half the shorter side, beyond which opposite corners
        // would overlap.
        const float pixels = radius ? *radius * command.scale : shorter * 0.2f;
        return std::isfinite(pixels) ? std::clamp(pixels, 0.0f, shorter * 0.5f) : 0.0f;
    }

    // The order of the three steps is the drawing order within an object. Graphics and skeletons
    // need a rectangle to fill; particles can do without one. Graphics and skeletons check their
    // own activity in their methods, while particles are checked here.
    void AddObject(GameObject& go) {
        const auto* rect = dynamic_cast<const RectTransform*>(go.GetTransform());
        if (rect) {
            UIBehaviour::ForEach(go, [&](UIBehaviour& behaviour) {
                if (Graphic* graphic = behaviour.Roles().graphic) {
                    AddGraphic(*graphic, *rect);
                }
            });
        }
        if (auto* skeleton = go.GetComponent<SkeletonAnimationComponent>(); skeleton && rect) {
            AddSkeleton(*skeleton, *rect);
        }
        if (auto* particles = go.GetComponent<ParticleSystemComponent>();
            particles && particles->IsActiveAndEnabled() && particles->System().AliveCount() > 0) {
            AddParticles(*particles, rect);
        }
    }

    // Keeps the commands of `made` that are left to draw.
    void Keep(std::vector<DrawCommand>& made, const GameObject& go) {
        for (DrawCommand& command : made) {
            if (Place(command, go)) {
                list_.commands.push_back(std::move(command));
            }
        }
        // The scratch vector is shared by the Shapes calls, which append to it, so it has to be
        // empty again before the next one. Clearing keeps its capacity for reuse.
        made.clear();
    }

    void AddSkeleton(const SkeletonAnimationComponent& skeleton, const RectTransform& rect) {
        if (!skeleton.IsActiveAndEnabled()) {
            return;
        }
        const GameObject& go = *skeleton.GetGameObject();
        // White leaves the skeleton's own colour as it is, so only the canvas groups' opacity is
        // applied.
        const Color tint{1.0f, 1.0f, 1.0f, CanvasGroup::EffectiveAlpha(go)};
        Shapes::Skeleton(skeleton.Skeleton(), rect.GetWorldCorners(), tint, ScaleOf(go), made_);
        Keep(made_, go);
    }

    void AddGraphic(Graphic& graphic, const RectTransform& rect) {
        if (!graphic.IsActiveAndEnabled()) {
            return;
        }
        const GameObject& go = *graphic.GetGameObject();
        Color color = graphic.GetColor();
        color.a *= CanvasGroup::EffectiveAlpha(go);
        // This test comes before the mesh branch, so a graphic whose own colour is transparent
        // draws no modified mesh either.
        if (color.a <= Invisible) {
            return;
        }
        // The groups' opacity is passed separately here because the mesh vertices bring their own
        // alpha, which ModifiedMesh multiplies by it. The graphic's colour computed above is not
        // used on this path.
        if (graphic.HasMeshModifiers()) {
            Shapes::ModifiedMesh(
                graphic, [&rect](Vector3 local) { return rect.TransformPoint(local).XY(); },
                CanvasGroup::EffectiveAlpha(go), ScaleOf(go), made_);
            Keep(made_, go);
            return;
        }
        DrawCommand command;
        command.color = color;
        command.corners = rect.GetWorldCorners();
        command.bounds = rect.WorldRect();
        command.scale = ScaleOf(go);
        if (auto* label = dynamic_cast<const TextLabel*>(&graphic)) {
            // A label scaled away to nothing (an element waiting to pop in, or shrunk out) shows no text: its
            // rectangle has no area, so only its scale tells it apart from text that spills out of a flat one.
            if (label->Text().empty() || IsScaledAway(go)) {
                return;
            }
            command.kind = DrawKind::Text;
            command.label = label;
        } else if (auto* image = dynamic_cast<const Image*>(&graphic); image && !image->Sprite().empty()) {
            command.kind = DrawKind::Sprite;
            command.image = image;
        }
        // A graphic that is neither a label nor an image with a sprite is still Solid here, and
        // both solids and sprites can have rounded corners.
        if (command.kind != DrawKind::Text) {
            command.cornerRadius = CornerRadius(graphic, command);
        }
        if (Place(command, go)) {
            list_.commands.push_back(command);
        }
    }

    // Particles carry no positions of their own: they are spread over the object's rectangle (or a disc
    // around its position), drifting outward over each lifetime, in the start colour.
    void AddParticles(ParticleSystemComponent& component, const RectTransform* rect) {
        const ParticleSystem& system = component.System();
        const GameObject& go = *component.GetGameObject();
        const ParticleColor start = system.StartColor();
        const Color color{start.r, start.g, start.b, start.a * CanvasGroup::EffectiveAlpha(go)};
        const float scale = ScaleOf(go);
        Vector2 centre = go.GetTransform()->Position().XY();
        // Without a rectangle the disc is 50 canvas units wide from centre to edge. With one it
        // reaches half the shorter side, so 200 by 80 pixels gives 40, and at least one pixel
        // remains for a flat rectangle.
        float radius = 50.0f * scale;
        if (rect) {
            const Engine::Rect world = rect->WorldRect();
            centre = world.Center();
            radius = std::max(std::min(world.width, world.height) * 0.5f, 1.0f);
        }
        Shapes::Particles(system, color, centre, radius, scale, made_);
        Keep(made_, go);
    }

    UISystem& ui_;
    DrawList list_;
    std::unordered_map<const GameObject*, Clip> clips_;
    std::vector<DrawCommand> made_;
};

} // namespace

// The orthographic size is half the height seen, so a camera 1080 pixels high with size 5 gives
// 1080 / 10 = 108 pixels per unit. A size or height that is not positive falls back to 1 instead
// of dividing by zero or collapsing the world.
WorldView WorldView::Through(const Camera& camera) {
    const Vector3 bottomLeft = camera.ScreenToWorldPoint({0.0f, 0.0f, 0.0f});
    const float size = camera.OrthographicSize();
    const float height = camera.PixelHeight();
    WorldView view;
    view.origin = {bottomLeft.x, bottomLeft.y};
    view.pixelsPerUnit = size > 0.0f && height > 0.0f ? height / (2.0f * size) : 1.0f;
    return view;
}

// The world goes in before the layers so that the UI is drawn over it. Take moves the list out, so
// it has to be the builder's last call.
DrawList DrawList::Build(UISystem& ui, const WorldView& view) {
    Builder builder(ui);
    builder.AddWorld(view);
    const auto layers = ui.CurrentLayers();
    for (const UILayer& layer : *layers) {
        builder.AddLayer(layer);
    }
    return builder.Take();
}

} // namespace Corvella::Engine::Window
