#pragma once

// The level screen as the application loads it for a level: the frame, the letter wheel, the selected letters
// and the board, put together from resources/layouts/word_game_screen.json under the UI root, with the level
// screen's controller (`WordGame`) on its root, wired to those parts and handed its services. The screen is
// inactive until the game manager activates it; its level starts through the frame's play path. A moves
// counter (MovesController) shows the turns left and adds the moves the inventory awards to the level; the
// screen's coin counter shows the player's coins, and its coin controller (CoinController) refreshes the farm
// HUD's shovel counter when the shovels change. The screen stands as the screen manager's current screen ("game")
// from its activation to its release. A hint controller on the root coordinates the boosters: at
// every level start it is given the screen and takes the board's taps. The booster bar (BoosterBarLayout, from
// resources/layouts/booster_bar.json) shows a button per booster unlocked at the level with the count held
// ("Hammer 2"), its instant price ("Bomb 250 coins") or a plus sign ("Fireworks +"); in the text front end a
// typed booster name presses it, "tap <row> <column>" (from 1, as the board is printed) taps a board cell while
// the hammer waits and a typed letter taps that wheel letter while the wand waits.
//
// (The board's own headers stay out of this header: the level plugins' board seams share their names, and the
// application's services are composed where those are included.)

#include "analytics/IAnalyticsProvider.h"
#include "backend/localization/ILocalizationProvider.h"
#include "framework/app/IMessenger.h"
#include "framework/app/IReadOnlyKeyValueStorage.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "player/state/Player2.h"
#include "store/tiles/TileFeature.h"
#include "wordgame/boosters/BoosterBarServices.h"
#include "wordgame/game/WordGameServices.h"
#include "wordgame/hints/AHint.h"
#include "wordgame/hints/HintServices.h"
#include "wordgame/screen/IVistaraUIController.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {
class IWordGame;
class WordGame;
class IWordGameScreenProvider;
class IBoardCollectables;
class IBoardPopups;
} // namespace Corvella::Tillora

namespace Corvella::Lexiweave {
class HintController;
}

namespace Corvella::App {

class LevelScreenView final {
public:
    struct Services {
        std::shared_ptr<const IReadOnlyKeyValueStorage> Configuration;
        std::shared_ptr<IMessenger> Messenger;
        std::shared_ptr<const Localization::ILocalizationProvider> Localization;
        std::shared_ptr<Analytics::IAnalyticsProvider> Analytics;
        // What the level screen's controller is handed.
        Tillora::WordGameServices Game;
        // The player whose moves the moves counter follows and whose coins the coin counter shows; none: no
        // moves counter, and the coin counter shows nothing.
        std::shared_ptr<Tillora::Player2> Player;
        // The farm HUD's shovel counter, which the screen's coin controller refreshes whenever the player's
        // shovels change during the level; none: nothing is refreshed.
        std::shared_ptr<Tillora::Presentation::IVistaraUIController> ShovelCounter;
        // The level's debug line in place of "Level N" (the game's "--debug" flag).
        bool DebugLevelText = false;
        // The colour the level's background stands in with (the shipped backgrounds are colours); none, or no
        // answer: the background's sprite.
        std::function<std::optional<Engine::Color>()> BackgroundColor;
        // What the screen's hint controller is handed, and the in-level boosters its booster bar presses
        // (shared: they outlive the screen; their pending steps are killed when it is released).
        Lexiweave::HintControllerServices Hints;
        std::vector<std::shared_ptr<Lexiweave::AHint>> Boosters;
        // The booster bar's layout and services; either empty: no booster bar.
        nlohmann::json BoosterBarLayout;
        std::shared_ptr<const Lexiweave::BoosterBarServices> BoosterBar;
        // What the board shows its popups with (the tile styles on a long press); none: the board shows none.
        std::shared_ptr<Tillora::IBoardPopups> BoardPopups;
        // The tile styles the board shows (the player's, which the tile styles popup changes); none: one
        // built-in style.
        std::shared_ptr<Tillora::Presentation::TileFeature> Tiles;
    };

    // Builds the screen under `parent`, inactive, with the moves counter of `movesLayout`
    // (resources/layouts/level_moves_counter.json) at its top; the layouts' errors are thrown (nothing of them
    // stays).
    LevelScreenView(const nlohmann::json& layout, const nlohmann::json& movesLayout, Engine::GameObject* parent,
                    Services services);
    ~LevelScreenView();
    LevelScreenView(const LevelScreenView&) = delete;
    LevelScreenView& operator=(const LevelScreenView&) = delete;

    // The level screen's pre-level interstitial for a level of the type, with the services a screen would be
    // handed; completes once it has been shown or skipped.
    static Task<> ShowPreLevelInterstitialsAsync(Tillora::LevelType levelType, Tillora::WordGameServices services);

    // The screen's root, null once released.
    Engine::GameObject* Root() const;
    // The level screen's controller, null once released.
    Tillora::WordGame* Game() const;
    // The level screen as the level plugins reach it, null once released.
    Tillora::IWordGame* PluginScreen() const;
    // The screen's hint controller, null once released.
    Lexiweave::HintController* HintController() const;

    // The steps of a level start, as the game manager's word game (GameModes.cpp) runs them.
    // Registers the screen's moves controller and coin controller with the application (the moves counter
    // initialised as it registers).
    void RegisterControllers();
    // Shows the screen object; it becomes the registered screen manager's current screen.
    void Activate();
    // Initialises the screen frame's UIController.
    void InitializeUIController();
    // Starts the saga level (no life, HUD shown); not awaited.
    void StartSagaLevel(std::int32_t level);
    // The frame's play path: with the lives' permission the next main (or daily-chase) level starts at a life's
    // cost and the answer is true; otherwise the out-of-lives popup opens and the answer is false.
    bool OnMainScreenPlayClicked();
    void ShowHud();

    // The back key on the level screen: the back button's way out of a level in progress (a saved level is
    // left at once); nothing while no level is in progress.
    void Back();

    // The level screen as the moves counter and the popups around a level ask for it.
    std::shared_ptr<Tillora::IWordGameScreenProvider> ScreenProvider() const;

    // Destroys the screen's objects (at the end of the frame); the screen manager has no current screen from
    // now on when this screen was it.
    void Release();

    // The seasonal quest's look for its item on the board's cells (none keeps the item hidden there).
    void SetBoardCollectables(std::shared_ptr<Tillora::IBoardCollectables> collectables);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace Corvella::App
