#pragma once

// The booster bar as a UI layout (resources/layouts/booster_bar.json): the layout components "UIHintLayout" and
// "UIHint", and the bar built under the level screen with its buttons bound to the level's boosters.
//
// "UIHintLayout" members: paths _groupLeft, _groupRight, _bubbleGiftMainTransform; _groupLeftTransforms and
// _groupRightTransforms, each {"Root": pose, "PoseOne": [x, y], "PoseTwo": [[x, y] x 2], "PoseThree": [[x, y] x
// 3]} with a pose {"position": [x, y], "scale": [x, y]}; _bubleGiftTwoBoostersPos, _bubleGiftThreeBoostersPos
// ([x, y]). "UIHint" members: "sku" (the SKU's name), "view" ("Fireworks", "MagicWand", "Pecker" or absent),
// "name" and "description" (default texts) with their keys "nameKey" and "descriptionKey", "icon", paths
// _useButton, _iconImage, _amountImage, _plusSign, _coinsSign, _coinsSignText, counterTextGO, counterText, the booster
// tooltip's _tooltipData {"title", "description", "autohide" (seconds, 0 to 60)}, and the sprites _greenIcon,
// _blueIcon, _greenAmount, _blueAmount, _usableIcon, _unusableIcon. A member of the wrong form is rejected with an
// InvalidDataException naming it.

#include "wordgame/boosters/BoosterBarServices.h"
#include "wordgame/boosters/UIHintLayout.h"
#include "wordgame/hints/AHint.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UILayoutLoader.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

namespace Corvella::Lexiweave {

struct BoosterBarLayout {
    static void Register(Engine::UI::UILayoutLoader& loader);

    // Builds the bar under `parent`; each button takes the booster of its SKU, and a button without one is
    // removed. The layout's errors are thrown (nothing of it stays).
    static UIHintLayout* Build(const nlohmann::json& layout, Engine::GameObject* parent,
                               const std::vector<std::shared_ptr<AHint>>& boosters,
                               std::shared_ptr<const BoosterBarServices> services);
};

} // namespace Corvella::Lexiweave
