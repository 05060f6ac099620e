// The root first: its header names namespaces that later headers would shadow.
#include "app/root/AM.h"

#include "app/GameApplicationInfo.h"
#include "app/GamePlacements.h"
#include "app/GameWordGameAds.h"
#include "app/PlayGame.h"
#include "app/compose/BannerTargets.h"
#include "app/compose/EndLevelInstaller.h"
#include "app/compose/EndLevelParts.h"
#include "app/compose/GameInstaller.h"
#include "app/compose/ILobby.h"
#include "app/compose/ILobbyTasks.h"
#include "app/compose/IPiggyButtons.h"
#include "app/compose/ISeasonalRooms.h"
#include "app/compose/PuzzleAdventureInstaller.h"
#include "app/compose/SeasonalQuestInstallerLevel.h"
#include "app/features/FeatureComposition.h"
#include "app/modes/GameManager.h"
#include "features/segments/app/SegmentCollection.h"
#include "placements/PlacementCollection.h"
#include "wordgame/level/WordGameLevelController.h"

#include "app/FarmScene.h"
#include "app/FarmTaskServices.h"
#include "app/LevelScreenView.h"
#include "app/PlayGameSharedPopups.h"
#include "farm/data/ContentController.h"
#include "tasks/rules/TaskRules.h"

#include "backend/images/ImageLoaderExtensions.h"
#include "farm/popups/OutOfShovelsPopup.h"
#include "farm/scene/controller/FarmController.h"
#include "features/config/schema/PromotionsSchema.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/core/TaskUtilities.h"
#include "platform/assets/engine/EngineAssets.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "player/profile/Player.h"
#include "puzzle/game/WordGameFeature.h"
#include "rewards/features/LiveSeasonalRoomsFeature.h"
#include "store/IStoreScreen.h"
#include "store/actions/PiggyBank2PopupAction.h"
#include "store/features/TilloraPiggyBankFeature.h"
#include "tasks/lobby/UIVistaraHUD.h"
#include "tasks/lobby/VistaraUIController.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"
#include "wordgame/endlevel/EndLevelCelebrationPopup.h"
#include "wordgame/endlevel/EndLevelCelebrationPopupAction.h"
#include "wordgame/endlevel/LevelCompletedPopup.h"
#include "wordgame/endlevel/UIGameplayHUD.h"
#include "wordgame/endlevel/UILooseProgressHint.h"
#include "wordgame/game/WordGame.h"
#include "wordgame/lives/LivesManagerLogic.h"

#include "app/compose/IGameFarm.h"
#include "app/compose/IGameFarmTasks.h"
#include "app/compose/ILevelScreens.h"
#include "app/compose/ILevelServices.h"
#include "app/compose/ISharedPopups.h"

namespace Corvella::App {

namespace {

// Adds nothing to Behaviour: it is the component on which the Delay service starts its coroutines.
class EndLevelRoutineHost final : public Engine::Behaviour {};

// Turns a wait on game time into a finished task. `done` is taken by value because the routine
// goes on after the Delay call that started it has returned, when a reference to the caller's
// local would dangle; the caller awaits the Task() of its own copy.
Engine::Routine GameTimeWait(float seconds, TaskCompletionSource<> done) {
    Engine::WaitForSeconds wait(seconds);
    co_await wait;
    done.TrySetResult();
}

} // namespace

// What the end of a level asks of the game, answered from the game's services as they are at that moment.
struct GameEndLevelAnswers final : public Tillora::IEndLevelGame {
    // Only a weak pointer is kept, so these answers don't keep the game alive. Each method locks
    // it anew and falls back to a neutral result, such as 0, false or doing nothing, once the game
    // is gone.
    explicit GameEndLevelAnswers(std::weak_ptr<PlayGame> game) : game_(std::move(game)) {}

    std::int32_t LastLevelWon() const override {
        const auto game = game_.lock();
        // A missing game or profile reads as 0, the same number as for a player who has won
        // nothing yet.
        return game && game->Data()->Profile() ? game->Data()->Profile()->LastLevelWon() : 0;
    }
    std::int64_t CoinBalance() const override {
        const auto game = game_.lock();
        return game && game->Data()->Profile() ? game->Data()->Profile()->Coins() : 0;
    }
    std::int64_t ShovelBalance() const override {
        const auto game = game_.lock();
        return game && game->Data()->Profile() ? game->Data()->Profile()->Shovels() : 0;
    }
    void EndLevel() override {
        if (const auto game = game_.lock(); game && FoundLevelFeature()) {
            // The level is ended first and the state stored second, so what is saved is the state
            // after the end. Without a word-game feature neither step happens.
            FoundLevelFeature()->EndLevel();
            game->Data()->StoreWordGameState();
        }
    }
    bool TrySkipLevelCompletePopup() override {
        const auto game = game_.lock();
        return game && FoundLevelFeature() && FoundLevelFeature()->TrySkipLevelCompletePopup();
    }
    bool ShouldGoBackToLobbyWhenOutOfTasks() const override {
        const auto game = game_.lock();
        return game && FoundLevelFeature() && FoundLevelFeature()->ShouldGoBackToLobbyWhenOutOfTasks();
    }
    bool IsAbleToShowTasksInLevelCompletePopup() const override {
        const auto game = game_.lock();
        return game && FoundFarmTasks() && FoundFarmTasks()->Rules().IsAbleToShowTasksInLevelCompletePopup();
    }
    bool HasLevelScreen() const override { return Screen() != nullptr; }
    void HideGameHud() override {
        if (Tillora::WordGame* screen = Screen()) {
            screen->HideGameHUD();
        }
    }
    Task<> PlayLevel() override {
        Tillora::WordGame* screen = Screen();
        // With no level screen the task is already complete, so a caller can await the result in
        // both cases.
        return screen ? screen->PlayLevel() : Task<>::CompletedTask();
    }
    bool CanPlay() override {
        const auto game = game_.lock();
        auto* lives = game ? AM::LivesManagerLogic() : nullptr;
        // Only a lives manager that refuses can hold the player back: with no game or no manager
        // the answer is true, unlike the other questions here, which fall back to false.
        return lives == nullptr || lives->canPlay();
    }
    bool IsPopupRegistered(Popups::PopupID popupId) const override {
        // Asks the popup environment of the moment and not the game, so no lock is needed; without
        // a manager no popup counts as registered.
        Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
        return manager != nullptr && manager->IsExists(popupId);
    }
    bool HasSwitchController() const override {
        const auto game = game_.lock();
        return game && FoundFarmSwitch();
    }
    bool HasActiveFarm() const override { return Farm() != nullptr; }
    void SetSelectTaskState(bool selecting) override {
        const auto game = game_.lock();
        if (auto* hud = game ? FoundLobbyHud() : nullptr) {
            hud->SetSelectTaskState(selecting);
        }
    }
    void CompleteTaskForShovels(const Tillora::TasksInfoData::TaskPtr& task, const std::string& source) override {
        // With no active farm the request is dropped silently, here and for videos below.
        // HasActiveFarm tells a caller beforehand whether there is a controller to take it.
        if (Tillora::FarmController* farm = Farm()) {
            farm->UserSelectedCompleteTaskInExchangeForShovels(task, source);
        }
    }
    void CompleteTaskForVideo(const Tillora::TasksInfoData::TaskPtr& task, const std::string& source) override {
        if (Tillora::FarmController* farm = Farm()) {
            farm->UserSelectedCompleteTaskForWatchingVideo(task, source);
        }
    }
    // Shows the given number at once and replaces it with the real balance when the reward popup
    // closes. Called with 12 while the profile holds 15, the counter reads 12 until
    // non_blocking_reward_popup closes and 15 afterwards.
    void SetShovelsText(std::int64_t shovels) override {
        ShowShovels(game_, shovels);
        // The reward stand-in flies no shovels to count the counter up: once it closes, the counter shows the
        // balance.
        std::weak_ptr<PlayGame> weak = game_;
        rewardClosed_ = Popups::PopupManager::PopUpClosed().Subscribe([this, weak](Popups::PopupID id) {
            // Other popups may close in the meantime; they must neither change the counter nor end
            // the wait.
            if (id != Popups::PopupID::non_blocking_reward_popup) {
                return;
            }
            // The balance is read at the closing and not at the subscription, so shovels gained or
            // spent in between are counted.
            if (const auto game = weak.lock(); game && game->Data()->Profile()) {
                ShowShovels(weak, game->Data()->Profile()->Shovels());
            }
            // One closing is enough, even when the game has gone by then. The counter is left
            // alone from here on until SetShovelsText subscribes again.
            rewardClosed_.Dispose();
        });
    }

    // The quit and level-failed popups' lose-progress badge, set up each time one of them shows.
    void WatchLoseProgressBadges() {
        std::weak_ptr<PlayGame> weak = game_;
        // The callback captures the weak game alone and not this object, and it stays subscribed
        // after a popup has shown, because each later showing needs its badge set up again.
        badgeShown_ = Popups::PopupManager::PopUpShowEvent().Subscribe([weak](Popups::PopupID id) {
            if (id != Popups::PopupID::quit_level && id != Popups::PopupID::are_you_sure_popup &&
                id != Popups::PopupID::level_failed) {
                return;
            }
            Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
            // The manager is asked for the popup's instance only if it is loaded, so null is an
            // expected answer here and means there is no badge to set up.
            Popups::APopup* popup = manager != nullptr ? manager->GetPopupByIdIfLoaded(id) : nullptr;
            // The quest is handed over as a function and not as a value, so it is looked up from
            // the game when the badge asks for it.
            if (popup != nullptr) {
                // The seasonal quest's items picked up in the level, while its level widgets are switched on.
                Tillora::Presentation::UILooseProgressHint::SetupBadgeOf(
                    *popup->GetGameObject(), [weak] { return LevelWidgetsSeasonalQuest(weak.lock()); });
            }
        });
    }

private:
    // Does nothing when the game or the lobby's farm UI is missing. The number isn't kept for
    // later, so a counter that appears afterwards has to get its value some other way.
    static void ShowShovels(const std::weak_ptr<PlayGame>& weak, std::int64_t shovels) {
        const auto game = weak.lock();
        if (auto* farmUi = game ? FoundLobbyFarmUi() : nullptr) {
            farmUi->SetShovelsText(shovels);
        }
    }

    // The lock only gates the lookup and isn't kept. The result is a raw pointer to something this
    // object doesn't own, so callers fetch it again for each use and don't store it.
    Tillora::WordGame* Screen() const {
        const auto view = game_.lock() ? FoundLevelScreen() : nullptr;
        return view ? view->Game() : nullptr;
    }
    // Null both without a farm scene and when the scene has no controller; callers have one check
    // to make for both cases.
    Tillora::FarmController* Farm() const {
        const auto game = game_.lock();
        return game && FoundFarmScene() ? FoundFarmScene()->Controller() : nullptr;
    }

    std::weak_ptr<PlayGame> game_;
    // Set by SetShovelsText and disposed by the first closing of the reward popup after it.
    EventSubscription rewardClosed_;
    // Set in WatchLoseProgressBadges, which Build calls before it hands this object to the
    // services.
    EventSubscription badgeShown_;
};

// The end of a level's services while the game and its end of a level live.
std::shared_ptr<Tillora::EndLevelServices> EndLevelServicesOf(const std::weak_ptr<PlayGame>& weak,
                                                              const std::weak_ptr<GameEndLevel>& end) {
    // Both the game and its end of a level have to be alive. The game is locked just as a test,
    // while `held` keeps the GameEndLevel alive as its services are read. Callers must check the
    // result for null.
    const auto held = weak.lock() ? end.lock() : nullptr;
    return held ? held->Services() : nullptr;
}

// Fills one set of services, stores it in services_ when it is complete, and registers the
// celebration action over the same set. `registrations` may be null: the services are then built
// all the same and just the placement is left out. If the game is already gone, nothing is made.
void GameEndLevel::Build(Engine::GameObject& uiRoot, GamePlacementRegistrations* registrations) {
    const auto game = game_.lock();
    if (!game) {
        return;
    }
    Engine::GameObject* hostObject = Engine::GameObject::Create("EndLevel", &uiRoot);
    // The host belongs to the UI tree, not to the services. The ObjectPtr lets Delay notice that
    // the object has been destroyed in the meantime.
    const Engine::ObjectPtr<EndLevelRoutineHost> host(hostObject->AddComponent<EndLevelRoutineHost>());

    auto services = std::make_shared<Tillora::EndLevelServices>();
    auto endLevelGame = std::make_shared<GameEndLevelAnswers>(game_);
    endLevelGame->WatchLoseProgressBadges();
    services->Game = endLevelGame;
    // The configuration object is captured now, but its values are read at each call, so settings
    // are as fresh as that object.
    services->Settings = [configuration = game->Data()->Configuration()] {
        return Tillora::EndLevelSettings::Read(configuration.get());
    };
    // The segment collection is fixed here while its query is fetched at each call. The null
    // result for missing segments is one that users of SegmentQuery have to expect.
    services->SegmentQuery = [segments = game->Data()->Segments()]() -> std::shared_ptr<const Segments::ISegmentQuery> {
        return segments ? segments->Query() : nullptr;
    };
    services->GameManager = game->ManagerSide()->Manager();
    // The level-completed interstitial over the ads feature the composition made.
    services->Ads = std::make_shared<GameWordGameAds>([weak = game_]() -> std::shared_ptr<Tillora::AdsFeature> {
        // Looked up at each use, so an ads feature composed after Build is still found. Null
        // stands for no ads feature.
        const auto game = weak.lock();
        return game && game->Features()->ComposedFeatures() ? game->Features()->ComposedFeatures()->AdsController()
                                                            : nullptr;
    });
    // The brilliance points gained since the lobby, as their installer registered them.
    if (AM* root = AM::AliveInstance()) {
        // These three are looked up once, so an installer has to register its service before Build
        // runs; a later registration isn't seen here. Without a living root they stay unset.
        services->Brilliance = root->GetService<Tillora::IBrillianceProgress>();
        services->MultiplePromotions = root->GetService<Tillora::IMultiplePromotions>();
        services->ThreePartedPromotions = root->GetService<Tillora::IThreePartedPromotions>();
    }
    // The rolling banners the celebration peeks at and the level-completed popup takes (off in the shipped game).
    if (const auto& features = game->Features()->ComposedFeatures()) {
        // Taken once, unlike the ads above: the feature that exists at this moment is the one the
        // banner strip uses from then on.
        services->RollingBanners = features->RollingBannersFeature();
    }
    services->PreGame = game->Shell()->PreGameBoosterController();
    services->Messenger = facts_.Messenger;
    services->Logger = game->Shell()->WordGameLogger();
    // The wait runs as a coroutine on the host, which puts it on game time, and the caller gets a
    // task to await.
    services->Delay = [host](std::chrono::milliseconds delay) {
        TaskCompletionSource<> done;
        if (host) {
            // Milliseconds become seconds, and dividing by a float keeps the fraction: 1500 ms
            // gives 1.5 and 250 ms gives 0.25.
            host->StartCoroutine(GameTimeWait(static_cast<float>(delay.count()) / 1000.0f, done));
        } else {
            // With the host destroyed no routine could run, and a task left open would keep its
            // awaiter waiting for ever, so it is completed at once and the delay is skipped.
            done.TrySetResult();
        }
        return done.Task();
    };
    const std::weak_ptr<PlayGame> weak = game_;
    // Makes the action that presents a won tile. The result is null when the game or the tiles are
    // missing, which a caller has to take as nothing to present.
    services->NewTileAction = [weak](std::int32_t tile, std::shared_ptr<Tillora::Placement> placement,
                                     Tillora::FunnelPtr funnel) -> Tillora::UiActionPtr {
        const auto game = weak.lock();
        if (!game || !FoundTiles()) {
            return nullptr;
        }
        // NewTileActions returns a factory over the tiles, which is called on the spot with this
        // tile, its placement and its funnel.
        return PlayGameSharedPopups::NewTileActions(FoundTiles())(tile, std::move(placement), std::move(funnel));
    };
    services_ = services;
    if (registrations) {
        // The callback holds the services strongly, so they live as long as the callback is kept,
        // whatever becomes of services_.
        registrations->Add("EndLevelCelebrationPopupAction", [services](Tillora::PlacementCollection& placements) {
            Tillora::EndLevelCelebrationPopupAction::RegisterPlacements(placements, services);
        });
    }
}

namespace {

// InstallScreens has to run before ListPopups, which takes a weak pointer from end_: taken too
// early, it would stay empty for good. The services themselves come only with PresentOverFarm, and
// the listed popups can do without them until then because they look them up when they are used.
class EndLevelInstaller final : public GameInstaller {
public:
    void InstallScreens(GameInstall& install, Engine::GameObject& uiRoot) override {
        // The root is just remembered here; the object placed under it is made later, in Build.
        uiRoot_.Reset(&uiRoot);
        end_ = std::make_shared<GameEndLevel>(install.Facts(), install.Game());
    }

    void ListPopups(GameInstall& install, ListedPopups& popups) override {
        const std::weak_ptr<PlayGame> weak = install.Game();
        const std::weak_ptr<GameEndLevel> end = end_;
        // Wraps the list function made so far instead of replacing it. `more` is called first, so
        // popups listed by others stay in the list, ahead of these two. Dropping that call would
        // lose them all.
        popups = [weak, end, more = std::move(popups)](Engine::UI::UILayoutLoader& loader,
                                                       std::vector<PopupTemplate>& listed) {
            if (more) {
                more(loader, listed);
            }
            // This call already returns a factory, so it is passed on as it is.
            // CelebrationServices returns the finished services, which is why the celebration
            // popup below gets it wrapped in a lambda. Either way nothing is collected from the
            // game at registration.
            Tillora::LevelCompletedPopup::RegisterLayout(loader, GameEndLevel::LevelCompletedPopupServices(weak, end));
            listed.push_back({Popups::PopupID::level_complete, "level_complete"});
            Tillora::EndLevelCelebrationPopup::RegisterLayout(
                loader, [weak, end] { return GameEndLevel::CelebrationServices(weak, end); });
            listed.push_back({Popups::PopupID::end_level_celebration_popup, "end_level_celebration_popup"});
        };
    }

    // The rolling banners' content (their key, "RollingBanners") is built in: the strip's pages are laid out in the
    // level-completed popup. Unlisted, the feature's initialization fails and it stays off whatever its
    // configuration says.
    void AddFeatures(GameInstall&, FeatureCompositionSetup&) override {
        // The flag keeps the entry from being added twice when this method runs again. It is set
        // only once assets are installed, so a call that comes too early leaves the next one free
        // to add it.
        if (Engine::EngineAssets::IsInstalled() && !contentListed_) {
            contentListed_ = true;
            Engine::EngineAssets::Addressables().AddCatalog(
                R"({"entries": [{"key": "RollingBanners", "path": "layouts/level_complete.json", "type": "json"}]})");
        }
    }

    void PresentOverFarm(GameInstall& install) override {
        // uiRoot_ gives null if the root has been destroyed since InstallScreens; then there is
        // nothing to build under.
        if (Engine::GameObject* uiRoot = uiRoot_.Get(); uiRoot && end_) {
            end_->Build(*uiRoot, install.Registrations().get());
        }
    }

    void Release(GameInstall&) override {
        // Null when InstallScreens never ran, in which case there are no services to let go.
        if (end_) {
            end_->Release();
        }
    }

private:
    // A pointer to an object of the UI tree, not ownership of it; it has to be checked at each
    // use.
    Engine::ObjectPtr<Engine::GameObject> uiRoot_;
    // The installer's strong reference. The popups hold the same object weakly and get no services
    // once it is gone.
    std::shared_ptr<GameEndLevel> end_;
    bool contentListed_ = false;
};

} // namespace

std::unique_ptr<GameInstaller> MakeEndLevelInstaller() {
    return std::make_unique<EndLevelInstaller>();
}

} // namespace Corvella::App
