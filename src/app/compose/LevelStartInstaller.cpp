// The out-of-lives and start-level popups in the game: their layouts and templates with the popup manager, the
// services they are handed (the player's progress and inventory, the prices, the pre-game boosters, the
// configuration's segment lists, the level screen, the game manager's switches), and the show of one for the
// lobby's play path. The game has no rewarded videos and no cloud sign-in, so the popups offer neither.

#include "app/compose/LevelStartInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/GameRewardedVideoAds.h"
#include "app/PlayGame.h"
#include "app/PlayGameStartLevel.h"

#include "app/FarmScene.h"
#include "app/GameApplicationInfo.h"
#include "app/LevelScreenView.h"
#include "app/modes/GameManager.h"
#include "features/segments/app/SegmentCollection.h"

#include "wordgame/game/LevelPopupData.h"
#include "wordgame/game/WordGame.h"
#include "wordgame/level/RunWordGameAction.h"
#include "wordgame/level/WordGameLevelController.h"
#include "wordgame/popups/StartLevelPopupData.h"
#include "wordgame/popups/StartLevelPopupLayouts.h"

#include "ads/IRewardedVideoAds.h"
#include "farm/scene/controller/FarmControllerServices.h"
#include "puzzle/engine/WordPuzzleGame.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

#include <charconv>

#include "app/compose/IGameFarm.h"
#include "app/compose/IGameSceneManagers.h"
#include "app/compose/ILevelScreens.h"
#include "app/compose/ILevelServices.h"

namespace Corvella::App {

using namespace Corvella::Tillora;

namespace {

// Gathers the out-of-lives popup's services at the moment of the call. If the game is already
// gone, the caller gets a default struct with nothing filled in. The functions stored here lock
// weak pointers when they run, so they keep neither the profile nor the game manager alive and do
// nothing once those have gone.
OutOfLivesPopupServices OutOfLivesPopupServicesOf(const std::weak_ptr<PlayGame>& weak) {
    OutOfLivesPopupServices services;
    const auto self = weak.lock();
    if (!self) {
        return services;
    }
    services.player = self->Data()->Record();
    services.costs = self->Data()->SkuCosts();
    services.ads = std::make_shared<GameRewardedVideoAds>();
    const std::weak_ptr<Tillora::Player> profile = self->Data()->Profile();
    services.addLives = [profile](std::int64_t amount) {
        if (const auto player = profile.lock()) {
            player->AddLives(amount);
        }
    };
    // The out-of-moves offer sits beside the popup manager.
    if (Popups::PopupManager* manager = Popups::PopupEnvironment::Manager()) {
        services.outOfMoves.Reset(manager->GetGameObject()->GetComponent<OutOfMovesController>());
    }
    if (const auto view = FoundLevelScreen()) {
        services.screens = view->ScreenProvider();
    }
    const std::weak_ptr<Modes::GameManager> gameManager = self->ManagerSide()->Manager();
    // A restart is a switch to the mode that is already running, with default flags.
    services.restartWordMode = [gameManager] {
        if (const auto manager = gameManager.lock()) {
            manager->SwitchGameMode(manager->CurrentGameMode(), GameModeSwitch{});
        }
    };
    return services;
}

// Mixes two kinds of service. The boosters, the player and the screen provider are picked up once,
// as this runs, while the lambdas look up the level's completion, the costs, the segments and the
// configuration at each call and so see later changes. A game that is gone gives a default struct,
// without even the clock.
StartLevelPopupServices StartLevelPopupServicesOf(const std::weak_ptr<PlayGame>& weak, std::shared_ptr<IClock> clock) {
    StartLevelPopupServices services;
    const auto self = weak.lock();
    if (!self) {
        return services;
    }
    const std::weak_ptr<Tillora::Player> profile = self->Data()->Profile();
    // Gives 0 when the profile has gone, which reads as no level won.
    services.lastLevelWon = [profile] {
        const auto player = profile.lock();
        return player ? player->LastLevelWon() : 0;
    };
    services.application = self->Data()->ApplicationInfo();
    // The same level download as the farm controllers'.
    if (FoundFarmScene() && FoundFarmScene()->CompleteControllerServices()) {
        // A scratch struct: the farm scene fills it, two of its functions are taken out and the
        // rest is dropped. Without a farm scene, or while it has no completing function, both
        // fields keep their defaults.
        FarmControllerServices level;
        FoundFarmScene()->CompleteControllerServices()(level);
        services.isNextLevelLoaded = level.IsNextLevelDownloaded;
        services.retryNextLevelDownloading = level.RestartLevelDownload;
    }
    services.boosters = FoundPreGameBoosters();
    services.player = self->Data()->Profile();
    // Played on after a won level, the booster popup names the coming level.
    services.isRunningLevelCompleted = [weak] {
        // Any link may be absent (game, screen, word game, puzzle), and a missing one gives false,
        // so a popup opened with no level screen standing counts as not completed.
        const auto view = weak.lock() ? FoundLevelScreen() : nullptr;
        Tillora::WordGame* screen = view ? view->Game() : nullptr;
        const WordPuzzle::WordPuzzleGame* puzzle = screen ? screen->CurrentPuzzleGame() : nullptr;
        return puzzle && puzzle->IsCompleted();
    };
    const std::weak_ptr<SkuCostProvider> costs = self->Data()->SkuCosts();
    // True means that a price is listed for the item, not that the player can pay it.
    services.hasCoinCost = [costs](SkuId sku) {
        const auto prices = costs.lock();
        return prices && prices->GetCostInfo(sku).has_value();
    };
    // `key` names a configuration entry whose value is the segment list. A missing or empty list,
    // or no segments to query, gives false.
    services.isPlayerInSegments = [weak](const std::string& key) {
        const auto game = weak.lock();
        const std::optional<std::string> list = game ? game->Data()->ConfigurationValue(key) : std::nullopt;
        const auto query = game && game->Data()->Segments() ? game->Data()->Segments()->Query() : nullptr;
        return list && !list->empty() && query && RunWordGameAction::IsInAnySegment(*query, *list);
    };
    // Reads the number at the start of the text: "12" and "12abc" both give 12. An empty text,
    // "abc" or "99999999999" (too big for 32 bits) makes from_chars report an error and gives the
    // fallback, as a missing entry does.
    services.configInt = [weak](const std::string& key, std::int32_t fallback) {
        const auto game = weak.lock();
        const std::optional<std::string> text = game ? game->Data()->ConfigurationValue(key) : std::nullopt;
        std::int32_t value = fallback;
        if (text && std::from_chars(text->data(), text->data() + text->size(), value).ec != std::errc()) {
            return fallback;
        }
        return value;
    };
    if (const auto view = FoundLevelScreen()) {
        services.screens = view->ScreenProvider();
    }
    const std::weak_ptr<Modes::GameManager> gameManager = self->ManagerSide()->Manager();
    services.gameModeTransition = [gameManager](GameMode mode, const GameModeSwitch& flags) {
        if (const auto manager = gameManager.lock()) {
            manager->SwitchGameMode(mode, flags);
        }
    };
    // For a plain word game this returns the switch controller's own task, which the caller can
    // wait for. A saga, another mode or a missing controller goes straight to the game manager,
    // and the returned task is already complete: Word with `isSaga` true takes this second path
    // with the saga flag set.
    services.switchToWordGame = [weak, gameManager](GameMode mode, bool isSaga) -> Task<> {
        const auto game = weak.lock();
        const auto switches = game ? game->Shell()->SwitchController() : nullptr;
        if (mode == GameMode::Word && !isSaga && switches) {
            return switches->SwitchToWordGame();
        }
        if (const auto manager = gameManager.lock()) {
            GameModeSwitch flags;
            flags.isSaga = isSaga;
            manager->SwitchGameMode(mode, flags);
        }
        return Task<>::CompletedTask();
    };
    // Held weakly from this moment: if the level services are let go, or had no controller yet,
    // the difficulty reads as Normal.
    const std::weak_ptr<WordGameLevelController> levels = FoundLevelController();
    services.nextLevelDifficulty = [levels](CancellationToken token) -> Task<WordGameLevelDifficultyStates> {
        if (const auto controller = levels.lock()) {
            return controller->GetNextLevelDifficulty(token);
        }
        return Task<WordGameLevelDifficultyStates>::FromResult(WordGameLevelDifficultyStates::Normal);
    };
    services.login = std::make_shared<NoSignInLoginCommon>();
    // No cloud sign-in completes in this game: subscribeSignInCompleted stays empty.
    services.placements = self->Data()->Placements();
    services.clock = std::move(clock);
    services.logger = self->Shell()->WordGameLogger();
    return services;
}

class LevelStartInstaller final : public GameInstaller {
public:
    // Chains onto the popups listed so far: the old function moves into the new one and runs
    // first, so earlier entries stay ahead of these three. `inner` is empty when nothing was
    // listed before.
    void ListPopups(GameInstall& install, ListedPopups& popups) override {
        const std::weak_ptr<PlayGame> weak = install.Game();
        const std::shared_ptr<IClock> clock = install.Facts().Clock;
        popups = [weak, clock, inner = std::move(popups)](Engine::UI::UILayoutLoader& loader,
                                                          std::vector<PopupTemplate>& listed) {
            if (inner) {
                inner(loader, listed);
            }
            // The layouts get functions instead of finished services, so the game's state is read
            // when they ask for it and not while the popups are being listed.
            StartLevelPopupLayouts::Register(
                loader, [weak] { return OutOfLivesPopupServicesOf(weak); },
                [weak, clock] { return StartLevelPopupServicesOf(weak, clock); });
            listed.push_back({Popups::PopupID::out_of_lives, "out_of_lives_popup"});
            listed.push_back({Popups::PopupID::start_game, "start_game_popup"});
            listed.push_back({Popups::PopupID::play_game_pboosters, "play_game_pboosters_popup"});
        };
    }
};

} // namespace

std::unique_ptr<GameInstaller> MakeLevelStartInstaller() {
    return std::make_unique<LevelStartInstaller>();
}

} // namespace Corvella::App
