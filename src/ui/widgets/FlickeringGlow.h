#pragma once

// A glow that flickers: while enabled, the image's opacity swings to `minGlow` and back, `flickerDuration`
// each way, without end. Showing it again restarts the swing from the current opacity.

#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

namespace Corvella::Widgets {

class FlickeringGlow : public Engine::UI::UIBehaviour {
public:
    FlickeringGlow() = default;
    FlickeringGlow(const FlickeringGlow& other)
        : UIBehaviour(other), minGlow(other.minGlow), flickerDuration(other.flickerDuration) {}

    float minGlow = 0.5f;
    float flickerDuration = 1;

    void AnimateGlow();
    const Engine::Tween& Fade() const noexcept { return tween_; }

protected:
    void Awake() override { targetImage_.Reset(GetComponent<Engine::UI::Image>()); }
    void OnEnable() override { AnimateGlow(); }
    void OnDisable() override;

private:
    Engine::ObjectPtr<Engine::UI::Image> targetImage_;
    Engine::Tween tween_;
};

} // namespace Corvella::Widgets
