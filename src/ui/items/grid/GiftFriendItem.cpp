/*
 * Takes a gift row from display to collection. SetupItem picks the reward view and keeps the gift;
 * a click then runs OnCollect, which asks the gift for acceptance, raises the start event,
 * presents the reward and plays the coin effect. The end of that effect leads to
 * OnCompleteCollect, whose own effect leads to the complete event and switches on the layout
 * refresh in Update. The callbacks hold object pointers and test them before use, because the row
 * may be gone when an effect ends.
 */
#include "ui/items/grid/GiftFriendItem.h"

#include "backend/localization/LocalizationExtensions.h"
#include "framework/core/TaskUtilities.h"
#include "platform/engine/Debug.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"
#include "player/skus/SkusExtensions.h"

#include <utility>

namespace Corvella::Tillora {

// Written out so that run-time state stays behind: the copy has no gift, no event subscribers, no
// scroll layout and no running refresh, and needs its own SetupItem and SetItemState. A new scene
// reference must be added both here and in OnCloned.
GiftFriendItem::GiftFriendItem(const GiftFriendItem& other)
    : Engine::Behaviour(other), _collectButton(other._collectButton), _iconImage(other._iconImage),
      _rewardText(other._rewardText), _descritionText(other._descritionText), _itemCoinEffect(other._itemCoinEffect),
      _itemCoinsSetupList(other._itemCoinsSetupList), _space(other._space), _first(other._first),
      _second(other._second), _chest(other._chest), _boxBundleTooltip(other._boxBundleTooltip),
      onCompleteEffect(other.onCompleteEffect), placements(other.placements) {}

void GiftFriendItem::OnCloned(const Engine::CloneMap& map) {
    _collectButton.Reset(map.Remap(_collectButton.Get()));
    _iconImage.Reset(map.Remap(_iconImage.Get()));
    _rewardText.Reset(map.Remap(_rewardText.Get()));
    _descritionText.Reset(map.Remap(_descritionText.Get()));
    _itemCoinEffect.Reset(map.Remap(_itemCoinEffect.Get()));
    for (auto& move : _itemCoinsSetupList) {
        move.Reset(map.Remap(move.Get()));
    }
    _space.Reset(map.Remap(_space.Get()));
    _first.Reset(map.Remap(_first.Get()));
    _second.Reset(map.Remap(_second.Get()));
    _chest.Reset(map.Remap(_chest.Get()));
    _boxBundleTooltip.Reset(map.Remap(_boxBundleTooltip.Get()));
    onCompleteEffect.Reset(map.Remap(onCompleteEffect.Get()));
}

void GiftFriendItem::Awake() {
    Engine::ObjectPtr<GiftFriendItem> self(this);
    if (_collectButton) {
        _collectButton->OnClick().AddListener([self] {
            if (self) {
                self->OnCollect();
            }
        });
    }
    if (_chest) {
        _chest->OnClick().AddListener([self] {
            if (self) {
                self->ShowTooltip();
            }
        });
    }
}

void GiftFriendItem::OnDestroy() {
    if (_collectButton) {
        _collectButton->OnClick().RemoveAllListeners();
    }
    if (_chest) {
        _chest->OnClick().RemoveAllListeners();
    }
}

IPrizeTooltip* GiftFriendItem::Tooltip() const {
    // The cast gives null both for an unset reference and for a component that does not implement
    // the interface, so callers test the result.
    return dynamic_cast<IPrizeTooltip*>(_boxBundleTooltip.Get());
}

std::string GiftFriendItem::GiftText(const Gift& gift) {
    if (gift.locTextKey.empty()) {
        return gift.text;
    }
    return Localization::LocalizationExtensions::Localized(gift.locTextKey, gift.text);
}

void GiftFriendItem::SetupItem(std::shared_ptr<Gift> gift, const std::string& icon) {
    if (!gift) {
        return;
    }
    const SkuBundle& bundle = gift->reward;
    // Handles both kinds of reference in this row: a game object is switched directly, a component
    // through the object it sits on. The choice is made at compile time, and unset references are
    // skipped.
    const auto setActive = [](auto& ptr, bool active) {
        if (ptr) {
            if constexpr (std::is_same_v<std::decay_t<decltype(*ptr)>, Engine::GameObject>) {
                ptr->SetActive(active);
            } else {
                ptr->GetGameObject()->SetActive(active);
            }
        }
    };
    std::vector<SkuItem> items;
    for (const SkuItem& item : bundle) {
        items.push_back(item);
    }
    if (items.size() == 1) {
        setActive(_space, false);
        setActive(_first, true);
        setActive(_second, false);
        setActive(_chest, false);
        if (_first) {
            _first->SetFromSkuAssets(static_cast<SkuId>(items[0].Sku), static_cast<std::int32_t>(items[0].Amount),
                                     nullptr);
        }
    } else if (items.size() == 2) {
        setActive(_space, true);
        setActive(_first, true);
        setActive(_second, true);
        setActive(_chest, false);
        if (_first) {
            _first->SetFromSkuAssets(static_cast<SkuId>(items[0].Sku), static_cast<std::int32_t>(items[0].Amount),
                                     nullptr);
        }
        if (_second) {
            _second->SetFromSkuAssets(static_cast<SkuId>(items[1].Sku), static_cast<std::int32_t>(items[1].Amount),
                                      nullptr);
        }
    } else {
        // Reached with three or more items, and also with an empty bundle.
        setActive(_space, false);
        setActive(_first, false);
        setActive(_second, false);
        if (_chest) {
            // The tooltip gets its bundle before the chest is shown, so its content is in place by
            // the time the chest can be clicked.
            if (IPrizeTooltip* tooltip = Tooltip()) {
                tooltip->SetBundle(bundle);
            }
            _chest->GetGameObject()->SetActive(true);
        }
    }
    if (_iconImage && !icon.empty()) {
        _iconImage->SetSprite(icon);
    }
    // `bundle` stays valid after the move, because only the ownership passes on and the gift
    // object itself stays where it is. `gift` is null from here on, so the text below is read
    // through _bonusData.
    _bonusData = std::move(gift);
    if (_rewardText) {
        _rewardText->SetText("+" + std::to_string(SkusExtensions::GetSkuAmount(bundle, SkuId::Coins)) + " COINS");
    }
    const std::string description = GiftText(*_bonusData);
    // An empty description leaves the label with the text it already has.
    if (_descritionText && !description.empty()) {
        _descritionText->SetText(description);
    }
}

void GiftFriendItem::CoinSetup(Engine::Transform* endAnchor) {
    for (auto& move : _itemCoinsSetupList) {
        if (move) {
            move->SetEndAnchor(endAnchor);
        }
    }
}

void GiftFriendItem::SetItemState(Engine::GameObject* content) {
    if (!content) {
        return;
    }
    // Either lookup may find nothing; Update then does no work, and collecting is not affected.
    _scrollVeiwLayoutGroup.Reset(content->GetComponent<Engine::UI::VerticalLayoutGroup>());
    _scrollVeiwSizeFitter.Reset(content->GetComponent<Engine::UI::ContentSizeFitter>());
}

void GiftFriendItem::OnCollect() {
    if (_collectButton) {
        // Disabled before the gift is asked, so a second click cannot start another collection.
        // After an accepted gift it stays disabled.
        _collectButton->SetInteractable(false);
    }
    // A refused gift (expired, already collected) changes nothing: no start notice, no reward, no effects, and
    // the row stays with its button usable again.
    if (!_bonusData || !_bonusData->TryCollect(Funnel::CreateDefault())) {
        if (_collectButton) {
            _collectButton->SetInteractable(true);
        }
        return;
    }
    // Subscribers hear of the start only once the gift is accepted, and before the reward is
    // presented.
    onStart_.Raise(*_bonusData);
    auto action = std::make_shared<Presentation::SkuBundleRewardAction>(
        _bonusData->reward, nullptr, Funnel::CreateDefault(), GiftText(*_bonusData), std::string(), true, 1.0f, 0.0f);
    if (placements) {
        placements->InvokeImmediate(action);
    } else {
        // Without placements the action runs on its own. Nobody awaits it, so the handler logs an
        // error that would otherwise go unnoticed.
        Forget(action->InvokeAsync(CancellationToken()),
               [](std::exception_ptr error) { Engine::Debug::LogException(error); });
    }
    Engine::ObjectPtr<GiftFriendItem> self(this);
    const auto complete = [self] {
        if (self) {
            self->OnCompleteCollect(*self);
        }
    };
    if (_itemCoinEffect) {
        // The callback is set before Play, so even an effect that ends at once reports its
        // completion. Without an effect, completion follows directly.
        _itemCoinEffect->SetOnCompleteAction(complete);
        _itemCoinEffect->Play();
    } else {
        complete();
    }
}

void GiftFriendItem::OnCompleteCollect(GiftFriendItem& item) {
    Engine::ObjectPtr<GiftFriendItem> self(this);
    Engine::ObjectPtr<GiftFriendItem> completed(&item);
    const auto finish = [self, completed] {
        if (!self || !completed) {
            return;
        }
        self->animate = true;
        self->onComplete_.Raise(*completed);
        // Cleared after raising, so a subscriber hears of one completion and has to subscribe
        // again to hear of another.
        self->onComplete_.Clear();
    };
    if (onCompleteEffect) {
        onCompleteEffect->SetOnCompleteAction(finish);
        onCompleteEffect->Play();
    } else {
        finish();
    }
}

void GiftFriendItem::ShowTooltip() {
    if (IPrizeTooltip* tooltip = Tooltip()) {
        tooltip->ShowTooltip(false, 2.0f);
    }
}

void GiftFriendItem::Update() {
    // `animate` is not set back to false, so from completion on the list is laid out again each
    // frame while both of its components exist.
    if (!animate || !_scrollVeiwLayoutGroup || !_scrollVeiwSizeFitter) {
        return;
    }
    if (auto* rect = _scrollVeiwLayoutGroup->GetGameObject()->GetComponent<Engine::UI::RectTransform>()) {
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
    _scrollVeiwSizeFitter->SetEnabled(false);
    _scrollVeiwSizeFitter->SetEnabled(true);
}

} // namespace Corvella::Tillora
