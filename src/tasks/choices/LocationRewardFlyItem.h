#pragma once

// One pooled item of the location reward popup: a SKU picture with its amount that flies from the chest to its
// grid position and from there to its counter, with a trail on the way. Main thread only.

#include "platform/engine/Behaviour.h"
#include "ui/effects/MoveByArcEffect.h"
#include "ui/items/sku/GenericUISkuItem.h"

namespace Corvella::Tillora {

class LocationRewardFlyItem : public Engine::Behaviour {
public:
    LocationRewardFlyItem() = default;
    LocationRewardFlyItem(const LocationRewardFlyItem&) = default;

    Engine::ObjectPtr<GenericUISkuItem> Sku;
    Engine::ObjectPtr<Effects::MoveByArcEffect> FXIn;
    Engine::ObjectPtr<Effects::MoveByArcEffect> FXOut;
    Engine::ObjectPtr<Engine::GameObject> _trail;
    // What the item carries.
    bool Coins = false;
    bool Shovels = false;

    void SetTrailVisible(bool visible);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Tillora
