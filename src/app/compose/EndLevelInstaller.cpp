// The root first: its header names namespaces that later headers would shadow.
#include "app/root/AM.h"

#include "app/GameApplicationInfo.h"
#include "app/GamePlacements.h"
#include "app/GameWordGameAds.h"
#include "app/PlayGame.h"
#include "app/compose/BannerTargets.h"
#include "app/compose/EndLevelInstaller.h"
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

namespace Corvella::App {

namespace {

class EndLevelRoutineHost final : public Engine::Behaviour {};

Engine::Routine GameTimeWait(float seconds, TaskCompletionSource<> done) {
    Engine::WaitForSeconds wait(seconds);
    co_await wait;
    done.TrySetResult();
}

// The last level won and the coin and shovel balances of the game's player, read when asked.
template <typename Services> void SetPlayerBalances(const std::weak_ptr<PlayGame>& weak, Services& services) {
    services.LastLevelWon = [weak] {
        const auto game = weak.lock();
        return game && game->Profile() ? game->Profile()->LastLevelWon() : 0;
    };
    services.CoinBalance = [weak] {
        const auto game = weak.lock();
        return game && game->Profile() ? game->Profile()->Coins() : std::int64_t{0};
    };
    services.ShovelBalance = [weak] {
        const auto game = weak.lock();
        return game && game->Profile() ? game->Profile()->Shovels() : std::int64_t{0};
    };
}

} // namespace

// What the end of a level asks of the game, answered from the game's services as they are at that moment.
struct GameEndLevelAnswers final : public Tillora::IEndLevelGame {
    explicit GameEndLevelAnswers(std::weak_ptr<PlayGame> game) : game_(std::move(game)) {}

    std::int32_t LastLevelWon() const override {
        const auto game = game_.lock();
        return game && game->Profile() ? game->Profile()->LastLevelWon() : 0;
    }
    std::int64_t CoinBalance() const override {
        const auto game = game_.lock();
        return game && game->Profile() ? game->Profile()->Coins() : 0;
    }
    std::int64_t ShovelBalance() const override {
        const auto game = game_.lock();
        return game && game->Profile() ? game->Profile()->Shovels() : 0;
    }
    void EndLevel() override {
        if (const auto game = game_.lock(); game && game->LevelFeature()) {
            game->LevelFeature()->EndLevel();
            game->StoreWordGameState();
        }
    }
    bool TrySkipLevelCompletePopup() override {
        const auto game = game_.lock();
        return game && game->LevelFeature() && game->LevelFeature()->TrySkipLevelCompletePopup();
    }
    bool ShouldGoBackToLobbyWhenOutOfTasks() const override {
        const auto game = game_.lock();
        return game && game->LevelFeature() && game->LevelFeature()->ShouldGoBackToLobbyWhenOutOfTasks();
    }
    bool IsAbleToShowTasksInLevelCompletePopup() const override {
        const auto game = game_.lock();
        return game && game->FarmTasks() && game->FarmTasks()->Rules().IsAbleToShowTasksInLevelCompletePopup();
    }
    bool HasLevelScreen() const override { return Screen() != nullptr; }
    void HideGameHud() override {
        if (Tillora::WordGame* screen = Screen()) {
            screen->HideGameHUD();
        }
    }
    Task<> PlayLevel() override {
        Tillora::WordGame* screen = Screen();
        return screen ? screen->PlayLevel() : Task<>::CompletedTask();
    }
    bool CanPlay() override {
        const auto game = game_.lock();
        auto* lives = game ? game->LivesLogic() : nullptr;
        return lives == nullptr || lives->canPlay();
    }
    bool IsPopupRegistered(Popups::PopupID popupId) const override {
        Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
        return manager != nullptr && manager->IsExists(popupId);
    }
    bool HasSwitchController() const override {
        const auto game = game_.lock();
        return game && game->FarmSwitch();
    }
    bool HasActiveFarm() const override { return Farm() != nullptr; }
    void SetSelectTaskState(bool selecting) override {
        const auto game = game_.lock();
        if (auto* hud = game ? FoundLobbyHud() : nullptr) {
            hud->SetSelectTaskState(selecting);
        }
    }
    void CompleteTaskForShovels(const Tillora::TasksInfoData::TaskPtr& task, const std::string& source) override {
        if (Tillora::FarmController* farm = Farm()) {
            farm->UserSelectedCompleteTaskInExchangeForShovels(task, source);
        }
    }
    void CompleteTaskForVideo(const Tillora::TasksInfoData::TaskPtr& task, const std::string& source) override {
        if (Tillora::FarmController* farm = Farm()) {
            farm->UserSelectedCompleteTaskForWatchingVideo(task, source);
        }
    }
    void SetShovelsText(std::int64_t shovels) override {
        ShowShovels(game_, shovels);
        // The reward stand-in flies no shovels to count the counter up: once it closes, the counter shows the
        // balance.
        std::weak_ptr<PlayGame> weak = game_;
        rewardClosed_ = Popups::PopupManager::PopUpClosed().Subscribe([this, weak](Popups::PopupID id) {
            if (id != Popups::PopupID::non_blocking_reward_popup) {
                return;
            }
            if (const auto game = weak.lock(); game && game->Profile()) {
                ShowShovels(weak, game->Profile()->Shovels());
            }
            rewardClosed_.Dispose();
        });
    }

    // The quit and level-failed popups' lose-progress badge, set up each time one of them shows.
    void WatchLoseProgressBadges() {
        std::weak_ptr<PlayGame> weak = game_;
        badgeShown_ = Popups::PopupManager::PopUpShowEvent().Subscribe([weak](Popups::PopupID id) {
            if (id != Popups::PopupID::quit_level && id != Popups::PopupID::are_you_sure_popup &&
                id != Popups::PopupID::level_failed) {
                return;
            }
            Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
            Popups::APopup* popup = manager != nullptr ? manager->GetPopupByIdIfLoaded(id) : nullptr;
            if (popup != nullptr) {
                // The seasonal quest's items picked up in the level, while its level widgets are switched on.
                Tillora::Presentation::UILooseProgressHint::SetupBadgeOf(
                    *popup->GetGameObject(), [weak] { return LevelWidgetsSeasonalQuest(weak.lock()); });
            }
        });
    }

private:
    static void ShowShovels(const std::weak_ptr<PlayGame>& weak, std::int64_t shovels) {
        const auto game = weak.lock();
        if (auto* farmUi = game ? FoundLobbyFarmUi() : nullptr) {
            farmUi->SetShovelsText(shovels);
        }
    }

    Tillora::WordGame* Screen() const {
        const auto view = game_.lock() ? PlayGame::LevelScreen() : nullptr;
        return view ? view->Game() : nullptr;
    }
    Tillora::FarmController* Farm() const {
        const auto game = game_.lock();
        return game && game->Farm() ? game->Farm()->Controller() : nullptr;
    }

    std::weak_ptr<PlayGame> game_;
    EventSubscription rewardClosed_;
    EventSubscription badgeShown_;
};

// The end of a level's services, kept to let go of the game manager (which holds the game) when the game ends: the
// placements' listener holds them.
class GameEndLevel final {
public:
    GameEndLevel(GameContext facts, std::weak_ptr<PlayGame> game) : facts_(std::move(facts)), game_(std::move(game)) {}

    void Build(Engine::GameObject& uiRoot, GamePlacementRegistrations* registrations);
    void Release() {
        if (services_) {
            services_->GameManager.reset();
            services_->Game.reset();
            services_->PreGame.reset();
            services_.reset();
        }
    }
    const std::shared_ptr<Tillora::EndLevelServices>& Services() const { return services_; }

    // What the level-completed popup reads (the player, the next level's download, the settings).
    static std::function<Tillora::LevelCompletedPopupServices()>
    LevelCompletedPopupServices(std::weak_ptr<PlayGame> weak, std::weak_ptr<GameEndLevel> end);
    // The level-completed popup's task area over the farm as it is.
    static std::shared_ptr<const Tillora::EndLevelTaskServices> TaskServicesOf(const std::weak_ptr<PlayGame>& weak);
    // The celebration popup's services.
    static Tillora::EndLevelCelebrationPopupServices CelebrationServices(const std::weak_ptr<PlayGame>& weak,
                                                                         const std::weak_ptr<GameEndLevel>& end);

private:
    GameContext facts_;
    std::weak_ptr<PlayGame> game_;
    std::shared_ptr<Tillora::EndLevelServices> services_;
};

// The end of a level's services while the game and its end of a level live.
std::shared_ptr<Tillora::EndLevelServices> EndLevelServicesOf(const std::weak_ptr<PlayGame>& weak,
                                                              const std::weak_ptr<GameEndLevel>& end) {
    const auto held = weak.lock() ? end.lock() : nullptr;
    return held ? held->Services() : nullptr;
}

// The banner strip's picture: the page takes it or it is given back at once.
static Task<> BannerPictureAsync(std::shared_ptr<Assets::IImageLoader> images, std::shared_ptr<Logging::ILogger> logger,
                                 std::string url, Tillora::EndLevelPromotionContainerView::PictureArrived done) {
    Task<std::shared_ptr<Assets::ISpriteReference>> get = Assets::ImageLoaderExtensions::GetSpriteOrDefault(
        std::move(images), Assets::ImageId("rolling_banner_" + url, url), std::move(logger),
        AsyncActionPriority::Foreground, std::chrono::nanoseconds::zero(), CancellationToken());
    const std::shared_ptr<Assets::ISpriteReference> picture = co_await get;
    // The page's sprite holds the reference: the picture lives while the page shows it (a dropped reference
    // destroys its sprite, which a window then no longer finds to draw).
    const std::shared_ptr<Engine::Sprite> sprite =
        picture ? std::shared_ptr<Engine::Sprite>(picture, picture->Sprite().get()) : nullptr;
    if (!done(sprite) && picture) {
        picture->Dispose();
    }
}

void GameEndLevel::Build(Engine::GameObject& uiRoot, GamePlacementRegistrations* registrations) {
    const auto game = game_.lock();
    if (!game) {
        return;
    }
    Engine::GameObject* hostObject = Engine::GameObject::Create("EndLevel", &uiRoot);
    const Engine::ObjectPtr<EndLevelRoutineHost> host(hostObject->AddComponent<EndLevelRoutineHost>());

    auto services = std::make_shared<Tillora::EndLevelServices>();
    auto endLevelGame = std::make_shared<GameEndLevelAnswers>(game_);
    endLevelGame->WatchLoseProgressBadges();
    services->Game = endLevelGame;
    services->Settings = [configuration = game->Configuration()] {
        return Tillora::EndLevelSettings::Read(configuration.get());
    };
    services->SegmentQuery = [segments = game->Segments()]() -> std::shared_ptr<const Segments::ISegmentQuery> {
        return segments ? segments->Query() : nullptr;
    };
    services->GameManager = game->Manager();
    // The level-completed interstitial over the ads feature the composition made.
    services->Ads = std::make_shared<GameWordGameAds>([weak = game_]() -> std::shared_ptr<Tillora::AdsFeature> {
        const auto game = weak.lock();
        return game && game->ComposedFeatures() ? game->ComposedFeatures()->AdsController() : nullptr;
    });
    // The brilliance points gained since the lobby, as their installer registered them.
    if (AM* root = AM::AliveInstance()) {
        services->Brilliance = root->GetService<Tillora::IBrillianceProgress>();
        services->MultiplePromotions = root->GetService<Tillora::IMultiplePromotions>();
        services->ThreePartedPromotions = root->GetService<Tillora::IThreePartedPromotions>();
    }
    // The rolling banners the celebration peeks at and the level-completed popup takes (off in the shipped game).
    if (const auto& features = game->ComposedFeatures()) {
        services->RollingBanners = features->RollingBannersFeature();
    }
    services->PreGame = game->PreGameBoosterController();
    services->Messenger = facts_.Messenger;
    services->Logger = game->WordGameLogger();
    services->Delay = [host](std::chrono::milliseconds delay) {
        TaskCompletionSource<> done;
        if (host) {
            host->StartCoroutine(GameTimeWait(static_cast<float>(delay.count()) / 1000.0f, done));
        } else {
            done.TrySetResult();
        }
        return done.Task();
    };
    const std::weak_ptr<PlayGame> weak = game_;
    services->NewTileAction = [weak](std::int32_t tile, std::shared_ptr<Tillora::Placement> placement,
                                     Tillora::FunnelPtr funnel) -> Tillora::UiActionPtr {
        const auto game = weak.lock();
        if (!game || !game->Tiles()) {
            return nullptr;
        }
        return PlayGameSharedPopups::NewTileActions(game->Tiles())(tile, std::move(placement), std::move(funnel));
    };
    services_ = services;
    if (registrations) {
        registrations->Add("EndLevelCelebrationPopupAction", [services](Tillora::PlacementCollection& placements) {
            Tillora::EndLevelCelebrationPopupAction::RegisterPlacements(placements, services);
        });
    }
}

std::function<Tillora::LevelCompletedPopupServices()>
GameEndLevel::LevelCompletedPopupServices(std::weak_ptr<PlayGame> weak, std::weak_ptr<GameEndLevel> end) {
    return [weak, end] {
        Tillora::LevelCompletedPopupServices popup;
        SetPlayerBalances(weak, popup);
        popup.MinLevelToShowNextLevel = [weak] {
            const auto game = weak.lock();
            return Tillora::EndLevelSettings::Read(game ? game->Configuration().get() : nullptr)
                .minLevelToShowNextLevel;
        };
        popup.PlayDelay = [weak] {
            const auto game = weak.lock();
            return Tillora::EndLevelSettings::Read(game ? game->Configuration().get() : nullptr)
                .levelCompletedPlayDelay;
        };
        popup.LevelDifficulty = [weak](std::int32_t level) -> Task<Tillora::WordGameLevelDifficultyStates> {
            const auto game = weak.lock();
            if (!game || !game->LevelController()) {
                return Task<Tillora::WordGameLevelDifficultyStates>::FromResult(
                    Tillora::WordGameLevelDifficultyStates::Normal);
            }
            return game->LevelController()->GetLevelDifficultyAsync(level, CancellationToken());
        };
        // The "LevelCompleted" interstitial before the rewards (the popup's in-data asks for it), through the end of
        // the level's ads; no MREC is laid out yet.
        popup.HasInterstitial = [weak, end] {
            const auto services = EndLevelServicesOf(weak, end);
            return services && services->Ads &&
                   services->Ads->HasAdsData(Tillora::EndLevelCelebrationPopupAction::LevelCompletedPlacement);
        };
        popup.ShowInterstitial = [weak, end] {
            const auto services = EndLevelServicesOf(weak, end);
            return services && services->Ads ? services->Ads->ShowInterstitialAsync(
                                                   Tillora::EndLevelCelebrationPopupAction::LevelCompletedPlacement)
                                             : Task<>::CompletedTask();
        };
        popup.TakeBannerPages = [weak, end]() -> std::optional<Tillora::RollingBannersGroupPages> {
            const auto services = EndLevelServicesOf(weak, end);
            return services && services->RollingBanners ? services->RollingBanners->TryGetActiveOffersGroup(
                                                              Tillora::LevelCompletedPopup::RollingBannersTrigger, true)
                                                        : std::nullopt;
        };
        popup.BannerPicture = [weak](const std::string& url,
                                     Tillora::EndLevelPromotionContainerView::PictureArrived done) {
            const auto game = weak.lock();
            AM* root = AM::AliveInstance();
            const auto images = root ? root->GetService<Assets::IImageLoader>() : nullptr;
            if (!game || !images) {
                done(nullptr);
                return;
            }
            Forget(BannerPictureAsync(images, game->WordGameLogger(), url, std::move(done)));
        };
        popup.Translate = [weak](const std::string& key) -> std::optional<std::string> {
            const auto game = weak.lock();
            std::string text;
            return game && game->Texts() && game->Texts()->TryGetString(key, text) ? std::optional<std::string>(text)
                                                                                   : std::nullopt;
        };
        popup.OpenBannerTarget = [weak](const Tillora::RollingBannerPage& banner) {
            const auto game = weak.lock();
            AM* root = AM::AliveInstance();
            const std::optional<BannerTargetOpening> target = BannerTargetOf(banner);
            if (target && target->kind == BannerTargetOpening::Kind::Store && root) {
                if (const auto store = root->GetService<Store::IStoreScreen>()) {
                    store->ShowStore("Store");
                    return;
                }
            }
            if (target && target->kind == BannerTargetOpening::Kind::PiggyPopup && game && game->Placements()) {
                const auto& features = game->ComposedFeatures();
                const auto piggy = features ? features->PiggyBankFeature() : nullptr;
                if (Tillora::PiggyBank2PopupAction::OpenAtOnce(
                        *game->Placements(),
                        piggy
                            ? piggy->CreateFunnel(Tillora::LevelCompletedPopup::RollingBannersTrigger, "banner_clicked")
                            : Funnel::CreateDefault())) {
                    return;
                }
            }
            if (target && target->kind == BannerTargetOpening::Kind::Placement && game && game->Placements()) {
                std::shared_ptr<Tillora::PlacementArgs> args;
                if (target->withThreePartedCampaign) {
                    const auto& features = game->ComposedFeatures();
                    const auto threePo = features ? features->ThreePoFeature() : nullptr;
                    args = std::make_shared<Tillora::PlacementArgs>(threePo ? threePo->ActiveCampaign() : nullptr);
                } else if (target->intParam) {
                    args = std::make_shared<Tillora::PlacementArgs>(*target->intParam);
                }
                game->Placements()->InvokeImmediate(target->placement, std::move(args));
                return;
            }
            if (game && game->WordGameLogger()) {
                game->WordGameLogger()->LogInformation("The banner of type {Type} opens nothing yet", banner.ctaType);
            }
        };
        popup.PiggyButton = IPiggyButtons::RegisteredEndLevelButton;
        popup.IsNextLevelLoaded = [weak] {
            const auto game = weak.lock();
            return !game || !game->LevelController() || game->LevelController()->IsNextLevelLoaded();
        };
        popup.NextLevelNotLoaded = [weak] {
            const auto game = weak.lock();
            if (!game) {
                return;
            }
            if (game->ApplicationInfo()) {
                game->ApplicationInfo()->LogErrorEvent(Tillora::WordGame::LevelNotLoadedErrorCode,
                                                       Tillora::WordGame::LevelNotLoadedErrorMessage);
            }
            if (Popups::PopupManager* manager = Popups::PopupEnvironment::Manager()) {
                manager->ShowNextLevelLoadingErrorPopup();
            }
            if (game->LevelController()) {
                game->LevelController()->RetryNextLevelDownloading();
            }
        };
        popup.Tasks = [weak] { return TaskServicesOf(weak); };
        return popup;
    };
}

std::shared_ptr<const Tillora::EndLevelTaskServices> GameEndLevel::TaskServicesOf(const std::weak_ptr<PlayGame>& weak) {
    const auto game = weak.lock();
    const auto lobbyTasks = game ? FindLobbyTasks() : nullptr;
    const auto lobby = lobbyTasks ? lobbyTasks->Services() : nullptr;
    if (!lobby) {
        return nullptr;
    }
    auto tasks = std::make_shared<Tillora::EndLevelTaskServices>();
    tasks->Lobby = lobby;
    tasks->LoadedLocationIds = [weak]() -> std::optional<std::vector<std::string>> {
        const auto self = weak.lock();
        if (!self || !self->Farm()) {
            return std::nullopt;
        }
        std::vector<std::string> ids;
        for (const auto& location : self->Farm()->Content().LocationsBehavioursList()) {
            if (location && location->IsAlive()) {
                ids.push_back(location->Id());
            }
        }
        return ids;
    };
    tasks->FirstLocationId = [weak] {
        const auto self = weak.lock();
        if (!self || !self->Farm() || !self->Profile()) {
            return std::string();
        }
        const auto first = self->Farm()->Content().GetFirstLocationOnTheFarm(self->Profile()->CurrentFarm());
        return first ? first->LocationId() : std::string();
    };
    tasks->IsAbleToShowTasksInLevelCompletePopup = [weak] {
        const auto self = weak.lock();
        return self && self->FarmTasks() && self->FarmTasks()->Rules().IsAbleToShowTasksInLevelCompletePopup();
    };
    tasks->HasFarmTaskStatuses = [weak](const std::string& farmId) {
        const auto self = weak.lock();
        return self && self->FarmTasks() && self->FarmTasks()->Rules().CheckIfUserHaveFarmTasksStatuses(farmId);
    };
    tasks->SeasonalRoomSmallIconUrl = [weak](const std::string& farmId) -> std::optional<std::string> {
        const auto rooms = weak.lock() ? FindSeasonalRooms() : nullptr;
        const auto feature = rooms ? rooms->Feature() : nullptr;
        const auto room = feature ? feature->GetSeasonalRoomItemByFarmId(farmId) : nullptr;
        return room ? std::optional<std::string>(room->SmallIconUrl()) : std::nullopt;
    };
    // A task paid with videos is offered when the game's rewarded videos have one.
    tasks->CanShowRewardedVideo = [ads = lobby->Ads](const std::string& placement) {
        return ads && ads->CanShowRewardedVideo(placement);
    };
    tasks->ShowOutOfShovels = [](std::function<void(bool)> closed) {
        Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
        if (manager == nullptr) {
            return;
        }
        manager->Show(Popups::PopupID::out_of_shovels, std::make_shared<Tillora::OutOfShovelsPopupInData>(true),
                      [closed = std::move(closed)](bool, Popups::PopupDataPtr outData) {
                          const auto* out = dynamic_cast<const Tillora::OutOfShovelsPopupOutData*>(outData.get());
                          if (closed) {
                              closed(out != nullptr && out->PlayNextLevelSelected);
                          }
                      });
    };
    AddPuzzleAdventureTaskItem(weak, *tasks);
    return tasks;
}

Tillora::EndLevelCelebrationPopupServices GameEndLevel::CelebrationServices(const std::weak_ptr<PlayGame>& weak,
                                                                            const std::weak_ptr<GameEndLevel>& end) {
    Tillora::EndLevelCelebrationPopupServices popup;
    const auto game = weak.lock();
    if (!game) {
        return popup;
    }
    SetPlayerBalances(weak, popup);
    // The level's interstitial when the celebration shows (the ad rules decide whether one comes).
    popup.ShowInterstitial = [weak, end] {
        const auto services = EndLevelServicesOf(weak, end);
        return services ? Tillora::EndLevelCelebrationPopupAction::ShowInterstitial(services, false)
                        : Task<>::CompletedTask();
    };
    popup.SkippableFromLevel = [weak] {
        const auto self = weak.lock();
        return Tillora::EndLevelSettings::Read(self ? self->Configuration().get() : nullptr)
            .celebrationSkippableFromLevel;
    };
    popup.CelebrationOn = [weak, end] {
        const auto services = EndLevelServicesOf(weak, end);
        return services && services->IsPlayerIn(services->Settings().celebrationSegments);
    };
    popup.HideGameHud = [weak] {
        const auto view = weak.lock() ? PlayGame::LevelScreen() : nullptr;
        Tillora::WordGame* screen = view ? view->Game() : nullptr;
        if (screen != nullptr) {
            screen->HideGameHUD();
        }
    };
    popup.HideHudForCelebrationSkip = [weak] {
        const auto view = weak.lock() ? PlayGame::LevelScreen() : nullptr;
        Engine::GameObject* root = view ? view->Root() : nullptr;
        if (auto* hud = root ? root->GetComponentInChildren<Tillora::Presentation::UIGameplayHUD>() : nullptr) {
            hud->HideHudForCelebrationSkip();
        }
    };
    popup.ShowPopup = [](Popups::PopupID id, Popups::PopupDataPtr inData, Popups::PopupEventDataPtr event) {
        if (Popups::PopupManager* manager = Popups::PopupEnvironment::Manager()) {
            manager->Show(id, std::move(inData), nullptr, nullptr, nullptr, nullptr, std::move(event));
        }
    };
    popup.PlaySound = [](Audio::AudioIndex sound) { Popups::PopupEnvironment::Current().PlaySound(sound); };
    popup.Logger = game->WordGameLogger();
    return popup;
}

namespace {

class EndLevelInstaller final : public GameInstaller {
public:
    void InstallScreens(GameInstall& install, Engine::GameObject& uiRoot) override {
        uiRoot_.Reset(&uiRoot);
        end_ = std::make_shared<GameEndLevel>(install.Facts(), install.Game());
    }

    void ListPopups(GameInstall& install, ListedPopups& popups) override {
        const std::weak_ptr<PlayGame> weak = install.Game();
        const std::weak_ptr<GameEndLevel> end = end_;
        popups = [weak, end, more = std::move(popups)](Engine::UI::UILayoutLoader& loader,
                                                       std::vector<PopupTemplate>& listed) {
            if (more) {
                more(loader, listed);
            }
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
        if (Engine::EngineAssets::IsInstalled() && !contentListed_) {
            contentListed_ = true;
            Engine::EngineAssets::Addressables().AddCatalog(
                R"({"entries": [{"key": "RollingBanners", "path": "layouts/level_complete.json", "type": "json"}]})");
        }
    }

    void PresentOverFarm(GameInstall& install) override {
        if (Engine::GameObject* uiRoot = uiRoot_.Get(); uiRoot && end_) {
            end_->Build(*uiRoot, install.Registrations().get());
        }
    }

    void Release(GameInstall&) override {
        if (end_) {
            end_->Release();
        }
    }

private:
    Engine::ObjectPtr<Engine::GameObject> uiRoot_;
    std::shared_ptr<GameEndLevel> end_;
    bool contentListed_ = false;
};

} // namespace

std::unique_ptr<GameInstaller> MakeEndLevelInstaller() {
    return std::make_unique<EndLevelInstaller>();
}

} // namespace Corvella::App
