#include "wordgame/levelrush/LevelRushLayouts.h"

#include "ui/popups/framework/PopupLayouts.h"

namespace Corvella::Tillora::Presentation {

using Popups::PopupLayouts;

void LevelRushLayouts::Register(Engine::UI::UILayoutLoader& loader,
                                std::shared_ptr<const LevelRushBuyTimeServices> buyTime) {
    PopupLayouts::Register<LevelRushBuyTimePopup>(
        loader, "LevelRushBuyTimePopup",
        [buyTime](LevelRushBuyTimePopup& popup, Engine::GameObject& go, const nlohmann::json& c,
                  const PopupLayouts::Later& later) {
            PopupLayouts::Reference(go, c, "_saveBonus", later, popup._saveBonus);
            PopupLayouts::Reference(go, c, "_loseBonus", later, popup._loseBonus);
            PopupLayouts::Reference(go, c, "_videoBonus", later, popup._videoBonus);
            PopupLayouts::Reference(go, c, "_saveBonusValue", later, popup._saveBonusValue);
            PopupLayouts::Reference(go, c, "_trophyCupValue", later, popup._trophyCupValue);
            popup.SetServices(buyTime);
        });
}

} // namespace Corvella::Tillora::Presentation
