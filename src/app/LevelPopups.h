#pragma once

// The popup manager of the game and the popups around a level it shows: the out-of-moves offer
// (resources/layouts/out_of_moves_popup.json, with the offer's outcomes on OutOfMovesController), the quit-level
// and are-you-sure popups and the exit popup (quit_level_popup.json, are_you_sure_popup.json,
// exit_game_popup.json), the framework's message popup (generic_message_popup.json) and, with its services, the
// choices popup of the farm's tasks (choices_popup.json), the level-completed popup after a won level
// (level_complete.json). The templates are
// listed in the addressable catalogue from the resources folder; the popup services are installed while the
// popups live. The exit popup's yes ends the game (a desktop has no background to move to).

#include "app/PopupTemplates.h"
#include "app/compose/IGamePopups.h"

#include "analytics/IAnalyticsProvider.h"
#include "backend/localization/ILocalizationProvider.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UILayoutLoader.h"
#include "player/skus/SkuCostProvider.h"
#include "player/state/Player2.h"
#include "ui/popups/PopupID.h"
#include "ui/popups/framework/PopupServices.h"
#include "wordgame/boosters/BuyBoostersByCoinsPopup.h"
#include "wordgame/endlevel/LevelCompletedPopup.h"
#include "wordgame/lives/LivesManagerLogic.h"
#include "wordgame/moves/MovesSeams.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {
struct ChoicesPopupServices;
struct SharedPopupServices;
} // namespace Corvella::Tillora

namespace Corvella::App {

class LevelPopups final : public IGamePopups {
public:
    struct Services {
        std::shared_ptr<Popups::IGameManager> GameManager;
        std::shared_ptr<Analytics::IAnalyticsProvider> Analytics;
        std::shared_ptr<Popups::IErrorEvents> ErrorEvents;
        std::shared_ptr<const Localization::ILocalizationProvider> Localization;
        std::shared_ptr<Tillora::Player2> Player;
        // The coin prices of the offer; none prices everything 0.
        std::shared_ptr<const Tillora::SkuCostProvider> SkuCosts;
        ::Assets::Heartwell::Scripts::LivesManagerLogic* Lives = nullptr;
        // The level screen now loaded.
        std::shared_ptr<Tillora::IWordGameScreenProvider> Screens;
        std::shared_ptr<Tillora::IScreenNavigation> Navigation;
        std::shared_ptr<Tillora::IPurchasingApi> Purchasing;
        // The choices popup's services; none: the game lists no choices popup.
        std::shared_ptr<const Tillora::ChoicesPopupServices> Choices;
        // What the booster buy popup ("booster_buy") is handed; the booster tooltip ("booster_tooltip") follows
        // the boosters of its game manager.
        Lexiweave::BuyBoostersByCoinsPopupServices BuyBoosters;
        // The woodpecker played after the out-of-moves purchase; none: the purchase stops after the moves.
        std::shared_ptr<Tillora::IWoodpeckerBooster> Woodpecker;
        // The shared popups' services (tile styles, word-order tooltip, rate us, ...); none: not listed.
        std::shared_ptr<const Tillora::SharedPopupServices> SharedPopups;
        // The flow popups of a level and of the lobby, listed before the others (FlowPopups.h); none: not listed.
        std::function<void(Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& listed,
                           const Services& services)>
            FlowPopups;
        // More popups their owners register with the layout loader and add to the listed templates.
        std::function<void(Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& listed)> MorePopups;
        // The farm switch controller the popups read (the missing shovels); none: no farm.
        std::shared_ptr<Tillora::IVistaraSwitchController> SwitchController;
        // What the level-completed popup ("level_complete") reads when it shows; none: the popup is not listed.
        std::function<Tillora::LevelCompletedPopupServices()> LevelCompleted;
    };

    // Builds the popup manager under `parent` (drawn above every screen) and installs the popup services.
    // Without the addressable system the popups are not listed (none can be shown).
    LevelPopups(Engine::GameObject* parent, Services services);
    ~LevelPopups() override;

    bool HasActivePopups() const override;
    bool Show(Popups::PopupID id) override;
    bool ShowMessage(std::string title, std::string text, std::string button) override;
    void ForceCloseAllPopups() override;
    void PrepareForGameMode(Tillora::GameMode mode) override;
    LevelPopups(const LevelPopups&) = delete;
    LevelPopups& operator=(const LevelPopups&) = delete;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace Corvella::App
