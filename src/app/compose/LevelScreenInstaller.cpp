// The level screen, made and released per level: each is built over what a level is played with and what every part
// adds to it, in the table's order (LevelScreenExtensions).

#include "app/compose/LevelScreenInstaller.h"

#include "app/compose/GameInstaller.h"
#include "app/compose/GameLevel.h"
#include "app/compose/GameLevelScreens.h"
#include "app/compose/GameParts.h"
#include "app/compose/GameSettings.h"

#include "app/GameApplicationInfo.h"
#include "app/GamePlacements.h"
#include "app/LevelScreenView.h"
#include "app/PlayGame.h"
#include "app/modes/GameManager.h"

#include "analytics/CVEventManager.h"
#include "features/segments/app/SegmentCollection.h"
#include "framework/app/ConfigurationRoot.h"
#include "framework/app/ServiceProviderExtensions.h"
#include "platform/ui/UILayoutLoader.h"
#include "player/profile/Player.h"
#include "player/skus/SkuCostProvider.h"
#include "ui/popups/framework/PopupServices.h"
#include "wordgame/definitions/WordDefinitionPopup.h"
#include "wordgame/game/LivesManagerLogicLives.h"
#include "wordgame/game/PopupManagerWordGamePopups.h"
#include "wordgame/game/WordGameLevelFlow.h"
#include "wordgame/hints/PopupManagerHintPopups.h"
#include "wordgame/level/WordGamePuzzleLoader.h"
#include "wordgame/lives/LivesManagerLogic.h"

#include <nlohmann/json.hpp>

namespace Corvella::App {

namespace {

// Keeps at most one level screen at a time: current_ and lifetime_ are set together in Load and
// emptied together in Release and Drop. The layouts and the scene come from Prepare, so that call
// has to precede the first Load.
class LevelScreens final : public GameLevelScreens {
public:
    // The game is held weakly, so this object does not keep it alive; Extensions() locks it again
    // at each use.
    LevelScreens(const GameFacts& facts, std::weak_ptr<PlayGame> game)
        : facts_(facts), game_(std::move(game)), wordGameLogger_(facts.LoggerFactory->CreateLogger("WordGame")) {}

    // The layouts a level screen is built from, read with the game's screens (a layout that does not read fails
    // them), and the scene the screens go under.
    void Prepare(Engine::GameObject* scene, const std::filesystem::path& layouts) {
        // Both layouts are parsed once here, and each Load builds its view from the same two JSON
        // values.
        layout_ = Engine::UI::UILayoutLoader::ReadLayout(layouts / "word_game_screen.json");
        movesLayout_ = Engine::UI::UILayoutLoader::ReadLayout(layouts / "level_moves_counter.json");
        scene_.Reset(scene);
    }

    std::shared_ptr<LevelScreenView> Load() override {
        // The previous screen goes before anything is gathered for the next one. On a first Load
        // there is no view to release, yet the parts' release hooks still run, so a hook has to
        // cope with having nothing to undo.
        Release();
        LevelScreenView::Services services;
        const auto settings = FindPart<GameSettings>();
        // A part that is not registered leaves a null service here and the load goes on.
        services.Configuration = settings ? settings->Configuration() : nullptr;
        services.Messenger = facts_.Messenger;
        services.Localization = settings ? settings->Texts() : nullptr;
        services.Analytics = FindPart<Analytics::CVEventManager>();
        // LevelServices has already run the parts' game-service hooks, so the screen-service hooks
        // further down find those additions in place.
        services.Game = LevelServices();
        services.Player = FindPart<Tillora::Player2>();
        services.DebugLevelText = facts_.Debug;
        services.Hints.Popups =
            std::make_shared<Lexiweave::PopupManagerHintPopups>([](std::vector<std::vector<std::string>> entries) {
                return std::make_shared<Tillora::WordDefinitionPopupInData>(std::move(entries));
            });
        // Without a level part the hints' Network keeps its default value.
        if (const auto level = FindPart<GameLevel>()) {
            services.Hints.Network =
                ServiceProviderExtensions::GetService<Tillora::INetworkReachability>(level->PluginServices());
        }
        services.Hints.Random = facts_.Random;
        services.Hints.Loggers = facts_.LoggerFactory;
        // Runs after the fields above are filled, so a hook can wrap or replace them, and before
        // the services are moved into the view, after which a change to them would be lost.
        if (const LevelScreenExtensions* extensions = Extensions()) {
            extensions->FillScreenServices(services);
        }
        auto view = std::make_shared<LevelScreenView>(layout_, movesLayout_, scene_.Get(), std::move(services));
        // The view and its token are stored before the attach hooks run, so a hook that asks for
        // Current() or Lifetime() gets the new screen and not an empty pointer.
        current_ = view;
        // The number is not read here; what counts is the new control block. A weak pointer to the
        // previous screen's token does not come back to life when the next level loads.
        lifetime_ = std::make_shared<int>(0);
        if (const LevelScreenExtensions* extensions = Extensions()) {
            extensions->Attach(view);
        }
        return view;
    }

    void Release() override {
        // The hooks run while the view still stands, then the view releases itself, and the
        // references go last. A second call in a row runs the hooks again but skips the view,
        // because current_ is already empty.
        if (const LevelScreenExtensions* extensions = Extensions()) {
            extensions->Release();
        }
        if (current_) {
            current_->Release();
        }
        current_.reset();
        lifetime_.reset();
    }

    // The game ends: the screen still loaded is let go of as it is (the game manager released a level in progress).
    void Drop() {
        // Unlike Release, this calls neither the parts' hooks nor the view's own Release. A view
        // that someone else still shares lives on until they let go.
        current_.reset();
        lifetime_.reset();
    }

    // Both getters return references to the members, so a caller that keeps the reference across a
    // Load sees the new screen; one that needs this particular screen has to copy the pointer.
    const std::shared_ptr<LevelScreenView>& Current() const override { return current_; }
    const std::shared_ptr<int>& Lifetime() const override { return lifetime_; }

    // Builds a new set at each call, with its own level flow, popup shower and lives, so a screen
    // and a pre-level interstitial do not share those three objects.
    Tillora::WordGameServices LevelServices() override {
        Tillora::WordGameServices game;
        const auto level = FindPart<GameLevel>();
        const auto appInfo = FindPart<GameApplicationInfo>();
        const auto settings = FindPart<GameSettings>();
        const auto registrations = FindPart<GamePlacementRegistrations>();
        game.PlayerProfile = FindPart<Tillora::Player>();
        // With no level part the flow is still created, over a null loader and a null feature.
        game.LevelFlow = std::make_shared<Tillora::WordGameLevelFlow>(level ? level->PuzzleLoader() : nullptr,
                                                                      level ? level->Feature() : nullptr);
        game.GameManager = FindPart<Modes::GameManager>();
        game.Application = appInfo;
        game.AppInfo = appInfo;
        // Delayed calls "on the application object" (the level-complete popup) outlive the level screen: they run
        // on the popup manager's frames, installed with the popups.
        game.Coroutines = Popups::PopupEnvironment::Current().coroutines;
        game.Placements = registrations ? registrations->Placements() : nullptr;
        game.PopupShower = std::make_shared<Tillora::PopupManagerWordGamePopups>();
        game.Lives = std::make_shared<Tillora::LivesManagerLogicLives>(AM::LivesManagerLogic());
        game.Messenger = facts_.Messenger;
        game.AnalyticsProvider = FindPart<Analytics::CVEventManager>();
        game.Logger = wordGameLogger_;
        game.Configuration = settings ? settings->Configuration() : nullptr;
        game.SegmentQueries = FindPart<Segments::SegmentCollection>();
        game.SkuCosts = FindPart<Tillora::SkuCostProvider>();
        // The hooks come last so that they can see and replace the services set above.
        if (const LevelScreenExtensions* extensions = Extensions()) {
            extensions->FillGameServices(game);
        }
        return game;
    }

    // Needs no loaded screen: the interstitials get their own set of services, with the parts'
    // additions included.
    Task<> ShowPreLevelInterstitialsAsync(Tillora::LevelType levelType) override {
        return LevelScreenView::ShowPreLevelInterstitialsAsync(levelType, LevelServices());
    }

private:
    // The result does not own anything, and the lock on the game ends with this call. Callers
    // therefore ask again for each use and do not store the pointer; null means the game is gone.
    const LevelScreenExtensions* Extensions() const {
        const auto game = game_.lock();
        return game ? &game->Install().LevelScreens() : nullptr;
    }

    GameFacts facts_;
    std::weak_ptr<PlayGame> game_;
    std::shared_ptr<Logging::ILogger> wordGameLogger_;
    nlohmann::json layout_;
    nlohmann::json movesLayout_;
    Engine::ObjectPtr<Engine::GameObject> scene_;
    std::shared_ptr<LevelScreenView> current_;
    // Lives as long as the level screen: the plugins' handles to the screen share it.
    std::shared_ptr<int> lifetime_;
};

// Follows the game's phases: the holder is created and registered with the services, given its
// layouts and scene with the screens, and dropped at disposal.
class LevelScreenInstaller final : public GameInstaller {
public:
    Task<> InstallServicesAsync(GameInstall& install, CancellationToken) override {
        // The same object is shared by the registration and by this member, which later needs the
        // concrete type for Prepare and Drop.
        screens_ = std::make_shared<LevelScreens>(install.Facts(), install.Game());
        install.Register<GameLevelScreens>(screens_);
        return Task<>::CompletedTask();
    }

    void InstallScreens(GameInstall& install) override {
        // Empty if the services phase has not run or the installer is already disposed; there is
        // then nothing to prepare.
        if (screens_) {
            screens_->Prepare(install.Scene(), install.Layouts());
        }
    }

    void Dispose(GameInstall&) override {
        if (screens_) {
            // Drop comes before the reset because other holders may still share the object:
            // resetting the member alone would leave the view alive inside it.
            screens_->Drop();
        }
        screens_.reset();
    }

private:
    std::shared_ptr<LevelScreens> screens_;
};

} // namespace

std::unique_ptr<GameInstaller> MakeLevelScreenInstaller() {
    return std::make_unique<LevelScreenInstaller>();
}

} // namespace Corvella::App
