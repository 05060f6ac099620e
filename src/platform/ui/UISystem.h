#pragma once

// The UI layer of one engine runtime: the event system, the safe area, the drawing layers and the UI pass.
// Create one after the runtime (the app and the tests own it); the newest live one is Current(). Each frame
// at FramePhase::LateUpdate the pass fits the root canvases to the screen, recomputes the rectangles of
// every UI object, applies the safe area and runs the layout of every canvas.
//
// The pass touches only root canvases whose tree changed since their last pass: a layout change reported
// inside it (RectTransform::NoteLayoutChange, fed by every rectangle and layout setting), a change of the
// scene's structure (EngineRuntime::HierarchyVersion: objects activated, moved, added or removed), a new
// screen size or safe area. A tree holding layout parts that do not report their changes (types outside
// this folder that compute layout) is laid out every pass. A pass that itself changed something runs once
// more in the next frame, until the layout is settled; an unchanged screen then costs almost nothing.
//
// The root canvases and the drawing layers are gathered again only when the scene's structure moved (and, for
// the layers, a canvas's sorting settings or the sorting layers): between such changes they are the same lists.

#include "framework/core/Event.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/Rect.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ImmediateGui.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Engine::UI {

class Canvas;
class Graphic;

// A drawing layer: a root canvas, or a nested canvas that overrides sorting, with the objects drawn in it
// in drawing order (parents before children).
struct UILayer {
    Canvas* canvas = nullptr;
    std::int32_t sortingOrder = 0;
    // Nesting of the layer's canvas among layer canvases (0 for a root canvas).
    std::int32_t depth = 0;
    std::vector<GameObject*> objects;
};

class UISystem {
public:
    explicit UISystem(EngineRuntime& runtime);
    ~UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    static UISystem* Current() noexcept;

    EngineRuntime& Runtime() const noexcept { return *runtime_; }
    EventSystem& Events() noexcept { return events_; }
    // The immediate-mode GUI, whose pass runs each frame right after the UI pass.
    ImmediateGui& Gui() noexcept { return gui_; }

    Vector2 ScreenSize() const;
    // The part of the screen not covered by notches and rounded corners, in pixels; the whole screen until
    // set. It is clipped to the screen.
    Engine::Rect SafeArea() const;
    void SetSafeArea(std::optional<Engine::Rect> area) { safeArea_ = area; }

    enum class LayoutPass { ChangedTrees, Everything };
    // The UI pass (also run every frame, over the changed trees).
    void UpdateLayout(LayoutPass pass = LayoutPass::ChangedTrees);
    // Root canvases laid out by the last pass (for tests and diagnostics).
    std::size_t LastPassCanvasCount() const noexcept { return lastPassCanvases_; }
    // Raised after each UI pass.
    Event<>& LayoutUpdated() noexcept { return layoutUpdated_; }

    // Active layers of the scene in drawing order (templates never count): by the canvas's sorting layer (see
    // SetSortingLayers), then by its sorting order.
    std::vector<UILayer> Layers() const { return *CurrentLayers(); }
    // The same, shared: the list stays as it is while it is held, even when the layers are gathered again, and is
    // the same list until the scene's structure or the sorting changes. Its objects are safe to touch only while
    // nothing was destroyed since it was taken.
    std::shared_ptr<const std::vector<UILayer>> CurrentLayers() const;
    // The sorting layers by name, lowest first. A canvas on a layer not listed draws with "Default" (with the
    // first layer when "Default" is not listed either); with none listed only the sorting orders count.
    void SetSortingLayers(std::vector<std::string> names) {
        sortingLayers_ = std::move(names);
        ++sortingLayersVersion_;
    }
    const std::vector<std::string>& SortingLayers() const noexcept { return sortingLayers_; }
    // The topmost graphic at `screen` that takes hits, or null.
    Graphic* Raycast(Vector2 screen) const;
    // Every graphic at `screen` that takes hits, topmost first.
    std::vector<Graphic*> RaycastAll(Vector2 screen) const;
    // The active root canvases of the scene.
    std::vector<Canvas*> RootCanvases() const { return CurrentRootCanvases(); }

private:
    std::size_t SortingLayerRank(const std::string& name) const;
    const std::vector<Canvas*>& CurrentRootCanvases() const;
    std::vector<UILayer> GatherLayers() const;

    // What the layers and the root canvases were gathered from.
    struct LayersKey {
        std::uint64_t hierarchy = 0;
        std::uint64_t sorting = 0;
        std::uint64_t sortingLayers = 0;
        bool operator==(const LayersKey&) const = default;
    };
    mutable std::shared_ptr<const std::vector<UILayer>> layers_;
    mutable LayersKey layersKey_;
    mutable std::vector<Canvas*> rootCanvases_;
    mutable std::optional<std::uint64_t> rootCanvasesHierarchy_;
    std::uint64_t sortingLayersVersion_ = 0;

    std::vector<std::string> sortingLayers_;
    EngineRuntime* runtime_;
    UISystem* previous_ = nullptr;
    EventSystem events_;
    ImmediateGui gui_;
    std::optional<Engine::Rect> safeArea_;
    EventSubscription pass_;
    Event<> layoutUpdated_;
    std::size_t lastPassCanvases_ = 0;
};

} // namespace Corvella::Engine::UI
