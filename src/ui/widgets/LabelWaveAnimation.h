#pragma once

// Makes a label's letters pulse one after another: letter i starts its pulse (full cycle + offset) x i
// seconds of game time after the wave started and keeps pulsing; a growing letter pushes the following ones
// by `spacingFactor`. Turning it off shows the plain text again.

#include "platform/ui/LabelGeometry.h"
#include "platform/ui/TextLabel.h"

#include <vector>

namespace Corvella::Widgets {

class LabelWaveAnimation : public Engine::UI::UIBehaviour {
public:
    LabelWaveAnimation() = default;
    LabelWaveAnimation(const LabelWaveAnimation& other)
        : UIBehaviour(other), waveSpeed(other.waveSpeed), spacingFactor(other.spacingFactor),
          scaleMagnitude(other.scaleMagnitude), characterOffset(other.characterOffset),
          enableXScale(other.enableXScale) {}

    float waveSpeed = 10;
    float spacingFactor = 1;
    float scaleMagnitude = 0.1f;
    float characterOffset = 0.05f;
    bool enableXScale = false;

    bool Play() const noexcept { return play_; }
    void SetPlay(bool play);
    void ResetTextToOriginal();
    void StoreOriginalVertices(const Engine::UI::LabelTextInfo& textInfo);
    void AnimateText(Engine::UI::LabelTextInfo& textInfo);

    float StartTime() const noexcept { return startTime_; }
    float FullCycleDuration() const noexcept { return fullCycleDuration_; }
    bool OriginalVerticesStored() const noexcept { return originalVerticesStored_; }

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::ObjectPtr<Engine::UI::TextLabel> labelText_;
    Engine::ObjectPtr<Engine::UI::LabelGeometry> geometry_;
    float startTime_ = 0;
    float fullCycleDuration_ = 0;
    std::vector<std::vector<Engine::Vector3>> originalVertices_;
    bool originalVerticesStored_ = false;
    bool play_ = false;
};

} // namespace Corvella::Widgets
