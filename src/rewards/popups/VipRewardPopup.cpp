/*
 * Shows a row of multiplied rewards that fly one after another to their targets, then closes the
 * popup. OnShowing places pooled items through AddItem, each starting one step after the one
 * before, and sets a closing timer behind the last landing. An item passes through a chain of
 * timers: entry animation, switch from base to full amount, flight; its landing handler then tells
 * the target and shrinks the item. Later records the timers, and EndShowing stops them and returns
 * the items to the pool, so it runs before each showing and on hiding or destruction.
 */
#include "rewards/popups/VipRewardPopup.h"

#include "ui/items/rewards/SKUFlyTargetUI.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Corvella::Tillora::Presentation {

namespace {

constexpr float ReactionSeconds = 0.24f;
constexpr float ShrinkSeconds = 0.3f;
constexpr float ShrinkDelay = 0.05f;

} // namespace

VipFlyItem::VipFlyItem(const VipFlyItem& other)
    : Behaviour(other), MainAnimator(other.MainAnimator), SkuIcon(other.SkuIcon), FX(other.FX),
      MainText(other.MainText), MultiplierText(other.MultiplierText), inClip(other.inClip) {}

void VipFlyItem::OnCloned(const Engine::CloneMap& map) {
    MainAnimator.Reset(map.Remap(MainAnimator.Get()));
    SkuIcon.Reset(map.Remap(SkuIcon.Get()));
    FX.Reset(map.Remap(FX.Get()));
    MainText.Reset(map.Remap(MainText.Get()));
    MultiplierText.Reset(map.Remap(MultiplierText.Get()));
}

// Only the layout's settings are copied. The pool, the shown items, the timers and the anchors
// belong to one popup and start empty, or ending the clone's showing would act on the source's
// items.
VipRewardPopup::VipRewardPopup(const VipRewardPopup& other)
    : GenericPopup(other), _skuAssetData(other._skuAssetData), _skusPoolRoot(other._skusPoolRoot),
      _skusFlyPoolInstance(other._skusFlyPoolInstance), _flyAnimationEndDelay(other._flyAnimationEndDelay) {}

void VipRewardPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _skusPoolRoot.Reset(map.Remap(_skusPoolRoot.Get()));
    _skusFlyPoolInstance.Reset(map.Remap(_skusFlyPoolInstance.Get()));
}

std::string VipRewardPopup::AmountText(std::int64_t amount) {
    return "+" + std::to_string(amount);
}

std::string VipRewardPopup::MultiplierText(float multiplier) {
    // Up to two decimals, without trailing zeros.
    std::string text = fmt::format("{:.2f}", multiplier);
    // The two fixed decimals guarantee a dot that stops this loop, so 10 goes "10.00", "10.", "10"
    // and keeps its own zero; 1.5 becomes "x1.5".
    while (!text.empty() && text.back() == '0') {
        text.pop_back();
    }
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return "x" + text;
}

// Snaps the length to whole frames: 0.99 seconds at 30 frames a second is 29.7 frames, rounded to
// 30, which gives 1 second. The early return avoids dividing by a zero frame rate.
float VipRewardPopup::RoundedClipLength(const Engine::AnimationClip& clip) {
    if (clip.frameRate <= 0) {
        return clip.length;
    }
    return std::nearbyint(clip.length * clip.frameRate) / clip.frameRate;
}

void VipRewardPopup::Awake() {
    GenericPopup::Awake();
    if (!_skusFlyPoolInstance || !_skusPoolRoot) {
        return;
    }
    for (std::size_t i = 0; i < PreparedItems; ++i) {
        VipFlyItem* item = Engine::GameObject::Instantiate(*_skusFlyPoolInstance.Get(), _skusPoolRoot->GetGameObject());
        item->GetGameObject()->SetActive(false);
        _skusAvailablePool.emplace_back(item);
    }
}

VipFlyItem* VipRewardPopup::TakeItem() {
    // Entries whose object has been destroyed are discarded on the way. An empty pool is no limit:
    // a new inactive item is made below.
    while (!_skusAvailablePool.empty()) {
        VipFlyItem* item = _skusAvailablePool.back().Get();
        _skusAvailablePool.pop_back();
        if (item != nullptr) {
            return item;
        }
    }
    if (!_skusFlyPoolInstance || !_skusPoolRoot) {
        return nullptr;
    }
    VipFlyItem* item = Engine::GameObject::Instantiate(*_skusFlyPoolInstance.Get(), _skusPoolRoot->GetGameObject());
    item->GetGameObject()->SetActive(false);
    return item;
}

std::vector<VipFlyItem*> VipRewardPopup::ShownItems() const {
    std::vector<VipFlyItem*> items;
    for (const auto& item : shown_) {
        if (item) {
            items.push_back(item.Get());
        }
    }
    return items;
}

// Without an installed tween manager the action never runs and an empty tween is returned.
// Otherwise the action gets the popup only if it still exists, and the timer is kept so that
// EndShowing can kill it.
Engine::Tween VipRewardPopup::Later(float seconds, std::function<void(VipRewardPopup&)> action) {
    if (!Engine::EngineTweens::IsInstalled()) {
        return {};
    }
    Engine::ObjectPtr<VipRewardPopup> self(this);
    Engine::Tween timer = Engine::EngineTweens::Manager().DelayedCall(seconds, [self, action = std::move(action)] {
        if (VipRewardPopup* popup = self.Get()) {
            action(*popup);
        }
    });
    timers_.push_back(timer);
    return timer;
}

void VipRewardPopup::OnShowing(std::shared_ptr<VipDoubleRewardPopupInData> inData,
                               std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    // A showing that starts before the last one ended still has timers and items out; they are
    // cleared here even when there is no new data.
    EndShowing();
    // Each showing starts its first item after the same delay.
    _globalDelay = FirstDelay;
    if (!inData) {
        return;
    }
    if (Engine::UI::Image* dim = background.Get()) {
        dim->SetRaycastTarget(inData->BlockInput);
    }
    const std::int32_t count = inData->Reward.Count();
    if (Engine::UI::HorizontalLayoutGroup* row = _skusPoolRoot.Get()) {
        if (count == 2) {
            row->SetSpacing(-580);
        } else if (count == 3) {
            row->SetSpacing(-420);
        }
    }
    const float multiplier = inData->Multiplier;
    // The last reward is added first and so starts first. `Amount` already includes the
    // multiplier, so the base is divided back out and cut to a whole number: 250 at 2 shows "+125"
    // and "x2", and later "+250".
    for (std::int32_t i = count - 1; i >= 0; --i) {
        const SkuItem item = inData->Reward[i];
        const auto base = static_cast<std::int64_t>(static_cast<double>(item.Amount) / multiplier);
        AddItem(static_cast<SkuId>(item.Sku), base, item.Amount, multiplier);
    }
    Effects::MoveByArcEffect* fx = _skusFlyPoolInstance ? _skusFlyPoolInstance->FX.Get() : nullptr;
    const float effect = fx != nullptr ? fx->Duration() + fx->Delay() : 0.0f;
    // The last item started at _globalDelay less one step; it switches its text after a second, flies after the
    // end delay and lands after the arc: the popup closes a margin after that.
    const float lastLands = _globalDelay - DelayStep + TextSwitchSeconds + _flyAnimationEndDelay + effect;
    Later(std::max(lastLands, 0.0f) + CloseMargin, [](VipRewardPopup& popup) {
        if (popup.IsShowing()) {
            popup.Hide(true);
        }
    });
}

void VipRewardPopup::AddItem(SkuId sku, std::int64_t base, std::int64_t amount, float multiplier) {
    // A reward without an asset is left out, and as this returns before `_globalDelay` moves on,
    // it leaves no gap between the starts of the others.
    const SkuAsset* asset = _skuAssetData ? _skuAssetData->GetAsset(sku) : nullptr;
    if (asset == nullptr) {
        return;
    }
    VipFlyItem* item = TakeItem();
    if (item == nullptr) {
        return;
    }
    shown_.emplace_back(item);
    if (item->SkuIcon) {
        item->SkuIcon->SetSprite(asset->sprite);
    }
    if (item->MainText) {
        item->MainText->SetText(AmountText(base));
    }
    if (item->MultiplierText) {
        item->MultiplierText->SetText(MultiplierText(multiplier));
    }
    SKUFlyTargetUI* target = SKUFlyTargetUI::Find(sku);
    Engine::ObjectPtr<SKUFlyTargetUI> targetPtr(target);
    const SkuItem reached(static_cast<std::uint16_t>(sku), amount);
    Engine::ObjectPtr<VipFlyItem> itemPtr(item);
    if (Effects::MoveByArcEffect* fx = item->FX.Get()) {
        if (target != nullptr) {
            fx->SetEndAnchor(target->TargetPoint());
        }
        // Set anew for each use, because the item is pooled and `reached` belongs to one reward.
        fx->SetOnCompleteAction([itemPtr, targetPtr, reached] {
            if (Engine::Transform* point = targetPtr ? targetPtr->TargetPoint() : nullptr;
                point != nullptr && Engine::EngineTweens::IsInstalled()) {
                Engine::ObjectPtr<Engine::Transform> pointPtr(point);
                const Engine::Vector3 rest = point->LocalScale();
                Engine::EngineTweens::Manager().Punch(
                    [pointPtr] {
                        return pointPtr ? pointPtr->LocalScale() : Engine::Vector3{1, 1, 1};
                    },
                    [pointPtr](const Engine::Vector3& scale) {
                        if (pointPtr) {
                            pointPtr->SetLocalScale(scale);
                        }
                    },
                    Engine::Vector3{rest.x * 0.2f, rest.y * 0.2f, 0}, ReactionSeconds);
            }
            if (VipFlyItem* flown = itemPtr.Get(); flown != nullptr && Engine::EngineTweens::IsInstalled()) {
                Engine::ObjectPtr<Engine::Transform> moved(flown->GetGameObject()->GetTransform());
                Engine::EngineTweens::Manager()
                    .To([moved] { return moved ? moved->LocalScale() : Engine::Vector3{}; },
                        [moved](const Engine::Vector3& scale) {
                            if (moved) {
                                moved->SetLocalScale(scale);
                            }
                        },
                        Engine::Vector3{0, 0, 0}, ShrinkSeconds)
                    .SetDelay(ShrinkDelay);
            }
            // A target gone before the item lands is skipped.
            if (SKUFlyTargetUI* live = targetPtr.Get()) {
                live->OnReached(reached);
            }
        });
    }
    // Zero stands for not set: the first item's entry clip gives the value, which then stays for
    // later items and showings. This has to come before `endDelay` is copied for the timers.
    if (_flyAnimationEndDelay == 0) {
        _flyAnimationEndDelay = RoundedClipLength(item->inClip);
    }
    item->GetGameObject()->GetTransform()->SetLocalScale({1, 1, 1});
    item->GetGameObject()->SetActive(true);
    const float endDelay = _flyAnimationEndDelay;
    // Each stage starts the next from inside its own callback, so killing the recorded timers at
    // any point cuts off the stages that would follow. With a start at s, the text changes at s +
    // TextSwitchSeconds and the flight begins `endDelay` after that.
    Later(_globalDelay, [itemPtr, targetPtr, reached, endDelay](VipRewardPopup& popup) {
        VipFlyItem* shown = itemPtr.Get();
        if (shown == nullptr) {
            return;
        }
        if (shown->MainAnimator) {
            shown->MainAnimator->GetAnimator().Play(VipFlyItem::InState);
        }
        if (SKUFlyTargetUI* live = targetPtr.Get()) {
            live->FlyStarted(reached);
        }
        popup.Later(TextSwitchSeconds, [itemPtr, reached, endDelay](VipRewardPopup& later) {
            VipFlyItem* switched = itemPtr.Get();
            if (switched == nullptr) {
                return;
            }
            if (switched->MainText) {
                switched->MainText->SetText(AmountText(reached.Amount));
            }
            later.Later(endDelay, [itemPtr](VipRewardPopup& flyingFrom) {
                if (VipFlyItem* flying = itemPtr.Get(); flying != nullptr && flying->FX) {
                    // The arc starts where the item stands now.
                    Engine::GameObject* start = Engine::GameObject::Create("FlyStart", flyingFrom.GetGameObject());
                    // A separate object marks the start because the item itself moves along the
                    // arc, and an anchor on the item would move with it. It is kept until
                    // EndShowing destroys it.
                    start->GetTransform()->SetPosition(flying->GetGameObject()->GetTransform()->Position());
                    flyingFrom.anchors_.emplace_back(start);
                    flying->FX->SetStartAnchor(start->GetTransform());
                    flying->FX->Play();
                }
            });
        });
    });
    _globalDelay += DelayStep;
}

// Can run twice in a row, as when the popup hides and is then destroyed: the lists are cleared, so
// the second pass finds nothing.
void VipRewardPopup::EndShowing() {
    for (Engine::Tween& timer : timers_) {
        timer.Kill();
    }
    timers_.clear();
    // The items go back to the pool for the next showing.
    for (const auto& entry : shown_) {
        if (VipFlyItem* item = entry.Get()) {
            if (item->FX) {
                // The handler goes first, so an interruption that reports completion cannot start
                // the landing or call OnReached.
                item->FX->SetOnCompleteAction(nullptr);
                item->FX->Interrupting();
            }
            item->GetGameObject()->SetActive(false);
            item->GetGameObject()->GetTransform()->SetLocalScale({1, 1, 1});
            _skusAvailablePool.push_back(entry);
        }
    }
    // An item left in this list would be pooled again by the next call and handed out twice by
    // TakeItem.
    shown_.clear();
    for (const auto& anchor : anchors_) {
        if (Engine::GameObject* start = anchor.Get()) {
            Engine::Object::Destroy(start);
        }
    }
    anchors_.clear();
}

void VipRewardPopup::OnHiding() {
    GenericPopup::OnHiding();
    EndShowing();
}

void VipRewardPopup::OnDestroy() {
    EndShowing();
    GenericPopup::OnDestroy();
}

} // namespace Corvella::Tillora::Presentation
