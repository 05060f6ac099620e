#pragma once

// The bubble gift's butterfly on a board cell. The controller stays on the cell; the butterfly's own object (the
// view, with its "Butterfly" label) is shown while the plugin has put the gift on that cell, idling there, and
// hidden when the cell is revealed (the gift button's fly takes over) or the cell is reused. A view attached
// after the plugin asked for the butterfly shows it then.
//
// Main thread only.

#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Transform.h"
#include "puzzle/plugins/WordGameServices.h"

#include <string>

namespace Corvella::Tillora {

class BubbleGiftItemView : public Engine::Behaviour {
public:
    static constexpr const char* DefaultIdleKey = "Idle";
    static constexpr const char* DefaultFlyKey = "Fly";

    BubbleGiftItemView() = default;
    BubbleGiftItemView(const BubbleGiftItemView& other)
        : Behaviour(other), _animator(other._animator), _idleAnimationKey(other._idleAnimationKey),
          _flyAnimationKey(other._flyAnimationKey) {}

    Engine::ObjectPtr<Engine::AnimatorComponent> _animator;
    std::string _idleAnimationKey = DefaultIdleKey;
    std::string _flyAnimationKey = DefaultFlyKey;

    // The animator plays the idle or the fly key (nothing without an animator).
    void PlayIdleAnimation();
    void PlayFlyAnimation();

protected:
    void OnCloned(const Engine::CloneMap& map) override { _animator.Reset(map.Remap(_animator.Get())); }
};

class BubbleGiftItemController : public Engine::Behaviour, public IBubbleGiftItemView {
public:
    BubbleGiftItemController() = default;
    BubbleGiftItemController(const BubbleGiftItemController& other) = default;

    // Shows the butterfly (at once, or when its view is attached) and plays its idle animation.
    void EnableView() override;
    // Hides the butterfly.
    void DisableView() override;
    // The view's transform, where the butterfly's fly to the gift button starts; null without a view.
    Engine::Transform* TransformView() const;
    // Attaches the view: shown at once when the plugin asked for the butterfly, else hidden.
    void SetView(BubbleGiftItemView* view);
    BubbleGiftItemView* View() const { return view_.Get(); }
    bool IsViewEnabled() const noexcept { return isViewEnabled_; }

protected:
    void OnCloned(const Engine::CloneMap& map) override { view_.Reset(map.Remap(view_.Get())); }

private:
    Engine::ObjectPtr<BubbleGiftItemView> view_;
    bool isViewEnabled_ = false;
};

} // namespace Corvella::Tillora
