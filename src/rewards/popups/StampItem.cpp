/*
 * Runs one slot of the stamp card: its coin labels and icons, the golden reward parts, the video
 * button and the state effects. SetStampData and SetGoldenText fill the slot and store the
 * multiplier that the later text updates work from. A callback travels through `pending_`:
 * PlayAnimation parks it under the effect's index, the handler put on by AttachEffects calls
 * Completed, and Completed runs it. The handlers go on with the first played effect that waits for
 * completion and stay until DetachEffects. Absent layout parts are skipped.
 */
#include "rewards/popups/StampItem.h"

#include "rewards/features/StampCardCampaign.h"

#include "player/skus/SkuCatalog.h"
#include "player/skus/SkuCatalogItem.h"
#include "player/skus/SkuId.h"
#include "ui/popups/framework/PopupLayouts.h"

#include "platform/engine/Transform.h"

#include <string>

namespace Corvella::Tillora::Presentation {

namespace {

// Indexed by AnimatiomEffects: RegisterLayout binds the key at index i to `effects[i]`, and
// PlayAnimation finds the effect by the enum's number, so index 2 must stay `_receive_goldeny`. A
// reordered row would play the wrong state with no error, and a missing one would leave a null key
// at the end.
constexpr const char* EffectKeys[StampItem::EffectCount] = {
    "_idle_empty",    "_idle_golden",      "_receive_goldeny",   "_idle_red_check",       "_receive_red_check",
    "_idle_red_free", "_receive_red_free", "_idle_red_included", "_receive_red_included",
};

template <typename T> void RemapItemPart(const Engine::CloneMap& map, Engine::ObjectPtr<T>& part) {
    part.Reset(map.Remap(part.Get()));
}

void ShowItemPart(Engine::ObjectPtr<Engine::GameObject>& part, bool shown) {
    if (Engine::GameObject* object = part.Get()) {
        object->SetActive(shown);
    }
}

void SayOnItem(Engine::ObjectPtr<Engine::UI::TextLabel>& label, std::string text) {
    if (Engine::UI::TextLabel* l = label.Get()) {
        l->SetText(std::move(text));
    }
}

const SkuCatalogItem* CatalogItem(const SkuBundle& bundle, std::uint16_t sku) {
    const auto& catalog = bundle.Catalog() ? bundle.Catalog() : SkuCatalog::Default();
    return catalog ? catalog->FindItem(sku) : nullptr;
}

} // namespace

// The copied pointers still name the source's parts until they are remapped. `attached_` and
// `pending_` start afresh because the source's handlers hold the source as their `self`; a clone
// that kept the flag would not attach its own, and its callbacks would not run.
void StampItem::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    RemapItemPart(map, _rewardText);
    RemapItemPart(map, _rewardTextNew);
    RemapItemPart(map, _rewardTextCrossed);
    RemapItemPart(map, _rewardTextContainer);
    RemapItemPart(map, _adsButton);
    RemapItemPart(map, _textEffects);
    RemapItemPart(map, _newtextEffects);
    RemapItemPart(map, _coinsIcon);
    RemapItemPart(map, _bonusCoinsIcon);
    RemapItemPart(map, _goldSimple);
    RemapItemPart(map, _goldSku);
    RemapItemPart(map, _goldBox);
    RemapItemPart(map, _goldSkuCounter);
    for (auto& effect : effects) {
        RemapItemPart(map, effect);
    }
    attached_ = false;
    pending_ = {};
}

void StampItem::OnEnable() {
    Behaviour::OnEnable();
    adsClick_.Dispose();
    if (Engine::UI::Button* button = _adsButton.Get()) {
        Engine::ObjectPtr<StampItem> self(this);
        adsClick_ = button->OnClick().Subscribe([self] {
            if (StampItem* item = self.Get()) {
                item->OnAds();
            }
        });
    }
}

void StampItem::OnDisable() {
    adsClick_.Dispose();
    Behaviour::OnDisable();
}

void StampItem::AttachEffects() {
    if (attached_) {
        return;
    }
    attached_ = true;
    // The handlers hold an ObjectPtr and look it up at the time of the call, so an effect that
    // outlives the slot finds nothing to call.
    Engine::ObjectPtr<StampItem> self(this);
    for (std::size_t i = 0; i < EffectCount; ++i) {
        if (Effects::BaseEffect* effect = effects[i].Get()) {
            effect->SetOnCompleteAction([self, i] {
                if (StampItem* item = self.Get()) {
                    item->Completed(i);
                }
            });
        }
    }
}

// Waiting callbacks are dropped without being run. The next PlayAnimation that waits for
// completion attaches the handlers again.
void StampItem::DetachEffects() {
    attached_ = false;
    pending_ = {};
    for (auto& effect : effects) {
        if (Effects::BaseEffect* e = effect.Get()) {
            e->SetOnCompleteAction(nullptr);
        }
    }
}

void StampItem::Completed(std::size_t index) {
    // The entry is emptied before the call, so the callback may play the same effect again and
    // park a new callback without it being wiped, and a second completion finds nothing to run.
    std::function<void()> callback = std::exchange(pending_[index], nullptr);
    if (callback) {
        callback();
    }
}

void StampItem::PlayAnimation(AnimatiomEffects effect, std::function<void()> callback, float delay) {
    // A negative value turns into a huge unsigned number here, so the one comparison below covers
    // both ends of the range.
    const auto index = static_cast<std::size_t>(effect);
    if (index >= EffectCount) {
        return;
    }
    Effects::BaseEffect* played = effects[index].Get();
    switch (effect) {
    case AnimatiomEffects::Idle_empty:
        if (played != nullptr) {
            played->Play();
        }
        return;
    case AnimatiomEffects::Idle_golden:
    case AnimatiomEffects::Receive_goldeny:
    case AnimatiomEffects::Receive_red_check:
    case AnimatiomEffects::Receive_red_free:
        if (played == nullptr) {
            // Nothing to wait for: the step goes on at once.
            if (callback) {
                callback();
            }
            return;
        }
        AttachEffects();
        // Each effect has room for one callback: playing it again before it completes replaces the
        // waiting one, which then never runs. A null callback clears the entry.
        pending_[index] = std::move(callback);
        break;
    default:
        if (played == nullptr) {
            return;
        }
        break;
    }
    played->SetDelay(delay);
    played->Play();
}

void StampItem::SetStampData(SkuItem stamp, bool isLast, float multiplier) {
    // Both fields are stored first, since RewardCoinsValue below reads the multiplier and
    // TryToGetStamp later picks the arrival effect from the stored stamp.
    multiplierCoins_ = multiplier;
    stampCard_ = stamp;
    if (isLast) {
        PlayAnimation(AnimatiomEffects::Idle_empty);
    } else {
        PlayAnimation(stamp.Sku == static_cast<std::uint16_t>(SkuId::StampCardFree) ? AnimatiomEffects::Idle_red_free
                                                                                    : AnimatiomEffects::Idle_red_check);
    }
    SetAdsButton(false, false);
    RewardCoinsValue(static_cast<std::int32_t>(stamp.Amount));
}

void StampItem::TryToGetStamp(std::function<void()> callback) {
    PlayAnimation(stampCard_.Sku == static_cast<std::uint16_t>(SkuId::StampCardFree)
                      ? AnimatiomEffects::Receive_red_free
                      : AnimatiomEffects::Receive_red_check,
                  std::move(callback));
}

// Rewrites both labels from scratch, so a multiplied text from an earlier use is cleared too. With
// 100 and no multiplier the labels read "100" and empty; with 0 both are empty and the container
// is hidden.
void StampItem::RewardCoinsValue(std::int64_t value) {
    cointValue_ = value;
    std::string plain;
    std::string multiplied;
    if (value != 0) {
        plain = std::to_string(value);
        if (multiplierCoins_ != 0) {
            multiplied = std::to_string(StampCardCampaign::Multiplied(value, multiplierCoins_));
        }
    }
    SayOnItem(_rewardText, plain);
    SayOnItem(_rewardTextNew, multiplied);
    ShowItemPart(_rewardTextContainer, value > 0);
    if (value > 0) {
        ShowItemPart(_rewardTextCrossed, multiplierCoins_ > 0);
    }
    if (_coinsIcon.Get() != nullptr && _bonusCoinsIcon.Get() != nullptr) {
        ShowItemPart(_bonusCoinsIcon, multiplierCoins_ > 0);
        ShowItemPart(_coinsIcon, !(multiplierCoins_ > 0));
    }
}

void StampItem::UpdateText(std::int64_t value) {
    const std::int64_t old = cointValue_;
    if (Effects::UITextCounterEffect* counter = _textEffects.Get()) {
        // The counter takes a start and a difference, not an end: going from 100 to 150 it gets
        // 100 and 50.
        counter->SetValues(old, value - old);
        counter->Play();
    }
    if (multiplierCoins_ != 0) {
        if (Effects::UITextCounterEffect* counter = _newtextEffects.Get()) {
            const std::int32_t from = StampCardCampaign::Multiplied(old, multiplierCoins_);
            const std::int32_t to = StampCardCampaign::Multiplied(value, multiplierCoins_);
            // Both ends are multiplied separately and then subtracted, so the count ends on the
            // very number RewardCoinsValue writes, even where multiplying rounds. The subtraction
            // is done in 64 bits.
            counter->SetValues(from, static_cast<std::int64_t>(to) - from);
            counter->Play();
        }
    }
    RewardCoinsValue(value);
    ShowItemPart(_rewardTextContainer, value > 0);
}

// Shows one of three golden looks and hides the other two: `_goldSimple` for an empty bundle,
// `_goldBox` for several items or a timer item, `_goldSku` for a single item of another kind. A
// countable item with amount 3 gets "3" on its counter; one not found in the catalog still shows
// as `_goldSku`, with the counter's object off.
void StampItem::SetGoldenText(std::int64_t value, const SkuBundle& rewardBundle, float multiplier) {
    multiplierCoins_ = multiplier;
    RewardCoinsValue(value);
    SetAdsButton(false, false);
    if (rewardBundle.IsEmpty()) {
        ShowItemPart(_goldSimple, true);
        ShowItemPart(_goldBox, false);
        ShowItemPart(_goldSku, false);
        return;
    }
    ShowItemPart(_goldSimple, false);
    const SkuItem first = rewardBundle.FirstOrDefault();
    const SkuCatalogItem* item = CatalogItem(rewardBundle, first.Sku);
    if (rewardBundle.Count() > 1 || (item != nullptr && item->IsTimer())) {
        ShowItemPart(_goldBox, true);
        ShowItemPart(_goldSku, false);
        return;
    }
    ShowItemPart(_goldBox, false);
    ShowItemPart(_goldSku, true);
    const bool countable = item != nullptr && item->IsCountable();
    if (Engine::UI::TextLabel* counter = _goldSkuCounter.Get()) {
        counter->SetText(countable ? std::to_string(first.Amount) : std::string());
        if (Engine::GameObject* parent = counter->GetGameObject()) {
            parent->SetActive(countable);
        }
    }
}

void StampItem::SetAdsButton(bool isAds, bool canShowVideo) {
    Engine::UI::Button* button = _adsButton.Get();
    if (button == nullptr) {
        return;
    }
    if (Engine::GameObject* object = button->GetGameObject()) {
        object->SetActive(isAds && canShowVideo);
    }
}

void StampItem::OnAds() {
    // Hidden before the callback, so a handler that calls SetAdsButton to show it again has the
    // last word.
    SetAdsButton(false, false);
    if (OnAdsClick) {
        OnAdsClick();
    }
}

void StampItem::ShowSlots(const std::vector<Engine::ObjectPtr<StampItem>>& slots, std::int32_t need, float scale) {
    const auto count = static_cast<std::int32_t>(slots.size());
    // Indexes 0 to need - 1 are stamps and `need` is the golden slot, so need 3 switches on four
    // slots. A shorter list ends the loop early.
    for (std::int32_t i = 0; i < count && i <= need; ++i) {
        StampItem* slot = slots[static_cast<std::size_t>(i)].Get();
        if (slot == nullptr) {
            continue;
        }
        slot->GetGameObject()->SetActive(true);
        if (need > 4) {
            slot->GetGameObject()->GetTransform()->SetLocalScale(Engine::Vector3{scale, scale, 1.0f});
        }
    }
}

void StampItem::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    using Popups::PopupLayouts;
    loader.RegisterComponent(
        "StampItem", [](Engine::GameObject& go, const nlohmann::json& c, const PopupLayouts::Later& later) {
            auto* item = go.AddComponent<StampItem>();
            PopupLayouts::Reference(go, c, "_rewardText", later, item->_rewardText);
            PopupLayouts::Reference(go, c, "_rewardTextNew", later, item->_rewardTextNew);
            PopupLayouts::Reference(go, c, "_adsButton", later, item->_adsButton);
            PopupLayouts::Reference(go, c, "_textEffects", later, item->_textEffects);
            PopupLayouts::Reference(go, c, "_newtextEffects", later, item->_newtextEffects);
            PopupLayouts::Reference(go, c, "_goldSkuCounter", later, item->_goldSkuCounter);
            const std::pair<const char*, Engine::ObjectPtr<Engine::GameObject>*> objects[] = {
                {"_rewardTextCrossed", &item->_rewardTextCrossed},
                {"_rewardTextContainer", &item->_rewardTextContainer},
                {"_coinsIcon", &item->_coinsIcon},
                {"_bonusCoinsIcon", &item->_bonusCoinsIcon},
                {"_goldSimple", &item->_goldSimple},
                {"_goldSku", &item->_goldSku},
                {"_goldBox", &item->_goldBox},
            };
            for (const auto& entry : objects) {
                Engine::ObjectPtr<Engine::GameObject>* target = entry.second;
                // Captures the member's address and not `entry`, because `objects` is local to
                // this function and gone if the lookup runs after it returns.
                PopupLayouts::Object(go, c, entry.first, later,
                                     [target](Engine::GameObject& object) { target->Reset(&object); });
            }
            for (std::size_t i = 0; i < EffectCount; ++i) {
                PopupLayouts::Reference(go, c, EffectKeys[i], later, item->effects[i]);
            }
        });
}

} // namespace Corvella::Tillora::Presentation
