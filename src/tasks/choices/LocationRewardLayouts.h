#pragma once

// The location reward popup and its fly item as layout components (paths relative to the component's
// object; every member optional; a member of the wrong kind or a path that names nothing of the kind wanted
// fails the layout):
//   LocationRewardFlyItem {sku (a GenericUISkuItem), trail, inDuration, outDuration (seconds, 0.5 and 0.6)}:
//       also puts the item's two arc flights (in, out) on its object.
//   LocationRewardPopup {the shared popup members, collectButton, layout (a DynamicGridLayout), outCoins,
//       outShovels, poolRoot, outPosition, chest, flyItem (a LocationRewardFlyItem), coinsCounter,
//       shovelsCounter (UITextCounterEffect), title (label), rewardShowTime, outFlyDelayIncrement,
//       clips: [{"name": "in", "frames": 30, "frameRate": 60, "loop": false}, ...]}: the clips become the states
//       of an animator on the popup's object.

#include "tasks/choices/LocationRewardPopup.h"

#include "platform/ui/UILayoutLoader.h"

#include <functional>

namespace Corvella::Tillora {

struct LocationRewardLayouts {
    // `services` is asked at every showing of a popup built from the layout (none: the popup has none).
    static void Register(Engine::UI::UILayoutLoader& loader,
                         std::function<LocationRewardPopupServices()> services = nullptr);
};

} // namespace Corvella::Tillora
