#pragma once

// One face of a rolling-shop slot in the store's strip: the offer's reward (its first item), badge, background
// and the buy button set for the offer's type: "free", the coin price as plain digits ("1500") with the coin
// icon, the option's price for a money offer, "watch" with the video icon and sprite for a video offer. While
// the face is enabled its buy and express-pay buttons raise Pressed (face, fallback flag); the store decides
// what a press does. A coin offer the player cannot pay shows the out-of-coins tooltip for the length of its
// "show" clip, the buttons blocked meanwhile. Main thread only.

#include "backend/images/presentation/ImageLoader.h"
#include "framework/core/Event.h"
#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/engine/Behaviour.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "promotions/RollingShop.h"
#include "ui/items/rewards/RewardSkuItem.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class StoreRollingPlacement;

class StoreRollingItem : public Engine::Behaviour {
public:
    static constexpr const char* FreeKey = "puzzle_promotion.puzzle_item.free";
    static constexpr const char* WatchKey = "puzzle_promotion.puzzle_item.watch";
    static constexpr const char* TooltipClip = "show";

    StoreRollingItem() = default;
    StoreRollingItem(const StoreRollingItem& other);

    Engine::ObjectPtr<Presentation::ImageLoader> _backgroundImage;
    Engine::ObjectPtr<Engine::GameObject> _badgeRoot;
    Engine::ObjectPtr<Engine::UI::TextLabel> _badgeText;
    Engine::ObjectPtr<Engine::UI::Button> _buyButton;
    Engine::ObjectPtr<RewardSkuItem> _oneItemReward;
    Engine::ObjectPtr<Engine::UI::TextLabel> _hardFreeButtonText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _rvButtonText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _softButtonText;
    Engine::ObjectPtr<Engine::GameObject> _coinIcon;
    Engine::ObjectPtr<Engine::GameObject> _rvIcon;
    // The buy button's sprites (names; empty: none).
    std::string _normalButtonSprite;
    std::string _rvButtonSprite;
    Engine::ObjectPtr<Engine::AnimatorComponent> _outOfCoinsMessage;
    Engine::ObjectPtr<Engine::GameObject> _applePayButtonRoot;
    Engine::ObjectPtr<Engine::UI::Button> _applePayButton;
    Engine::ObjectPtr<Engine::UI::TextLabel> _applePayPriceText;

    // Shows `offer`; `useFallback`: in its fallback form (no video possible). A type outside the four raises
    // ArgumentException naming "type" (the face keeps what was set before the button).
    void Setup(std::shared_ptr<const RollingShopOffer> offer, bool useFallback);
    // Both buttons' interactable flag.
    void SetButtonActive(bool state);
    // Only for a money offer: the express-pay button when on, else the plain buy button.
    void SetApplePayButtonEnabled(bool on);
    void ShowNotEnoughCoinsTooltip();
    void PlayReward();
    void SetPlacement(StoreRollingPlacement* placement) { placement_.Reset(placement); }

    StoreRollingPlacement* Placement() const { return placement_.Get(); }
    const std::shared_ptr<const RollingShopOffer>& Offer() const noexcept { return offer_; }
    bool UseFallback() const noexcept { return useFallback_; }
    bool IsHardCurrencyOffer() const noexcept { return isHardCurrencyOffer_; }

    Event<StoreRollingItem&, bool> Pressed;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void SetupButton(MultiPromotionOfferType type);

    std::shared_ptr<const RollingShopOffer> offer_;
    bool useFallback_ = false;
    bool isHardCurrencyOffer_ = false;
    Engine::ObjectPtr<StoreRollingPlacement> placement_;
    std::vector<EventSubscription> buttonListeners_;
    Engine::Tween tooltipTimer_;
};

} // namespace Corvella::Tillora
