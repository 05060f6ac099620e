#pragma once

// The popup that presents one received reward ("bonuses"): a gift from a link or a notification. For coins it
// counts the balance up from the balance before the reward (the current balance already holds it) and the
// amount down to zero when the player collects; the popup then hides after `_delayPlayAnimation` seconds (any
// other reward: 0.5 s). It adds nothing to the inventory. Main thread only.

#include "ui/effects/BaseEffect.h"
#include "ui/effects/UITextCounterEffect.h"
#include "ui/items/sku/GenericUISkuItem.h"
#include "ui/popups/framework/GenericPopup.h"

#include "player/skus/SkuItem.h"

#include "framework/core/Random.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {

// One reward entry: the SKU's icon and amount, with a ribbon for most SKUs.
class UIBonus : public Engine::Behaviour {
public:
    UIBonus() = default;
    UIBonus(const UIBonus& other);

    Engine::ObjectPtr<GenericUISkuItem> _uISkuItem;
    Engine::ObjectPtr<Engine::GameObject> _ribbon;

    // A None or Max SKU is replaced by a random default booster first.
    void Setup(SkuItem item);
    void SetRandom(std::shared_ptr<IRandom> random) { random_ = std::move(random); }
    const SkuItem& Item() const noexcept { return item_; }
    // The SKUs drawn without a ribbon: Tile, WheelOfFortune and ExclusiveItem.
    static bool HasRibbon(SkuId sku);

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::shared_ptr<IRandom> random_;
    SkuItem item_;
};

class UIBonusPopupInData : public Popups::IPopupData {
public:
    UIBonusPopupInData() : SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 10) {}
    UIBonusPopupInData(bool setupOne, Tillora::SkuItem skuItem) : SetupOne(setupOne), SkuItem(skuItem) {}

    bool SetupOne = false;
    Tillora::SkuItem SkuItem;
};

class UIBonusPopup : public Popups::GenericPopup<UIBonusPopupInData, Popups::DummyPopupData> {
public:
    static constexpr float OtherRewardHideSeconds = 0.5f;

    UIBonusPopup() = default;
    UIBonusPopup(const UIBonusPopup& other);
    ~UIBonusPopup() override;

    Engine::ObjectPtr<UIBonus> uIBonusPrefab;
    std::vector<Engine::ObjectPtr<UIBonus>> bonuses;
    Engine::ObjectPtr<Engine::UI::Button> collectButton;
    Engine::ObjectPtr<Engine::UI::TextLabel> titleTextBack;
    Engine::ObjectPtr<Engine::UI::TextLabel> titleTextMiddle;
    Engine::ObjectPtr<Engine::UI::TextLabel> titleTextFront;
    Engine::ObjectPtr<Engine::GameObject> itemsContainer;
    float _delayPlayAnimation = 2;
    Engine::ObjectPtr<Effects::UITextCounterEffect> _fakeBalance;
    Engine::ObjectPtr<Engine::GameObject> _fakeBalanceHandler;
    Engine::ObjectPtr<Effects::BaseEffect> _coinEffect;
    Engine::ObjectPtr<Effects::UITextCounterEffect> _skuAmountText;
    Engine::ObjectPtr<Engine::UI::TextLabel> titleText;

    // The player's coin balance (already holding the reward); empty: 0.
    void SetCurrentCoins(std::function<std::int64_t()> coins) { currentCoins_ = std::move(coins); }
    void SetTitleText(const std::string& text);

    void OnCollect();
    bool IsCoins() const noexcept { return _isCoins; }

protected:
    void OnShowing(std::shared_ptr<UIBonusPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void HideAfter(float seconds);
    void KillTimer();

    std::function<std::int64_t()> currentCoins_;
    bool _isCoins = false;
    Engine::Tween hideTimer_;
};

} // namespace Corvella::Tillora::Presentation
