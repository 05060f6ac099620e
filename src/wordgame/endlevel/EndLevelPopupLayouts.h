#pragma once

// The layout components of the bonus popup, the quit popups' lose-progress badge and the background transition
// popup:
//
//   {"type": "UIBonus", "_uISkuItem": path, "_ribbon": path}
//   {"type": "UIBonusPopup", <popup settings>, "bonuses": [paths], "collectButton": path, "titleTextBack",
//    "titleTextMiddle", "titleTextFront", "titleText": paths, "_delayPlayAnimation": seconds, "_fakeBalance",
//    "_skuAmountText": counter paths, "_fakeBalanceHandler": path, "_coinEffect": effect path}
//   {"type": "UILooseProgressHint", "_progressLooseRoot", "_progressLooseCountText", "_seasonalImage": paths}
//   {"type": "LevelTransitionPopup", <popup settings>, "_colorImage", "_oldBG", "_newBG": image paths,
//    "clips": [{"name": text, "frameRate": above 0, "length": seconds, 0 to 600}]}
//
// A member of the wrong kind fails the layout with an InvalidDataException naming it.

#include "platform/ui/UILayoutLoader.h"

#include "framework/core/Random.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Corvella::Tillora::Presentation {

struct EndLevelPopupLayouts {
    struct Services {
        // The player's coin balance; empty: 0.
        std::function<std::int64_t()> coins;
        // The draw of a default booster for a gift without a SKU; null: the gift is shown as it is.
        std::shared_ptr<IRandom> random;
    };

    static void Register(Engine::UI::UILayoutLoader& loader, Services services);
};

} // namespace Corvella::Tillora::Presentation
