#pragma once

// The shared popups in the game: their services over the player (coins, variables, lives), the built-in tile
// catalogue (resources/configuration/tiles.json, owned styles in the player's variables), the reward assets
// of found story items (resources/RewardPopupSettings) and the desktop stand-ins (in-app review, e-mail, in-app
// messages); and their layout components and templates on the level's popup manager.

#include "app/PopupTemplates.h"

#include "platform/ui/UILayoutLoader.h"
#include "player/state/Player2.h"
#include "ui/popups/shared/SharedPopupServices.h"
#include "wordgame/lives/LivesManagerLogic.h"
#include "wordgame/screen/WordBoardServices.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace Corvella::App {

struct PlayGameSharedPopups {
    static std::shared_ptr<const Tillora::SharedPopupServices>
    Services(const std::filesystem::path& resources, std::shared_ptr<Tillora::Player2> player,
             ::Assets::Heartwell::Scripts::LivesManagerLogic* lives, std::shared_ptr<Logging::ILogger> logger);
    // The layout components of the shared popups on `loader`, and their templates added to `listed`.
    static void Register(Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& listed,
                         std::shared_ptr<const Tillora::SharedPopupServices> services);
    // What the board shows its popups with (the tile styles on a long press): the installed popup manager.
    static std::shared_ptr<Tillora::IBoardPopups> BoardPopups();
};

} // namespace Corvella::App
