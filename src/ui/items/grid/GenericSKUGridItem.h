#pragma once

// One SKU of a reward popup's grid: an icon with its amount (or timer) that can fly to a target, play its
// collect effects and later switch from the reward's amount to the player's real balance. A bottom item
// shows a balance rather than a reward, capped at 99 for countable SKUs. Main thread only.

#include "platform/engine/Behaviour.h"
#include "player/record/IPlayerInventory.h"
#include "ui/effects/BaseEffect.h"
#include "ui/effects/BoolEffectVariants.h"
#include "ui/effects/MoveByArcEffect.h"
#include "ui/effects/RunTime.h"
#include "ui/items/SkuAssetData_SO.h"
#include "ui/items/grid/BoosterItemTimer.h"
#include "ui/items/sku/GenericUISkuItem.h"

#include "platform/tween/Tween.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

class GenericSKUGridItem : public Engine::Behaviour {
public:
    static constexpr std::int32_t BottomCap = 99;

    GenericSKUGridItem() = default;
    GenericSKUGridItem(const GenericSKUGridItem&) = default;

    // Scene references.
    Engine::ObjectPtr<Engine::GameObject> v_mark;
    Engine::ObjectPtr<Engine::GameObject> _tail;
    Engine::ObjectPtr<Effects::BaseEffect> _startEffect;
    Engine::ObjectPtr<Effects::BaseEffect> resetEffect;
    Engine::ObjectPtr<Effects::BaseEffect> _customEffect;
    Engine::ObjectPtr<Effects::BaseEffect> onCollectEffect;
    Engine::ObjectPtr<Effects::MoveByArcEffect> animationScript;
    Engine::ObjectPtr<Effects::BoolEffectVariants> _simpleOrInfinity;
    Engine::ObjectPtr<BoosterItemTimer> _skuTimer;
    bool _bottom = false;
    Engine::ObjectPtr<GenericUISkuItem> _genericUISkuItem;
    // The player's balances (set by the owner); none reads as empty.
    std::shared_ptr<const IPlayerInventory> inventory;

    // Draws the SKU with the amount (a missing SKU only logs a warning).
    void SetupItem(const SkuAsset* skuAsset, std::int32_t amount);
    // PlayDelayed after `delay` seconds of unscaled time (when a SKU is set).
    void SetRealAmountFromInventory(float delay);
    // Plays the collect effect and shows the real balance.
    void PlayDelayed();
    static std::int32_t Clamp99(std::int32_t amount) { return amount < BottomCap ? amount : BottomCap; }
    void StartEffect(float delay);
    // The arc move's delay.
    void SetDelay(float delay);
    void CustomPlay();
    // The arc move from this item to `endPoint` (the configured end when none).
    void PlayMoveAnimation(Engine::Transform* endPoint);
    void SetupTargetMove(Engine::Transform* target);

    // The font material of the inner view's counter.
    std::string SkuGridTextMaterial() const;
    void SetSkuGridTextMaterial(const std::string& material);
    // The grid item on the target, or none.
    GenericSKUGridItem* TargetItem() const;

    const std::optional<SkuAsset>& CurrentSku() const noexcept { return _currentSku; }
    std::int32_t TakeAmount() const noexcept { return take_amount; }

protected:
    void OnCloned(const Engine::CloneMap& map) override;
    void OnDestroy() override;

private:
    std::int64_t Balance(SkuId sku) const;

    std::optional<SkuAsset> _currentSku;
    Engine::ObjectPtr<Engine::Transform> _target;
    Effects::RunTime<Engine::Tween> _delayTween;
    std::int32_t _amount = 0;
    std::int32_t take_amount = -1;
};

} // namespace Corvella::Tillora
