// The popups of the end of a level over the game (EndLevelInstaller): the level-completed popup's services (the
// player, the next level's download, the settings, the banner strip's pictures), its task area over the farm as it
// is, and the celebration popup's services.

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

namespace Corvella::App {

namespace {

// The last level won and the coin and shovel balances of the game's player, read when asked.
template <typename Services> void SetPlayerBalances(const std::weak_ptr<PlayGame>& weak, Services& services) {
    // The three closures hold the game weakly and lock it at each call, so a popup's services
    // don't keep the game alive and a balance that changes while the popup is open is read
    // correctly. A missing game or profile gives 0.
    services.LastLevelWon = [weak] {
        const auto game = weak.lock();
        return game && game->Data()->Profile() ? game->Data()->Profile()->LastLevelWon() : 0;
    };
    services.CoinBalance = [weak] {
        const auto game = weak.lock();
        return game && game->Data()->Profile() ? game->Data()->Profile()->Coins() : std::int64_t{0};
    };
    services.ShovelBalance = [weak] {
        const auto game = weak.lock();
        return game && game->Data()->Profile() ? game->Data()->Profile()->Shovels() : std::int64_t{0};
    };
}

} // namespace

// The banner strip's picture: the page takes it or it is given back at once.
static Task<> BannerPictureAsync(std::shared_ptr<Assets::IImageLoader> images, std::shared_ptr<Logging::ILogger> logger,
                                 std::string url, Tillora::EndLevelPromotionContainerView::PictureArrived done) {
    // The parameters are taken by value because this coroutine is still running after its caller
    // has returned. The picture's id is the prefix plus the address, so the same address gives the
    // same id again and different banners don't share one.
    Task<std::shared_ptr<Assets::ISpriteReference>> get = Assets::ImageLoaderExtensions::GetSpriteOrDefault(
        std::move(images), Assets::ImageId("rolling_banner_" + url, url), std::move(logger),
        AsyncActionPriority::Foreground, std::chrono::nanoseconds::zero(), CancellationToken());
    // The load has no way of being cancelled from here (its token is empty), so the page may have
    // gone when the coroutine resumes. That is why the answer of `done` is looked at below.
    const std::shared_ptr<Assets::ISpriteReference> picture = co_await get;
    // The page's sprite holds the reference: the picture lives while the page shows it (a dropped reference
    // destroys its sprite, which a window then no longer finds to draw).
    const std::shared_ptr<Engine::Sprite> sprite =
        picture ? std::shared_ptr<Engine::Sprite>(picture, picture->Sprite().get()) : nullptr;
    // `done` is called with null too, so the page learns that no picture came. If it returns
    // false, nobody has taken the picture and the reference is disposed here. A taken picture must
    // not be disposed: the sprite pointer shares ownership with the reference and keeps it alive.
    if (!done(sprite) && picture) {
        picture->Dispose();
    }
}

// Returns a factory, so the layout can be registered early and the services made when the popup
// wants them. The closures capture the game and its end of a level weakly, and each one has its
// own fallback for when they are gone, because a popup may outlast both.
std::function<Tillora::LevelCompletedPopupServices()>
GameEndLevel::LevelCompletedPopupServices(std::weak_ptr<PlayGame> weak, std::weak_ptr<GameEndLevel> end) {
    return [weak, end] {
        Tillora::LevelCompletedPopupServices popup;
        SetPlayerBalances(weak, popup);
        popup.MinLevelToShowNextLevel = [weak] {
            const auto game = weak.lock();
            // Read is given null when the game is gone, so its result has to be usable without a
            // configuration. The settings are read again at each call and not copied into the
            // popup.
            return Tillora::EndLevelSettings::Read(game ? game->Data()->Configuration().get() : nullptr)
                .minLevelToShowNextLevel;
        };
        popup.PlayDelay = [weak] {
            const auto game = weak.lock();
            return Tillora::EndLevelSettings::Read(game ? game->Data()->Configuration().get() : nullptr)
                .levelCompletedPlayDelay;
        };
        popup.LevelDifficulty = [weak](std::int32_t level) -> Task<Tillora::WordGameLevelDifficultyStates> {
            const auto game = weak.lock();
            // Without a game or a level controller the answer is a finished task with Normal, so
            // the popup can await it like a real one.
            if (!game || !FoundLevelController()) {
                return Task<Tillora::WordGameLevelDifficultyStates>::FromResult(
                    Tillora::WordGameLevelDifficultyStates::Normal);
            }
            return FoundLevelController()->GetLevelDifficultyAsync(level, CancellationToken());
        };
        // The "LevelCompleted" interstitial before the rewards (the popup's in-data asks for it), through the end of
        // the level's ads; no MREC is laid out yet.
        popup.HasInterstitial = [weak, end] {
            // The services are looked up at the call, since the popup may have been registered
            // before they were built. No services or no ads reads as no interstitial.
            const auto services = EndLevelServicesOf(weak, end);
            return services && services->Ads &&
                   services->Ads->HasAdsData(Tillora::EndLevelCelebrationPopupAction::LevelCompletedPlacement);
        };
        // Uses the same placement as the question above; with different ones the popup would ask
        // about one ad and show another. Without ads the task is already complete and the popup
        // goes on to the rewards.
        popup.ShowInterstitial = [weak, end] {
            const auto services = EndLevelServicesOf(weak, end);
            return services && services->Ads ? services->Ads->ShowInterstitialAsync(
                                                   Tillora::EndLevelCelebrationPopupAction::LevelCompletedPlacement)
                                             : Task<>::CompletedTask();
        };
        // An empty result means there is no strip to show, whether the feature is missing or it
        // has no active group for this trigger.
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
            // This way out has to call `done` as well, or the page would never hear that its
            // picture isn't coming. The return value can be ignored because there is nothing to
            // give back.
            if (!game || !images) {
                done(nullptr);
                return;
            }
            // Nobody awaits the load: its outcome reaches the page through `done` alone. The
            // loader and the logger are handed over as shared pointers, so they last until the
            // load has ended.
            Forget(BannerPictureAsync(images, game->Shell()->WordGameLogger(), url, std::move(done)));
        };
        popup.Translate = [weak](const std::string& key) -> std::optional<std::string> {
            const auto game = weak.lock();
            std::string text;
            // An empty optional means the key has no text, which keeps it apart from a text that
            // is present but empty. `text` is used only after TryGetString has returned true.
            return game && game->Data()->Texts() && game->Data()->Texts()->TryGetString(key, text)
                       ? std::optional<std::string>(text)
                       : std::nullopt;
        };
        // Tries the store, the piggy popup and the placement in turn and returns as soon as one of
        // them applies. A target whose service is missing isn't sent elsewhere: a Store target
        // with no store screen registered fails the first test, has the wrong kind for the other
        // two and ends at the log line.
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
            if (target && target->kind == BannerTargetOpening::Kind::PiggyPopup && game && game->Data()->Placements()) {
                const auto& features = game->Features()->ComposedFeatures();
                // The feature is needed only for the funnel. Without it the popup is still tried,
                // with the default funnel.
                const auto piggy = features ? features->PiggyBankFeature() : nullptr;
                // The result tells whether the popup opened. On false the code falls through to
                // the log line, as the kind doesn't match the placement branch.
                if (Tillora::PiggyBank2PopupAction::OpenAtOnce(
                        *game->Data()->Placements(),
                        piggy
                            ? piggy->CreateFunnel(Tillora::LevelCompletedPopup::RollingBannersTrigger, "banner_clicked")
                            : Funnel::CreateDefault())) {
                    return;
                }
            }
            if (target && target->kind == BannerTargetOpening::Kind::Placement && game && game->Data()->Placements()) {
                std::shared_ptr<Tillora::PlacementArgs> args;
                // The campaign goes before the integer parameter when a target has both, and with
                // neither `args` stays null. Without the feature the arguments are still made,
                // over a null campaign, so the placement has to cope with that.
                if (target->withThreePartedCampaign) {
                    const auto& features = game->Features()->ComposedFeatures();
                    const auto threePo = features ? features->ThreePoFeature() : nullptr;
                    args = std::make_shared<Tillora::PlacementArgs>(threePo ? threePo->ActiveCampaign() : nullptr);
                } else if (target->intParam) {
                    args = std::make_shared<Tillora::PlacementArgs>(*target->intParam);
                }
                // The result of the call isn't looked at: a placement target counts as handled
                // once it has been invoked, and the log line below is skipped.
                game->Data()->Placements()->InvokeImmediate(target->placement, std::move(args));
                return;
            }
            // Reached when the banner has no target, when something its target needs is missing or
            // when the piggy popup didn't open. The click then has no effect but this entry.
            if (game && game->Shell()->WordGameLogger()) {
                game->Shell()->WordGameLogger()->LogInformation("The banner of type {Type} opens nothing yet",
                                                                banner.ctaType);
            }
        };
        // The function itself is stored, not its result, so the button is looked up when the popup
        // calls it and may be registered after these services are made.
        popup.PiggyButton = IPiggyButtons::RegisteredEndLevelButton;
        popup.IsNextLevelLoaded = [weak] {
            const auto game = weak.lock();
            // A missing game or controller counts as loaded. Without a controller
            // NextLevelNotLoaded could start no new download, so the popup isn't sent down that
            // path.
            return !game || !FoundLevelController() || FoundLevelController()->IsNextLevelLoaded();
        };
        // Logs the error, tells the player and starts the download again, in that order. The three
        // steps are checked separately: with no popup manager, for example, the download is still
        // retried.
        popup.NextLevelNotLoaded = [weak] {
            const auto game = weak.lock();
            if (!game) {
                return;
            }
            if (game->Data()->ApplicationInfo()) {
                game->Data()->ApplicationInfo()->LogErrorEvent(Tillora::WordGame::LevelNotLoadedErrorCode,
                                                               Tillora::WordGame::LevelNotLoadedErrorMessage);
            }
            if (Popups::PopupManager* manager = Popups::PopupEnvironment::Manager()) {
                manager->ShowNextLevelLoadingErrorPopup();
            }
            if (FoundLevelController()) {
                FoundLevelController()->RetryNextLevelDownloading();
            }
        };
        // Made anew at each call, so lobby tasks that weren't there at the first call can be found
        // by a later one.
        popup.Tasks = [weak] { return TaskServicesOf(weak); };
        return popup;
    };
}

// Only the lobby's task services have to exist when the set is made, and null says that there is
// no task area to fill. The farm, the rules and the seasonal rooms are looked up inside the
// closures, so they may appear or go while the set is in use.
std::shared_ptr<const Tillora::EndLevelTaskServices> GameEndLevel::TaskServicesOf(const std::weak_ptr<PlayGame>& weak) {
    const auto game = weak.lock();
    const auto lobbyTasks = game ? FindLobbyTasks() : nullptr;
    const auto lobby = lobbyTasks ? lobbyTasks->Services() : nullptr;
    if (!lobby) {
        return nullptr;
    }
    auto tasks = std::make_shared<Tillora::EndLevelTaskServices>();
    // Held strongly, unlike the game: the lobby's services live at least as long as this set.
    tasks->Lobby = lobby;
    // An empty optional and an empty list say different things: the first that there is no farm
    // scene to ask, the second that the farm has no living location.
    tasks->LoadedLocationIds = [weak]() -> std::optional<std::vector<std::string>> {
        const auto self = weak.lock();
        if (!self || !FoundFarmScene()) {
            return std::nullopt;
        }
        std::vector<std::string> ids;
        for (const auto& location : FoundFarmScene()->Content().LocationsBehavioursList()) {
            // The list may hold null entries and behaviours that are no longer alive, and neither
            // may be asked for an id. Of three entries with one destroyed, two ids are returned.
            if (location && location->IsAlive()) {
                ids.push_back(location->Id());
            }
        }
        return ids;
    };
    tasks->FirstLocationId = [weak] {
        const auto self = weak.lock();
        // The profile is needed too, because the farm to look in is the player's current one. Each
        // missing piece, and a farm without a first location, gives an empty string.
        if (!self || !FoundFarmScene() || !self->Data()->Profile()) {
            return std::string();
        }
        const auto first =
            FoundFarmScene()->Content().GetFirstLocationOnTheFarm(self->Data()->Profile()->CurrentFarm());
        return first ? first->LocationId() : std::string();
    };
    tasks->IsAbleToShowTasksInLevelCompletePopup = [weak] {
        const auto self = weak.lock();
        // The rules are asked at each call and not once, as their answer depends on the state of
        // the moment; without the farm's tasks the answer is no.
        return self && FoundFarmTasks() && FoundFarmTasks()->Rules().IsAbleToShowTasksInLevelCompletePopup();
    };
    tasks->HasFarmTaskStatuses = [weak](const std::string& farmId) {
        const auto self = weak.lock();
        return self && FoundFarmTasks() && FoundFarmTasks()->Rules().CheckIfUserHaveFarmTasksStatuses(farmId);
    };
    tasks->SeasonalRoomSmallIconUrl = [weak](const std::string& farmId) -> std::optional<std::string> {
        // Each link may be missing: the rooms, their feature and a room for this farm id. The
        // first null runs through the rest, so a farm that isn't a seasonal room gives an empty
        // optional and no icon.
        const auto rooms = weak.lock() ? FindSeasonalRooms() : nullptr;
        const auto feature = rooms ? rooms->Feature() : nullptr;
        const auto room = feature ? feature->GetSeasonalRoomItemByFarmId(farmId) : nullptr;
        return room ? std::optional<std::string>(room->SmallIconUrl()) : std::nullopt;
    };
    // A task paid with videos is offered when the game's rewarded videos have one.
    tasks->CanShowRewardedVideo = [ads = lobby->Ads](const std::string& placement) {
        // `ads` was captured when the set was made, so this is the one closure here that doesn't
        // look its source up again. If it was null then, no video is offered for as long as the
        // set lives.
        return ads && ads->CanShowRewardedVideo(placement);
    };
    tasks->ShowOutOfShovels = [](std::function<void(bool)> closed) {
        Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
        if (manager == nullptr) {
            return;
        }
        manager->Show(Popups::PopupID::out_of_shovels, std::make_shared<Tillora::OutOfShovelsPopupInData>(true),
                      [closed = std::move(closed)](bool, Popups::PopupDataPtr outData) {
                          // The cast gives null both for missing out-data and for data of another
                          // type. Those cases are reported as false, and `closed` hears true only
                          // when the player chose to play the next level.
                          const auto* out = dynamic_cast<const Tillora::OutOfShovelsPopupOutData*>(outData.get());
                          if (closed) {
                              closed(out != nullptr && out->PlayNextLevelSelected);
                          }
                      });
    };
    // Has to come before the return: the set is handed out as const, so nothing can be added to it
    // afterwards.
    AddPuzzleAdventureTaskItem(weak, *tasks);
    return tasks;
}

// Makes the services directly, not a factory, so it has to be called when the popup wants them.
// With the game gone the result is a default set whose functions are unset. The locked game is
// used here for the logger and isn't captured, so the closures don't extend its life.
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
        // A completed task when there are no services, so the celebration isn't held up by an ad
        // that can't come.
        const auto services = EndLevelServicesOf(weak, end);
        return services ? Tillora::EndLevelCelebrationPopupAction::ShowInterstitial(services, false)
                        : Task<>::CompletedTask();
    };
    popup.SkippableFromLevel = [weak] {
        const auto self = weak.lock();
        // Read at each call, through the weak game, so a configuration that changes later still
        // counts.
        return Tillora::EndLevelSettings::Read(self ? self->Data()->Configuration().get() : nullptr)
            .celebrationSkippableFromLevel;
    };
    popup.CelebrationOn = [weak, end] {
        const auto services = EndLevelServicesOf(weak, end);
        // Off without the services. Otherwise the segments are read from the settings at the call,
        // and the player has to be in them at that moment.
        return services && services->IsPlayerIn(services->Settings().celebrationSegments);
    };
    popup.HideGameHud = [weak] {
        // The game is locked just as a test before the lookup. The view is kept in a local, so the
        // screen stays valid for the call below.
        const auto view = weak.lock() ? FoundLevelScreen() : nullptr;
        Tillora::WordGame* screen = view ? view->Game() : nullptr;
        if (screen != nullptr) {
            screen->HideGameHUD();
        }
    };
    popup.HideHudForCelebrationSkip = [weak] {
        const auto view = weak.lock() ? FoundLevelScreen() : nullptr;
        Engine::GameObject* root = view ? view->Root() : nullptr;
        // Unlike HideGameHud, which goes through the word game, this looks for the HUD component
        // under the level screen's root. Without a view, a root or such a component nothing is
        // hidden.
        if (auto* hud = root ? root->GetComponentInChildren<Tillora::Presentation::UIGameplayHUD>() : nullptr) {
            hud->HideHudForCelebrationSkip();
        }
    };
    popup.ShowPopup = [](Popups::PopupID id, Popups::PopupDataPtr inData, Popups::PopupEventDataPtr event) {
        if (Popups::PopupManager* manager = Popups::PopupEnvironment::Manager()) {
            // The id, the in-data and the event data are passed on and the four arguments between
            // them stay null. The first of these is where the out-of-shovels popup passes its
            // closing callback, so nothing here is told when this popup closes.
            manager->Show(id, std::move(inData), nullptr, nullptr, nullptr, nullptr, std::move(event));
        }
    };
    // The environment is asked at each sound, so nothing of it is kept in the services.
    popup.PlaySound = [](Audio::AudioIndex sound) { Popups::PopupEnvironment::Current().PlaySound(sound); };
    popup.Logger = game->Shell()->WordGameLogger();
    return popup;
}

} // namespace Corvella::App
