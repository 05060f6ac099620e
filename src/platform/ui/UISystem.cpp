/*
 * Runs the UI pass each frame and answers which canvases, layers and graphics are on screen. The
 * LateUpdate callback calls UpdateLayout, which skips root canvases whose recorded inputs still
 * match, and then runs the immediate-mode GUI. The root canvas list and the layer list are rebuilt
 * on demand, when the version counters they were gathered under have moved. Raycasts walk the
 * layer list backwards, because it is kept in drawing order and the last drawn is on top.
 */
#include "platform/ui/UISystem.h"

#include "platform/engine/Debug.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectRefreshScope.h"
#include "platform/ui/SafeArea.h"

#include <algorithm>
#include <iterator>

namespace Corvella::Engine::UI {

namespace {

// Per thread, so a system created on one thread is not Current() on another.
thread_local UISystem* current = nullptr;

// Depth-first, so parents land before their children. `layer` is an index into `layers`, with -1
// for no enclosing layer yet; a reference would dangle when a push_back deeper in the recursion
// reallocates the vector.
void CollectLayers(GameObject& go, std::vector<UILayer>& layers, std::size_t layer, std::int32_t depth) {
    if (!go.ActiveInHierarchy()) {
        return;
    }
    Canvas* canvas = nullptr;
    UIBehaviour::ForEach(go, [&](UIBehaviour& b) {
        if (!canvas && b.Roles().canvas) {
            canvas = b.Roles().canvas;
        }
    });
    // A nested canvas that is disabled or does not override sorting opens no layer, and its
    // objects join the enclosing one. Under a disabled outermost canvas `layer` stays -1, so the
    // next enabled canvas below it starts a layer at depth 0.
    if (canvas && canvas->Enabled() && (layer == static_cast<std::size_t>(-1) || canvas->OverrideSorting())) {
        UILayer next;
        next.canvas = canvas;
        next.sortingOrder = canvas->SortingOrder();
        next.depth = layer == static_cast<std::size_t>(-1) ? 0 : depth + 1;
        layers.push_back(std::move(next));
        layer = layers.size() - 1;
        depth = layers[layer].depth;
    }
    if (layer != static_cast<std::size_t>(-1)) {
        layers[layer].objects.push_back(&go);
    }
    // `layer` and `depth` go down by value, so a layer opened by one child does not capture its
    // siblings.
    for (std::size_t i = 0; i < go.ChildCount(); ++i) {
        CollectLayers(*go.GetChild(i), layers, layer, depth);
    }
}

// Stops at the first enabled canvas on each branch, so canvases nested in it are not reported. A
// disabled canvas is searched through like a plain object.
void CollectRootCanvases(GameObject& go, std::vector<Canvas*>& out) {
    if (!go.ActiveInHierarchy()) {
        return;
    }
    if (auto* canvas = go.GetComponent<Canvas>(); canvas && canvas->Enabled()) {
        out.push_back(canvas);
        return;
    }
    for (std::size_t i = 0; i < go.ChildCount(); ++i) {
        CollectRootCanvases(*go.GetChild(i), out);
    }
}

} // namespace

// previous_ reads `current` before the body overwrites it, which lets the destructor restore the
// system that was current before.
UISystem::UISystem(EngineRuntime& runtime) : runtime_(&runtime), previous_(current), events_(*this) {
    current = this;
    pass_ = runtime.AddFrameSystem(FramePhase::LateUpdate, [this] {
        UpdateLayout();
        gui_.RunPass();
    });
}

UISystem::~UISystem() {
    // The frame callback captures `this`, so it is unsubscribed before anything else is torn down.
    pass_.Dispose();
    if (current == this) {
        current = previous_;
    }
}

UISystem* UISystem::Current() noexcept {
    return current;
}

Vector2 UISystem::ScreenSize() const {
    const auto& options = runtime_->Options();
    return {static_cast<float>(options.screenWidth), static_cast<float>(options.screenHeight)};
}

Engine::Rect UISystem::SafeArea() const {
    const Vector2 screen = ScreenSize();
    if (!safeArea_) {
        return {0.0f, 0.0f, screen.x, screen.y};
    }
    const float x0 = std::clamp(safeArea_->XMin(), 0.0f, screen.x);
    const float y0 = std::clamp(safeArea_->YMin(), 0.0f, screen.y);
    // The far edges are clamped from the near ones, so the size cannot go negative: on a screen
    // 1000 wide, an area from 1100 to 1200 gives x0 = x1 = 1000 and width 0.
    const float x1 = std::clamp(safeArea_->XMax(), x0, screen.x);
    const float y1 = std::clamp(safeArea_->YMax(), y0, screen.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

const std::vector<Canvas*>& UISystem::CurrentRootCanvases() const {
    const std::uint64_t hierarchy = runtime_->HierarchyVersion();
    // The stored version is an empty optional at first, which differs from any number, so the
    // first call always gathers.
    if (rootCanvasesHierarchy_ != hierarchy) {
        rootCanvases_.clear();
        for (GameObject* root : runtime_->RootObjects()) {
            if (!root->IsTemplate()) {
                CollectRootCanvases(*root, rootCanvases_);
            }
        }
        rootCanvasesHierarchy_ = hierarchy;
    }
    return rootCanvases_;
}

void UISystem::UpdateLayout(LayoutPass pass) {
    const Vector2 screen = ScreenSize();
    const Engine::Rect safeArea = SafeArea();
    std::size_t laidOut = 0;
    // A copy: the pass may change the structure, and so the kept list (and a listener may run a pass inside it).
    const std::vector<Canvas*> canvases = CurrentRootCanvases();
    for (Canvas* canvas : canvases) {
        ObjectPtr<Canvas> alive(canvas);
        // What this pass starts from; a pass that changes something itself leaves the canvas to run again.
        Canvas::PassRecord seen;
        seen.valid = true;
        seen.layoutChanges = canvas->LayoutChanges();
        seen.detachedChanges = Canvas::DetachedLayoutChanges();
        seen.hierarchyVersion = runtime_->HierarchyVersion();
        seen.screen = screen;
        seen.safeArea[0] = safeArea.x;
        seen.safeArea[1] = safeArea.y;
        seen.safeArea[2] = safeArea.width;
        seen.safeArea[3] = safeArea.height;
        const Canvas::PassRecord& last = canvas->passRecord_;
        if (pass == LayoutPass::ChangedTrees && last.valid && !last.untracked &&
            last.layoutChanges == seen.layoutChanges && last.detachedChanges == seen.detachedChanges &&
            last.hierarchyVersion == seen.hierarchyVersion && last.screen == seen.screen &&
            std::equal(std::begin(last.safeArea), std::end(last.safeArea), std::begin(seen.safeArea))) {
            continue;
        }
        // Counted before the work, so a canvas whose layout throws is included in
        // LastPassCanvasCount.
        ++laidOut;
        try {
            // Stays invalid if anything below throws, so the next pass tries this canvas again
            // instead of skipping it.
            canvas->passRecord_.valid = false;
            canvas->ApplyScreen(screen);
            RectTransform& root = EnsureRectTransform(*canvas->GetGameObject());
            RefreshChangedRects(root);
            // The UI:: prefix is needed because plain SafeArea here finds the member function of
            // this class.
            for (auto* area : UI::SafeArea::InTree(*canvas->GetGameObject())) {
                if (area->Enabled()) {
                    area->Apply(safeArea, screen);
                }
            }
            // The steps above may destroy the canvas, and the record is a member of it, so nothing
            // is written unless it is still alive.
            if (alive) {
                // A false result marks the tree as untracked, and the skip test above then lays it
                // out on every pass.
                seen.untracked = !LayoutRebuilder::RebuildLayout(root);
                canvas->passRecord_ = seen;
            }
        } catch (...) {
            // Logged per canvas, so one failing tree does not keep the remaining canvases from
            // their layout.
            Debug::LogException(std::current_exception(), alive.Get());
        }
    }
    lastPassCanvases_ = laidOut;
    layoutUpdated_.Raise();
}

// A change produces a new vector instead of editing the old one, so callers holding the earlier
// pointer keep an unchanged list. The null test covers the first call, when the default key could
// equal the current one.
std::shared_ptr<const std::vector<UILayer>> UISystem::CurrentLayers() const {
    const LayersKey key{runtime_->HierarchyVersion(), Canvas::SortingChanges(), sortingLayersVersion_};
    if (!layers_ || !(layersKey_ == key)) {
        layers_ = std::make_shared<const std::vector<UILayer>>(GatherLayers());
        layersKey_ = key;
    }
    return layers_;
}

// Sorts indices by layer rank, then by sorting order. With ranks 1, 0, 1 and orders 0, 5, -1 the
// result is layers 1, 2, 0. The sort is stable, so on a full tie hierarchy order decides and a
// nested layer stays after its parent.
std::vector<UILayer> UISystem::GatherLayers() const {
    std::vector<UILayer> layers;
    for (GameObject* root : runtime_->RootObjects()) {
        if (!root->IsTemplate()) {
            CollectLayers(*root, layers, static_cast<std::size_t>(-1), 0);
        }
    }
    std::vector<std::size_t> ranks;
    ranks.reserve(layers.size());
    for (const UILayer& layer : layers) {
        ranks.push_back(SortingLayerRank(layer.canvas->SortingLayerName()));
    }
    std::vector<std::size_t> order(layers.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (ranks[a] != ranks[b]) {
            return ranks[a] < ranks[b];
        }
        return layers[a].sortingOrder < layers[b].sortingOrder;
    });
    std::vector<UILayer> sorted;
    sorted.reserve(layers.size());
    for (const std::size_t i : order) {
        sorted.push_back(std::move(layers[i]));
    }
    return sorted;
}

// With "Back", "Default", "Top" listed, "Top" ranks 2 and an unlisted name ranks 1, the place of
// "Default".
std::size_t UISystem::SortingLayerRank(const std::string& name) const {
    if (sortingLayers_.empty()) {
        return 0;
    }
    const auto found = std::find(sortingLayers_.begin(), sortingLayers_.end(), name);
    if (found != sortingLayers_.end()) {
        return static_cast<std::size_t>(found - sortingLayers_.begin());
    }
    const auto fallback = std::find(sortingLayers_.begin(), sortingLayers_.end(), "Default");
    return fallback != sortingLayers_.end() ? static_cast<std::size_t>(fallback - sortingLayers_.begin()) : 0;
}

std::vector<Graphic*> UISystem::RaycastAll(Vector2 screen) const {
    std::vector<Graphic*> hits;
    // Holding the shared pointer keeps the list alive even if the layers are gathered again during
    // the hit tests.
    const auto held = CurrentLayers();
    const std::vector<UILayer>& layers = *held;
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        for (auto go = layer->objects.rbegin(); go != layer->objects.rend(); ++go) {
            UIBehaviour::ForEach(**go, [&](UIBehaviour& b) {
                if (Graphic* graphic = b.Roles().graphic; graphic && graphic->IsRaycastHit(screen)) {
                    hits.push_back(graphic);
                }
            });
        }
    }
    return hits;
}

Graphic* UISystem::Raycast(Vector2 screen) const {
    const auto held = CurrentLayers();
    const std::vector<UILayer>& layers = *held;
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        for (auto go = layer->objects.rbegin(); go != layer->objects.rend(); ++go) {
            Graphic* hit = nullptr;
            UIBehaviour::ForEach(**go, [&](UIBehaviour& b) {
                // ForEach visits every behaviour, so testing `hit` first keeps the first match on
                // the object and skips further hit tests. That makes the result the same as the
                // first entry of RaycastAll.
                if (Graphic* graphic = b.Roles().graphic; !hit && graphic && graphic->IsRaycastHit(screen)) {
                    hit = graphic;
                }
            });
            if (hit) {
                return hit;
            }
        }
    }
    return nullptr;
}

} // namespace Corvella::Engine::UI
