#pragma once

// Grows a vertical list's spacing and lifts it with the height of a fill rectangle above the 1440 units of
// the smallest layout: spacing = clamp((h − 1440) × 0.5, min, max); y = clamp((h − 1440) ÷ 3, min, max),
// kept only from 35 up (else 0). 0.15 seconds later the canvases are updated and both layouts rebuilt.

#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBehaviour.h"

namespace Corvella::Widgets {

class UIVerticalGridSpacePercentage : public Engine::UI::UIBehaviour {
public:
    static constexpr float BaseHeight = 1440.0f;
    static constexpr float MinLift = 35.0f;
    static constexpr float RebuildDelay = 0.15f;

    UIVerticalGridSpacePercentage() = default;
    UIVerticalGridSpacePercentage(const UIVerticalGridSpacePercentage&) = default;

    Engine::ObjectPtr<Engine::UI::RectTransform> _canvas;
    Engine::ObjectPtr<Engine::UI::RectTransform> _fillRect;
    Engine::ObjectPtr<Engine::UI::VerticalLayoutGroup> _grid;
    float _minGridSpace = 30.0f;
    float _maxGridSpace = 120.0f;
    float _currentGridSpace = 0.0f;
    float _minYPos = 0.0f;
    float _maxYPos = 100.0f;
    float _currentYPos = 0.0f;

    // Nothing without the fill rectangle; without the group only the figures are computed.
    void SetNew();
    void MarkToRebuild();

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Widgets
