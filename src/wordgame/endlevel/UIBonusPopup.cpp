/*
 * Shows a reward and closes itself some time after it is collected. OnShowing resets what an
 * earlier showing left behind, fills the first bonus and, for coins, prepares the counters; the
 * collect button then leads to OnCollect, which plays the coin animations if there are any to play
 * and starts the hide timer. The coin flag set on showing decides which way collecting goes.
 */
#include "wordgame/endlevel/UIBonusPopup.h"

#include "wordgame/endlevel/EndLevelTweens.h"

#include "player/state/SkuDtoExtensions.h"

namespace Corvella::Tillora::Presentation {

// The item itself is not copied; a copy gets one through its own Setup.
UIBonus::UIBonus(const UIBonus& other)
    : Behaviour(other), _uISkuItem(other._uISkuItem), _ribbon(other._ribbon), random_(other.random_) {}

void UIBonus::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    _uISkuItem.Reset(map.Remap(_uISkuItem.Get()));
    _ribbon.Reset(map.Remap(_ribbon.Get()));
}

bool UIBonus::HasRibbon(SkuId sku) {
    return sku != SkuId::Tile && sku != SkuId::WheelOfFortune && sku != SkuId::ExclusiveItem;
}

void UIBonus::Setup(SkuItem item) {
    // Runs before the item is stored and displayed, so that both use the same choice. The item
    // came by value, so the caller's own is not changed.
    if (random_) {
        SkuDtoExtensions::SetRandomDefaultHint(item, SkuId::None, *random_);
    }
    item_ = item;
    if (_uISkuItem) {
        _uISkuItem->SetFromSkuAssets(static_cast<SkuId>(item.Sku), item.Count(), nullptr);
    }
    if (_ribbon) {
        _ribbon->SetActive(HasRibbon(static_cast<SkuId>(item.Sku)));
    }
}

// The coin flag and the hide timer are not taken over, as they belong to one showing of one popup.
UIBonusPopup::UIBonusPopup(const UIBonusPopup& other)
    : GenericPopup(other), uIBonusPrefab(other.uIBonusPrefab), bonuses(other.bonuses),
      collectButton(other.collectButton), titleTextBack(other.titleTextBack), titleTextMiddle(other.titleTextMiddle),
      titleTextFront(other.titleTextFront), itemsContainer(other.itemsContainer),
      _delayPlayAnimation(other._delayPlayAnimation), _fakeBalance(other._fakeBalance),
      _fakeBalanceHandler(other._fakeBalanceHandler), _coinEffect(other._coinEffect),
      _skuAmountText(other._skuAmountText), titleText(other.titleText), currentCoins_(other.currentCoins_) {}

UIBonusPopup::~UIBonusPopup() {
    KillTimer();
}

void UIBonusPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    uIBonusPrefab.Reset(map.Remap(uIBonusPrefab.Get()));
    // Taken by reference, so that the list's own entries are remapped and not copies of them.
    for (Engine::ObjectPtr<UIBonus>& bonus : bonuses) {
        bonus.Reset(map.Remap(bonus.Get()));
    }
    collectButton.Reset(map.Remap(collectButton.Get()));
    titleTextBack.Reset(map.Remap(titleTextBack.Get()));
    titleTextMiddle.Reset(map.Remap(titleTextMiddle.Get()));
    titleTextFront.Reset(map.Remap(titleTextFront.Get()));
    itemsContainer.Reset(map.Remap(itemsContainer.Get()));
    _fakeBalance.Reset(map.Remap(_fakeBalance.Get()));
    _fakeBalanceHandler.Reset(map.Remap(_fakeBalanceHandler.Get()));
    _coinEffect.Reset(map.Remap(_coinEffect.Get()));
    _skuAmountText.Reset(map.Remap(_skuAmountText.Get()));
    titleText.Reset(map.Remap(titleText.Get()));
}

void UIBonusPopup::SetTitleText(const std::string& text) {
    for (const auto* label : {&titleTextBack, &titleTextMiddle, &titleTextFront}) {
        if (*label) {
            (*label)->SetText(text);
        }
    }
}

void UIBonusPopup::OnShowing(std::shared_ptr<UIBonusPopupInData> inData,
                             std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    // A timer from an earlier showing could otherwise hide the popup before its reward is
    // collected.
    KillTimer();
    // Cleared on each showing, or another reward shown after coins would still play the coin
    // animations.
    _isCoins = false;
    if (collectButton) {
        collectButton->SetInteractable(true);
        collectButton->GetGameObject()->SetActive(true);
    }
    if (_fakeBalanceHandler) {
        _fakeBalanceHandler->SetActive(false);
    }
    if (inData && inData->SetupOne) {
        if (!bonuses.empty() && bonuses.front()) {
            bonuses.front()->Setup(inData->SkuItem);
        }
        if (static_cast<SkuId>(inData->SkuItem.Sku) == SkuId::Coins) {
            _isCoins = true;
            const auto amount = static_cast<std::int32_t>(inData->SkuItem.Amount);
            const auto coins = static_cast<std::int32_t>(currentCoins_ ? currentCoins_() : 0);
            if (_fakeBalanceHandler) {
                _fakeBalanceHandler->SetActive(true);
            }
            if (_fakeBalance) {
                // The subtraction takes the current coins to include the reward already: with 500
                // coins and a reward of 50 the balance gets 450 and 50, and the amount text below
                // gets 50 and -50.
                _fakeBalance->SetValues(coins - amount, amount);
            }
            if (_skuAmountText) {
                _skuAmountText->SetValues(amount, -amount);
            }
        }
    }
    if (collectButton) {
        // Without this, each showing would add one more listener and a single press would collect
        // several times.
        collectButton->OnClick().RemoveAllListeners();
        // The listener holds a checked pointer, so a press after the popup is gone does nothing.
        Engine::ObjectPtr<UIBonusPopup> self(this);
        collectButton->OnClick().AddListener([self] {
            if (UIBonusPopup* popup = self.Get()) {
                popup->OnCollect();
            }
        });
    }
}

void UIBonusPopup::OnCollect() {
    if (collectButton) {
        // Hidden and disconnected at once, so that a second press cannot replay the effects or
        // restart the timer. The next showing brings the button back.
        collectButton->GetGameObject()->SetActive(false);
        collectButton->OnClick().RemoveAllListeners();
    }
    if (!_isCoins) {
        HideAfter(OtherRewardHideSeconds);
        return;
    }
    if (_skuAmountText) {
        _skuAmountText->Play();
    }
    if (_fakeBalance) {
        _fakeBalance->Play();
    }
    if (_coinEffect) {
        _coinEffect->Play();
    }
    // The timer does not wait for the animations, so this delay has to cover the longest of them.
    HideAfter(_delayPlayAnimation);
}

void UIBonusPopup::KillTimer() {
    EndLevelTweens::Kill(hideTimer_);
}

void UIBonusPopup::HideAfter(float seconds) {
    // At most one hide is pending: a new delay replaces the old one.
    KillTimer();
    hideTimer_ = EndLevelTweens::HideLater(*this, seconds);
}

} // namespace Corvella::Tillora::Presentation
