/*
 * Builds the level screen for each level, offers it to code that looks it up on the application
 * root, and takes it down again. One holder is created and registered when the screens are
 * installed; its Load collects services from the running game, layers the HUD, lets the installers
 * add their share, and then builds and attaches the view. Release ends a screen through the
 * installers and the view, while Drop only lets go of it. The current view and a lifetime token
 * are set and cleared as a pair, and plugin handles share the token. The game is held weakly and
 * locked per call.
 */
#include "app/compose/LevelScreensInstaller.h"

#include "app/compose/GameInstaller.h"
#include "app/compose/ILevelBackgrounds.h"
#include "app/compose/ILevelBoosters.h"
#include "app/compose/ILevelScreens.h"

#include "app/GameApplicationInfo.h"
#include "app/GameBackgroundPicture.h"
#include "app/LevelScreenView.h"
#include "app/LobbyStates.h"
#include "app/PlayGame.h"
#include "app/PlayGameEndLevelViews.h"
#include "app/PlayGameSharedPopups.h"
#include "app/modes/GameManager.h"

#include "analytics/app/CVEventManager.h"
#include "app/RootEventManager.h"
#include "features/segments/app/SegmentCollection.h"
#include "framework/app/ServiceProviderExtensions.h"
#include "platform/ui/UILayoutLoader.h"
#include "player/skus/SkuCostProvider.h"
#include "puzzle/plugins/WordGameServices.h"
#include "store/IStoreScreen.h"
#include "tasks/lobby/VistaraUIController.h"
#include "ui/popups/framework/PopupServices.h"
#include "wordgame/boosters/BuyBoostersByCoinsPopup.h"
#include "wordgame/boosters/PopupManagerBoosterTooltips.h"
#include "wordgame/boosters/pregame/PreGameBoosterController.h"
#include "wordgame/boosters/pregame/PreGameBoostersHud.h"
#include "wordgame/definitions/WordDefinitionPopup.h"
#include "wordgame/game/LivesManagerLogicLives.h"
#include "wordgame/game/PopupManagerWordGamePopups.h"
#include "wordgame/game/WordGameLevelFlow.h"
#include "wordgame/hints/PopupManagerHintPopups.h"
#include "wordgame/level/WordGamePuzzleLoader.h"

#include <nlohmann/json.hpp>

#include "app/compose/IGameSceneManagers.h"
#include "app/compose/ILevelServices.h"
#include "app/compose/ISharedPopups.h"

namespace Corvella::App {

namespace {

// The lobby's shovel counter as the level screen's coin controller refreshes it: the root's farm UI controller,
// looked up on each call (the lobby may be gone).
class RootShovelCounter final : public Tillora::Presentation::IVistaraUIController {
public:
    // With no controller the value is dropped, not kept for a later one.
    void SetShovelsText(std::int64_t value) override {
        if (Tillora::VistaraUIController* counter = AM::VistaraUIController()) {
            counter->SetShovelsText(value);
        }
    }
    void UpdateShovelText(bool animate) override {
        if (Tillora::VistaraUIController* counter = AM::VistaraUIController()) {
            counter->UpdateShovelText(animate);
        }
    }
};

// Load, Release and Drop are the places where the current view changes. Code that outlives a level
// should go through this holder, since the view behind it is replaced at each Load.
class LevelScreens final : public ILevelScreens {
public:
    // The two layouts are read here, once for all levels. An exception from either read leaves the
    // constructor, so no holder comes to exist; the booster bar's layout is instead read in Load,
    // where a failure is caught.
    LevelScreens(const GameContext& facts, std::weak_ptr<PlayGame> game, GameInstallers* installers,
                 Engine::GameObject& uiRoot)
        : facts_(facts), game_(std::move(game)), installers_(installers), uiRoot_(&uiRoot) {
        const auto layouts = facts_.Resources / "layouts";
        layout_ = Engine::UI::UILayoutLoader::ReadLayout(layouts / "word_game_screen.json");
        movesLayout_ = Engine::UI::UILayoutLoader::ReadLayout(layouts / "level_moves_counter.json");
    }

    std::shared_ptr<LevelScreenView> Load() override {
        // Happens before the game is checked, so even a Load that returns null has ended the
        // previous screen.
        Release();
        const auto game = game_.lock();
        if (!game) {
            return nullptr;
        }
        LevelScreenView::Services services;
        services.Configuration = game->Data()->Configuration();
        services.Messenger = facts_.Messenger;
        services.Localization = game->Data()->Texts();
        services.Analytics = game->Data()->Analytics();
        services.Game = LevelServices();
        // The HUD is built up in layers, innermost first: the one from LevelServices, then the
        // pre-game boosters' wrapper, then the gameplay wrapper. The order of these assignments is
        // the order of nesting.
        services.Game.Hud = std::make_shared<Lexiweave::PreGameBoostersHud>(services.Game.Hud, FoundPreGameBoosters());
        // The gameplay HUD and the word praise take the HUD's show, hide, praise and skipped end.
        const auto gameplayHud = WrapWithGameplayHud(services.Game.Hud);
        // The wrapper also stays in a local variable, because it is attached to the view's root
        // after the services have been moved away.
        services.Game.Hud = gameplayHud;
        if (installers_) {
            // Called after both wrappers are in place, so the installers receive the layered HUD;
            // any earlier and they would get one without these layers.
            installers_->AddLevelScreenServices(services.Game);
        }
        services.Player = game->Data()->Record();
        services.ShovelCounter = std::make_shared<RootShovelCounter>();
        services.DebugLevelText = facts_.Debug;
        // Evaluated at each call, so a picture that changes later is picked up. The weak capture
        // keeps the view from holding the game, and a missing game, background service or picture
        // gives no color.
        services.BackgroundColor = [weak = game_]() -> std::optional<Engine::Color> {
            const auto backgrounds = weak.lock() ? FindLevelBackgrounds() : nullptr;
            const GameBackgroundPicture* picture = backgrounds ? backgrounds->LevelPicture() : nullptr;
            return picture ? std::optional<Engine::Color>(picture->color) : std::nullopt;
        };
        // May be null; the hints then get no game manager and the screen's Boosters field keeps
        // its default.
        const auto boosters = FindLevelBoosters();
        services.Hints.GameManager = boosters ? boosters->HintGameManager() : nullptr;
        services.Hints.Popups =
            std::make_shared<Lexiweave::PopupManagerHintPopups>([](std::vector<std::vector<std::string>> entries) {
                return std::make_shared<Tillora::WordDefinitionPopupInData>(std::move(entries));
            });
        services.Hints.Network =
            ServiceProviderExtensions::GetService<Tillora::INetworkReachability>(game->Shell()->ServiceProvider());
        services.Hints.Random = facts_.Random;
        services.Hints.Loggers = facts_.LoggerFactory;
        if (boosters) {
            services.Boosters = boosters->Boosters();
        }
        services.BoardPopups = PlayGameSharedPopups::BoardPopups();
        services.Tiles = FoundTiles();
        // A damaged booster bar layout is logged and the level is played without the bar.
        try {
            // The layout is read before the bar's services are made, so a failed read leaves both
            // fields at their defaults.
            services.BoosterBarLayout =
                Engine::UI::UILayoutLoader::ReadLayout(facts_.Resources / "layouts" / "booster_bar.json");
            services.BoosterBar = BoosterBarServices(*game);
        } catch (const std::exception& error) {
            // Without a logger the failure passes silently, and the level still loads.
            if (const auto& logger = game->Shell()->WordGameLogger()) {
                logger->LogError(std::string("The booster bar could not be read: ") + error.what());
            }
        }
        // The services are moved from here on; later steps use the view or the local gameplayHud.
        auto view = std::make_shared<LevelScreenView>(layout_, movesLayout_, uiRoot_.Get(), std::move(services));
        // Set before the attach calls below, so an installer that looks up the current screen
        // during them finds this one.
        current_ = view;
        // A new token per screen: weak references to an earlier screen's token stay expired.
        lifetime_ = std::make_shared<int>(0);
        // Attaches the gameplay layer itself and not the outermost HUD, which the installers may
        // have replaced.
        AttachGameplayHud(view->Root(), *gameplayHud);
        // The level's states live with its screen: idle while no placement action runs, its in-app badge beside.
        if (const auto& features = game->Features()->FeatureRoot()) {
            ScreenStatesHost::BuildLevel(view->Root(), features);
        }
        if (installers_) {
            // Two separate rounds: the second call starts only when the first has returned, so
            // work done in the second can rely on the attaching being finished.
            installers_->AttachLevelScreen(view);
            installers_->LevelScreenAttached(view);
        }
        return view;
    }

    void Release() override {
        // The installers go first, while the view still stands. If the game has already expired
        // they are skipped, but the view is still released.
        if (installers_ && !game_.expired()) {
            installers_->ReleaseLevelScreen();
        }
        if (current_) {
            current_->Release();
        }
        current_.reset();
        lifetime_.reset();
    }

    // The game ends: the screen is let go of as it is (the game manager has released its level first).
    void Drop() {
        // The pointer is cleared because this holder may be shared and outlast the installers; a
        // later Load or Release then passes them by.
        installers_ = nullptr;
        current_.reset();
        lifetime_.reset();
    }

    // Returned by value, so a caller's copy keeps pointing to the same screen after the next Load.
    std::shared_ptr<LevelScreenView> Current() const override { return current_; }
    std::shared_ptr<int> Lifetime() const override { return lifetime_; }

    std::shared_ptr<Tillora::IWordGame> PluginScreen() const override {
        Tillora::IWordGame* game = current_ ? current_->PluginScreen() : nullptr;
        if (!game || !lifetime_) {
            return nullptr;
        }
        // The aliasing constructor makes a pointer that leads to the screen's game but shares
        // ownership of the token. Holding it keeps the token alive, not the view. A weak pointer
        // made from it expires once Release resets lifetime_, provided no strong handle is left:
        // with one such handle the count goes from 2 to 1 and the weak pointer still locks.
        return std::shared_ptr<Tillora::IWordGame>(lifetime_, game);
    }

    // When the game is gone the result is a default set of services, without the installers'
    // additions.
    Tillora::WordGameServices LevelServices() override {
        Tillora::WordGameServices level;
        const auto game = game_.lock();
        if (!game) {
            return level;
        }
        level.PlayerProfile = game->Data()->Profile();
        // A new flow per call, over whatever puzzle loader and level feature are found at that
        // moment.
        level.LevelFlow = std::make_shared<Tillora::WordGameLevelFlow>(FoundPuzzleLoader(), FoundLevelFeature());
        level.GameManager = game->ManagerSide()->Manager();
        level.Application = game->Data()->ApplicationInfo();
        level.AppInfo = game->Data()->ApplicationInfo();
        // Delayed calls "on the application object" (the level-complete popup) outlive the level screen: they run
        // on the popup manager's frames, installed with the popups.
        level.Coroutines = Popups::PopupEnvironment::Current().coroutines;
        level.Placements = game->Data()->Placements();
        level.PopupShower = std::make_shared<Tillora::PopupManagerWordGamePopups>();
        level.Lives = std::make_shared<Tillora::LivesManagerLogicLives>(AM::LivesManagerLogic());
        level.Messenger = facts_.Messenger;
        level.AnalyticsProvider = game->Data()->Analytics();
        level.Logger = game->Shell()->WordGameLogger();
        level.Configuration = game->Data()->Configuration();
        level.SegmentQueries = game->Data()->Segments();
        level.SkuCosts = game->Data()->SkuCosts();
        level.InGameBoosters = game->Data()->InGameBoosters();
        // The attribution counts the levels completed in this run (the root's event manager's provider).
        level.LevelsInSessionCompleted = [] {
            // Looked up when the callback runs, so it captures nothing and may outlive the screen.
            // If the root, the event manager or its provider is missing, the level is not counted.
            AM* root = AM::AliveInstance();
            const auto events = root ? root->GetService<Tillora::Infrastructure::CVEventManager>() : nullptr;
            if (events && events->SingularImpl()) {
                events->SingularImpl()->LevelsInSessionCompletedEvent();
            }
        };
        if (installers_) {
            // Last, so that the installers can see and change the services filled in above.
            installers_->AddLevelServices(level);
        }
        return level;
    }

    // Works without a loaded screen: a separate set of level services is built for the
    // interstitials.
    Task<> ShowPreLevelInterstitialsAsync(Tillora::LevelType levelType) override {
        return LevelScreenView::ShowPreLevelInterstitialsAsync(levelType, LevelServices());
    }

private:
    // Builds the bar's services anew for each Load; the result is const, so it is not changed
    // through this pointer once handed to the screen.
    std::shared_ptr<const Lexiweave::BoosterBarServices> BoosterBarServices(PlayGame& game) {
        auto services = std::make_shared<Lexiweave::BoosterBarServices>();
        const auto boosters = FindLevelBoosters();
        services->GameManager = boosters ? boosters->HintGameManager() : nullptr;
        // The store screen the composition registered with the root.
        AM* root = AM::AliveInstance();
        // Null when no root is alive.
        services->Store = root ? root->GetService<Store::IStoreScreen>() : nullptr;
        services->Tooltips = std::make_shared<Lexiweave::PopupManagerBoosterTooltips>();
        services->BoostersPurchasing = game.Features()->BoostersPurchasing();
        services->PreGameBoosters = std::make_shared<Lexiweave::NoPreGameBoostersRun>();
        if (std::shared_ptr<Lexiweave::IPreGameBoostersRun> run = FoundPreGameBoosters()) {
            services->PreGameBoosters = std::move(run);
        }
        // Asks the game at each call, so a price is not fixed when the screen is built. The local
        // lock keeps the game alive during the lookup; with the game or its prices gone the answer
        // is empty.
        services->CostInfo = [weak = game_](Tillora::SkuId sku) -> std::optional<Tillora::SkuCostInfo> {
            const auto held = weak.lock();
            return held && held->Data()->SkuCosts() ? held->Data()->SkuCosts()->GetCostInfo(sku) : std::nullopt;
        };
        services->Localization = game.Data()->Texts();
        services->Logger = game.Shell()->WordGameLogger();
        return services;
    }

    GameContext facts_;
    std::weak_ptr<PlayGame> game_;
    // Not owned, and null after Drop, which is why each use checks it first.
    GameInstallers* installers_;
    Engine::ObjectPtr<Engine::GameObject> uiRoot_;
    nlohmann::json layout_;
    nlohmann::json movesLayout_;
    std::shared_ptr<LevelScreenView> current_;
    std::shared_ptr<int> lifetime_;
};

class LevelScreensInstaller final : public GameInstaller {
public:
    void InstallScreens(GameInstall& install, Engine::GameObject& uiRoot) override {
        // Constructed before it is registered, so a layout that fails to read leaves nothing
        // registered.
        screens_ = std::make_shared<LevelScreens>(install.Facts(), install.Game(), install.Installers(), uiRoot);
        install.Register<ILevelScreens>(screens_);
    }

    // Drop empties the holder before this reference goes, since others may still share it and
    // would otherwise keep the view alive. A second call finds screens_ empty and does nothing.
    void Release(GameInstall&) override {
        if (screens_) {
            screens_->Drop();
            screens_.reset();
        }
    }

private:
    std::shared_ptr<LevelScreens> screens_;
};

} // namespace

std::unique_ptr<GameInstaller> MakeLevelScreensInstaller() {
    return std::make_unique<LevelScreensInstaller>();
}

// Looks the service up afresh at each call and gives null when no root is alive.
std::shared_ptr<ILevelScreens> FindLevelScreens() {
    AM* root = AM::AliveInstance();
    return root ? root->GetService<ILevelScreens>() : nullptr;
}

// Also null between levels: from a Release until the next Load the holder exists but has no
// current view, so callers must check the result.
std::shared_ptr<LevelScreenView> FoundLevelScreen() {
    const auto screens = FindLevelScreens();
    return screens ? screens->Current() : nullptr;
}

} // namespace Corvella::App
