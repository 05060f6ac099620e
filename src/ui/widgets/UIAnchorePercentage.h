#pragma once

// Rescales a rectangle's anchored position and scale with the canvas size against a recorded reference:
// percentages = canvas size ÷ stored size per axis; the position becomes percentages × the recorded position
// and the scale (px, px when uniform else py, 1). GetCurrentOffcet records the reference.

#include "platform/engine/Vector2.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBehaviour.h"

namespace Corvella::Widgets {

class UIAnchorePercentage : public Engine::UI::UIBehaviour {
public:
    UIAnchorePercentage() = default;
    UIAnchorePercentage(const UIAnchorePercentage&) = default;

    Engine::ObjectPtr<Engine::UI::RectTransform> _canvas;
    Engine::ObjectPtr<Engine::UI::RectTransform> _rect;
    Engine::Vector2 percentages{};
    Engine::Vector2 storedScreenParams{};
    Engine::Vector2 currentScreenParams{};
    Engine::Vector2 newPositions{1.0f, 1.0f};
    Engine::Vector2 oldPositions{1.0f, 1.0f};
    bool uniform = false;

    // Nothing without both rectangles or without a recorded reference size.
    void SetNewPositions();
    // Records the rectangle's anchored position and the canvas size as the reference.
    void GetCurrentOffcet();

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Widgets
