#pragma once

// The bubble gift popup's reward: once the gift is paid, its items fly out of the gift one after the other (a
// single item to the solo position, several to the grid's positions in order), and when all are out "Tap" closes
// the popup. A second reward shown by the same popup starts again at the first grid position. A reward of several
// items is a bundle box: its tooltip button opens the tooltip listing the items; for one item the button does
// nothing.
//
// Main thread only. The delayed steps hold the controller weakly (a popup destroyed meanwhile is not touched).

#include "player/skus/SkuBundle.h"

#include "framework/core/Event.h"
#include "framework/logging/ILogger.h"
#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "ui/effects/MoveByArcEffect.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class BubbleGiftRewardController : public Engine::Behaviour {
public:
    // The gift opens before its items fly; each item's fly takes the hit clip's length (it leaves halfway), 0.6 s
    // without the clip.
    static constexpr float WinSeconds = 1.33f;
    static constexpr float HitSeconds = 0.6f;
    // The main animator's states: the gift opening, and one hit per item over the hit clip.
    static constexpr const char* WinState = "win";
    static constexpr const char* HitState = "win_hit";
    static constexpr const char* HitClip = "bb_rew_win_reward_hit";

    BubbleGiftRewardController() = default;
    BubbleGiftRewardController(const BubbleGiftRewardController& other) = default;

    // Plays the opening and the hits; may be missing (then the hit lasts HitSeconds).
    Engine::ObjectPtr<Engine::AnimatorComponent> _mainAnimator;
    // "Tap", the full-screen button that closes the popup once the reward is out.
    Engine::ObjectPtr<Engine::GameObject> _tapTextContainer;
    Engine::ObjectPtr<Engine::UI::Button> _locker;
    // Where the items land: one item, or several in the grid's order; each shows its item's text once landed.
    Engine::ObjectPtr<Engine::UI::TextLabel> _skuSoloPosition;
    std::vector<Engine::ObjectPtr<Engine::UI::TextLabel>> _gridPositions;
    // The flying item: a template (an arc with a SKU view on its object) copied once per item under the pool's
    // container as the reward starts, each flying from the start point to its landing place and hiding there; any
    // may be missing (the items then only land).
    Engine::ObjectPtr<Effects::MoveByArcEffect> _skusFlyPoolInstance;
    Engine::ObjectPtr<Engine::Transform> _skusPoolContainer;
    Engine::ObjectPtr<Engine::Transform> _startFlyPos;
    // The bundle's tooltip and the button that shows or hides it; either may be missing.
    Engine::ObjectPtr<Engine::UI::Button> _bundleTooltipButton;
    Engine::ObjectPtr<Engine::UI::TextLabel> _bundleTooltip;
    std::shared_ptr<Logging::ILogger> logger;

    // "Coins 40".
    static std::string ItemText(const SkuItem& item);
    // "Coins 40, Hammer 2".
    static std::string BundleText(const SkuBundle& bundle);

    // An empty bundle is logged and changes nothing.
    void SetupSkusBundleData(const std::shared_ptr<const SkuBundle>& bundle);
    // The fly of the bundle set up; `hide` closes the popup (with false: not cancelled) after "Tap".
    void PlayRewardReceive(std::function<void(bool cancelled)> hide);
    // Calls the hide action with false.
    void Hide();
    bool IsRewardOut() const noexcept { return isRewardOut_; }
    bool IsBundleBox() const noexcept { return isBundleBox_; }
    // Where the items flew, in order: -1 for the solo position, else the grid's index.
    const std::vector<int>& Targets() const noexcept { return targets_; }
    // Moves the fly on (the engine's frames call it with their unscaled time).
    void Advance(float seconds);

protected:
    void Update() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void FlyOne();
    void BuildFlyPool();
    // The item lands on its place: its text there, shown.
    static void Land(Engine::UI::TextLabel* target, const SkuItem& item);
    // Plays the hit state; the seconds of its clip.
    float PlayHit();

    std::shared_ptr<const SkuBundle> bundle_;
    std::function<void(bool)> hide_;
    EventSubscription tooltipPress_;
    std::vector<SkuItem> pool_;
    // The flying copies not yet flown, the last one flying first.
    std::vector<Engine::ObjectPtr<Effects::MoveByArcEffect>> _skusAvailablePool;
    std::vector<Engine::ObjectPtr<Engine::GameObject>> flyCopies_;
    std::vector<int> targets_;
    std::size_t flySkuIndex_ = 0;
    std::size_t posIndex_ = 0;
    bool isBundleBox_ = false;
    bool isRewardOut_ = false;
    // The fly's clock: seconds to the next step (the gift's opening, then one hit per item), and whether the
    // running hit's item has left.
    std::optional<float> stepLeft_;
    bool inHit_ = false;
    bool flewThisHit_ = false;
    float hitSeconds_ = HitSeconds;
};

} // namespace Corvella::Tillora
