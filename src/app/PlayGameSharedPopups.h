#pragma once

// The shared popups in the game: their services over the player (coins, variables, lives), the tile styles (the
// composed feature the game hands in; none without one), the reward assets
// of found story items (resources/RewardPopupSettings) and the desktop stand-ins (in-app review, e-mail, in-app
// messages); and their layout components and templates on the level's popup manager, with the new-tile popup
// (resources/layouts/new_tile_popup.json) a bought style opens. The follow-ups the shared actions take are made
// here: the new-tile presentation of a won style and the store at the no-ads bundle (a stand-in message while
// the game has no store).

#include "app/PopupTemplates.h"

#include "platform/ui/UILayoutLoader.h"
#include "player/state/Player2.h"
#include "store/actions/BaseSkuBundleRewardAction.h"
#include "ui/popups/shared/SharedPopupServices.h"
#include "wordgame/lives/LivesManagerLogic.h"
#include "wordgame/screen/WordBoardServices.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace Corvella::App {

struct PlayGameSharedPopups {
    static std::shared_ptr<const Tillora::SharedPopupServices>
    Services(const std::filesystem::path& resources, std::shared_ptr<Tillora::Player2> player,
             ::Assets::Heartwell::Scripts::LivesManagerLogic* lives, std::shared_ptr<Logging::ILogger> logger,
             std::shared_ptr<Tillora::Presentation::TileFeature> tiles = nullptr);
    // The layout components of the shared popups on `loader`, and their templates added to `listed`.
    static void Register(Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& listed,
                         std::shared_ptr<const Tillora::SharedPopupServices> services);
    // What the board shows its popups with (the tile styles on a long press): the installed popup manager.
    static std::shared_ptr<Tillora::IBoardPopups> BoardPopups();
    // The new-tile presentation of a won style ("new_tile", following `tiles`), for the bundle reward actions.
    static Tillora::BaseSkuBundleRewardAction::NewTileActionFactory
    NewTileActions(std::shared_ptr<Tillora::Presentation::TileFeature> tiles);
    // The store opened at the no-ads bundle with the funnel given, for the no-internet popup's action: the store
    // action over the installed store feature (StoreEnvironment) when it is initialized and enabled, else the
    // purchasing-unavailable message.
    static std::function<Tillora::UiActionPtr(Tillora::FunnelPtr)> NoAdsStore();
};

} // namespace Corvella::App
