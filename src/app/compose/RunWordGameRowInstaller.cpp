// The start-from-level row of the game's popup flow: RunWordGameAction over the game's parts.

#include "app/compose/RunWordGameRowInstaller.h"

#include "app/compose/GameInstaller.h"
#include "app/compose/ILevelServices.h"

#include "app/GamePlacements.h"
#include "app/PlayGame.h"
#include "app/modes/GameManager.h"
#include "features/segments/app/SegmentCollection.h"
#include "wordgame/level/ConfigurationWordGameLevelConfig.h"

#include "store/actions/StoreOfferAction.h"
#include "ui/popups/framework/PopupManager.h"
#include "wordgame/boosters/pregame/PreGameBoosterController.h"
#include "wordgame/level/RunWordGameAction.h"

#include <memory>

#include "app/compose/IGameSceneManagers.h"

namespace Corvella::App {

namespace {

// The modes' game manager as the action reads it, held weakly: the placements are the game's, and the game
// manager holds the game's screens. Without it no mode is on.
class WeakGameManager final : public Tillora::IGameManager {
public:
    explicit WeakGameManager(std::weak_ptr<Modes::GameManager> manager) : manager_(std::move(manager)) {}
    Tillora::GameMode CurrentGameMode() const override {
        const auto held = manager_.lock();
        // The manager is locked anew on each call, so the answer follows its current mode and
        // turns to None from the moment the manager is destroyed.
        return held ? held->CurrentGameMode() : Tillora::GameMode::None;
    }
    bool IsDailyChaseActive() const override {
        const auto held = manager_.lock();
        return held && held->IsDailyChaseActive();
    }

private:
    std::weak_ptr<Modes::GameManager> manager_;
};

// The action's calls into the game: the popups' loading error, the pre-game boosters and the switch to the
// word game. The game has no store offer action yet, so the session-started-from-level flag has no reader.
class GameRunWordGameServices final : public Tillora::IRunWordGameServices {
public:
    GameRunWordGameServices(std::weak_ptr<Lexiweave::PreGameBoosterController> boosters,
                            std::weak_ptr<Modes::GameManager> manager)
        : boosters_(std::move(boosters)), manager_(std::move(manager)) {}

    void ShowNextLevelLoadingErrorPopup() override {
        // The popup manager is looked up at the time of the error; while there is none, the error
        // passes without a popup.
        if (Popups::PopupManager* popups = GamePopupManager()) {
            popups->ShowNextLevelLoadingErrorPopup();
        }
    }
    bool ArePreGameBoostersReady() const override {
        const auto held = boosters_.lock();
        // Boosters that are gone count as not ready, the same answer as boosters still loading, so
        // a caller cannot tell the two apart.
        return held && held->IsPreGameBoostersReady();
    }
    void ActivateUnlimitedPreGameBoosters() override {
        if (const auto held = boosters_.lock()) {
            held->ActivateUnlimitedPregameBoosters();
        }
    }
    // The flag is a static of StoreOfferAction, so the value outlives this object and is shared by
    // everything that reads it.
    void SetSessionStartedFromLevel(bool value) override { Tillora::StoreOfferAction::SessionStartedFromLevel = value; }
    void SwitchToWordGame() override {
        if (const auto held = manager_.lock()) {
            held->SwitchGameMode(Tillora::GameMode::Word, Tillora::GameModeSwitch{});
        }
    }

private:
    std::weak_ptr<Lexiweave::PreGameBoosterController> boosters_;
    std::weak_ptr<Modes::GameManager> manager_;
};

// Holds no state of its own: whatever the action needs is captured by the registration or looked
// up when the registration runs.
class RunWordGameRowInstaller final : public GameInstaller {
public:
    void AddPlacements(GameInstall& install, Tillora::PlacementCollection&,
                       GamePlacementRegistrations& registrations) override {
        // The registration below keeps only this weak reference, so a stored registration does not
        // keep the game alive.
        std::weak_ptr<PlayGame> weak = install.Game();
        std::shared_ptr<Logging::ILogger> logger = install.Logger("Game");
        std::shared_ptr<IClock> clock = install.Facts().Clock;
        // Adding the row only stores this function. The level services, the player record and the
        // boosters are looked up when it runs, so they may be created after AddPlacements has
        // returned.
        registrations.Add("RunWordGameAction", [weak, logger, clock](Tillora::PlacementCollection& placements) {
            const auto game = weak.lock();
            if (!game) {
                return;
            }
            const auto levelServices = FindLevelServices();
            // The order matters: levelServices is tested before Config and Controller are called
            // on it. With any one of the four missing the row is not registered at all, so the
            // action never starts with half of its services.
            if (!game->Data()->Record() || !levelServices || !levelServices->Config() || !levelServices->Controller()) {
                if (logger) {
                    logger->LogWarning("The start from a level is not offered: the game has no level services");
                }
                return;
            }
            auto services = std::make_shared<Tillora::RunWordGameAction::Services>();
            services->Player = game->Data()->Record();
            // A function rather than a stored query: each call reads the game's segments as they
            // are then. It answers null once the game is gone or while it has no segments.
            services->SegmentQuery = [weak]() -> std::shared_ptr<const Segments::ISegmentQuery> {
                const auto held = weak.lock();
                return held && held->Data()->Segments() ? held->Data()->Segments()->Query() : nullptr;
            };
            services->Config = levelServices->Config();
            services->GameManager = std::make_shared<WeakGameManager>(game->ManagerSide()->Manager());
            services->LevelController = levelServices->Controller();
            // Boosters and manager are taken once, at registration, and held weakly. If no booster
            // controller exists at this moment, the readiness answer stays false for this
            // registration, even if a controller is created later.
            services->Shell =
                std::make_shared<GameRunWordGameServices>(FoundPreGameBoosters(), game->ManagerSide()->Manager());
            services->Clock = clock;
            services->Logger = logger;
            Tillora::RunWordGameAction::RegisterPlacements(placements, std::move(services));
        });
    }
};

} // namespace

std::unique_ptr<GameInstaller> MakeRunWordGameRowInstaller() {
    return std::make_unique<RunWordGameRowInstaller>();
}

} // namespace Corvella::App
