#pragma once

// Bends a label's text along a curve (arched titles): each visible letter is lifted by the curve's value at
// its place across the text and turned along the curve's slope. It warps when enabled and again whenever
// its label's text changes; disabling it rebuilds the plain text.

#include "framework/core/Event.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/ui/LabelGeometry.h"
#include "platform/ui/TextLabel.h"

namespace Corvella::Widgets {

class LabelWarpText : public Engine::UI::UIBehaviour {
public:
    LabelWarpText() = default;
    LabelWarpText(const LabelWarpText& other)
        : UIBehaviour(other), text(other.text), vertexCurve(other.vertexCurve), yCurveScaling(other.yCurveScaling) {}

    // The warped label (the one on the same object unless set).
    Engine::ObjectPtr<Engine::UI::TextLabel> text;
    // Height over the text's width: 0 the left edge, 1 the right edge.
    Engine::AnimationCurve vertexCurve{{{0, 0, 0, 1}, {0.5f, 1, 0, 0}, {1, 0, 1, 0}}};
    // Curve value to label units.
    float yCurveScaling = 50;

    bool IsForceUpdatingMesh() const noexcept { return isForceUpdatingMesh_; }

    void WarpText();
    // The text-changed notice: warps again for this very label while no warp runs.
    void ReactToTextChanged(const Engine::GameObject* labelObject);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const Engine::CloneMap& map) override { text.Reset(map.Remap(text.Get())); }

private:
    Engine::UI::LabelGeometry* Geometry();

    bool isForceUpdatingMesh_ = false;
    EventSubscription textChanged_;
};

} // namespace Corvella::Widgets
