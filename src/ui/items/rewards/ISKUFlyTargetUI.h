#pragma once

// Where a flying reward of a SKU goes: the point the items fly to, told when an item starts flying and when it
// has arrived. The HUD's counters (SKUFlyTargetUI) and screens of their own (a coins target on a chat screen)
// implement it. Main thread only.

#include "player/skus/SkuItem.h"

namespace Corvella::Engine {
class Transform;
}

namespace Corvella::Tillora {

class ISKUFlyTargetUI {
public:
    virtual ~ISKUFlyTargetUI() = default;
    // The transform the items fly to (null once it is gone).
    virtual Engine::Transform* TargetPoint() const = 0;
    virtual void OnReached(const SkuItem& item) = 0;
    virtual void FlyStarted(const SkuItem& item) = 0;
};

} // namespace Corvella::Tillora
