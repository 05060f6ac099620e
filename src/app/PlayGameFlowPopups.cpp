#include "app/FlowPopups.h"

#include "app/GameManager.h"

#include "player/skus/SkuId.h"
#include "player/state/Player2.h"
#include "rewards/NonBlockingRewardStandInPopup.h"
#include "wordgame/endlevel/LevelCompletedPopup.h"
#include "wordgame/popups/LevelFailedPopupLayouts.h"

#include <memory>

namespace Corvella::App {

void RegisterFlowPopups(Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& listed,
                        const LevelPopups::Services& services) {
    Tillora::LevelFailedPopupServices levelFailed;
    levelFailed.screens = services.Screens;
    if (::Assets::Heartwell::Scripts::LivesManagerLogic* lives = services.Lives) {
        Engine::ObjectPtr<::Assets::Heartwell::Scripts::LivesManagerLogic> livesPtr(lives);
        levelFailed.canUserPlayLevel = [livesPtr] {
            auto* logic = livesPtr.Get();
            return logic == nullptr || logic->canPlay();
        };
    }
    if (const auto gameManager = std::dynamic_pointer_cast<GameManager>(services.GameManager)) {
        std::weak_ptr<GameManager> weak = gameManager;
        levelFailed.gameModeTransition = [weak](Tillora::GameMode mode) {
            if (const auto manager = weak.lock()) {
                manager->GameModeTransition(mode);
            }
        };
    }
    Tillora::LevelFailedPopupLayouts::Register(loader, [levelFailed] { return levelFailed; });
    Tillora::NonBlockingRewardStandInPopup::RegisterLayout(loader);
    listed.push_back({Popups::PopupID::level_failed, "level_failed_popup"});
    listed.push_back({Popups::PopupID::non_blocking_reward_popup, "non_blocking_reward_popup"});
    // The level-completed popup after a won level (the end of a level, PlayGameEndLevel.cpp).
    std::weak_ptr<Tillora::Player2> player = services.Player;
    Tillora::LevelCompletedPopup::RegisterLayout(loader, [player] {
        Tillora::LevelCompletedPopupServices popup;
        popup.LastLevelWon = [player] {
            const auto locked = player.lock();
            return locked ? locked->Level() : 0;
        };
        const auto balance = [player](Tillora::SkuId sku) {
            const auto locked = player.lock();
            return locked ? locked->Inventory().GetSkuAmount(sku) : std::int64_t{0};
        };
        popup.CoinBalance = [balance] { return balance(Tillora::SkuId::Coins); };
        popup.ShovelBalance = [balance] { return balance(Tillora::SkuId::Shovel); };
        return popup;
    });
    listed.push_back({Popups::PopupID::level_complete, "level_complete"});
}

} // namespace Corvella::App
