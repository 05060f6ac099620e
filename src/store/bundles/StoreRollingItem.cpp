/*
 * Fills one card face from a rolling-shop offer and turns clicks on its two buttons into a single
 * Pressed event. Setup stores the offer and the fallback flag, sets badge, background and reward,
 * then picks the button's look by the offer's type under that flag. SetApplePayButtonEnabled
 * depends on that choice and so belongs after Setup. The click subscriptions last from OnEnable to
 * OnDisable, while the tooltip's delay is ended by its own callback, by a newer tooltip or by
 * OnDestroy.
 */
#include "store/bundles/StoreRollingItem.h"

#include "store/bundles/StoreRollingPlacement.h"

#include "framework/core/Exceptions.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "store/pages/PaymentPageOption.h"
#include "ui/effects/EffectSupport.h"
#include "ui/widgets/UISafeTool.h"

namespace Corvella::Tillora {

using Widgets::UISafeTool;

// Takes over the references and the sprite names only. The offer, the flags, the placement, the
// click subscriptions and the timer start at their defaults, so a copied face is blank until its
// own Setup.
StoreRollingItem::StoreRollingItem(const StoreRollingItem& other)
    : Behaviour(other), _backgroundImage(other._backgroundImage), _badgeRoot(other._badgeRoot),
      _badgeText(other._badgeText), _buyButton(other._buyButton), _oneItemReward(other._oneItemReward),
      _hardFreeButtonText(other._hardFreeButtonText), _rvButtonText(other._rvButtonText),
      _softButtonText(other._softButtonText), _coinIcon(other._coinIcon), _rvIcon(other._rvIcon),
      _normalButtonSprite(other._normalButtonSprite), _rvButtonSprite(other._rvButtonSprite),
      _outOfCoinsMessage(other._outOfCoinsMessage), _applePayButtonRoot(other._applePayButtonRoot),
      _applePayButton(other._applePayButton), _applePayPriceText(other._applePayPriceText) {}

// The copy constructor took the pointers as the source had them; here they go through the clone
// map. The sprite names are plain strings and need no mapping.
void StoreRollingItem::OnCloned(const Engine::CloneMap& map) {
    Effects::Support::Remap(map, _backgroundImage, _badgeRoot, _badgeText, _buyButton, _oneItemReward,
                            _hardFreeButtonText, _rvButtonText, _softButtonText, _coinIcon, _rvIcon, _outOfCoinsMessage,
                            _applePayButtonRoot, _applePayButton, _applePayPriceText);
}

void StoreRollingItem::OnEnable() {
    // Emptied first, so that enabling again without a disable between does not make one click
    // raise Pressed twice.
    buttonListeners_.clear();
    // The handler keeps an object pointer and tests it at the click, and it reads useFallback_
    // only then, so a later Setup is respected without subscribing again.
    Engine::ObjectPtr<StoreRollingItem> self(this);
    const auto press = [self] {
        if (StoreRollingItem* live = self.Get()) {
            live->Pressed.Raise(*live, live->useFallback_);
        }
    };
    for (Engine::UI::Button* button : {_buyButton.Get(), _applePayButton.Get()}) {
        if (button != nullptr) {
            buttonListeners_.push_back(button->OnClick().Subscribe(press));
        }
    }
}

void StoreRollingItem::OnDisable() {
    buttonListeners_.clear();
}

void StoreRollingItem::OnDestroy() {
    tooltipTimer_.Kill();
}

void StoreRollingItem::Setup(std::shared_ptr<const RollingShopOffer> offer, bool useFallback) {
    offer_ = std::move(offer);
    useFallback_ = useFallback;
    // A null offer is stored, but the visuals keep what the previous offer gave them.
    if (!offer_) {
        return;
    }
    UISafeTool::SetSceneItemActive(_badgeRoot.Get(), offer_->ShowBadge());
    if (offer_->ShowBadge()) {
        UISafeTool::SetText(_badgeText.Get(), offer_->BadgeText());
    }
    if (_backgroundImage && !offer_->BackgroundImageUrl().empty()) {
        _backgroundImage->SetImageUrl(offer_->BackgroundImageUrl());
    }
    if (_oneItemReward && !offer_->Reward().IsEmpty()) {
        const SkuItem first = offer_->Reward().FirstOrDefault();
        _oneItemReward->SetFromSkuAssets(static_cast<SkuId>(first.Sku), RewardSkuItem::CellAmount(first.Amount),
                                         nullptr);
        _oneItemReward->SetStartParams();
    }
    SetupButton(offer_->GetType(useFallback_));
}

void StoreRollingItem::SetupButton(MultiPromotionOfferType type) {
    // These four are hidden before the switch, so each branch turns on only what its type needs
    // and none of them stays visible from an earlier offer.
    UISafeTool::SetSceneItemActive(_hardFreeButtonText.Get(), false);
    UISafeTool::SetSceneItemActive(_rvButtonText.Get(), false);
    UISafeTool::SetSceneItemActive(_rvIcon.Get(), false);
    UISafeTool::SetSceneItemActive(_coinIcon.Get(), false);
    SetButtonActive(true);
    Engine::UI::Image* buttonImage =
        _buyButton ? _buyButton->GetGameObject()->GetComponent<Engine::UI::Image>() : nullptr;
    // Both names are required: with only the video sprite set, a face that had shown a video offer
    // could not get its normal picture back.
    const bool bothSprites = !_normalButtonSprite.empty() && !_rvButtonSprite.empty();
    if (bothSprites) {
        UISafeTool::SetImageSprite(buttonImage, _normalButtonSprite);
    }
    switch (type) {
    case MultiPromotionOfferType::Free:
        UISafeTool::SetSceneItemActive(_hardFreeButtonText.Get(), true);
        UISafeTool::SetLocalizedText(_hardFreeButtonText.Get(), FreeKey, "free");
        break;
    case MultiPromotionOfferType::Soft:
        UISafeTool::SetText(_softButtonText.Get(), std::to_string(offer_->CoinPrice()));
        UISafeTool::SetSceneItemActive(_coinIcon.Get(), true);
        break;
    case MultiPromotionOfferType::Hard: {
        isHardCurrencyOffer_ = true;
        const auto& option = offer_->PpOption();
        // An offer without an option, or an option without a price, gives an empty label. Both
        // buttons get the same text because either may be the one shown.
        const std::string price = option ? option->PriceString().value_or("") : std::string();
        UISafeTool::SetSceneItemActive(_hardFreeButtonText.Get(), true);
        UISafeTool::SetText(_hardFreeButtonText.Get(), price);
        UISafeTool::SetText(_applePayPriceText.Get(), price);
        break;
    }
    case MultiPromotionOfferType::VideoReward:
        UISafeTool::SetSceneItemActive(_rvButtonText.Get(), true);
        UISafeTool::SetLocalizedText(_rvButtonText.Get(), WatchKey, "watch");
        UISafeTool::SetSceneItemActive(_rvIcon.Get(), true);
        if (bothSprites) {
            UISafeTool::SetImageSprite(buttonImage, _rvButtonSprite);
        }
        break;
    default:
        throw ArgumentException("The rolling offer has a type that no face shows", "type");
    }
}

void StoreRollingItem::SetButtonActive(bool state) {
    for (Engine::UI::Button* button : {_buyButton.Get(), _applePayButton.Get()}) {
        if (button != nullptr) {
            button->SetInteractable(state);
        }
    }
}

void StoreRollingItem::SetApplePayButtonEnabled(bool on) {
    if (!isHardCurrencyOffer_) {
        return;
    }
    UISafeTool::SetSceneItemActive(_applePayButtonRoot.Get(), on);
    UISafeTool::SetSceneItemActive(_buyButton.Get(), !on);
}

void StoreRollingItem::ShowNotEnoughCoinsTooltip() {
    SetButtonActive(false);
    Engine::AnimatorComponent* tooltip = _outOfCoinsMessage.Get();
    // Without a tooltip object or a playable clip the length stays 0, and the callback below still
    // runs to unblock the buttons.
    float length = 0;
    if (tooltip != nullptr) {
        tooltip->GetGameObject()->SetActive(true);
        Engine::Animator& animator = tooltip->GetAnimator();
        if (animator.Play(TooltipClip)) {
            length = animator.CurrentClipLength();
        }
    }
    // A second call replaces the first one's delay; otherwise the older callback would hide the
    // tooltip and free the buttons in the middle of the new showing.
    tooltipTimer_.Kill();
    tooltipTimer_ = Effects::Support::CallLater(*this, length, [](StoreRollingItem& item) {
        UISafeTool::SetSceneItemActive(item._outOfCoinsMessage.Get(), false);
        item.SetButtonActive(true);
    });
}

void StoreRollingItem::PlayReward() {
    if (RewardSkuItem* reward = _oneItemReward.Get()) {
        reward->PlayReward();
    }
}

} // namespace Corvella::Tillora
