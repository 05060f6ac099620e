#pragma once

// A screen of the word-game template and the description of its transitions. In this game navigation runs
// through game modes and popups, so a screen only fits itself to the safe area, switches its visibility and
// swipes in and out when asked.

#include "ui/popups/framework/UIComponent.h"

#include "platform/tween/AnimationCurve.h"
#include "platform/ui/UIEvent.h"
#include "ui/effects/UIAnimation.h"

#include <cstdint>
#include <string>

namespace Corvella::Larkspire {

struct TransitionInfo {
    enum class Type : std::int32_t { Fade = 0, Swipe = 1 };

    bool animate = false;
    Type animationType = Type::Fade;
    float animationDuration = 0;
    Effects::UIAnimation::Style animationStyle = Effects::UIAnimation::Style::Linear;
    Engine::AnimationCurve animationCurve;
    // Bound in the editor; raised by nothing here.
    Engine::UI::UIEvent<> onTransition;
};

class Screen : public SafeAreaComponent {
public:
    Screen() = default;
    Screen(const Screen& other) = default;

    std::string id;
    TransitionInfo hideTransition;

    const std::string& Id() const noexcept { return id; }

    // Both do nothing.
    virtual void Hide() {}
    void Transition() {}
    // Group opacity 1 or 0, interactive and blocking input exactly while visible.
    void SetVisibility(bool isVisible);
    // Swipes the anchored x position over `duration`: showing from -w (`back`) or w to 0, hiding from 0 to
    // w (`back`) or -w, with w the screen's width; a hiding swipe ends invisible.
    void StartSwipeAnimation(const TransitionInfo& transitionInfo, bool show, bool back, float duration);
    // Both do nothing.
    void SetBannerVisibility(bool visible) { (void)visible; }
    void OnAdManagerInitialized() {}
};

} // namespace Corvella::Larkspire
