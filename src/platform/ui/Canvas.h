#pragma once

// The root of a piece of UI. A root canvas (one without a canvas above it) fills the screen: world space is
// screen pixels with the origin at the bottom-left, and the canvas rectangle is the screen divided by the
// scale factor. With ScaleWithScreenSize the factor blends the width and height ratios to the reference
// resolution (matchWidthOrHeight 0 follows the width, 1 the height, in between a logarithmic blend).
//
// A canvas is also a drawing layer: root canvases, and nested canvases that override sorting, are drawn and
// hit in order of their sorting order (ties keep hierarchy order); everything else belongs to the nearest
// layer above it. Popups are canvases with override sorting above the screen they cover.

#include "platform/engine/Vector2.h"
#include "platform/ui/UIBehaviour.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Corvella::Engine::UI {

enum class CanvasScaleMode : std::int32_t { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class Canvas : public UIBehaviour {
public:
    Canvas() = default;
    Canvas(const Canvas&) = default;

    bool IsRootCanvas() const;
    // The root canvas above this one (this one when it is a root).
    Canvas* RootCanvas();

    // The sorting layer by name ("Default" unless set) and the order within it.
    const std::string& SortingLayerName() const noexcept { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { SetSortingValue(sortingLayerName_, std::move(name)); }
    std::int32_t SortingOrder() const noexcept { return sortingOrder_; }
    void SetSortingOrder(std::int32_t order) noexcept { SetSortingValue(sortingOrder_, order); }
    bool OverrideSorting() const noexcept { return overrideSorting_; }
    void SetOverrideSorting(bool value) noexcept { SetSortingValue(overrideSorting_, value); }
    // Changes of any canvas's sorting settings (the three above); the drawing layers are gathered again when
    // this, or the scene's structure, moved.
    static std::uint64_t SortingChanges() noexcept;
    // A root canvas, or a nested one that overrides sorting.
    bool IsLayer() const;

    CanvasScaleMode ScaleMode() const noexcept { return scaleMode_; }
    void SetScaleMode(CanvasScaleMode mode) noexcept { SetLayoutValue(scaleMode_, mode); }
    Vector2 ReferenceResolution() const noexcept { return referenceResolution_; }
    void SetReferenceResolution(Vector2 value) noexcept { SetLayoutValue(referenceResolution_, value); }
    float MatchWidthOrHeight() const noexcept { return match_; }
    void SetMatchWidthOrHeight(float value) noexcept { SetLayoutValue(match_, value); }
    // The factor of ConstantPixelSize.
    void SetConstantScaleFactor(float value) noexcept { SetLayoutValue(constantScale_, value); }
    // The scale factor for a screen of that size (1 for a nested canvas).
    float ComputeScaleFactor(Vector2 screenSize) const;
    float ScaleFactor() const noexcept { return scaleFactor_; }

    // Fits a root canvas to the screen; called by the UI pass.
    void ApplyScreen(Vector2 screenSize);
    // Runs the UI pass of the current UI system now over every root canvas, changed or not (layout settled
    // before something measures it).
    static void ForceUpdateCanvases();

    // Layout changes reported inside this canvas's tree (RectTransform::NoteLayoutChange); the UI pass lays
    // out a root canvas again only when this, the scene's structure, the screen or the safe area moved
    // since its last pass.
    std::uint64_t LayoutChanges() const noexcept { return layoutChanges_; }
    void NoteLayoutChange() noexcept { ++layoutChanges_; }
    // Changes reported by objects under no canvas (being built, or between parents): every canvas counts
    // them as its own.
    static void NoteDetachedLayoutChange() noexcept;
    static std::uint64_t DetachedLayoutChanges() noexcept;

protected:
    void Awake() override;

private:
    friend class UISystem;
    static void NoteSortingChange() noexcept;
    template <typename T, typename V> void SetSortingValue(T& field, V&& value) {
        if (!(field == value)) {
            field = std::forward<V>(value);
            NoteSortingChange();
        }
    }

    // What the last UI pass over this root canvas saw.
    struct PassRecord {
        bool valid = false;
        // The tree holds layout parts that do not report their changes: laid out every pass.
        bool untracked = false;
        std::uint64_t layoutChanges = 0;
        std::uint64_t detachedChanges = 0;
        std::uint64_t hierarchyVersion = 0;
        Vector2 screen{};
        float safeArea[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    };

    std::string sortingLayerName_ = "Default";
    std::int32_t sortingOrder_ = 0;
    bool overrideSorting_ = false;
    CanvasScaleMode scaleMode_ = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution_{1080.0f, 1920.0f};
    float match_ = 0.5f;
    float constantScale_ = 1.0f;
    float scaleFactor_ = 1.0f;
    std::uint64_t layoutChanges_ = 0;
    PassRecord passRecord_;
};

} // namespace Corvella::Engine::UI
