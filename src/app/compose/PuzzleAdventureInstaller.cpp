/*
 * Connects the puzzle adventure and its collection to the rest of the game: placements, popups,
 * lobby buttons, the end-of-level task card and the farm map's tile. The centre is one shared
 * table, PuzzleAdventureViewServices::Current(), which InitFeatures fills, Present fills again and
 * Release empties; the task card and the map tile read the feature from it. Functions that reach
 * the game through a weak reference look its parts up when called, and do nothing or give a
 * neutral answer once it is gone. AddPlacements has to run before Present, since it makes the farm
 * reader given to the lobby buttons, and InstallScreens has to run before a delayed tutorial call
 * can be carried out.
 */
#include "app/compose/PuzzleAdventureInstaller.h"

#include "app/compose/GameInstaller.h"
#include "app/compose/ILobby.h"
#include "app/compose/ILobbyTasks.h"

#include "app/FarmTaskServices.h"
#include "app/GamePlacements.h"
#include "app/LobbyScreen.h"
#include "app/LobbyTasks.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"
#include "app/root/AM.h"

#include "ads/actions/AdsInterstitialAction.h"
#include "ads/actions/AdsRewardedVideoAction.h"
#include "ads/rules/AdsFeature.h"
#include "analytics/AnalyticsEventBuilder.h"

#include "app/compose/ISkuPictures.h"
#include "app/modes/GameManager.h"
#include "events/adventure/IPuzzleAdventureFarm.h"
#include "events/adventure/PuzzleAdventureActivation.h"
#include "events/adventure/PuzzleAdventureEntries.h"
#include "events/adventure/PuzzleAdventurePlacements.h"
#include "events/adventure/views/PuzzleAdventureButtons.h"
#include "events/adventure/views/PuzzleAdventureCollectionCongratsPopup.h"
#include "events/adventure/views/PuzzleAdventureLayouts.h"
#include "events/adventure/views/PuzzleAdventurePopup.h"
#include "events/adventure/views/PuzzleAdventureTaskCard.h"
#include "events/adventure/views/PuzzleAdventureTutorialAction.h"
#include "events/adventure/views/PuzzleAdventureViewServices.h"
#include "events/adventure/views/PuzzleCollectionView.h"
#include "farm/data/FarmData_SO.h"
#include "farm/data/TasksInfoData.h"
#include "farm/data/VistaraContentAvailabilityFeature.h"
#include "farm/popups/OutOfShovelsPopup.h"
#include "farm/scene/switching/VistaraSwitchController.h"
#include "placements/PlacementArgs.h"
#include "player/profile/Player.h"
#include "player/skus/SkuId.h"
#include "puzzle/plugins/GameMode.h"
#include "store/actions/SkuBundleRewardAction.h"
#include "tasks/lobby/FarmsTabController.h"
#include "tasks/model/TaskInfo.h"
#include "ui/items/rewards/FakeBalanceOverride.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"
#include "wordgame/endlevel/EndLevelTaskServices.h"

#include "framework/core/Event.h"
#include "framework/platform/ComponentUtility.h"
#include "platform/assets/engine/EngineAssets.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <optional>

#include "app/compose/IGameFarm.h"
#include "app/compose/IGameFarmTasks.h"

namespace Corvella::App {

namespace {

// The farm as the adventure's activation reads it, over the game (held weakly): the active farm of the farm
// switch and its task data, the player's task statuses, the farms' location data and the content limit.
class GamePuzzleAdventureFarm final : public Tillora::IPuzzleAdventureFarm {
public:
    explicit GamePuzzleAdventureFarm(std::weak_ptr<PlayGame> game) : game_(std::move(game)) {}

    // A missing game or farm switch gives the same false as an empty farm type, so callers cannot
    // tell these cases apart.
    bool HasActiveFarm() const override {
        const auto game = game_.lock();
        const auto farmSwitch = game ? FoundFarmSwitch() : nullptr;
        return farmSwitch && !farmSwitch->ActiveFarmType().empty();
    }

    // Goes from the player's last task status on the farm to the status's group and from there to
    // the group's ordinal in the task data. A missing link on that way gives an empty result.
    std::optional<std::int32_t> LastTaskGroupOrdinal(const std::string& farm) const override {
        const auto game = game_.lock();
        const auto farmSwitch = game ? FoundFarmSwitch() : nullptr;
        // The conditional yields a temporary, and binding it to a const reference keeps it alive
        // to the end of the method. The same form is used for the composed features further down.
        const auto& profile = game ? game->Data()->Profile() : nullptr;
        if (!farmSwitch || !profile || FoundFarmTasks() == nullptr) {
            return std::nullopt;
        }
        // Through as_const only const members of the profile can be called, so this question
        // cannot go through a member that changes the player's data.
        const Tillora::TaskStatus* status = std::as_const(*profile).LastTaskStatusForFarm(farm);
        // A status that names another farm counts as none: asked about farm A, a status whose farm
        // is B gives an empty result.
        if (status == nullptr || status->farm != farm) {
            return std::nullopt;
        }
        const auto data = FoundFarmTasks()->TaskData(farmSwitch->ActiveFarmType());
        const auto group = data ? data->GetTaskGroup(status->group) : nullptr;
        // An ordinal of 0 comes back as an optional holding 0, which is not the same as the empty
        // result for an unknown group, so test the optional itself and not only its number.
        return group ? std::optional(group->ordinal) : std::nullopt;
    }

    std::optional<std::int32_t> LocationOrder(const std::string& farm, const std::string& locationId) const override {
        const auto game = game_.lock();
        const auto farmSwitch = game ? FoundFarmSwitch() : nullptr;
        const auto data = farmSwitch ? farmSwitch->GetFarmData(farm) : nullptr;
        if (!data) {
            return std::nullopt;
        }
        // The list may hold null entries, which are skipped; the first location with the asked id
        // decides, and an id not in the list gives an empty result.
        for (const auto& location : data->LocationsDataList()) {
            if (location && location->LocationId() == locationId) {
                return location->LocationOrderNumber();
            }
        }
        return std::nullopt;
    }

    // Three answers are possible: true, false, and empty when the game or the farm tasks are
    // missing. Treating empty as false would claim that content is left when nobody could be
    // asked.
    std::optional<bool> IsOutOfContent() const override {
        const auto game = game_.lock();
        if (!game || FoundFarmTasks() == nullptr) {
            return std::nullopt;
        }
        return FoundFarmTasks()->ContentLimit().IsOutOfContent();
    }

private:
    // Weak, so that a reader kept by a placement, a lobby button or a card does not keep the game
    // alive.
    std::weak_ptr<PlayGame> game_;
};

// "200 Coins, 3 Shovel": a reward as the prize tooltip and the reward popup name it.
std::string RewardText(const Tillora::SkuBundle& reward) {
    std::string text;
    for (const Tillora::SkuItem& item : reward) {
        // The separator goes in front of each item but the first. With 200 coins the text is "200
        // Coins"; it is no longer empty, so the next item adds ", " and then "3 Shovel". An empty
        // reward gives an empty string.
        if (!text.empty()) {
            text += ", ";
        }
        text += std::to_string(item.Amount) + " " + Tillora::ToString(static_cast<Tillora::SkuId>(item.Sku));
    }
    return text;
}

// Null when the game is gone, when its features are not composed or when they have no ads
// controller; callers test for it at each use and keep no result for later.
std::shared_ptr<Tillora::AdsFeature> AdsOf(const std::weak_ptr<PlayGame>& weak) {
    const auto game = weak.lock();
    const auto& features = game ? game->Features()->ComposedFeatures() : nullptr;
    return features ? features->AdsController() : nullptr;
}

std::shared_ptr<Tillora::PlacementCollection> PlacementsOf(const std::weak_ptr<PlayGame>& weak) {
    const auto game = weak.lock();
    return game ? game->Data()->Placements() : nullptr;
}

// The ads count a completed task; its "TaskCompleted" interstitial (cooldown respected), none without ads.
Tillora::UiActionPtr TaskInterstitial(const std::weak_ptr<PlayGame>& weak, std::shared_ptr<const Funnel> funnel) {
    const auto ads = AdsOf(weak);
    if (!ads) {
        return nullptr;
    }
    // The count goes up even if the caller then drops the returned action, so this function must
    // run once for a completed task and must not be used merely to ask whether an ad exists.
    ads->UpdateTaskCompleted();
    return std::make_shared<Tillora::AdsInterstitialAction>(ads, "TaskCompleted", nullptr, std::move(funnel), false);
}

// What the adventure's screens reach of the game (held weakly).
void SetViewServices(const std::weak_ptr<PlayGame>& weak, const std::weak_ptr<ILobby>& lobby,
                     std::shared_ptr<const Tillora::SkuAssetData_SO> pictures, const GameInstall& install) {
    using Tillora::Presentation::PuzzleAdventureViewServices;
    auto& services = PuzzleAdventureViewServices::Current();
    const auto game = weak.lock();
    const auto& features = game ? game->Features()->ComposedFeatures() : nullptr;
    // Cleared before anything is filled, so that nothing from an earlier call survives. When the
    // features are missing the table stays empty, and so do the optional entries, such as the
    // overlay, when their source is missing.
    services = {};
    if (!features) {
        return;
    }
    // The table shares in the ownership of the feature, which therefore lives at least until
    // Release clears the table.
    services.Feature = features->PuzzleAdventureFeature();
    services.Collection = features->PuzzleAdventureCollectionFeature();
    // Opens the popup without input data or a result callback; the offer made from the
    // end-of-level task card passes both, because it has a next-level exit to handle.
    services.ShowOutOfShovels = [](const std::string& triggerPlace) {
        Popups::PopupManager* manager = GamePopupManager();
        if (manager == nullptr) {
            return;
        }
        auto event = std::make_shared<Popups::PopupEventData>();
        event->Name = "out_of_shovels";
        event->IsInapp = false;
        event->TriggerPlace = triggerPlace;
        manager->Show(Popups::PopupID::out_of_shovels, nullptr, nullptr, nullptr, nullptr, nullptr, event);
    };
    services.PresentReward = [weak](const Tillora::SkuBundle& reward, std::shared_ptr<const Funnel> funnel,
                                    bool thenInterstitial) {
        // Without placements nothing is shown and the task is not counted for the ads either,
        // since the count is raised only in TaskInterstitial below.
        const auto placements = PlacementsOf(weak);
        if (!placements) {
            return;
        }
        // The queue returned here is the one that carries the reward; the ad is added to that
        // queue so that it comes after the reward and not over it.
        const auto queue = placements->InvokeImmediate(std::make_shared<Tillora::Presentation::SkuBundleRewardAction>(
            reward, nullptr, funnel, std::string(), std::string(), true, 0.0f, 0.0f));
        if (!thenInterstitial) {
            return;
        }
        // TaskInterstitial runs before the queue is tested, so the task is counted even when there
        // is no queue to add the ad to.
        if (auto interstitial = TaskInterstitial(weak, funnel); interstitial && queue) {
            queue->Add(std::move(interstitial));
        }
    };
    services.RunTaskInterstitial = [weak](std::shared_ptr<const Funnel> funnel) {
        const auto placements = PlacementsOf(weak);
        // The action is made first and the placements are tested afterwards, so the completed task
        // is counted even if the ad cannot be run.
        if (auto interstitial = TaskInterstitial(weak, std::move(funnel)); interstitial && placements) {
            placements->InvokeImmediate(std::move(interstitial));
        }
    };
    services.PlayTaskVideo = [weak](const std::string& sender, std::shared_ptr<const Funnel> funnel,
                                    std::function<void()> watched) {
        const auto game = weak.lock();
        const auto ads = AdsOf(weak);
        const auto placements = PlacementsOf(weak);
        // On this way out `watched` is not called, so a caller must not wait for it;
        // CanShowTaskVideo is there to be asked beforehand.
        if (!game || !ads || !placements) {
            return;
        }
        placements->InvokeImmediate(std::make_shared<Tillora::AdsRewardedVideoAction>(
            nullptr, ads, "Task", sender, nullptr, std::move(funnel),
            Tillora::AdsRewardedVideoAction::NextAction([watched = std::move(watched)]() -> Tillora::UiActionPtr {
                // Calling an empty std::function throws, hence the test. The null returned below
                // means that no further action follows the video.
                if (watched) {
                    watched();
                }
                return nullptr;
            }),
            true));
    };
    services.CanShowTaskVideo = [weak] {
        const auto ads = AdsOf(weak);
        return ads && ads->CanShowRewardedVideo("Task");
    };
    services.VideosLeftUntilCap = [weak] {
        const auto ads = AdsOf(weak);
        // Without ads the count is 0, which reads the same as a cap already reached, so the
        // screens need no separate case.
        return ads ? ads->GetAdsLeftUntilCap("Task") : 0;
    };
    services.ShowVideoNotReady = [] {
        if (Popups::PopupManager* manager = GamePopupManager()) {
            manager->ShowAdsNotReadyPopup(nullptr);
        }
    };
    services.ShowFarmNavigation = [lobby](Popups::PopupEventDataPtr eventData) {
        if (const auto held = lobby.lock()) {
            held->OpenFarmMap(std::move(eventData));
        }
        // The click is reported separately from the opening of the map, with the provider looked
        // up at the root when the button is pressed; without a root or a provider no event is
        // sent.
        AM* root = AM::AliveInstance();
        const auto analytics = root ? root->GetService<Analytics::IAnalyticsProvider>() : nullptr;
        if (analytics) {
            Analytics::AnalyticsEventBuilder(*analytics, "icon_clicked")
                .AddParameter("type", std::string_view("map"))
                .AddParameter("source", std::string_view("PuzzleAdventure"))
                .Send();
        }
    };
    services.InvokePlacement = [weak](const std::string& placement, std::shared_ptr<Tillora::PlacementArgs> args) {
        const auto placements = PlacementsOf(weak);
        if (!placements) {
            return;
        }
        // The tutorial waits its turn on the default queue; the popups open at once, over what shows.
        if (placement == "PuzzleAdventureTutorial") {
            placements->Invoke(placement, std::move(args));
        } else {
            placements->InvokeImmediate(placement, std::move(args));
        }
    };
    services.CloseAllPopups = [] {
        if (Popups::PopupManager* manager = GamePopupManager()) {
            manager->ForceCloseAllPopups();
        }
    };
    services.IsTutorialWatched = [weak](const std::string& key) {
        const auto held = weak.lock();
        // Without a profile a tutorial counts as not watched, and RecordTutorial below has nowhere
        // to store it, so the answer stays false.
        return held && held->Data()->Profile() && held->Data()->Profile()->DidUserWatchTutorial(key);
    };
    services.RecordTutorial = [weak](const std::string& key) {
        const auto held = weak.lock();
        if (held && held->Data()->Profile()) {
            held->Data()->Profile()->SetTutorialWatched(key, true);
        }
    };
    services.RewardText = RewardText;
    // `game` needs no test here: the features were found through it, and without them the function
    // has already returned. The text provider is captured itself, so Localize does not go back to
    // the game.
    const std::shared_ptr<const Localization::ILocalizationProvider> texts = game->Data()->Texts();
    services.Localize = [texts](const std::string& key, const std::string& fallback) {
        std::string text;
        // The fallback is used in three cases: no provider, an unknown key, and a key whose text
        // is empty.
        return texts && texts->TryGetString(key, text) && !text.empty() ? text : fallback;
    };
    if (const auto& player = game->Data()->Record()) {
        // This pointer aims at the inventory inside the player's record but shares ownership of
        // the record, so the inventory stays valid for as long as the table holds it.
        services.Inventory = std::shared_ptr<const Tillora::IPlayerInventory>(player, &player->Inventory());
    }
    // The service is found by its type id and the cast is not checked at run time, so the type in
    // the cast and the type in typeid must be changed together.
    const auto overlay = std::static_pointer_cast<Engine::ObjectPtr<Tillora::FakeBalanceOverride>>(
        game->Shell()->PluginServices().GetService(typeid(Engine::ObjectPtr<Tillora::FakeBalanceOverride>)));
    if (overlay) {
        // Reads the object pointer at each call, so an overlay set or cleared later is seen.
        // Without the service `Overlay` stays an empty function and has to be tested before use.
        services.Overlay = [overlay] { return overlay->Get(); };
    }
    services.SkuAssets = std::move(pictures);
    // The engine runtime's random source, as the game was given it.
    services.Random = install.Facts().Random;
    services.Logger = install.Logger("PuzzleAdventure");
}

// Runs the adventure's delayed calls on the game's frames.
class PuzzleAdventureRoutineHost final : public Engine::Behaviour {};

// The farm map opened over the main popup (its map button) draws above it, and elsewhere at its own layout's order,
// which keeps it under the lobby's stories. `layoutOrder` keeps the order the map was first shown with.
void SortTheFarmMap(std::optional<std::int32_t>& layoutOrder) {
    Popups::PopupManager* manager = GamePopupManager();
    Popups::APopup* map =
        manager != nullptr ? manager->GetPopupByIdIfLoaded(Popups::PopupID::farm_navigation) : nullptr;
    auto* canvas = map != nullptr ? map->GetGameObject()->GetComponent<Engine::UI::Canvas>() : nullptr;
    if (canvas == nullptr) {
        return;
    }
    // Must be read before the order is first changed below. Read later, it could be a raised
    // order, and the map would then never come back down.
    if (!layoutOrder) {
        layoutOrder = canvas->SortingOrder();
    }
    std::int32_t order = *layoutOrder;
    // The manager cannot be null here, because the canvas was reached through it.
    if (manager->HasActivePopup(Popups::PopupID::puzzle_adventure_main_popup)) {
        Popups::APopup* main = manager->GetPopupByIdIfLoaded(Popups::PopupID::puzzle_adventure_main_popup);
        const auto* under = main != nullptr ? main->GetGameObject()->GetComponent<Engine::UI::Canvas>() : nullptr;
        if (under != nullptr) {
            // With a layout order of 10 and the main popup at 25 the map gets max(10, 26) = 26.
            // With a layout order of 40 it keeps 40, being above the popup already.
            order = std::max(order, under->SortingOrder() + 1);
        }
    }
    // Set on each showing, also when the main popup is closed: that is what takes a map raised to
    // 26 back to its 10.
    canvas->SetSortingOrder(order);
}

// State is built up over the steps: AddPlacements makes the farm reader, InstallScreens fills the
// routine host and the popup subscription, and Release lets go of all three.
class PuzzleAdventureInstaller final : public GameInstaller {
public:
    void AddPlacements(GameInstall& install, Tillora::PlacementCollection&,
                       GamePlacementRegistrations& registrations) override {
        const std::weak_ptr<PlayGame> weak = install.Game();
        // The installer owns the reader and the placements get a weak reference, which they lock
        // when the registration runs.
        farm_ = std::make_shared<GamePuzzleAdventureFarm>(weak);
        const std::weak_ptr<const Tillora::IPuzzleAdventureFarm> farm = farm_;
        // The features are looked up when this callback runs and not while it is being added, so
        // they may be composed in between. If there are none by then, the placement is not
        // registered.
        registrations.Add("PuzzleAdventureAction", [weak, farm](Tillora::PlacementCollection& collection) {
            const auto game = weak.lock();
            const auto& features = game ? game->Features()->ComposedFeatures() : nullptr;
            if (features) {
                Tillora::PuzzleAdventurePlacements::RegisterPlacements(
                    collection, features->PuzzleAdventureFeature(), farm.lock(),
                    [](std::shared_ptr<Tillora::Placement> placement, std::shared_ptr<const Funnel> funnel,
                       std::shared_ptr<Tillora::PuzzleAdventureInData> inData) -> Tillora::UiActionPtr {
                        return std::make_shared<Tillora::Presentation::PuzzleAdventureAction>(
                            std::move(placement), std::move(funnel), std::move(inData));
                    });
            }
        });
        // Copies the shared pointer to a cell that InstallScreens fills later. Capturing the
        // behaviour itself would fix the value of this moment, and capturing `this` would tie the
        // callback to the installer's life.
        const auto host = host_;
        registrations.Add("PuzzleAdventureTutorialAction", [weak, host](Tillora::PlacementCollection&) {
            const auto game = weak.lock();
            Tillora::Presentation::PuzzleAdventureTutorialAction::RegisterPlacements(
                game ? game->Data()->Placements() : nullptr,
                [host](std::chrono::milliseconds span, std::function<void()> then) {
                    // When the host is not set, or has been cleared by Release, the call is
                    // dropped and `then` does not run.
                    if (Engine::Behaviour* routines = host->Get()) {
                        // Milliseconds become seconds, and the cast comes before the division to
                        // keep the fraction: 1500 gives 1.5, where integer division would give 1.
                        ComponentUtility::DelayedCall(*routines, static_cast<float>(span.count()) / 1000.0f,
                                                      std::move(then));
                    }
                });
        });
        registrations.Add("PuzzleAdventureCollectionAction", [weak](Tillora::PlacementCollection& collection) {
            const auto game = weak.lock();
            const auto& features = game ? game->Features()->ComposedFeatures() : nullptr;
            if (features) {
                Tillora::PuzzleAdventurePlacements::RegisterCollectionPlacements(
                    collection, features->PuzzleAdventureCollectionFeature(),
                    [](std::shared_ptr<Tillora::Placement> placement,
                       std::shared_ptr<const Funnel> funnel) -> Tillora::UiActionPtr {
                        return std::make_shared<Tillora::Presentation::PuzzleAdventureCollectionAction>(
                            std::move(placement), std::move(funnel));
                    });
            }
        });
    }

    // The content both features' key names ("PuzzleAdventure") is built in: the main popup's layout. Without it
    // in the catalogue neither feature initializes.
    void AddFeatures(GameInstall&, FeatureCompositionSetup&) override {
        // The flag is set only once the assets are installed, so a call that comes too early
        // leaves the entry to a later one, while a repeated call does not add it twice.
        if (!Engine::EngineAssets::IsInstalled() || contentListed_) {
            return;
        }
        contentListed_ = true;
        // The two literals join into one JSON text, split in the middle of the entry, so an edit
        // to either half must leave the joined text valid.
        Engine::EngineAssets::Addressables().AddCatalog(
            R"({"entries": [{"key": "PuzzleAdventure", "path": )"
            R"("layouts/puzzle_adventure_main_popup.json", "type": "json"}]})");
    }

    void InitFeatures(GameInstall& install) override {
        // If the lobby part cannot be found yet, the table gets an empty weak reference and
        // ShowFarmNavigation opens no map until Present fills the table again.
        SetViewServices(install.Game(), install.Find<ILobby>(), Pictures(install), install);
    }

    // The two lobby buttons (lobby.json), the adventure's in the place of the lobby's task panel.
    void Present(GameInstall& install) override {
        const auto game = install.Game();
        const auto lobbyPart = install.Find<ILobby>();
        // Done before the checks below, so the table is renewed even when the lobby lacks the
        // buttons or has its controllers already.
        SetViewServices(game, lobbyPart, Pictures(install), install);
        LobbyScreen* lobby = lobbyPart ? lobbyPart->Screen() : nullptr;
        Engine::GameObject* adventure = lobby != nullptr ? lobby->FindPart("PuzzleAdventureButton") : nullptr;
        Engine::GameObject* collection =
            lobby != nullptr ? lobby->FindPart("PuzzleAdventureCollectionButton") : nullptr;
        // Both buttons are required: if either is missing from the layout, neither controller is
        // added.
        if (lobby == nullptr || adventure == nullptr || collection == nullptr) {
            if (const auto logger = install.Logger("PuzzleAdventure")) {
                logger->LogError("The lobby has no adventure buttons");
            }
            return;
        }
        // Keeps a repeated call on the same lobby screen from adding a second pair of controllers.
        // The first controller stands for both, as they are added together.
        if (lobby->GetGameObject()->GetComponent<Tillora::Presentation::PuzzleAdventureButtonController>()) {
            return;
        }
        const std::weak_ptr<PlayGame> weak = game;
        Tillora::Presentation::PuzzleAdventureLobbyContext context;
        context.InSeasonRoom = [weak] {
            const auto held = weak.lock();
            return held && held->ManagerSide()->Manager() &&
                   held->ManagerSide()->Manager()->CurrentGameMode() == Tillora::GameMode::SeasonRoom;
        };
        context.PopupShown = [] {
            const Popups::PopupManager* manager = GamePopupManager();
            return manager != nullptr && manager->HasActivePopups();
        };
        // The lobby's own gate: its task views wait for the same.
        context.StoryRunning = [] { return LobbyStoryRunning(); };
        context.Language = [weak]() -> std::string {
            const auto held = weak.lock();
            return held && held->Data()->Profile() ? held->Data()->Profile()->LanguageCode() : std::string();
        };
        context.Farm = farm_;
        context.Messenger = install.Facts().Messenger;
        auto* button = lobby->GetGameObject()->AddComponent<Tillora::Presentation::PuzzleAdventureButtonController>();
        button->button.Reset(adventure);
        // The lobby's task panel (its line and its "Tasks" button) gives way while the adventure button shows.
        const auto lobbyTasks = install.Find<ILobbyTasks>();
        LobbyTasksView* taskPanel = lobbyTasks ? lobbyTasks->View() : nullptr;
        // The task panel is optional; without it the reference is null and the adventure button is
        // bound all the same.
        button->tasksButton.Reset(taskPanel != nullptr ? taskPanel->GetGameObject() : nullptr);
        // Passed without a move, because the collection button below needs the same context; only
        // the last use may move it.
        button->Bind(context);
        auto* walls =
            lobby->GetGameObject()->AddComponent<Tillora::Presentation::PuzzleAdventureCollectionButtonController>();
        walls->button.Reset(collection);
        walls->Bind(std::move(context));
    }

    void InstallScreens(GameInstall&, Engine::GameObject& uiRoot) override {
        Engine::GameObject* object = Engine::GameObject::Create("PuzzleAdventure", &uiRoot);
        host_->Reset(object->AddComponent<PuzzleAdventureRoutineHost>());
        // The event belongs to the popup manager's class and not to one manager, so the
        // subscription has to be ended explicitly, which Release does. The remembered layout order
        // lives in the handler and lasts as long as the subscription.
        mapOrder_ = Popups::PopupManager::PopUpShowEvent().Subscribe(
            [layoutOrder = std::make_shared<std::optional<std::int32_t>>()](Popups::PopupID id) {
                if (id == Popups::PopupID::farm_navigation) {
                    SortTheFarmMap(*layoutOrder);
                }
            });
    }

    void ListPopups(GameInstall&, ListedPopups& popups) override {
        // The capture takes the earlier list before the new function is assigned, so the popups of
        // the installers before this one are kept and listed first. Plain assignment would lose
        // them.
        popups = [inner = std::move(popups)](Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& listed) {
            // Empty when no installer has listed popups before this one.
            if (inner) {
                inner(loader, listed);
            }
            using Tillora::Presentation::PuzzleAdventureLayouts;
            // The layouts are made known to the loader ahead of the entries that name them.
            PuzzleAdventureLayouts::Register(loader);
            listed.push_back(
                {Popups::PopupID::puzzle_adventure_tutorial_popup, PuzzleAdventureLayouts::TutorialLayout});
            listed.push_back({Popups::PopupID::puzzle_adventure_main_popup, PuzzleAdventureLayouts::MainLayout});
            listed.push_back(
                {Popups::PopupID::puzzle_adventure_congratulation_popup, PuzzleAdventureLayouts::CongratulationLayout});
            listed.push_back({Popups::PopupID::puzzle_adventure_reward_popup, PuzzleAdventureLayouts::RewardLayout});
            listed.push_back(
                {Popups::PopupID::puzzle_adventure_collection_popup, PuzzleAdventureLayouts::CollectionLayout});
            listed.push_back({Popups::PopupID::puzzle_adventure_collection_congratulation_popup,
                              PuzzleAdventureLayouts::CollectionCongratulationLayout});
        };
    }

    void Release(GameInstall&) override {
        // Also gives up the table's share of the features and the captures in its functions; from
        // here on the entry points below find no feature.
        Tillora::Presentation::PuzzleAdventureViewServices::Current() = {};
        farm_.reset();
        // The cell is emptied and not replaced, because the tutorial's registration holds the same
        // cell and has to see the null.
        host_->Reset(nullptr);
        mapOrder_.Dispose();
    }

private:
    // The SKU pictures of the shipped icon table (the collection congratulation's grid); a table that cannot be
    // read gives none, and the grid then lays out nothing.
    static std::shared_ptr<const Tillora::SkuAssetData_SO> Pictures(const GameInstall& install) {
        return ShippedSkuPictures(install);
    }

    // Stays set after Release, since the entry is not taken out of the catalogue there.
    bool contentListed_ = false;
    std::shared_ptr<GamePuzzleAdventureFarm> farm_;
    // Holds the handler that sorts the farm map on each showing; disposed in Release.
    EventSubscription mapOrder_;
    // Filled when the screens are installed; the delayed calls read it when they are made.
    std::shared_ptr<Engine::ObjectPtr<Engine::Behaviour>> host_ =
        std::make_shared<Engine::ObjectPtr<Engine::Behaviour>>();
};

} // namespace

// The table must be filled before this is called. Without a feature in it, none of the task hooks
// is set and `tasks` stays as it came.
void AddPuzzleAdventureTaskItem(const std::weak_ptr<PlayGame>& game, Tillora::EndLevelTaskServices& tasks) {
    using Tillora::Presentation::PuzzleAdventureViewServices;
    const auto& feature = PuzzleAdventureViewServices::Current().Feature;
    if (!feature) {
        return;
    }
    tasks.PuzzleAdventure = feature;
    const std::weak_ptr<Tillora::PuzzleAdventureFeature> weakFeature = feature;
    // A reader of its own, so the card's check does not depend on the installer's reader, which
    // Release drops.
    const auto farm = std::make_shared<GamePuzzleAdventureFarm>(game);
    tasks.IsAbleToShowPuzzleTaskItem = [weakFeature, farm] {
        const auto held = weakFeature.lock();
        // Both pointers are handed on as they are, so the feature may be null here if it has gone
        // since the hook was set.
        return Tillora::PuzzleAdventureTaskEntry::IsAbleToShowTaskItem(held.get(), farm.get());
    };
    // The card's next-level exit, run when the player picks the next level from the out-of-shovels offer.
    auto nextLevel = std::make_shared<std::function<void()>>();
    // Writes into the cell that the press handler reads only when the offer closes, so the
    // callback may be set or replaced after the hooks are made.
    tasks.SetPuzzleNextLevelCallback = [nextLevel](std::function<void()> callback) {
        *nextLevel = std::move(callback);
    };
    tasks.ShowPuzzleTaskItem = [](Engine::GameObject& card) {
        Tillora::Presentation::TodoPuzzleItemController::ShowOn(card);
    };
    tasks.PressPuzzleTaskItem = [weakFeature, nextLevel] {
        const auto held = weakFeature.lock();
        const PuzzleAdventureViewServices& services = PuzzleAdventureViewServices::Current();
        // Without the feature there is no offer. A table emptied in the meantime has no
        // VideosLeftUntilCap function, and the count is then taken as 0.
        const auto offer = held ? Tillora::PuzzleAdventureTaskEntry::Fill(
                                      *held, services.VideosLeftUntilCap ? services.VideosLeftUntilCap() : 0)
                                : std::nullopt;
        if (!offer) {
            return;
        }
        Tillora::PuzzleAdventureTaskEntry::Host host;
        host.ShowOutOfShovels = [nextLevel] {
            Popups::PopupManager* manager = GamePopupManager();
            if (manager == nullptr) {
                return;
            }
            auto event = std::make_shared<Popups::PopupEventData>();
            event->Name = "out_of_shovels";
            event->IsInapp = false;
            event->TriggerPlace = "UserSelectedTask::UserSelectedTask";
            manager->Show(
                Popups::PopupID::out_of_shovels, std::make_shared<Tillora::OutOfShovelsPopupInData>(true),
                [nextLevel](bool, Popups::PopupDataPtr outData) {
                    // The result may be null or of another type; the cast gives null in both
                    // cases, and closing the popup then has no further effect.
                    const auto* out = dynamic_cast<const Tillora::OutOfShovelsPopupOutData*>(outData.get());
                    // The next level starts only if the player chose it and a callback has been
                    // set; calling the empty function would throw.
                    if (out != nullptr && out->PlayNextLevelSelected && *nextLevel) {
                        (*nextLevel)();
                    }
                },
                nullptr, nullptr, nullptr, event);
        };
        // Takes the table afresh when the popup is opened, so the handler keeps no reference to
        // the services read at the press.
        host.OpenMainPopup = [](const Tillora::PuzzleAdventureInData& open) {
            PuzzleAdventureViewServices::Current().OpenMainPopupOn(open);
        };
        // `held` is not null here, because an offer exists only if the feature could be locked;
        // the local pointer also keeps the feature alive during the call.
        Tillora::PuzzleAdventureTaskEntry::RunPuzzleAdventureInLobby(*held, *offer, false, host);
    };
}

void SetPuzzleAdventureStarter(const std::weak_ptr<PlayGame>& game, Tillora::FarmsTabController& tab) {
    const auto farm = std::make_shared<GamePuzzleAdventureFarm>(game);
    tab.SetPuzzleAdventureStarter(
        [farm] {
            // Read from the table at each try, so the tab may be given its starter before the
            // table is filled; until then a null feature is passed on.
            const auto& feature = Tillora::Presentation::PuzzleAdventureViewServices::Current().Feature;
            return Tillora::PuzzleAdventureActivation::TryActivate(feature.get(), farm.get());
        },
        [game](Tillora::FarmNavigationPuzzleItemUI& tile) {
            const auto& feature = Tillora::Presentation::PuzzleAdventureViewServices::Current().Feature;
            const auto& campaign = feature ? feature->CurrentCampaign() : nullptr;
            // Without a feature or a running campaign the tile gets neither progress nor an enter
            // action.
            if (!campaign) {
                return;
            }
            // The total comes first and the revealed count second: a campaign of 12 pieces with 5
            // revealed gives SetupProgress(12, 5).
            tile.SetupProgress(static_cast<std::int32_t>(campaign->Pieces().size()), feature->RevealedPiecesCount());
            // The tile has closed the map; over the main popup that is all, else the popup opens when nothing waits.
            tile.EnterAdventure = [game] {
                const Popups::PopupManager* manager = GamePopupManager();
                if (manager != nullptr && manager->HasActivePopup(Popups::PopupID::puzzle_adventure_main_popup)) {
                    return;
                }
                if (const auto placements = PlacementsOf(game)) {
                    placements->InvokeIfNotBusy("PuzzleAdventure");
                }
            };
        });
}

std::unique_ptr<GameInstaller> MakePuzzleAdventureInstaller() {
    return std::make_unique<PuzzleAdventureInstaller>();
}

} // namespace Corvella::App
