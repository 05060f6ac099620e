#pragma once

// The effects on canvases and UI groups: bring every canvas's layout up to date, and set a group's opacity
// and flags (fading over the duration after the delay), with the opposite state on interruption.

#include "platform/ui/CanvasGroup.h"
#include "ui/effects/BaseEffect.h"

namespace Corvella::Effects {

class CanvasUpdateEffect : public BaseEffect {
public:
    CanvasUpdateEffect() = default;
    CanvasUpdateEffect(const CanvasUpdateEffect&) = default;

    using BaseEffect::Play;
    void Play() override;
};

class CanvasGroupParams : public BaseEffect {
public:
    CanvasGroupParams() = default;
    CanvasGroupParams(const CanvasGroupParams& other)
        : BaseEffect(other), canvasGroup(other.canvasGroup), alpha(other.alpha), interactable(other.interactable),
          blockRaycast(other.blockRaycast), ignoreParentGroups(other.ignoreParentGroups),
          completeEffect(other.completeEffect), useAlpha(other.useAlpha) {}

    Engine::ObjectPtr<Engine::UI::CanvasGroup> canvasGroup;
    float alpha = 1;
    bool interactable = true;
    bool blockRaycast = true;
    bool ignoreParentGroups = false;
    Engine::ObjectPtr<BaseEffect> completeEffect;
    bool useAlpha = true;

    using BaseEffect::Interrupting;
    using BaseEffect::Play;
    void Play() override;
    void Interrupting() override;

    const Engine::Tween& AlphaTween() const noexcept { return alphaTween_; }

protected:
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void ApplyFlags();

    Engine::Tween alphaTween_;
};

} // namespace Corvella::Effects
