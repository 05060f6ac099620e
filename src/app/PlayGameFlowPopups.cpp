/*
 * Registers the level failed popup: its layout with the loader and its id and name in the list.
 * The services are captured by value, so they outlast the caller's argument.
 */
#include "app/FlowPopups.h"

#include "app/modes/GameManager.h"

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
            // The pointer is resolved on each call; a null result lets the player play instead of
            // blocking the level.
            auto* logic = livesPtr.Get();
            return logic == nullptr || logic->canPlay();
        };
    }
    // The cast yields null for any other kind of manager, and gameModeTransition then stays unset.
    if (const auto gameManager = std::dynamic_pointer_cast<Modes::GameManager>(services.GameManager)) {
        std::weak_ptr<Modes::GameManager> weak = gameManager;
        levelFailed.gameModeTransition = [weak](Tillora::GameMode mode) {
            if (const auto manager = weak.lock()) {
                manager->GameModeTransition(mode);
            }
        };
    }
    Tillora::LevelFailedPopupLayouts::Register(loader, [levelFailed] { return levelFailed; });
    listed.push_back({Popups::PopupID::level_failed, "level_failed_popup"});
}

} // namespace Corvella::App
