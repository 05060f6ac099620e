#pragma once

// One slot of the stamp card, shared by the stamp card popup and the store's card panel: a stamp with its coin value
// (and the value with the card's multiplier, the plain one struck through), an empty place, or the golden reward
// slot (coins only, a chest, or one item with its count). Nine effects play the slot's states; an effect played
// with a callback runs it once when it completes. The completion handlers are attached once per showing
// (AttachEffects) and removed with DetachEffects, so they never pile up over showings.
//
// Layout component "StampItem": `_rewardText`, `_rewardTextNew` (labels), `_rewardTextCrossed`,
// `_rewardTextContainer`, `_coinsIcon`, `_bonusCoinsIcon`, `_goldSimple`, `_goldBox`, `_goldSku` (objects),
// `_goldSkuCounter` (label), `_adsButton` (button), `_textEffects`, `_newtextEffects` (counter effects), and the
// effects `_idle_empty`, `_idle_golden`, `_receive_goldeny`, `_idle_red_check`, `_receive_red_check`,
// `_idle_red_free`, `_receive_red_free`, `_idle_red_included`, `_receive_red_included`; every member is optional.
// Main thread only.

#include "player/skus/SkuBundle.h"
#include "player/skus/SkuItem.h"

#include "ui/effects/BaseEffect.h"
#include "ui/effects/UITextCounterEffect.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"

#include "framework/core/Event.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace Corvella::Tillora::Presentation {

class StampItem : public Engine::Behaviour {
public:
    enum class AnimatiomEffects : std::int32_t {
        Idle_empty = 0,
        Idle_golden = 1,
        Receive_goldeny = 2,
        Idle_red_check = 3,
        Receive_red_check = 4,
        Idle_red_free = 5,
        Receive_red_free = 6,
        Idle_red_included = 7,
        Receive_red_included = 8,
    };
    static constexpr std::size_t EffectCount = 9;

    Engine::ObjectPtr<Engine::UI::TextLabel> _rewardText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _rewardTextNew;
    Engine::ObjectPtr<Engine::GameObject> _rewardTextCrossed;
    Engine::ObjectPtr<Engine::GameObject> _rewardTextContainer;
    Engine::ObjectPtr<Engine::UI::Button> _adsButton;
    Engine::ObjectPtr<Effects::UITextCounterEffect> _textEffects;
    Engine::ObjectPtr<Effects::UITextCounterEffect> _newtextEffects;
    Engine::ObjectPtr<Engine::GameObject> _coinsIcon;
    Engine::ObjectPtr<Engine::GameObject> _bonusCoinsIcon;
    Engine::ObjectPtr<Engine::GameObject> _goldSimple;
    Engine::ObjectPtr<Engine::GameObject> _goldSku;
    Engine::ObjectPtr<Engine::GameObject> _goldBox;
    Engine::ObjectPtr<Engine::UI::TextLabel> _goldSkuCounter;
    // By AnimatiomEffects.
    std::array<Engine::ObjectPtr<Effects::BaseEffect>, EffectCount> effects;

    // The video button's press, set by the card panel.
    std::function<void()> OnAdsClick;

    // Plays the state's effect after `delay` seconds; Idle_empty plays at once and ignores both. The receiving and
    // golden states run `callback` (when given) once their effect completes.
    void PlayAnimation(AnimatiomEffects effect, std::function<void()> callback = nullptr, float delay = 0.0f);
    // Shows the stamp: still empty when it is the last to arrive (its arrival animation shows it), else stamped.
    void SetStampData(SkuItem stamp, bool isLast, float multiplier);
    // The stamp's arrival.
    void TryToGetStamp(std::function<void()> callback);
    // The golden slot: the value and the kind of reward.
    void SetGoldenText(std::int64_t value, const SkuBundle& rewardBundle, float multiplier);
    // Counts the value up from the one shown.
    void UpdateText(std::int64_t value);
    void RewardCoinsValue(std::int64_t value);
    // The video button shows only when `isAds` and `canShowVideo`; a press hides it and runs OnAdsClick.
    void SetAdsButton(bool isAds, bool canShowVideo);
    void OnAds();
    // Attaches the effects' completion handlers (once; a second call changes nothing) and removes them.
    void AttachEffects();
    void DetachEffects();

    std::int64_t CoinValue() const noexcept { return cointValue_; }
    const SkuItem& Stamp() const noexcept { return stampCard_; }
    float Multiplier() const noexcept { return multiplierCoins_; }

    // Switches on every slot up to the golden one (index `need`), scaled to `scale` for a card of more than four
    // stamps; the slots after it are left as they are.
    static void ShowSlots(const std::vector<Engine::ObjectPtr<StampItem>>& slots, std::int32_t need, float scale);

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Completed(std::size_t index);

    SkuItem stampCard_{};
    float multiplierCoins_ = 0;
    std::int64_t cointValue_ = 0;
    std::array<std::function<void()>, EffectCount> pending_{};
    bool attached_ = false;
    EventSubscription adsClick_;
};

} // namespace Corvella::Tillora::Presentation
