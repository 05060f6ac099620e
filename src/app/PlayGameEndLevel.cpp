// The root first: its header names namespaces that later headers would shadow.
#include "app/root/AM.h"

#include "app/GameApplicationInfo.h"
#include "app/GamePlacements.h"
#include "app/GameWordGameAds.h"
#include "app/PlayGame.h"
#include "app/compose/ILobby.h"
#include "app/features/FeatureComposition.h"
#include "app/modes/GameManager.h"
#include "features/segments/app/SegmentCollection.h"
#include "wordgame/level/WordGameLevelController.h"

#include "app/FarmScene.h"
#include "app/FarmTaskServices.h"
#include "app/LevelScreenView.h"
#include "app/PlayGameSharedPopups.h"
#include "farm/data/ContentController.h"
#include "tasks/rules/TaskRules.h"

#include "farm/popups/OutOfShovelsPopup.h"
#include "farm/scene/controller/FarmController.h"
#include "framework/core/TaskCompletionSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "player/profile/Player.h"
#include "puzzle/game/WordGameFeature.h"
#include "rewards/BuiltInSeasonalRoomsFeature.h"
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

// PlayGame: the end of a won main level. The celebration action is registered on "LevelCompleted"; it chooses
// between the level-completed popup and the farm with the level's reward, over the game's own services. The
// celebration popup and the level-completed popup's task area read the game as it is when they show.

namespace Corvella::App {

namespace {

// Adds no behaviour of its own: it gives the delays of the level's end a component on which their
// coroutines can run.
class EndLevelRoutineHost final : public Engine::Behaviour {};

// Completes `done` after the given seconds of the engine's wait. The source is taken by value, so
// the coroutine keeps its own handle while the caller goes on with the task from its copy.
Engine::Routine GameTimeWait(float seconds, TaskCompletionSource<> done) {
    Engine::WaitForSeconds wait(seconds);
    co_await wait;
    done.TrySetResult();
}

// The last level won and the coin and shovel balances of the game's player, read when asked.
template <typename Services> void SetPlayerBalances(const std::weak_ptr<PlayGame>& weak, Services& services) {
    // A template because two unrelated popup service types have these same three fields. Each
    // closure holds the game weakly and looks the profile up on each call, so a balance that
    // changes while the popup is open is seen; without a game or profile the answer is 0.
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
struct PlayGame::EndLevelGame final : public Tillora::IEndLevelGame {
    // The reference is weak because the game keeps the end-level services, which in turn keep this
    // object; a strong one would close a circle and none of them would be freed.
    explicit EndLevelGame(std::weak_ptr<PlayGame> game) : game_(std::move(game)) {}

    std::int32_t LastLevelWon() const override {
        const auto game = game_.lock();
        return game && game->player_ ? game->player_->LastLevelWon() : 0;
    }
    std::int64_t CoinBalance() const override {
        const auto game = game_.lock();
        return game && game->player_ ? game->player_->Coins() : 0;
    }
    std::int64_t ShovelBalance() const override {
        const auto game = game_.lock();
        return game && game->player_ ? game->player_->Shovels() : 0;
    }
    // The feature ends the level first and the state is stored after that, so what is stored
    // already reflects the ended level. Without the feature nothing is stored either.
    void EndLevel() override {
        if (const auto game = game_.lock(); game && game->wordGameFeature_) {
            game->wordGameFeature_->EndLevel();
            game->StoreWordGameState();
        }
    }
    bool TrySkipLevelCompletePopup() override {
        const auto game = game_.lock();
        return game && game->wordGameFeature_ && game->wordGameFeature_->TrySkipLevelCompletePopup();
    }
    bool ShouldGoBackToLobbyWhenOutOfTasks() const override {
        const auto game = game_.lock();
        return game && game->wordGameFeature_ && game->wordGameFeature_->ShouldGoBackToLobbyWhenOutOfTasks();
    }
    bool IsAbleToShowTasksInLevelCompletePopup() const override {
        const auto game = game_.lock();
        return game && game->farmTasks_ && game->farmTasks_->Rules().IsAbleToShowTasksInLevelCompletePopup();
    }
    bool HasLevelScreen() const override { return Screen() != nullptr; }
    void HideGameHud() override {
        if (Tillora::WordGame* screen = Screen()) {
            screen->HideGameHUD();
        }
    }
    // Without a level screen this returns a task that is already complete, so a caller awaiting it
    // simply goes on.
    Task<> PlayLevel() override {
        Tillora::WordGame* screen = Screen();
        return screen ? screen->PlayLevel() : Task<>::CompletedTask();
    }
    // The player is held back by the lives logic alone: if the game or that logic is missing, the
    // answer is yes.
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
        return game && game->switchController_;
    }
    bool HasActiveFarm() const override { return Farm() != nullptr; }
    void SetSelectTaskState(bool selecting) override {
        const auto game = game_.lock();
        if (auto* hud = game ? FoundLobbyHud() : nullptr) {
            hud->SetSelectTaskState(selecting);
        }
    }
    // The farm decides what paying for the task leads to; this just passes on the task and the
    // source. If no farm is active the request is dropped without an error, so HasActiveFarm is
    // the way to find out beforehand.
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
        // The subscription lives in a member, so it outlasts this call. If the caller shows 7
        // while the player owns 10, the counter reads 7 until the reward popup closes and 10
        // afterwards.
        rewardClosed_ = Popups::PopupManager::PopUpClosed().Subscribe([this, weak](Popups::PopupID id) {
            // Other popups may close first; they leave the subscription in place, so the wait for
            // the reward popup goes on.
            if (id != Popups::PopupID::non_blocking_reward_popup) {
                return;
            }
            if (const auto game = weak.lock(); game && game->player_) {
                ShowShovels(weak, game->player_->Shovels());
            }
            // One closing is enough, so the handler ends its own subscription, even when the game
            // is already gone. It does so as its last step, with nothing captured used afterwards.
            rewardClosed_.Dispose();
        });
    }

    // The quit and level-failed popups' lose-progress badge, set up each time one of them shows.
    void WatchLoseProgressBadges() {
        // Unlike rewardClosed_, this subscription is not ended after its first event, because the
        // badge has to be set up again on each showing.
        badgeShown_ = Popups::PopupManager::PopUpShowEvent().Subscribe([](Popups::PopupID id) {
            if (id != Popups::PopupID::quit_level && id != Popups::PopupID::are_you_sure_popup &&
                id != Popups::PopupID::level_failed) {
                return;
            }
            Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
            // The popup is looked up through the manager because the event carries nothing but an
            // id; a popup that is not loaded gives null and is passed over.
            Popups::APopup* popup = manager != nullptr ? manager->GetPopupByIdIfLoaded(id) : nullptr;
            if (popup != nullptr) {
                // No seasonal quest runs: the badge stays hidden.
                Tillora::Presentation::UILooseProgressHint::SetupBadgeOf(*popup->GetGameObject(), nullptr);
            }
        });
    }

private:
    // Static and given the weak reference, so the popup-closed handler can use it with its own
    // copy. If the lobby's farm interface cannot be found, the number is not shown.
    static void ShowShovels(const std::weak_ptr<PlayGame>& weak, std::int64_t shovels) {
        const auto game = weak.lock();
        if (auto* farmUi = game ? FoundLobbyFarmUi() : nullptr) {
            farmUi->SetShovelsText(shovels);
        }
    }

    // The lock serves purely as a test that the game is alive, since LevelScreen is static and
    // does not need the instance. Both the view and its game can be missing, so callers check for
    // null.
    Tillora::WordGame* Screen() const {
        const auto view = game_.lock() ? PlayGame::LevelScreen() : nullptr;
        return view ? view->Game() : nullptr;
    }
    // Gives a bare pointer owned by the farm scene. It is fetched anew for each request and not
    // kept, because the scene can come and go during the game.
    Tillora::FarmController* Farm() const {
        const auto game = game_.lock();
        return game && game->farmScene_ ? game->farmScene_->Controller() : nullptr;
    }

    std::weak_ptr<PlayGame> game_;
    EventSubscription rewardClosed_;
    EventSubscription badgeShown_;
};

// Some members are copied into the services here, such as the configuration, the segments, the
// game manager and the logger, so they must be set before this runs. The tiles, the ads feature
// and what EndLevelGame reads are looked up at the time of use and may arrive later.
void PlayGame::CreateEndLevel() {
    Engine::GameObject* hostObject = Engine::GameObject::Create("EndLevel", uiRoot_.Get());
    const Engine::ObjectPtr<EndLevelRoutineHost> host(hostObject->AddComponent<EndLevelRoutineHost>());

    auto services = std::make_shared<Tillora::EndLevelServices>();
    auto endLevelGame = std::make_shared<EndLevelGame>(weak_from_this());
    endLevelGame->WatchLoseProgressBadges();
    services->Game = endLevelGame;
    // The configuration object is shared but the settings are read from it on each call, so a
    // changed value counts from the next read on.
    services->Settings = [configuration = configuration_] {
        return Tillora::EndLevelSettings::Read(configuration.get());
    };
    // The query is asked for on each call as well; without a segment collection the result is
    // null, which the users of the query have to expect.
    services->SegmentQuery = [segments = segments_]() -> std::shared_ptr<const Segments::ISegmentQuery> {
        return segments ? segments->Query() : nullptr;
    };
    services->GameManager = gameManager_;
    // The level-completed interstitial over the ads feature the composition made.
    services->Ads =
        std::make_shared<GameWordGameAds>([weak = weak_from_this()]() -> std::shared_ptr<Tillora::AdsFeature> {
            const auto game = weak.lock();
            return game && game->features_ ? game->features_->AdsController() : nullptr;
        });
    // The brilliance points gained since the lobby, as their installer registered them.
    if (AM* root = AM::AliveInstance()) {
        // Fetched once, at this moment: a progress service that is registered later is not picked
        // up, so its installer has to run before this method.
        services->Brilliance = root->GetService<Tillora::IBrillianceProgress>();
    }
    services->PreGame = PreGameBoosterController();
    services->Messenger = context_.Messenger;
    services->Logger = wordGameLogger_;
    // Turns a coroutine wait into a task. The count is converted to seconds first, so 1500 ms
    // becomes a wait of 1.5. If the host object has been destroyed, the task completes at once, as
    // no coroutine could run to complete it and the awaiting code would hang.
    services->Delay = [host](std::chrono::milliseconds delay) {
        TaskCompletionSource<> done;
        if (host) {
            host->StartCoroutine(GameTimeWait(static_cast<float>(delay.count()) / 1000.0f, done));
        } else {
            done.TrySetResult();
        }
        return done.Task();
    };
    std::weak_ptr<PlayGame> weak = weak_from_this();
    // A null action means that no tiles are available. Otherwise the factory is built and called
    // in one go, with the tiles the game has at that moment.
    services->NewTileAction = [weak](std::int32_t tile, std::shared_ptr<Tillora::Placement> placement,
                                     Tillora::FunnelPtr funnel) -> Tillora::UiActionPtr {
        const auto game = weak.lock();
        if (!game || !game->tiles_) {
            return nullptr;
        }
        return PlayGameSharedPopups::NewTileActions(game->tiles_)(tile, std::move(placement), std::move(funnel));
    };
    // Kept to let go of the game manager (which holds this game) when the game is disposed: the placements'
    // listener holds these services.
    endLevelServices_ = services;
    placementRegistrations_->Add("EndLevelCelebrationPopupAction",
                                 [services](Tillora::PlacementCollection& placements) {
                                     // The closure holds the services strongly, so they stay alive
                                     // as long as the registration does.
                                     Tillora::EndLevelCelebrationPopupAction::RegisterPlacements(placements, services);
                                 });
}

// Returns a maker, not the services themselves: each call fills a fresh record whose closures hold
// the game weakly, so keeping the maker or a record does not keep the game alive.
std::function<Tillora::LevelCompletedPopupServices()> PlayGame::LevelCompletedPopupServices() {
    std::weak_ptr<PlayGame> weak = weak_from_this();
    return [weak] {
        Tillora::LevelCompletedPopupServices popup;
        SetPlayerBalances(weak, popup);
        // Read is also called with no configuration when the game is gone, so the popup still gets
        // a number; PlayDelay below works the same way.
        popup.MinLevelToShowNextLevel = [weak] {
            const auto game = weak.lock();
            return Tillora::EndLevelSettings::Read(game ? game->configuration_.get() : nullptr).minLevelToShowNextLevel;
        };
        popup.PlayDelay = [weak] {
            const auto game = weak.lock();
            return Tillora::EndLevelSettings::Read(game ? game->configuration_.get() : nullptr).levelCompletedPlayDelay;
        };
        popup.LevelDifficulty = [weak](std::int32_t level) -> Task<Tillora::WordGameLevelDifficultyStates> {
            const auto game = weak.lock();
            // Without a level controller the difficulty is Normal, given as a finished task, so
            // the popup has no special case to handle. The real request gets a fresh token, which
            // nobody here can cancel.
            if (!game || !game->levelController_) {
                return Task<Tillora::WordGameLevelDifficultyStates>::FromResult(
                    Tillora::WordGameLevelDifficultyStates::Normal);
            }
            return game->levelController_->GetLevelDifficultyAsync(level, CancellationToken());
        };
        // The "LevelCompleted" interstitial before the rewards (the popup's in-data asks for it), through the end of
        // the level's ads; no MREC is laid out yet.
        popup.HasInterstitial = [weak] {
            const auto game = weak.lock();
            return game && game->endLevelServices_ && game->endLevelServices_->Ads &&
                   game->endLevelServices_->Ads->HasAdsData(
                       Tillora::EndLevelCelebrationPopupAction::LevelCompletedPlacement);
        };
        // Repeats the checks of HasInterstitial because the game or its ads can go away between
        // the question and the showing; in that case the popup gets a finished task and carries
        // on.
        popup.ShowInterstitial = [weak] {
            const auto game = weak.lock();
            return game && game->endLevelServices_ && game->endLevelServices_->Ads
                       ? game->endLevelServices_->Ads->ShowInterstitialAsync(
                             Tillora::EndLevelCelebrationPopupAction::LevelCompletedPlacement)
                       : Task<>::CompletedTask();
        };
        // Answers no just when a level controller exists and says so. With no controller there is
        // nothing to wait for, and the popup is not sent down the error path.
        popup.IsNextLevelLoaded = [weak] {
            const auto game = weak.lock();
            return !game || !game->levelController_ || game->levelController_->IsNextLevelLoaded();
        };
        popup.NextLevelNotLoaded = [weak] {
            const auto game = weak.lock();
            if (!game) {
                return;
            }
            // The three steps do not depend on each other: a missing info object or popup manager
            // skips its own step, and the download is still retried as long as there is a level
            // controller.
            if (game->appInfo_) {
                game->appInfo_->LogErrorEvent(Tillora::WordGame::LevelNotLoadedErrorCode,
                                              Tillora::WordGame::LevelNotLoadedErrorMessage);
            }
            if (Popups::PopupManager* manager = Popups::PopupEnvironment::Manager()) {
                manager->ShowNextLevelLoadingErrorPopup();
            }
            if (game->levelController_) {
                game->levelController_->RetryNextLevelDownloading();
            }
        };
        popup.Tasks = [weak] { return EndLevelTaskServicesOf(weak); };
        return popup;
    };
}

std::shared_ptr<const Tillora::EndLevelTaskServices>
PlayGame::EndLevelTaskServicesOf(const std::weak_ptr<PlayGame>& weak) {
    const auto game = weak.lock();
    // Null tells the popup that there is no task area to fill, as the lobby's task services are
    // the base for all that follows.
    if (!game || !game->lobbyTaskServices_) {
        return nullptr;
    }
    auto tasks = std::make_shared<Tillora::EndLevelTaskServices>();
    tasks->Lobby = game->lobbyTaskServices_;
    // No value and an empty list differ: the first means that there is no farm scene, the second
    // that the scene has no living location.
    tasks->LoadedLocationIds = [weak]() -> std::optional<std::vector<std::string>> {
        const auto self = weak.lock();
        if (!self || !self->farmScene_) {
            return std::nullopt;
        }
        std::vector<std::string> ids;
        for (const auto& location : self->farmScene_->Content().LocationsBehavioursList()) {
            // The list can hold empty entries and locations that are no longer alive; neither
            // counts as loaded.
            if (location && location->IsAlive()) {
                ids.push_back(location->Id());
            }
        }
        return ids;
    };
    tasks->FirstLocationId = [weak] {
        const auto self = weak.lock();
        if (!self || !self->farmScene_ || !self->player_) {
            return std::string();
        }
        // The location is looked up for the farm the player is on now. An empty string stands for
        // a missing scene, player or location alike.
        const auto first = self->farmScene_->Content().GetFirstLocationOnTheFarm(self->player_->CurrentFarm());
        return first ? first->LocationId() : std::string();
    };
    tasks->IsAbleToShowTasksInLevelCompletePopup = [weak] {
        const auto self = weak.lock();
        return self && self->farmTasks_ && self->farmTasks_->Rules().IsAbleToShowTasksInLevelCompletePopup();
    };
    tasks->HasFarmTaskStatuses = [weak](const std::string& farmId) {
        const auto self = weak.lock();
        return self && self->farmTasks_ && self->farmTasks_->Rules().CheckIfUserHaveFarmTasksStatuses(farmId);
    };
    // The icon belongs to a seasonal room, so a farm id that matches none gives no value, the same
    // as when the rooms feature is absent.
    tasks->SeasonalRoomSmallIconUrl = [weak](const std::string& farmId) -> std::optional<std::string> {
        const auto self = weak.lock();
        const auto room =
            self && self->seasonalRooms_ ? self->seasonalRooms_->GetSeasonalRoomItemByFarmId(farmId) : nullptr;
        return room ? std::optional<std::string>(room->SmallIconUrl()) : std::nullopt;
    };
    // A task paid with videos is offered when the game's rewarded videos have one. No puzzle adventure runs: the
    // area offers no entry card.
    tasks->CanShowRewardedVideo = [ads = game->lobbyTaskServices_->Ads](const std::string& placement) {
        // The ads are captured when the record is built, while the neighbouring closures look
        // their service up again through the game on each call.
        return ads && ads->CanShowRewardedVideo(placement);
    };
    tasks->ShowOutOfShovels = [](std::function<void(bool)> closed) {
        Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
        if (manager == nullptr) {
            return;
        }
        manager->Show(Popups::PopupID::out_of_shovels, std::make_shared<Tillora::OutOfShovelsPopupInData>(true),
                      [closed = std::move(closed)](bool, Popups::PopupDataPtr outData) {
                          // The cast gives null for absent data and for data of another type, so
                          // `closed` receives true just when the popup reports that the next level
                          // was chosen; other ways of closing it count as false.
                          const auto* out = dynamic_cast<const Tillora::OutOfShovelsPopupOutData*>(outData.get());
                          if (closed) {
                              closed(out != nullptr && out->PlayNextLevelSelected);
                          }
                      });
    };
    return tasks;
}

std::function<void(Engine::UI::UILayoutLoader&, std::vector<PopupTemplate>&)>
PlayGame::WithEndLevelPopups(std::function<void(Engine::UI::UILayoutLoader&, std::vector<PopupTemplate>&)> more) {
    std::weak_ptr<PlayGame> weak = weak_from_this();
    return [weak, more = std::move(more)](Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& listed) {
        // The wrapped function runs first, so its layouts are registered and its templates listed
        // ahead of the celebration popup. An empty function is allowed and skipped.
        if (more) {
            more(loader, listed);
        }
        Tillora::EndLevelCelebrationPopup::RegisterLayout(loader, [weak] {
            Tillora::EndLevelCelebrationPopupServices popup;
            const auto game = weak.lock();
            // The record is made when the layout asks for it, which can be after the game has
            // gone; it then goes back with its closures unset.
            if (!game) {
                return popup;
            }
            SetPlayerBalances(weak, popup);
            // The level's interstitial when the celebration shows (the ad rules decide whether one comes).
            popup.ShowInterstitial = [weak] {
                // The services are reached through the game and not captured, so this closure does
                // not prolong their life; once the game has let go of them, the popup gets a
                // finished task.
                const auto self = weak.lock();
                return self && self->endLevelServices_
                           ? Tillora::EndLevelCelebrationPopupAction::ShowInterstitial(self->endLevelServices_, false)
                           : Task<>::CompletedTask();
            };
            popup.SkippableFromLevel = [weak] {
                const auto self = weak.lock();
                return Tillora::EndLevelSettings::Read(self ? self->configuration_.get() : nullptr)
                    .celebrationSkippableFromLevel;
            };
            popup.CelebrationOn = [weak] {
                const auto self = weak.lock();
                const auto services = self ? self->endLevelServices_ : nullptr;
                // The segments are read from the settings on each call, so a changed setting takes
                // effect without a new popup. With no services the celebration is off.
                return services && services->IsPlayerIn(services->Settings().celebrationSegments);
            };
            popup.HideGameHud = [weak] {
                const auto view = weak.lock() ? LevelScreen() : nullptr;
                Tillora::WordGame* screen = view ? view->Game() : nullptr;
                if (screen != nullptr) {
                    screen->HideGameHUD();
                }
            };
            popup.HideHudForCelebrationSkip = [weak] {
                const auto view = weak.lock() ? LevelScreen() : nullptr;
                Engine::GameObject* root = view ? view->Root() : nullptr;
                // The level's HUD is searched for below the screen's root on each call, and
                // nothing happens when there is no screen or no HUD in it.
                if (auto* hud = root ? root->GetComponentInChildren<Tillora::Presentation::UIGameplayHUD>() : nullptr) {
                    hud->HideHudForCelebrationSkip();
                }
            };
            // This closure and the sound one below go through the popup environment and not the
            // game, so they need no weak reference.
            popup.ShowPopup = [](Popups::PopupID id, Popups::PopupDataPtr inData, Popups::PopupEventDataPtr event) {
                if (Popups::PopupManager* manager = Popups::PopupEnvironment::Manager()) {
                    manager->Show(id, std::move(inData), nullptr, nullptr, nullptr, nullptr, std::move(event));
                }
            };
            popup.PlaySound = [](Audio::AudioIndex sound) { Popups::PopupEnvironment::Current().PlaySound(sound); };
            popup.Logger = game->wordGameLogger_;
            return popup;
        });
        listed.push_back({Popups::PopupID::end_level_celebration_popup, "end_level_celebration_popup"});
    };
}

} // namespace Corvella::App
