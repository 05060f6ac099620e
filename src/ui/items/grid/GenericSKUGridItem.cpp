/*
 * Draws one SKU in two phases that share the stored SKU and its amounts. SetupItem stores the
 * asset and shows the reward figure; SetRealAmountFromInventory later schedules PlayDelayed, which
 * replaces that figure with one computed from the inventory and lets a timer SKU count down.
 * SetupItem has to come first, because nothing is scheduled without a stored SKU. The movement
 * methods work on the tail, the effects and the target and do not touch those amounts.
 */
#include "ui/items/grid/GenericSKUGridItem.h"

#include "platform/engine/Debug.h"
#include "platform/tween/TweenManager.h"
#include "player/skus/SkusExtensions.h"
#include "ui/effects/TweenerExtensions.h"

#include <chrono>

namespace Corvella::Tillora {

void GenericSKUGridItem::OnCloned(const Engine::CloneMap& map) {
    v_mark.Reset(map.Remap(v_mark.Get()));
    _tail.Reset(map.Remap(_tail.Get()));
    _startEffect.Reset(map.Remap(_startEffect.Get()));
    resetEffect.Reset(map.Remap(resetEffect.Get()));
    _customEffect.Reset(map.Remap(_customEffect.Get()));
    onCollectEffect.Reset(map.Remap(onCollectEffect.Get()));
    animationScript.Reset(map.Remap(animationScript.Get()));
    _simpleOrInfinity.Reset(map.Remap(_simpleOrInfinity.Get()));
    _skuTimer.Reset(map.Remap(_skuTimer.Get()));
    _genericUISkuItem.Reset(map.Remap(_genericUISkuItem.Get()));
    _target.Reset(map.Remap(_target.Get()));
}

void GenericSKUGridItem::OnDestroy() {
    // A pending delayed call ends with the item instead of outliving it.
    Effects::TweenerExtensions::KillAndClear(_delayTween);
}

std::int64_t GenericSKUGridItem::Balance(SkuId sku) const {
    return inventory ? inventory->GetAmount(sku) : 0;
}

void GenericSKUGridItem::SetupItem(const SkuAsset* skuAsset, std::int32_t amount) {
    if (resetEffect) {
        resetEffect->Play();
    }
    // The asset is copied, so the caller's object need not outlive this call. Null clears the
    // stored SKU, which also keeps later SetRealAmountFromInventory calls from scheduling
    // anything.
    _currentSku = skuAsset ? std::optional<SkuAsset>(*skuAsset) : std::nullopt;
    _amount = amount;
    if (!skuAsset) {
        Engine::Debug::LogWarning("m_sku == null", this);
        return;
    }
    const SkuId sku = skuAsset->sku;
    const bool timer = SkusExtensions::IsTimer(sku);
    if (_simpleOrInfinity) {
        _simpleOrInfinity->Play(!timer);
    }
    take_amount = amount;
    // Only a countable SKU on a bottom item is capped: 150 becomes 99 there, while a tile or a
    // reward item keeps 150.
    if (_bottom && SkusExtensions::IsCountable(sku) && sku != SkuId::Tile) {
        take_amount = Clamp99(amount);
    }
    if (_genericUISkuItem) {
        _genericUISkuItem->SetFromSkuAssets(sku, take_amount, nullptr);
    }
    if (timer && _skuTimer) {
        if (!_bottom) {
            if (amount == -1) {
                _skuTimer->GetGameObject()->SetActive(false);
            } else {
                _skuTimer->ShowTime(std::chrono::duration_cast<std::chrono::seconds>(SkuItem::GetTimer(amount)));
            }
        } else {
            // A bottom item shows the time the player had before this reward: the remaining time less the
            // reward's minutes.
            const SkuDuration left = inventory ? inventory->GetTimer(sku) : SkuDuration::zero();
            // A negative amount counts as zero, so it cannot lengthen the time. With 90 minutes
            // left and a reward of 30, the timer shows 60.
            const SkuDuration before = left - SkuItem::GetTimer(amount < 0 ? 0 : amount);
            _skuTimer->ShowTime(std::chrono::duration_cast<std::chrono::seconds>(before));
        }
    }
}

void GenericSKUGridItem::SetRealAmountFromInventory(float delay) {
    if (!_currentSku) {
        return;
    }
    Engine::ObjectPtr<GenericSKUGridItem> self(this);
    // Killing the earlier tween first leaves at most one pending call, so a repeated request
    // restarts the delay.
    Effects::TweenerExtensions::KillAndClear(_delayTween);
    _delayTween = Effects::BaseEffect::Tweens().DelayedCall(
        delay,
        [self] {
            if (self) {
                self->PlayDelayed();
            }
        },
        true);
}

void GenericSKUGridItem::PlayDelayed() {
    if (onCollectEffect) {
        onCollectEffect->Play();
    }
    if (!_currentSku) {
        return;
    }
    const SkuId sku = _currentSku->sku;
    std::int64_t value = 0;
    if (sku == SkuId::Tile) {
        value = take_amount;
    } else if (_bottom && SkusExtensions::IsCountable(sku)) {
        // A balance of 140 shows as 99 here. In the branch below, the same balance with a reward
        // of 20 gives 120.
        value = std::min<std::int64_t>(Balance(sku), BottomCap);
    } else {
        value = Balance(sku) - _amount;
    }
    // A tile's view stays as SetupItem drew it.
    if (sku != SkuId::Tile && _genericUISkuItem) {
        _genericUISkuItem->SetFromSkuAssets(sku, static_cast<std::int32_t>(value), nullptr);
    }
    // The SKUs named here return before the timer step, so only the remaining ones can start a
    // countdown.
    switch (sku) {
    case SkuId::Tile:
    case SkuId::ExclusiveItem:
    case SkuId::BramwellPass:
    case SkuId::WeeklyBonusLetter:
        if (_customEffect) {
            _customEffect->Play();
        }
        return;
    case SkuId::WheelOfFortune:
        return;
    default:
        break;
    }
    if (SkusExtensions::IsTimer(sku) && _skuTimer) {
        // The timer takes shared ownership of the inventory, because it goes on reading the
        // remaining time after this call.
        _skuTimer->SetupTimer(sku, inventory);
    }
}

void GenericSKUGridItem::StartEffect(float delay) {
    if (_startEffect) {
        _startEffect->SetDelay(delay);
        _startEffect->Play();
    }
}

void GenericSKUGridItem::SetDelay(float delay) {
    if (animationScript) {
        animationScript->SetDelay(delay);
    }
}

void GenericSKUGridItem::CustomPlay() {
    if (_tail) {
        _tail->SetActive(true);
    }
    if (_customEffect) {
        _customEffect->Play();
    }
}

void GenericSKUGridItem::PlayMoveAnimation(Engine::Transform* endPoint) {
    if (_tail) {
        _tail->SetActive(true);
    }
    if (!animationScript) {
        return;
    }
    // The start anchor is set only together with an end point. With null, both anchors keep their
    // values, including an end given earlier by SetupTargetMove.
    if (endPoint) {
        animationScript->SetStartAnchor(GetGameObject()->GetTransform());
        animationScript->SetEndAnchor(endPoint);
    }
    animationScript->Play();
}

void GenericSKUGridItem::SetupTargetMove(Engine::Transform* target) {
    if (animationScript) {
        animationScript->SetEndAnchor(target);
    }
    // Stored even when there is no arc effect, since TargetItem reads it.
    _target.Reset(target);
}

std::string GenericSKUGridItem::SkuGridTextMaterial() const {
    return _genericUISkuItem && _genericUISkuItem->textPro ? _genericUISkuItem->textPro->MaterialName() : std::string();
}

void GenericSKUGridItem::SetSkuGridTextMaterial(const std::string& material) {
    if (_genericUISkuItem && _genericUISkuItem->textPro) {
        _genericUISkuItem->textPro->SetMaterialName(material);
    }
}

GenericSKUGridItem* GenericSKUGridItem::TargetItem() const {
    // None also when the target's object carries no grid item component.
    return _target ? _target->GetGameObject()->GetComponent<GenericSKUGridItem>() : nullptr;
}

} // namespace Corvella::Tillora
