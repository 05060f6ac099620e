#pragma once

// An animator on a scene object, advanced each Update by game time (unscaled time with SetUnscaledTime).

#include "platform/animation/Animator.h"
#include "platform/engine/Behaviour.h"

namespace Corvella::Engine {

class AnimatorComponent : public Behaviour {
public:
    Animator& GetAnimator() noexcept { return animator_; }
    bool UnscaledTime() const noexcept { return unscaled_; }
    void SetUnscaledTime(bool unscaled) noexcept { unscaled_ = unscaled; }

protected:
    void Update() override;

private:
    Animator animator_;
    bool unscaled_ = false;
};

} // namespace Corvella::Engine
