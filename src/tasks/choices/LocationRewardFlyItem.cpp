/*
 * Switches the item's trail on or off and, after cloning, passes its four object references
 * through the clone map to the clone's own objects.
 */
#include "tasks/choices/LocationRewardFlyItem.h"

namespace Corvella::Tillora {

void LocationRewardFlyItem::SetTrailVisible(bool visible) {
    if (_trail) {
        _trail->SetActive(visible);
    }
}

void LocationRewardFlyItem::OnCloned(const Engine::CloneMap& map) {
    Sku.Reset(map.Remap(Sku.Get()));
    FXIn.Reset(map.Remap(FXIn.Get()));
    FXOut.Reset(map.Remap(FXOut.Get()));
    _trail.Reset(map.Remap(_trail.Get()));
}

} // namespace Corvella::Tillora
