#pragma once

// Fits the level screen to the device: the board gets the shared area's height minus the letter wheel's
// (unscaled) height and a 125-unit gap, and the wheel is scaled by the screen's aspect ratio (tall screens,
// height / width of 1.74 or more, keep more of it). Runs whenever the safe area is applied, and through
// PanelResizeByRect whenever that one's rectangle changes size.

#include "framework/core/Event.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UIBehaviour.h"

#include <cstdint>

namespace Corvella::Tillora::Presentation {

class WordGameAdjustView : public Engine::UI::UIBehaviour {
public:
    static constexpr float TallRatio = 1.74f;
    static constexpr std::int32_t WheelGap = 125;

    WordGameAdjustView() = default;
    WordGameAdjustView(const WordGameAdjustView&) = delete;

    // Scene references and settings (set before the object wakes).
    Engine::ObjectPtr<Engine::UI::SafeArea> safearea;
    Engine::ObjectPtr<Engine::UI::RectTransform> ParentRect;
    Engine::ObjectPtr<Engine::UI::RectTransform> gridRect;
    std::int32_t dialpadHeightShort = 850;
    Engine::ObjectPtr<Engine::UI::RectTransform> wheelRect;
    float wheelScaleTall = 0.95f;
    float wheelScaleShort = 0.75f;
    float screenRatio = 0;

    void SetSize();

protected:
    void Awake() override;
    void OnDestroy() override { applied_.Dispose(); }

private:
    EventSubscription applied_;
};

// Re-runs a WordGameAdjustView whenever its own rectangle changes size.
class PanelResizeByRect : public Engine::UI::UIBehaviour {
public:
    PanelResizeByRect() = default;
    PanelResizeByRect(const PanelResizeByRect&) = default;

    Engine::ObjectPtr<WordGameAdjustView> panelSizeDependOfParent;

protected:
    void OnRectTransformDimensionsChange() override;
    void OnCloned(const Engine::CloneMap& map) override {
        panelSizeDependOfParent.Reset(map.Remap(panelSizeDependOfParent.Get()));
    }
};

} // namespace Corvella::Tillora::Presentation
